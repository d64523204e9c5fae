#pragma once
// A user-defined event: fires for objects when its condition holds at its moment.
#include <cstdint>
#include <string>

namespace qv {

class CStream;

class CTrigger {
 public:
  static constexpr int32_t kVersion = 800;

  std::string name;
  std::string condition;
  int32_t moment = 1;  // 0 with the normal step, 1 the begin step, 2 the end step
  std::string constant_name;

  bool Read(CStream& s);
  void Write(CStream& s) const;

  bool operator==(const CTrigger&) const = default;
};

}  // namespace qv
