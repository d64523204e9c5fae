#pragma once
// An included file: carried inside the game and exported when the game starts.
#include <cstdint>
#include <string>
#include <vector>

namespace qv {

class CStream;

class CDataFile {
 public:
  static constexpr int32_t kVersion = 800;

  std::string file_name;
  std::string source_path;
  bool stored = false;
  int32_t size = 0;
  bool data_present = false;
  std::vector<uint8_t> data;  // only when stored and data_present
  int32_t export_kind = 2;    // 0 none, 1 temporary folder, 2 working folder, 3 export_folder
  std::string export_folder;
  bool overwrite = false;
  bool free_after_export = true;
  bool remove_at_game_end = true;

  bool Read(CStream& s);
  void Write(CStream& s) const;

  bool operator==(const CDataFile&) const = default;
};

}  // namespace qv
