#pragma once
// A room: size, speed, 8 background layers, 8 views, the placed instances and tiles.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace qv {

class CStream;
class CBackground;
template <class T>
class ResourceArray;

inline constexpr int32_t kRoomLayerCount = 8;
inline constexpr int32_t kWhite = 16777215;

struct CBack {
  bool visible = false;
  bool foreground = false;
  int32_t background = -1;
  double x = 0;
  double y = 0;
  bool tile_horizontally = true;
  bool tile_vertically = true;
  double horizontal_speed = 0;
  double vertical_speed = 0;
  bool stretch = false;  // kept so that the room can be written back
  double horizontal_scale = 1;
  double vertical_scale = 1;
  int32_t blend_colour = kWhite;
  double alpha = 1;

  bool operator==(const CBack&) const = default;
};

struct CView {
  bool visible = false;
  int32_t view_x = 0;
  int32_t view_y = 0;
  int32_t view_width = 640;
  int32_t view_height = 480;
  int32_t port_x = 0;
  int32_t port_y = 0;
  int32_t port_width = 640;
  int32_t port_height = 480;
  double angle = 0;
  int32_t horizontal_border = 32;
  int32_t vertical_border = 32;
  int32_t horizontal_speed = -1;
  int32_t vertical_speed = -1;
  int32_t object_followed = -1;

  bool operator==(const CView&) const = default;
};

// An instance placed in the room editor; becomes a live instance when the room starts.
struct RoomInstance {
  double x = 0;
  double y = 0;
  int32_t object = -1;
  int32_t id = 0;
  std::string creation_code;

  bool operator==(const RoomInstance&) const = default;
};

struct RTile {
  double x = 0;
  double y = 0;
  int32_t background = -1;
  int32_t left = 0;
  int32_t top = 0;
  int32_t width = 0;
  int32_t height = 0;
  double depth = 0;
  int32_t id = 0;
  double horizontal_scale = 1;
  double vertical_scale = 1;
  int32_t blend_colour = kWhite;
  double alpha = 1;
  bool visible = true;

  bool operator==(const RTile&) const = default;
};

class CRoom {
 public:
  static constexpr int32_t kVersion = 541;

  std::string caption;
  int32_t width = 640;
  int32_t height = 480;
  int32_t speed = 30;
  bool persistent = false;
  int32_t background_colour = 12632256;
  bool draw_background_colour = true;
  std::string creation_code;
  std::array<CBack, kRoomLayerCount> backgrounds{};
  bool enable_views = false;
  std::array<CView, kRoomLayerCount> views{};
  std::vector<RoomInstance> instances;
  std::vector<RTile> tiles;

  // `backgrounds_array` sizes stretched layers. False on a wrong version or more
  // than 8 (or fewer than 0) layers or views.
  bool Read(CStream& s, const ResourceArray<CBackground>& backgrounds_array);
  // Always writes all 8 layers and views.
  void Write(CStream& s) const;

  bool operator==(const CRoom&) const = default;
  // Scales of stretched layers: room size / background size when the background
  // exists with a size above 0, else 1.
  void ApplyStretch(const ResourceArray<CBackground>& backgrounds_array);
};

}  // namespace qv
