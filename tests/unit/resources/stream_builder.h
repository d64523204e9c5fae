#pragma once
// Hand-made record bytes for tests: a few typed writes and a stream at position 0.
#include <functional>
#include <initializer_list>
#include <string_view>

#include "base/cstream.h"

namespace qv::test {

class StreamBuilder {
 public:
  StreamBuilder& Ints(std::initializer_list<int32_t> values) {
    for (int32_t v : values) s_.WriteInteger(v);
    return *this;
  }
  StreamBuilder& Str(std::string_view text) {
    s_.WriteString(text);
    return *this;
  }
  StreamBuilder& Real(double v) {
    s_.WriteReal(v);
    return *this;
  }
  StreamBuilder& Block(const CStream& block) {
    s_.WriteBlock(block);
    return *this;
  }
  StreamBuilder& Compressed(const CStream& block) {
    s_.WriteCompressed(block);
    return *this;
  }
  StreamBuilder& With(const std::function<void(CStream&)>& write) {
    write(s_);
    return *this;
  }
  CStream Done() {
    CStream out = std::move(s_);
    out.SetPosition(0);
    return out;
  }

 private:
  CStream s_;
};

// A reader refused the data: it returned false or threw StreamError.
inline bool Rejected(const std::function<bool()>& read) {
  try {
    return !read();
  } catch (const StreamError&) {
    return true;
  }
}

}  // namespace qv::test
