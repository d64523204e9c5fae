#pragma once
// The window kit: modal windows of the runner (error window, message dialogs, menus,
// choosers, later the highscore, information and debug windows) described without any
// toolkit. A window's logic implements KitWindow; the backend runs it in a loop that
// keeps the system's windows alive while the game does not step, and hands it a
// KitFrame to draw and read widgets in, once per frame. Tests hand it a fake frame.
#include <cstdint>
#include <string>
#include <vector>

#include "base/bitmap32.h"

namespace qv {

struct KitRect {
  float x = 0, y = 0, width = 0, height = 0;
};

struct KitSize {
  float width = 0, height = 0;
};

// A font file (from FindSystemFont) at a height in pixels; an empty file is the kit's own
// sans face.
struct KitFont {
  std::string file;
  int face_index = 0;
  float pixels = 16;
  bool operator==(const KitFont&) const = default;
};

// Colours as the games give them: 0xBBGGRR.
using KitColour = uint32_t;

// A key pressed in the window: its virtual-key code (as the games number keys) with Alt
// and Ctrl held or not, or a typed character (Windows-1252) with key 0.
struct KitKey {
  int32_t key = 0;
  bool alt = false;
  char typed = 0;
  bool ctrl = false;
};

// A button's look: pictures for its three states (normal, mouse over, pressed; any may
// be null, which draws the kit's own button) and its caption's font and colours.
struct KitButtonLook {
  const TBitmap32* normal = nullptr;
  const TBitmap32* over = nullptr;
  const TBitmap32* pressed = nullptr;
  KitFont font;
  KitColour text_colour = 0;
  KitColour over_colour = 0;
};

// Where and how the window stands. x or y -1: centred on the screen on that axis.
// Sizes are the client area's.
struct KitWindowSpec {
  std::string caption;  // UTF-8
  bool border = true;   // a frame with the caption
  int32_t x = -1, y = -1;
  int32_t width = 200, height = 100;
  float alpha = 1;      // below 1: the window is see-through
  bool close_on_focus_loss = false;  // pop-up menus
};

// Measuring, before and during frames. Text is UTF-8 and `wrap` 0 means no wrapping.
class KitMeasure {
 public:
  virtual ~KitMeasure() = default;
  virtual KitSize TextSize(const std::string& text, const KitFont& font, float wrap = 0) = 0;
  virtual KitSize ScreenSize() = 0;
  // Fonts load when first measured or loaded; Arrange loads every font the window draws
  // with, since one first met in a frame shows only from the next frame on.
  virtual void LoadFont(const KitFont& font) = 0;
};

// One frame of a modal window. Rectangles are in pixels of the client area; texts are
// UTF-8; ids tell widgets of one window apart.
class KitFrame : public KitMeasure {
 public:
  // The keys and typed characters since the last frame, in order.
  virtual const std::vector<KitKey>& Keys() = 0;

  virtual void Fill(const KitRect& r, KitColour colour) = 0;
  // Stretched over the rectangle.
  virtual void Picture(const TBitmap32& image, const KitRect& r) = 0;
  virtual void Label(const KitRect& r, const std::string& text, const KitFont& font, KitColour colour,
                     bool wrap) = 0;
  // True when clicked in this frame. A caption's "&" marks its shortcut and is not shown
  // ("&&" shows one "&").
  virtual bool Button(int id, const KitRect& r, const std::string& caption, const KitButtonLook& look) = 0;
  // An editable line; `focus` gives it the keyboard in this frame.
  virtual void InputLine(int id, const KitRect& r, std::string& text, const KitFont& font, KitColour text_colour,
                         KitColour back_colour, bool focus) = 0;
  // Read-only text with a vertical scroll bar, scrolled to its end when asked.
  virtual void Memo(int id, const KitRect& r, const std::string& text, const KitFont& font, bool scroll_to_end) = 0;
  // Rows to pick from, scrolling; a row's cells are separated by tabs (a grid). `selected`
  // follows clicks; true when a row is activated (double click).
  virtual bool List(int id, const KitRect& r, const std::vector<std::string>& rows, int& selected) = 0;
  // A menu line, highlighted under the mouse; true when clicked.
  virtual bool MenuItem(int id, const KitRect& r, const std::string& text, const KitFont& font) = 0;
  virtual void Separator(const KitRect& r) = 0;
  // Red, green and blue to pick.
  virtual void ColourPicker(int id, const KitRect& r, KitColour& colour) = 0;
  virtual void SetClipboard(const std::string& text) = 0;
};

// The logic of one modal window.
class KitWindow {
 public:
  virtual ~KitWindow() = default;
  // Called once before the window opens.
  virtual KitWindowSpec Arrange(KitMeasure& measure) = 0;
  virtual void Frame(KitFrame& frame) = 0;
  virtual bool Done() const = 0;
  // The system closed the window (close box, focus lost for pop-ups, the program asked
  // to end): the window takes its cancel result.
  virtual void Cancel() = 0;
};

// A window that stands beside the game's and does not stop it: the main loop serves it
// between steps. It shows while its KitWindow is not Done, hides while it is, and the
// close box calls Cancel.
class KitPanel {
 public:
  virtual ~KitPanel() = default;
  // Its events since the last call, then a frame drawn.
  virtual void Serve() = 0;
};

// The shortcut character of a caption: the one after a single "&"; 0 when none.
char ShortcutOf(const std::string& caption);
// The caption as shown: "&" marks dropped, "&&" kept as one "&".
std::string CaptionShown(const std::string& caption);

}  // namespace qv
