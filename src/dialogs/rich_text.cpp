/*
 * Parses rich text in one forward scan. RichReader reads the bytes once, keeping a GroupState for
 * the current brace group and a stack of saved states: each `{` pushes a copy and each `}`
 * restores it. Control words either switch the group's destination (text, skipped, font table or
 * colour table) or change its formatting. Characters are routed by destination, so table bytes
 * build the font and colour tables while text bytes become runs that merge while the computed
 * RichFormat stays the same. Every word, name and table is capped in size, and input without the
 * rich-text header is split into plain paragraphs instead.
 */
#include "dialogs/rich_text.h"

#include <algorithm>
#include <map>

#include "base/text_encoding.h"

namespace qv {

namespace {

// Nesting beyond this is counted but keeps the state of the deepest level kept.
constexpr size_t kMaxDepth = 256;
// Letters past this length are consumed but dropped. No known word is this long, so a truncated
// word matches nothing and is ignored.
constexpr size_t kMaxWordLength = 32;
constexpr size_t kMaxFontNameLength = 128;
// When a table is full, new fonts and colours are dropped, but an existing font number can still
// be renamed.
constexpr size_t kMaxFontTableEntries = 4096;
constexpr size_t kMaxColourTableEntries = 4096;

// Where a group's characters go: kText into runs, kSkip nowhere, and the two tables into fonts_ or
// colours_.
enum class Destination { kText, kSkip, kFontTable, kColourTable };

// Open saves a copy of this on the stack and Close restores it, so formatting set inside a group
// ends when the group closes.
struct GroupState {
  int32_t font = -1;  // a font table number; -1: the document's default font
  int32_t half_points = 24;
  bool bold = false, italic = false, underline = false;
  int32_t colour = 0;  // colour table index; 0 and unknown ones: the base colour
  int32_t unicode_skip = 1;
  RichAlign align = RichAlign::kLeft;
  Destination destination = Destination::kText;
};

// A group opened by any of these words is dropped whole, text included, because its destination
// lasts until the group closes.
constexpr const char* kSkippedDestinations[] = {
    "stylesheet", "info",      "pict",       "object",      "header",     "footer",     "headerf",
    "headerl",    "headerr",   "footerf",    "footerl",     "footerr",    "fldinst",    "themedata",
    "colorschememapping",      "latentstyles", "datastore", "xmlnstbl",   "listtable",  "listoverridetable",
    "rsidtbl",    "generator", "mmathPr",    "pgdsctbl",    "filetbl",    "revtbl",     "userprops",
    "docvar",     "nonshppict", "footnote",  "annotation",  "xe",         "tc",         "private",
    "bkmkstart",  "bkmkend",   "template",   "operator",    "author",     "title",      "company",
};

struct NamedCharacter {
  const char* word;
  char code;
};
// Control words that stand for single Windows-1252 bytes; the three special spaces all become
// plain spaces.
constexpr NamedCharacter kNamedCharacters[] = {
    {"line", '\n'},          {"tab", '\t'},          {"emdash", '\x97'},   {"endash", '\x96'},
    {"bullet", '\x95'},      {"lquote", '\x91'},     {"rquote", '\x92'},   {"ldblquote", '\x93'},
    {"rdblquote", '\x94'},   {"emspace", ' '},       {"enspace", ' '},     {"qmspace", ' '},
};

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// Callers pass only 0 to 0xFFFF, so one to three UTF-8 bytes always suffice before the conversion
// to Windows-1252.
std::string CodePointAsWindows1252(int32_t code) {
  const uint32_t c = static_cast<uint32_t>(code);
  std::string utf8;
  if (c < 0x80) {
    utf8 += static_cast<char>(c);
  } else if (c < 0x800) {
    utf8 += static_cast<char>(0xC0 | (c >> 6));
    utf8 += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    utf8 += static_cast<char>(0xE0 | ((c >> 12) & 0x0F));
    utf8 += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    utf8 += static_cast<char>(0x80 | (c & 0x3F));
  }
  return Utf8ToWindows1252(utf8);
}

// Only spaces are stripped, not tabs; a name made only of spaces gives an empty string and is
// never stored.
std::string Trimmed(const std::string& text) {
  size_t begin = text.find_first_not_of(' ');
  if (begin == std::string::npos) return {};
  size_t end = text.find_last_not_of(' ');
  return text.substr(begin, end - begin + 1);
}

class RichReader {
 public:
  RichReader(std::string_view in, const RichFormat& base) : in_(in), base_(base) {
    state_.half_points = base.half_points;
  }

  // Reads until the input ends or the outermost group closes, so bytes after the final brace are
  // never read. Bare CR and LF are ignored because line breaks come only from control words.
  RichDocument Read() {
    while (pos_ < in_.size()) {
      const char c = in_[pos_++];
      if (c == '{') {
        Open();
      } else if (c == '}') {
        if (!Close()) break;
      } else if (c == '\\') {
        Control();
      } else if (c != '\r' && c != '\n') {
        Character(c);
      }
    }
    // A last paragraph without \par is kept only if it has runs; an empty one at the end is
    // dropped.
    if (!paragraph_.runs.empty()) EndParagraph();
    return std::move(document_);
  }

 private:
  void Open() {
    // Past kMaxDepth, a `{` is only counted in overflow_. Matching `}`s decrement the count
    // instead of popping, so the state of the deepest kept level stays in force.
    if (stack_.size() >= kMaxDepth) {
      ++overflow_;
      return;
    }
    stack_.push_back(state_);
    // `{\*` marks the group skipped before its first word is read. A following word that names a
    // table still replaces that destination.
    if (in_.substr(pos_, 2) == "\\*") {
      pos_ += 2;
      state_.destination = Destination::kSkip;
    }
  }

  // False once the outermost group has closed.
  bool Close() {
    // A font name still pending when its group closes is stored before the state is restored, so
    // the last entry counts even without a final ';'.
    if (state_.destination == Destination::kFontTable) NameFont();
    if (overflow_ > 0) {
      --overflow_;
      return true;
    }
    // A '}' with no group open ends reading.
    if (stack_.empty()) return false;
    state_ = stack_.back();
    stack_.pop_back();
    // Returns false when this pops the outermost group. For example, "{\rtf1 a}" opens one group,
    // so its '}' empties the stack and stops Read.
    return !stack_.empty();
  }

  void Control() {
    // A backslash at the very end of the input is ignored.
    if (pos_ >= in_.size()) return;
    const char c = in_[pos_];
    if (!IsLetter(c)) {
      ++pos_;
      Symbol(c);
      return;
    }
    std::string word;
    while (pos_ < in_.size() && IsLetter(in_[pos_])) {
      if (word.size() < kMaxWordLength) word += in_[pos_];
      ++pos_;
    }
    bool has_value = false, negative = false;
    int64_t value = 0;
    if (pos_ < in_.size() && in_[pos_] == '-') {
      negative = true;
      ++pos_;
    }
    while (pos_ < in_.size() && in_[pos_] >= '0' && in_[pos_] <= '9') {
      has_value = true;
      // The parameter is capped at 1e9, so the int64 cannot overflow and the value fits int32
      // after the cast; digits past the cap are still consumed.
      value = std::min<int64_t>(value * 10 + (in_[pos_] - '0'), 1'000'000'000);
      ++pos_;
    }
    // One space after a control word is its delimiter and is consumed; any further spaces are
    // text.
    if (pos_ < in_.size() && in_[pos_] == ' ') ++pos_;
    Word(word, has_value, static_cast<int32_t>(negative ? -value : value));
  }

  void Symbol(char c) {
    if (c == '\'') {
      // \'hh needs two hex digits. If either is missing or not hex, only the quote is consumed and
      // the bytes after it are read as ordinary text.
      const int high = pos_ < in_.size() ? HexDigit(in_[pos_]) : -1;
      const int low = pos_ + 1 < in_.size() ? HexDigit(in_[pos_ + 1]) : -1;
      if (high < 0 || low < 0) return;
      pos_ += 2;
      Character(static_cast<char>(high << 4 | low));
    } else if (c == '\\' || c == '{' || c == '}') {
      Character(c);
    } else if (c == '~') {
      Character('\xA0');
    } else if (c == '_') {
      Character('-');
    } else if (c == '*') {
      // A \* found anywhere other than right after `{` still marks the current group skipped.
      state_.destination = Destination::kSkip;
    } else if (c == '\r' || c == '\n') {
      // A backslash followed by a line break ends the paragraph, as \par does.
      if (state_.destination == Destination::kText) EndParagraph();
    }
  }

  void Word(const std::string& word, bool has_value, int32_t value) {
    // A word with no parameter, or with a nonzero one, turns a toggle on; \b0 turns it off.
    const bool on = !has_value || value != 0;
    if (word == "fonttbl") {
      state_.destination = Destination::kFontTable;
    } else if (word == "colortbl") {
      state_.destination = Destination::kColourTable;
    } else if (std::find(std::begin(kSkippedDestinations), std::end(kSkippedDestinations), word) !=
               std::end(kSkippedDestinations)) {
      state_.destination = Destination::kSkip;
    } else if (state_.destination == Destination::kFontTable) {
      if (word == "f") {
        NameFont();
        font_being_named_ = value;
      }
    } else if (state_.destination == Destination::kColourTable) {
      // Each part is clamped to 0 to 255 and packed with red lowest. For example,
      // \red255\green0\blue128 gives 0x8000FF.
      const int32_t part = std::clamp(value, 0, 255);
      if (word == "red") colour_ = (colour_ & 0xFFFF00) | part, colour_given_ = true;
      else if (word == "green") colour_ = (colour_ & 0xFF00FF) | (part << 8), colour_given_ = true;
      else if (word == "blue") colour_ = (colour_ & 0x00FFFF) | (part << 16), colour_given_ = true;
    } else if (state_.destination == Destination::kText) {
      // Formatting words in skipped groups are ignored.
      TextWord(word, has_value, value, on);
    }
  }

  void TextWord(const std::string& word, bool has_value, int32_t value, bool on) {
    if (word == "par" || word == "sect" || word == "page") EndParagraph();
    else if (word == "pard") state_.align = RichAlign::kLeft;
    else if (word == "ql") state_.align = RichAlign::kLeft;
    else if (word == "qc") state_.align = RichAlign::kCentre;
    else if (word == "qr") state_.align = RichAlign::kRight;
    else if (word == "qj") state_.align = RichAlign::kJustify;
    else if (word == "plain") Plain();
    else if (word == "b") state_.bold = on;
    else if (word == "i") state_.italic = on;
    else if (word == "ulnone") state_.underline = false;
    else if (word.starts_with("ul") && word != "ulc") state_.underline = on;
    else if (word == "f" && has_value) state_.font = value;
    else if (word == "deff" && has_value) default_font_ = value;
    else if (word == "fs") state_.half_points = value > 0 ? std::min(value, 3276) : base_.half_points;
    else if (word == "cf") state_.colour = value;
    else if (word == "uc") state_.unicode_skip = std::clamp(value, 0, 8);
    else if (word == "u" && has_value) Unicode(value);
    else
      for (const NamedCharacter& named : kNamedCharacters)
        if (word == named.word) Character(named.code);
  }

  void Plain() {
    state_.font = -1;
    state_.half_points = base_.half_points;
    state_.bold = state_.italic = state_.underline = false;
    state_.colour = 0;
  }

  void Unicode(int32_t value) {
    // A negative parameter stands for a code point above 32767 written as signed 16-bit: -4 gives
    // 65532.
    const int32_t code = value < 0 ? value + 65536 : value;
    for (char c : CodePointAsWindows1252(std::clamp(code, 0, 0xFFFF))) Character(c);
    skip_ = state_.unicode_skip;
  }

  void Character(char c) {
    switch (state_.destination) {
      case Destination::kSkip:
        return;
      case Destination::kFontTable:
        if (c == ';') NameFont();
        else if (font_name_.size() < kMaxFontNameLength) font_name_ += c;
        return;
      case Destination::kColourTable:
        // Each ';' ends an entry. An entry with no colour words gets the base colour, so a leading
        // ";" fills index 0 with it.
        if (c == ';' && colours_.size() < kMaxColourTableEntries) {
          colours_.push_back(colour_given_ ? colour_ : base_.colour);
          colour_ = 0;
          colour_given_ = false;
        }
        return;
      case Destination::kText:
        break;
    }
    // Fallback characters are counted before control bytes are filtered out, so a dropped control
    // byte also uses up the count.
    if (skip_ > 0) {
      --skip_;
      return;
    }
    // Control bytes other than tab and line break never reach a run.
    if (static_cast<unsigned char>(c) < 32 && c != '\t' && c != '\n') return;
    const RichFormat format = Current();
    // A new run starts only when the format changes, so consecutive characters in the same format
    // share one run.
    if (paragraph_.runs.empty() || !(paragraph_.runs.back().format == format)) paragraph_.runs.push_back({"", format});
    paragraph_.runs.back().text += c;
  }

  void NameFont() {
    const std::string name = Trimmed(font_name_);
    // A later name for the same number replaces the earlier one, and a full table still accepts
    // names for numbers it already holds.
    if (!name.empty() && (fonts_.size() < kMaxFontTableEntries || fonts_.count(font_being_named_)))
      fonts_[font_being_named_] = name;
    font_name_.clear();
  }

  RichFormat Current() const {
    RichFormat format = base_;
    // Font -1 (after \plain, or when no font is set) uses the \deff number. A number missing from
    // the table keeps the base family.
    auto font = fonts_.find(state_.font < 0 ? default_font_ : state_.font);
    if (font != fonts_.end()) format.family = font->second;
    format.half_points = state_.half_points;
    format.bold = state_.bold;
    format.italic = state_.italic;
    format.underline = state_.underline;
    // Index 0 and indexes past the end of the table keep the base colour.
    if (state_.colour > 0 && static_cast<size_t>(state_.colour) < colours_.size())
      format.colour = colours_[static_cast<size_t>(state_.colour)];
    return format;
  }

  void EndParagraph() {
    // A paragraph takes the alignment in force when it ends, not the one in force when it began.
    paragraph_.align = state_.align;
    paragraph_.end_format = Current();
    document_.paragraphs.push_back(std::move(paragraph_));
    paragraph_ = RichParagraph();
  }

  std::string_view in_;
  size_t pos_ = 0;
  const RichFormat& base_;
  GroupState state_;
  std::vector<GroupState> stack_;
  size_t overflow_ = 0;
  int32_t skip_ = 0;  // characters still to drop after a \u
  std::map<int32_t, std::string> fonts_;
  int32_t default_font_ = 0;
  int32_t font_being_named_ = 0;
  std::string font_name_;
  std::vector<KitColour> colours_;
  KitColour colour_ = 0;
  bool colour_given_ = false;
  RichParagraph paragraph_;
  RichDocument document_;
};

// Each CR, LF or CRLF ends a paragraph, and an empty line becomes an empty paragraph in the base
// format. A break at the very end adds no empty paragraph after it.
RichDocument ReadPlainText(std::string_view text, const RichFormat& base) {
  RichDocument document;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find_first_of("\r\n", start);
    if (end == std::string_view::npos) end = text.size();
    RichParagraph paragraph;
    paragraph.end_format = base;
    if (end > start) paragraph.runs.push_back({std::string(text.substr(start, end - start)), base});
    document.paragraphs.push_back(std::move(paragraph));
    if (end + 1 < text.size() && text[end] == '\r' && text[end + 1] == '\n') ++end;
    start = end + 1;
  }
  return document;
}

}  // namespace

RichDocument ReadRichText(std::string_view bytes, const RichFormat& base) {
  // Only the exact prefix "{\rtf" selects the rich reader; anything before it, even whitespace,
  // makes the input plain text.
  if (!bytes.starts_with("{\\rtf")) return ReadPlainText(bytes, base);
  return RichReader(bytes, base).Read();
}

// Every paragraph, the last included, ends with "\n"; formatting and alignment are dropped.
std::string RichPlainText(const RichDocument& document) {
  std::string text;
  for (const RichParagraph& paragraph : document.paragraphs) {
    for (const RichRun& run : paragraph.runs) text += run.text;
    text += '\n';
  }
  return text;
}

}  // namespace qv
