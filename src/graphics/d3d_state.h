#pragma once
// What 3D mode keeps besides the device switches: the world matrix and its stack, the
// lights by the games' indices, the lit primitive being built, and the models.
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "platform/render_device.h"

namespace qv {

inline constexpr size_t kTransformStackCapacity = 1001;
inline constexpr int32_t kLitPrimitiveCapacity = 32001;

struct LitPrimitiveBuffer {
  int32_t kind = 0;
  int32_t texture = -1;
  std::vector<NormalVertex> vertices;
};

// One recorded drawing call: its kind (0 … 15) and its arguments in order, the rest 0.
struct ModelCommand {
  int32_t kind = 0;
  std::array<double, 10> values{};
  bool operator==(const ModelCommand&) const = default;
};

struct Model3D {
  std::vector<ModelCommand> commands;
};

struct D3dState {
  Matrix4 world = Matrix4::Identity();
  std::vector<Matrix4> stack;  // the top is the last
  // Any integer names a light; the device shows at most kMostActiveLights of the enabled.
  std::map<int32_t, DeviceLight> lights;
  std::vector<int32_t> enabled;  // in the order they were switched on
  LitPrimitiveBuffer primitive;
  std::vector<std::optional<Model3D>> models;  // empty slots are reused
};

}  // namespace qv
