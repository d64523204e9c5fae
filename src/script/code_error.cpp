#include "script/code_error.h"

#include <algorithm>

#include "script/ccode.h"

namespace qv {

namespace {

constexpr char kCR = '\r';
constexpr char kLF = '\n';

// A line feed breaks a line unless it directly follows a carriage return.
bool IsLoneLineFeed(std::string_view text, size_t i) { return text[i] == kLF && (i == 0 || text[i - 1] != kCR); }

// The line around index i (0-based). Lines end at a carriage return; a line feed that
// follows one opens the next line's text. A lone line feed also ends a line, so that
// code written with plain line feeds shows one line rather than the whole text.
std::string_view LineAt(std::string_view text, size_t i) {
  size_t start = i;
  while (start > 0 && text[start - 1] != kCR && !IsLoneLineFeed(text, start - 1)) --start;
  size_t end = start;
  // The feed of a CR LF pair belongs to the line it opens.
  if (end < text.size() && text[end] == kLF && end > 0 && text[end - 1] == kCR) ++end;
  while (end < text.size() && text[end] != kCR && text[end] != kLF) ++end;
  return text.substr(start, end - start);
}

}  // namespace

std::string FormatCodeError(std::string_view text, bool program, int32_t pos, std::string_view message) {
  int64_t p = std::max<int64_t>(std::min<int64_t>(pos, static_cast<int64_t>(text.size())), 1);
  int64_t line = 1, column = 0;
  for (int64_t i = 0; i < p && i < static_cast<int64_t>(text.size()); ++i) {
    size_t at = static_cast<size_t>(i);
    if (text[at] == kCR || IsLoneLineFeed(text, at)) {
      ++line;
      column = 0;
    } else {
      ++column;
    }
  }
  std::string out;
  if (program) {
    std::string_view line_text = text.empty() ? std::string_view() : LineAt(text, static_cast<size_t>(p - 1));
    out = "Error in code at line " + std::to_string(line) + ":" + kCR + "   ";
    out.append(line_text);
    out += kCR;
    out.append(static_cast<size_t>(column + 1), ' ');
    out += "^";
    out += kCR;
    out += "at position " + std::to_string(column) + ": ";
  } else {
    out = "Error in expression:";
    out.append(text);
    out += kCR;
    out += " position " + std::to_string(column) + ": ";
  }
  out.append(message);
  return out;
}

void CodeErrorRecorder::Record(const CCode& code, int32_t pos, std::string_view message) {
  if (flag_) return;
  flag_ = true;
  message_ = FormatCodeError(code.GetText(), code.Kind() == CCode::kProgram, pos, message);
  position_ = pos;
  reason_ = std::string(message);
}

void CodeErrorRecorder::RecordMessage(std::string_view message) {
  if (flag_) return;
  flag_ = true;
  message_ = std::string(message);
  position_ = 0;
  reason_ = message_;
}

}  // namespace qv
