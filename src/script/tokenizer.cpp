/*
 * Turns code text into tokens, and number-token text into doubles. Tokenize drives a Scanner that
 * walks a padded copy of the text once, skipping whitespace and comments. The Scanner returns each
 * token with its kind, text and 1-based position. Tokenize collects them up to the end token, or
 * stops at the first unknown character.
 */
#include "script/tokenizer.h"

#include <charconv>
#include <cmath>

#include "script/rvalue.h"
#include "script/token_kinds.h"

namespace qv {

namespace {

struct Symbol {
  const char* text;
  int32_t kind;
};

constexpr Symbol kKeywords[] = {
    {"begin", tok::kBegin},     {"end", tok::kEndBlock},     {"if", tok::kIf},
    {"then", tok::kThen},       {"else", tok::kElse},        {"while", tok::kWhile},
    {"do", tok::kDo},           {"for", tok::kFor},          {"until", tok::kUntil},
    {"repeat", tok::kRepeat},   {"exit", tok::kExit},        {"break", tok::kBreak},
    {"continue", tok::kContinue}, {"with", tok::kWith},      {"return", tok::kReturn},
    {"switch", tok::kSwitch},   {"case", tok::kCase},        {"default", tok::kDefault},
    {"var", tok::kVar},         {"globalvar", tok::kGlobalVar}, {"and", tok::kAnd},
    {"or", tok::kOr},           {"not", tok::kNot},          {"div", tok::kDiv},
    {"mod", tok::kMod},         {"xor", tok::kXor},
};

constexpr Symbol kTwoCharSymbols[] = {
    {":=", tok::kAssign},      {"+=", tok::kAddAssign},    {"-=", tok::kSubAssign},
    {"*=", tok::kMulAssign},   {"/=", tok::kDivAssign},    {"&&", tok::kAnd},
    {"||", tok::kOr},          {"<=", tok::kLessEqual},    {"==", tok::kEqual},
    {"!=", tok::kNotEqual},    {"<>", tok::kNotEqual},     {">=", tok::kGreaterEqual},
    {"|=", tok::kOrAssign},    {"&=", tok::kAndAssign},    {"^=", tok::kXorAssign},
    {"<<", tok::kShiftLeft},   {">>", tok::kShiftRight},   {"^^", tok::kXor},
};

constexpr Symbol kOneCharSymbols[] = {
    {"{", tok::kBegin},    {"}", tok::kEndBlock},     {"=", tok::kAssign},
    {"(", tok::kOpenParen}, {")", tok::kCloseParen},  {"[", tok::kOpenBracket},
    {"]", tok::kCloseBracket}, {";", tok::kSemicolon}, {":", tok::kColon},
    {",", tok::kComma},    {"<", tok::kLess},         {">", tok::kGreater},
    {"+", tok::kPlus},     {"-", tok::kMinus},        {"*", tok::kTimes},
    {"/", tok::kSlash},    {"!", tok::kNot},          {".", tok::kDot},
    {"|", tok::kBitOr},    {"&", tok::kBitAnd},       {"^", tok::kBitXor},
    {"~", tok::kBitNot},
};

bool IsLetter(unsigned char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
bool IsDigit(unsigned char c) { return c >= '0' && c <= '9'; }
bool IsHexLetter(unsigned char c) { return (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f'); }

// Exact, case-sensitive match against the keyword table, so "Begin" or "IF" stays an identifier,
// and words such as "and" and "div" come back as operator kinds.
int32_t KeywordKind(std::string_view word) {
  for (const Symbol& k : kKeywords) {
    if (word == k.text) return k.kind;
  }
  return tok::kIdentifier;
}

class Scanner {
 public:
  // The copy ends in three spaces, and the end token's position comes after them: for code "ab"
  // the text is 5 characters and the end token has position 6.
  explicit Scanner(std::string_view code) : text_(std::string(code) + "   ") {}

  RToken1 Next() {
    for (;;) {
      while (i_ < text_.size() && At(i_) <= 32) ++i_;
      if (i_ >= text_.size()) return Make(tok::kEnd, i_, std::string());
      unsigned char c = At(i_);
      unsigned char next = i_ + 1 < text_.size() ? At(i_ + 1) : 0;
      // A line comment runs to the next CR or LF, and the extra step skips that character too.
      if (c == '/' && next == '/') {
        while (i_ < text_.size() && At(i_) != 13 && At(i_) != 10) ++i_;
        ++i_;
        continue;
      }
      if (c == '/' && next == '*') {
        while (i_ < text_.size() && !(At(i_) == '*' && i_ + 1 < text_.size() && At(i_ + 1) == '/')) ++i_;
        i_ += 2;
        continue;
      }
      size_t start = i_;
      if (IsLetter(c)) {
        while (i_ < text_.size() && (IsLetter(At(i_)) || IsDigit(At(i_)))) ++i_;
        std::string word = text_.substr(start, i_ - start);
        int32_t kind = KeywordKind(word);
        return Make(kind, start, std::move(word));
      }
      // A number starts with a digit, with "$" for hexadecimal, or with a dot before a digit;
      // decimal numbers take any run of digits and dots, so "1.2.3" is a single token and
      // NumberValue sorts out its dots.
      if (IsDigit(c) || c == '$' || (c == '.' && IsDigit(next))) {
        bool hex = c == '$';
        ++i_;
        while (i_ < text_.size()) {
          unsigned char d = At(i_);
          if (!(IsDigit(d) || (!hex && d == '.') || (hex && IsHexLetter(d)))) break;
          ++i_;
        }
        return Make(tok::kNumber, start, text_.substr(start, i_ - start));
      }
      // Strings have no escapes: one ends at the next quote of the same kind, and the token text
      // leaves both quotes out.
      if (c == '\'' || c == '"') {
        size_t close = text_.find(static_cast<char>(c), start + 1);
        if (close == std::string::npos) close = text_.size();
        i_ = close + 1;
        return Make(tok::kString, start, text_.substr(start + 1, close - start - 1));
      }
      // Two-character symbols are tried before single ones, so "<=" is not read as "<" followed by
      // "=".
      if (i_ + 1 < text_.size()) {
        for (const Symbol& s : kTwoCharSymbols) {
          if (s.text[0] == static_cast<char>(c) && s.text[1] == static_cast<char>(next)) {
            i_ += 2;
            return Make(s.kind, start, std::string(s.text, 2));
          }
        }
      }
      for (const Symbol& s : kOneCharSymbols) {
        if (s.text[0] == static_cast<char>(c)) {
          ++i_;
          return Make(s.kind, start, std::string(s.text, 1));
        }
      }
      // A character in no table, such as "#" or "@", ends tokenizing with an error.
      return Make(tok::kUnknown, start, std::string());
    }
  }

 private:
  unsigned char At(size_t i) const { return static_cast<unsigned char>(text_[i]); }
  static RToken1 Make(int32_t kind, size_t index, std::string text) {
    // Positions are 32-bit; code beyond 2 GB is refused by the callers long before.
    return RToken1{kind, std::move(text), static_cast<int32_t>(index + 1)};
  }

  std::string text_;
  size_t i_ = 0;
};

}  // namespace

bool Tokenize(std::string_view code, std::vector<RToken1>& tokens, TokenizeError& error) {
  // The list is cleared first; on failure it keeps the tokens read before the unknown character.
  tokens.clear();
  Scanner scanner(code);
  for (;;) {
    RToken1 t = scanner.Next();
    if (t.kind == tok::kUnknown) {
      error = TokenizeError{t.pos, "Unexpected symbol."};
      return false;
    }
    bool end = t.kind == tok::kEnd;
    tokens.push_back(std::move(t));
    if (end) return true;
  }
}

double NumberValue(std::string_view text) {
  // Number tokens are "$" and hexadecimal digits, or decimal digits and dots of
  // which only the first counts.
  bool hex = !text.empty() && text[0] == '$';
  // Rebuilds the digits into a form from_chars accepts: every dot is dropped, one "." goes in
  // before the first digit after the first dot, and "0" leads when no digit came before it; so
  // "1.2.3" becomes "1.23", ".5" becomes "0.5" and "5." becomes "5".
  std::string digits;
  digits.reserve(text.size() + 2);
  bool seen_dot = false, in_fraction = false, any_whole = false;
  for (char ch : hex ? text.substr(1) : text) {
    if (ch == '.') {
      seen_dot = true;
      continue;
    }
    if (seen_dot && !in_fraction) {
      if (digits.empty()) digits.push_back('0');
      digits.push_back('.');
      in_fraction = true;
    }
    // any_whole records a nonzero digit before the fraction, which decides below whether an
    // out-of-range result is an underflow or an overflow.
    if (!in_fraction && ch != '0') any_whole = true;
    digits.push_back(ch);
  }
  if (digits.empty()) digits.push_back('0');
  double value = 0;
  auto format = hex ? std::chars_format::hex : std::chars_format::fixed;
  // Fixed format allows no exponent, and hex reads the digits as a hexadecimal significand, so
  // "$1F" gives 31.
  auto [ptr, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value, format);
  if (ec == std::errc::result_out_of_range) {
    // Too small rounds to 0; too large has no double at all.
    if (!any_whole) return 0.0;
    throw ScriptFault("number too large");
  }
  if (ec != std::errc() || ptr != digits.data() + digits.size()) throw ScriptFault("malformed number");
  return value;
}

}  // namespace qv
