#pragma once
// What the file functions keep between calls: the 32 binary and 32 text file slots,
// the one implicit text file, the file search, the ini file, the registry root of the
// _ext functions and the programs started without waiting.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "functions/open_files.h"
#include "platform/registry_store.h"
#include "script/function_registry.h"

namespace qv {

struct Game;

inline constexpr int32_t kFileSlots = 32;

struct FileSearch {
  bool active = false;
  std::vector<std::string> names;
  size_t next = 0;
};

struct FileTables {
  std::array<std::unique_ptr<BinaryFile>, kFileSlots> binary;  // handle h is [h - 1]
  std::array<TextFile, kFileSlots> text;
  TextFile implicit;
  FileSearch search;
  std::string ini_path;  // empty: no ini file open
  int32_t registry_root = kRootCurrentUser;
  std::vector<int64_t> programs;
};

// Made at first use.
FileTables& Files(Game& game);

// Calls body(game, tables) when the call serves a game; a bare engine has no files.
template <class F>
void WithFiles(CallContext& call, F body) {
  if (call.game) body(*call.game, Files(*call.game));
}

}  // namespace qv
