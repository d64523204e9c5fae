#pragma once
// A named piece of code in the script language; compiled at start-up by the runner.
#include <cstdint>
#include <string>

namespace qv {

class CStream;

class CScript {
 public:
  static constexpr int32_t kVersion = 800;

  std::string code;

  bool Read(CStream& s);
  void Write(CStream& s) const;

  bool operator==(const CScript&) const = default;
};

}  // namespace qv
