/*
 * Parses --input script text into events sorted by step, and turns recorded input events back into
 * lines of the same text. Each line that is neither blank nor a comment is read by a LineReader.
 * Every reader shares the running mouse position with the parse, so mouse_down and mouse_up use
 * the last mouse_move. Key names come from the built-in vk_ constants and are used in both
 * directions. InputScriptWriter keeps its own last mouse position and writes a mouse_move before a
 * click only when the pointer has moved.
 */
#include "runner/input_script.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "base/text_encoding.h"
#include "functions/builtin_constants.h"
#include "script/constant_table.h"

namespace qv {

namespace {

using K = InputEventKind;

constexpr int32_t kMaxJoystick = 16;
constexpr const char* kAxisNames[kJoystickAxisCount] = {"x", "y", "z", "r", "u", "v"};
// Index 0 is empty, so button numbers 1 to 3 index the names directly.
constexpr const char* kButtonNames[4] = {"", "left", "right", "middle"};

// The vk_ constants of every game, by name and by code.
template <class F>
void ForEachKeyConstant(F f) {
  ConstantTable table;
  RegisterBuiltinConstants(table);
  for (size_t i = 0; i < table.Count(); ++i) {
    const std::string& name = table.NameAt(i);
    double v = table.ValueAt(i).Real();
    // Only names starting with vk_ whose value fits a key code from 0 to 255 are passed on.
    if (name.rfind("vk_", 0) == 0 && v >= 0 && v <= 255) f(name, int32_t(v));
  }
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Splits on spaces and tabs only and drops empty pieces; the views point into line, which must
// outlive them.
std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> words;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && IsBlank(line[i])) ++i;
    size_t start = i;
    while (i < line.size() && !IsBlank(line[i])) ++i;
    if (i > start) words.push_back(line.substr(start, i - start));
  }
  return words;
}

template <class T>
bool WholeNumber(std::string_view text, T& out) {
  if (text.empty()) return false;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  // Rejects trailing text, so '12x' fails rather than reading 12; a value out of T's range fails
  // too.
  return ec == std::errc() && end == text.data() + text.size();
}

// What one line means; `fail` holds what is wrong when it means nothing.
class LineReader {
 public:
  LineReader(std::string_view line, const std::map<std::string, int32_t, std::less<>>& keys,
             int32_t& mouse_x, int32_t& mouse_y)
      : line_(line), words_(Words(line)), keys_(keys), mouse_x_(mouse_x), mouse_y_(mouse_y) {}

  // words_ must not be empty; ParseInputScript skips blank lines before making a reader.
  bool Read(InputScript& script, bool& seed_seen) {
    if (words_[0] == "seed") return ReadSeed(script, seed_seen);
    int64_t step = 0;
    if (!WholeNumber(words_[0], step) || step < 1)
      return Fail("a line starts with a step number from 1 or 'seed', not '" + std::string(words_[0]) + "'");
    if (words_.size() < 2) return Fail("the step has no event");
    std::vector<InputEvent> events;
    if (!ReadEvent(events)) return false;
    // One line can yield two events, such as a key_down and the character it types, and both get
    // the line's step.
    for (InputEvent& e : events) script.events.push_back({step, std::move(e)});
    return true;
  }
  const std::string& Failure() const { return fail_; }

 private:
  bool Fail(std::string what) {
    fail_ = std::move(what);
    return false;
  }

  bool ReadSeed(InputScript& script, bool& seed_seen) {
    if (seed_seen) return Fail("a second seed line");
    // The count check comes first, so words_[1] is read only when it exists.
    if (words_.size() != 2 || !WholeNumber(words_[1], script.seed)) return Fail("seed needs one whole number");
    script.has_seed = seed_seen = true;
    return true;
  }

  bool Arguments(size_t count, const char* usage) {
    // count is the number of arguments after STEP and the event name, hence the +2.
    if (words_.size() == count + 2) return true;
    return Fail(std::string("expected STEP ") + usage);
  }

  bool Key(std::string_view w, int32_t& key) {
    // A single letter or digit is its upper-case character code, so 'a' gives 65 and '7' gives 55.
    // This runs before the numeric check, so '7' never means code 7.
    if (w.size() == 1 && std::isalnum(static_cast<unsigned char>(w[0]))) {
      key = std::toupper(static_cast<unsigned char>(w[0]));
      return true;
    }
    // Longer numbers are codes, for example '13'; a code below 10 needs a leading zero, such as
    // '07', which is how KeyText writes it.
    if (WholeNumber(w, key) && key >= 0 && key <= 255) return true;
    if (auto it = keys_.find(w); it != keys_.end()) {
      key = it->second;
      return true;
    }
    return Fail("KEY is a code 0 to 255, a vk_ name, a letter or a digit, not '" + std::string(w) + "'");
  }

  bool Button(std::string_view w, int32_t& button) {
    for (int32_t b = 1; b <= 3; ++b)
      if (w == kButtonNames[b]) return (button = b), true;
    return Fail("the button is left, right or middle, not '" + std::string(w) + "'");
  }

  bool Joystick(std::string_view w, int32_t& id) {
    if (WholeNumber(w, id) && id >= 1 && id <= kMaxJoystick) return true;
    return Fail("the joystick is a number from 1 to " + std::to_string(kMaxJoystick) + ", not '" + std::string(w) + "'");
  }

  bool ReadEvent(std::vector<InputEvent>& out) {
    const std::string_view name = words_[1];
    if (name == "key_down" || name == "key_up") {
      int32_t key = 0;
      if (!Arguments(1, name == "key_down" ? "key_down KEY" : "key_up KEY") || !Key(words_[2], key)) return false;
      out.push_back(InputEvent::Key(name == "key_down" ? K::kKeyDown : K::kKeyUp, key));
      // A key_down that types a character also adds a text event for it; when CharacterTypedByKey
      // gives 0, no text event follows.
      if (char typed = name == "key_down" ? CharacterTypedByKey(key) : 0) out.push_back(InputEvent::Text(std::string(1, typed)));
      return true;
    }
    if (name == "text") return ReadText(out);
    if (name == "mouse_move") {
      if (!Arguments(2, "mouse_move X Y")) return false;
      // Sets the shared position, which later mouse_down and mouse_up lines reuse.
      if (!WholeNumber(words_[2], mouse_x_) || !WholeNumber(words_[3], mouse_y_))
        return Fail("the mouse position is two whole numbers of window pixels");
      out.push_back(InputEvent::Mouse(K::kMouseMove, mouse_x_, mouse_y_));
      return true;
    }
    if (name == "mouse_down" || name == "mouse_up") {
      int32_t b = 0;
      if (!Arguments(1, name == "mouse_down" ? "mouse_down left|right|middle" : "mouse_up left|right|middle") ||
          !Button(words_[2], b))
        return false;
      // A click carries the last position set by a mouse_move line, or 0,0 if none came before.
      out.push_back(InputEvent::Mouse(name == "mouse_down" ? K::kMouseDown : K::kMouseUp, mouse_x_, mouse_y_, b));
      return true;
    }
    if (name == "wheel") {
      if (!Arguments(1, "wheel up|down")) return false;
      if (words_[2] != "up" && words_[2] != "down") return Fail("the wheel turns up or down, not '" + std::string(words_[2]) + "'");
      out.push_back(InputEvent::Wheel(words_[2] == "up" ? 1 : -1));
      return true;
    }
    if (name == "joy_axis") return ReadAxis(out);
    if (name == "joy_down" || name == "joy_up") {
      int32_t id = 0, b = 0;
      if (!Arguments(2, name == "joy_down" ? "joy_down ID BUTTON" : "joy_up ID BUTTON") || !Joystick(words_[2], id))
        return false;
      if (!WholeNumber(words_[3], b) || b < 1 || b > kJoystickMaxButtons)
        return Fail("the joystick button is a number from 1 to 32, not '" + std::string(words_[3]) + "'");
      out.push_back(InputEvent::JoystickButton(name == "joy_down" ? K::kJoystickButtonDown : K::kJoystickButtonUp, id, b));
      return true;
    }
    if (name == "close") {
      if (!Arguments(0, "close")) return false;
      out.push_back(InputEvent::Of(K::kCloseRequest));
      return true;
    }
    return Fail("unknown event '" + std::string(name) +
                "' (key_down, key_up, text, mouse_move, mouse_down, mouse_up, wheel, joy_axis, joy_down, joy_up, close)");
  }

  // The rest of the line after one blank is typed as it stands.
  bool ReadText(std::vector<InputEvent>& out) {
    // The event name's offset in the line, plus its length, plus one blank gives the start of the
    // text, keeping any inner spaces. For example, '5 text hi there' gives 2 + 4 + 1 = 7, the 'h'.
    size_t at = size_t(words_[1].data() - line_.data()) + words_[1].size() + 1;
    if (at >= line_.size()) return Fail("expected STEP text TEXT");
    // Characters with no Windows-1252 form are dropped; if nothing is left, no event is made, but
    // the line still succeeds.
    std::string typed = Utf8ToWindows1252(std::string(line_.substr(at)), Unmappable::kDropped);
    if (!typed.empty()) out.push_back(InputEvent::Text(std::move(typed)));
    return true;
  }

  bool ReadAxis(std::vector<InputEvent>& out) {
    int32_t id = 0;
    if (!Arguments(3, "joy_axis ID AXIS VALUE") || !Joystick(words_[2], id)) return false;
    auto axis = std::find(std::begin(kAxisNames), std::end(kAxisNames), words_[3]);
    if (axis == std::end(kAxisNames)) return Fail("the axis is x, y, z, r, u or v, not '" + std::string(words_[3]) + "'");
    double v = 0;
    auto [end, ec] = std::from_chars(words_[4].data(), words_[4].data() + words_[4].size(), v);
    // Written as a negated range test so that a NaN parsed from 'nan' also fails.
    if (ec != std::errc() || end != words_[4].data() + words_[4].size() || !(v >= -1 && v <= 1))
      return Fail("the axis value is a number from -1 to 1, not '" + std::string(words_[4]) + "'");
    // Maps -1..1 onto 0..2×kJoystickCentre, rounding to the nearest value; for example, 0 gives
    // kJoystickCentre and 1 gives twice it.
    int32_t raw = int32_t(std::nearbyint((v + 1) * kJoystickCentre));
    // The axis index is its position in kAxisNames, so x is 0 and v is 5.
    out.push_back(InputEvent::JoystickAxis(id, int32_t(axis - std::begin(kAxisNames)), raw));
    return true;
  }

  // line_ and words_ view the caller's text, and mouse_x_ and mouse_y_ refer to the parse's
  // running position, so a reader must not outlive either.
  std::string_view line_;
  std::vector<std::string_view> words_;
  const std::map<std::string, int32_t, std::less<>>& keys_;
  int32_t& mouse_x_;
  int32_t& mouse_y_;
  std::string fail_;
};

}  // namespace

bool ParseInputScript(std::string_view text, const std::string& name, InputScript& script, std::string& error) {
  std::map<std::string, int32_t, std::less<>> keys;
  // Built once per parse and shared by the reader of every line.
  ForEachKeyConstant([&](const std::string& key_name, int32_t code) { keys.emplace(key_name, code); });
  script = InputScript{};
  bool seed_seen = false;
  int32_t mouse_x = 0, mouse_y = 0;
  size_t line_number = 0;
  while (!text.empty()) {
    ++line_number;
    size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    // A last line without a newline is still read; text becomes empty after it.
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    // Drops a trailing carriage return, so files with Windows line endings parse the same way.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    std::vector<std::string_view> words = Words(line);
    // Skips blank lines and any line whose first word starts with '#', so '#' need not be followed
    // by a blank.
    if (words.empty() || words[0][0] == '#') continue;
    LineReader reader(line, keys, mouse_x, mouse_y);
    if (!reader.Read(script, seed_seen)) {
      error = name + ":" + std::to_string(line_number) + ": " + reader.Failure();
      return false;
    }
  }
  // Stable, so events on the same step keep their file order, for example a key_down before its
  // text event; lines may appear out of step order in the file.
  std::stable_sort(script.events.begin(), script.events.end(),
                   [](const ScriptedEvent& a, const ScriptedEvent& b) { return a.step < b.step; });
  return true;
}

InputScriptWriter::InputScriptWriter() {
  // Keyed by code; emplace keeps the first name met when several vk_ constants share a code.
  ForEachKeyConstant([&](const std::string& name, int32_t code) { key_names_.emplace(code, name); });
}

std::string InputScriptWriter::SeedLine(int64_t seed) { return "seed " + std::to_string(seed); }

std::string InputScriptWriter::KeyText(int32_t key) const {
  // Digits and upper-case letters are written as themselves, matching how Key reads single
  // characters.
  if ((key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z')) return std::string(1, char(key));
  // key > 1 keeps codes 0 and 1 numeric even if a vk_ name exists for them.
  if (auto it = key_names_.find(key); it != key_names_.end() && key > 1) return it->second;
  // A lone digit names its key, so a code below 10 keeps a leading zero.
  return (key >= 0 && key < 10 ? "0" : "") + std::to_string(key);
}

// Returns zero, one or two lines for an event, since a click may be preceded by a mouse_move; it
// also updates the writer's last mouse position.
std::vector<std::string> InputScriptWriter::Lines(int64_t step, const InputEvent& e) {
  const std::string at = std::to_string(step) + " ";
  std::vector<std::string> lines;
  auto move_to = [&](int32_t x, int32_t y) {
    // Before a click, a mouse_move is written only if the pointer changed, but an explicit move is
    // always written, even to the same place.
    if (x == mouse_x_ && y == mouse_y_ && e.kind != K::kMouseMove) return;
    mouse_x_ = x;
    mouse_y_ = y;
    lines.push_back(at + "mouse_move " + std::to_string(x) + " " + std::to_string(y));
  };
  switch (e.kind) {
    case K::kKeyDown:
    case K::kKeyUp:
      // Codes outside 0 to 255 are not written, because Key would not read them back.
      if (e.key >= 0 && e.key <= 255) lines.push_back(at + (e.kind == K::kKeyDown ? "key_down " : "key_up ") + KeyText(e.key));
      break;
    case K::kText: {
      std::string typed;
      for (char c : e.text)
        if (static_cast<unsigned char>(c) >= 32) typed += c;
      // The typed text is Windows-1252 and is written as UTF-8, the reverse of ReadText.
      if (!typed.empty()) lines.push_back(at + "text " + Windows1252ToUtf8(typed));
      break;
    }
    case K::kMouseMove: move_to(e.x, e.y); break;
    case K::kMouseDown:
    case K::kMouseUp:
      // Only left, right and middle are written; other buttons produce no lines.
      if (e.button < 1 || e.button > 3) break;
      move_to(e.x, e.y);
      lines.push_back(at + (e.kind == K::kMouseDown ? "mouse_down " : "mouse_up ") + kButtonNames[e.button]);
      break;
    case K::kMouseWheel:
      if (e.wheel != 0) lines.push_back(at + (e.wheel > 0 ? "wheel up" : "wheel down"));
      break;
    case K::kJoystickAxis: {
      if (e.joystick < 1 || e.joystick > kMaxJoystick || e.axis < 0 || e.axis >= kJoystickAxisCount) break;
      // Reverses ReadAxis: raw 0 gives -1 and raw 2×kJoystickCentre gives 1; clamping keeps
      // out-of-range raw values within what ReadAxis accepts.
      double v = std::clamp(e.value / double(kJoystickCentre) - 1, -1.0, 1.0);
      char value[32];
      // %.6g keeps at most six significant digits, so 0.5 prints as 0.5.
      std::snprintf(value, sizeof value, "%.6g", v);
      lines.push_back(at + "joy_axis " + std::to_string(e.joystick) + " " + kAxisNames[e.axis] + " " + value);
      break;
    }
    case K::kJoystickButtonDown:
    case K::kJoystickButtonUp:
      if (e.joystick < 1 || e.joystick > kMaxJoystick || e.button < 1 || e.button > kJoystickMaxButtons) break;
      lines.push_back(at + (e.kind == K::kJoystickButtonDown ? "joy_down " : "joy_up ") + std::to_string(e.joystick) +
                      " " + std::to_string(e.button));
      break;
    case K::kCloseRequest: lines.push_back(at + "close"); break;
    default: break;
  }
  return lines;
}

}  // namespace qv
