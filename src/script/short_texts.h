#pragma once
// The empty text and the texts of one byte, each made once and then shared: work that
// goes through a string character by character would otherwise make and free one on
// every step.
#include <array>
#include <string_view>

#include "script/rvalue.h"

namespace qv {

class ShortTexts {
 public:
  static constexpr size_t kLongest = 1;
  // `text` is at most kLongest bytes.
  const RValue& Of(std::string_view text) {
    size_t at = text.empty() ? 0 : 1 + static_cast<unsigned char>(text[0]);
    RValue& shared = texts_[at];
    if (shared.IsReal()) [[unlikely]]
      shared = RValue::String(text);
    return shared;
  }

 private:
  std::array<RValue, 257> texts_;
};

}  // namespace qv
