#pragma once
// The window kit's widgets drawn with Dear ImGui: fonts loaded on demand, pictures as GL
// textures of the current context, keys gathered from the system's events.
#include <map>
#include <utility>
#include <vector>

#include "platform/window_kit.h"

struct ImFont;
struct SDL_Window;

namespace qv {

// The kit's look and settings on the current ImGui context: nothing written to disk,
// square flat windows on the panel colour.
void SetUpKitContext(KitColour panel);

// The window's whole drawable cleared to `grey`, ImGui's rendered frame drawn over it
// with the current GL context, and shown.
void ClearAndDraw(SDL_Window* window, float grey);

class ImGuiKitFrame final : public KitFrame {
 public:
  ImGuiKitFrame() = default;
  ImGuiKitFrame(const ImGuiKitFrame&) = delete;
  ImGuiKitFrame& operator=(const ImGuiKitFrame&) = delete;
  // Frees the pictures' textures: the GL context they were made in must be current.
  ~ImGuiKitFrame() override;

  // Where the window's client area starts on the ImGui display, and the screen's size.
  void SetOrigin(float x, float y) { origin_x_ = x, origin_y_ = y; }
  void SetScreen(KitSize screen) { screen_ = screen; }
  void AddKey(const KitKey& key) { keys_.push_back(key); }
  void ClearKeys() { keys_.clear(); }
  // Between frames: loads the fonts frames asked for; true when the atlas changed and
  // its texture must be made again.
  bool LoadPendingFonts();

  KitSize TextSize(const std::string& text, const KitFont& font, float wrap) override;
  KitSize ScreenSize() override { return screen_; }
  void LoadFont(const KitFont& font) override;
  const std::vector<KitKey>& Keys() override { return keys_; }
  void Fill(const KitRect& r, KitColour colour) override;
  void Picture(const TBitmap32& image, const KitRect& r) override;
  void Label(const KitRect& r, const std::string& text, const KitFont& font, KitColour colour, bool wrap) override;
  bool Button(int id, const KitRect& r, const std::string& caption, const KitButtonLook& look) override;
  void InputLine(int id, const KitRect& r, std::string& text, const KitFont& font, KitColour text_colour,
                 KitColour back_colour, bool focus) override;
  void Memo(int id, const KitRect& r, const std::string& text, const KitFont& font, bool scroll_to_end) override;
  bool List(int id, const KitRect& r, const std::vector<std::string>& rows, int& selected) override;
  bool MenuItem(int id, const KitRect& r, const std::string& text, const KitFont& font) override;
  void Separator(const KitRect& r) override;
  void ColourPicker(int id, const KitRect& r, KitColour& colour) override;
  void SetClipboard(const std::string& text) override;

 private:
  using FontKey = std::pair<std::string, std::pair<int, float>>;
  // The font, or the default one while it waits to be loaded between frames.
  ImFont* FontFor(const KitFont& font);
  ImFont* AddFont(const KitFont& font);
  unsigned Texture(const TBitmap32& image);
  void PlaceCursor(const KitRect& r);

  float origin_x_ = 0, origin_y_ = 0;
  KitSize screen_{1024, 768};
  std::vector<KitKey> keys_;
  std::map<FontKey, ImFont*> fonts_;
  std::vector<KitFont> pending_fonts_;
  std::map<const TBitmap32*, unsigned> textures_;
};

}  // namespace qv
