#pragma once
// A sound: the bytes of its file and how it is to be played.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

class CStream;

class CSound {
 public:
  static constexpr int32_t kVersion = 800;

  int32_t kind = -1;
  std::string file_type;  // extension with its dot, e.g. ".wav"
  std::string file_name;  // where it came from; information only
  bool has_data = false;
  std::vector<uint8_t> data;
  int32_t effects = 0;
  double volume = 1;
  double pan = 0;
  bool preload = true;

  // Filled when the sound is prepared.
  int32_t sample = -1;
  std::string temp_file;

  bool Read(CStream& s);
  void Write(CStream& s) const;

  bool operator==(const CSound&) const = default;
};

// A file type is used as the extension of a temporary file, so it must not be able
// to name another folder: a dot, then up to 15 characters without separators,
// dots, colons or control characters.
bool IsSafeFileType(std::string_view file_type);
// The file type when it is safe, else the empty string (the file gets no extension).
std::string SafeFileType(std::string_view file_type);

}  // namespace qv
