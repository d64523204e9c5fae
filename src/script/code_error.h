#pragma once
// Records the first error of a compilation or execution, formatted with the line,
// an excerpt with a caret, and the position in the source text.
#include <cstdint>
#include <string>
#include <string_view>

namespace qv {

class CCode;

// "Error in code at line L:" CR "   LINE" CR spaces "^" CR "at position C: MESSAGE" for
// programs, "Error in expression:TEXT" CR " position C: MESSAGE" for expressions.
std::string FormatCodeError(std::string_view text, bool program, int32_t pos, std::string_view message);

class CodeErrorRecorder {
 public:
  void ClearFlag() { flag_ = false; }
  bool HasError() const { return flag_; }
  const std::string& Message() const { return message_; }
  // The recorded error's byte position in its code (from 1) and its bare message.
  int32_t Position() const { return position_; }
  const std::string& Reason() const { return reason_; }

  // Keeps only the first error since the flag was cleared.
  void Record(const CCode& code, int32_t pos, std::string_view message);
  // An error outside any code (a call refused before it ran), kept as the message.
  void RecordMessage(std::string_view message);
  // Puts text before the recorded message (the script chain of a failed call).
  void Prefix(std::string_view text) { message_.insert(0, text); }

 private:
  bool flag_ = false;
  std::string message_;
  int32_t position_ = 0;
  std::string reason_;
};

}  // namespace qv
