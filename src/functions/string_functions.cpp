// String handling. Strings are bytes; positions count from 1.
#include <new>
#include <string>

#include "functions/function_args.h"
#include "functions/math_string_functions.h"
#include "functions/text_positions.h"
#include "functions/text_quick_ways.h"

namespace qv {

namespace {

// Goes byte by byte and keeps, in order, the bytes for which keep is true.
template <typename Keep>
void Filter(CallContext& call, Keep keep) {
  std::string out;
  for (char c : StringArg(call, 0)) {
    if (keep(c)) out += c;
  }
  call.result.SetString(out);
}

// Only ASCII letters count; bytes above 127 are never letters or digits.
bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

void Append(std::string& out, std::string_view part) {
  // Written as a subtraction so the sum out.size() + part.size() is never formed; this depends on
  // out never exceeding the maximum, which each Append keeps.
  if (part.size() > kMaxScriptStringLength - out.size()) throw ScriptFault("string too long");
  out.append(part);
}

// Replaces the first occurrence, or every one from left to right without looking at
// inserted text again. An empty pattern matches nothing.
std::string Replaced(std::string_view s, std::string_view pattern, std::string_view replacement, bool all) {
  if (pattern.empty()) return std::string(s);
  std::string out;
  size_t from = 0;
  // Each search resumes at from, past the text just replaced, so replacing "aa" with "b" in "aaa"
  // gives "ba".
  for (size_t at = s.find(pattern); at != std::string_view::npos; at = s.find(pattern, from)) {
    Append(out, s.substr(from, at - from));
    Append(out, replacement);
    from = at + pattern.size();
    if (!all) break;
  }
  // The tail after the last match is copied; with no match this is the whole string.
  Append(out, s.substr(from));
  return out;
}

// The length counts bytes, not characters.
void StringLength(CallContext& call) { call.result.SetReal(static_cast<double>(StringArg(call, 0).size())); }

void StringPos(CallContext& call) {
  // Argument 0 is the pattern and argument 1 the string searched; the result is 0 when the pattern
  // is absent.
  call.result.SetReal(static_cast<double>(FirstPosition(StringArg(call, 0), StringArg(call, 1))));
}

void StringCopy(CallContext& call) {
  // CopyOf cuts the range at both ends instead of failing on an out-of-range start or count.
  SetStringResult(call, CopyOf(StringArg(call, 0), CheckedInt64Arg(call, 1), CheckedInt64Arg(call, 2)));
}

// A copy one byte long; because CopyOf raises a start below 1 to 1, position 0 gives the first
// byte, and a position past the end gives "".
void StringCharAt(CallContext& call) { SetStringResult(call, CopyOf(StringArg(call, 0), CheckedInt64Arg(call, 1), 1)); }

void StringDelete(CallContext& call) {
  std::string s(StringArg(call, 0));
  int64_t start = CheckedInt64Arg(call, 1);
  int64_t count = CheckedInt64Arg(call, 2);
  // Deletion happens only when start is from 1 to the length and count is at least 1; erase stops
  // at the end, so deleting 100 from position 2 of "hello" leaves "h".
  if (start >= 1 && start <= static_cast<int64_t>(s.size()) && count >= 1) {
    s.erase(static_cast<size_t>(start - 1), static_cast<size_t>(count));
  }
  call.result.SetString(s);
}

void StringInsert(CallContext& call) {
  std::string_view part = StringArg(call, 0);
  std::string s(StringArg(call, 1));
  int64_t position = CheckedInt64Arg(call, 2);
  // Argument 0 is inserted into argument 1; a position below 1 inserts at the front, and one
  // beyond the length appends.
  if (position < 1) position = 1;
  size_t at = position > static_cast<int64_t>(s.size()) ? s.size() : static_cast<size_t>(position - 1);
  // The same overflow-free length check as Append.
  if (part.size() > kMaxScriptStringLength - s.size()) throw ScriptFault("string too long");
  s.insert(at, part);
  call.result.SetString(s);
}

template <char kFrom, char kTo, int kShift>
void ChangeCase(CallContext& call) {
  std::string s(StringArg(call, 0));
  for (char& c : s) {
    // Only bytes from kFrom to kTo are shifted by kShift, so any byte outside ASCII A to Z (or a
    // to z) is left as it is.
    if (c >= kFrom && c <= kTo) c = static_cast<char>(c + kShift);
  }
  call.result.SetString(s);
}

void StringRepeat(CallContext& call) {
  std::string_view unit = StringArg(call, 0);
  int64_t count = CheckedInt64Arg(call, 1);
  // A count of zero or less, or an empty unit, gives "" without any error.
  if (count <= 0 || unit.empty()) {
    call.result.SetString("");
    return;
  }
  // A request beyond what a string may hold, or beyond the memory there is, is the
  // script's error, not the end of the game.
  constexpr const char* kError = "Error in function string_repeat().";
  // Dividing the limit avoids overflowing unit.size() * count; count is positive here, so the cast
  // keeps its value.
  if (static_cast<uint64_t>(count) > kMaxScriptStringLength / unit.size()) {
    ReportFunctionError(call, kError);
    return;
  }
  try {
    std::string out;
    // Reserving once means the loop below does not reallocate.
    out.reserve(unit.size() * static_cast<size_t>(count));
    for (int64_t i = 0; i < count; ++i) out.append(unit);
    call.result.SetString(out);
  } catch (const std::bad_alloc&) {
    // A failed allocation is reported like an oversized request.
    ReportFunctionError(call, kError);
  }
}

void StringLetters(CallContext& call) { Filter(call, IsLetter); }
void StringDigits(CallContext& call) { Filter(call, IsDigit); }
void StringLettersDigits(CallContext& call) { Filter(call, [](char c) { return IsLetter(c) || IsDigit(c); }); }

void StringReplace(CallContext& call) {
  call.result.SetString(Replaced(StringArg(call, 0), StringArg(call, 1), StringArg(call, 2), false));
}

void StringReplaceAll(CallContext& call) {
  call.result.SetString(Replaced(StringArg(call, 0), StringArg(call, 1), StringArg(call, 2), true));
}

// Non-overlapping occurrences, counted from the left; none for an empty pattern.
void StringCount(CallContext& call) {
  // As in string_pos, the pattern comes first.
  std::string_view pattern = StringArg(call, 0), s = StringArg(call, 1);
  int64_t count = 0;
  if (!pattern.empty()) {
    // The search resumes after the whole match, so "aa" is counted twice in "aaaa", not three
    // times.
    for (size_t at = s.find(pattern); at != std::string_view::npos; at = s.find(pattern, at + pattern.size())) {
      ++count;
    }
  }
  call.result.SetReal(static_cast<double>(count));
}

// The four entries with a fifth field attach the quick forms that string_length, string_pos,
// string_copy and string_char_at use.
constexpr FunctionSpec kStringFunctions[] = {
    {"string_length", 1, StringLength, kRealFunction, &kQuickStringLength},
    {"string_pos", 2, StringPos, kRealFunction, &kQuickStringPos},
    {"string_copy", 3, StringCopy, kPureFunction, &kQuickStringCopy},
    {"string_char_at", 2, StringCharAt, kPureFunction, &kQuickStringCharAt},
    {"string_delete", 3, StringDelete, kPureFunction},
    {"string_insert", 3, StringInsert, kPureFunction},
    {"string_lower", 1, ChangeCase<'A', 'Z', 'a' - 'A'>, kPureFunction},
    {"string_upper", 1, ChangeCase<'a', 'z', 'A' - 'a'>, kPureFunction},
    {"string_repeat", 2, StringRepeat},
    {"string_letters", 1, StringLetters, kPureFunction},
    {"string_digits", 1, StringDigits, kPureFunction},
    {"string_lettersdigits", 1, StringLettersDigits, kPureFunction},
    {"string_replace", 3, StringReplace, kPureFunction},
    {"string_replace_all", 3, StringReplaceAll, kPureFunction},
    {"string_count", 2, StringCount, kRealFunction},
};

}  // namespace

// Registers the string table with the registry.
void RegisterStringFunctions(FunctionRegistry& registry) { registry.RegisterTable(kStringFunctions); }

}  // namespace qv
