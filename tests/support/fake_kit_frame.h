/*
 * A window-kit frame for tests: the code under test calls its widget methods each frame, each call
 * is appended to a public list a test inspects, and the test steers outcomes by filling clicks,
 * typed, picked and keys beforehand. NextFrame empties the recorded lists between frames while the
 * steering fields and the font and clipboard records stay as they are.
 */
#pragma once
// A window-kit frame without a screen: text measures by character count, widgets are
// recorded, keys and clicks come from the test.
#include <cmath>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/window_kit.h"

namespace qv::test {

class FakeKitFrame final : public KitFrame {
 public:
  // One recorded widget call; labels always use id 0, and lists store their row count as the text.
  struct Drawn {
    int id;
    KitRect rect;
    std::string text;
  };

  // Half the font's height per character; lines wrap at `wrap` pixels.
  KitSize TextSize(const std::string& text, const KitFont& font, float wrap) override {
    // Ten characters at 16 pixels are 80 wide; with wrap 30 the size becomes 30 by 16 * ceil(80 /
    // 30) = 48.
    const float width = float(text.size()) * font.pixels / 2;
    if (wrap <= 0 || width <= wrap) return {width, font.pixels};
    return {wrap, font.pixels * std::ceil(width / wrap)};
  }
  KitSize ScreenSize() override { return {1024, 768}; }
  void LoadFont(const KitFont& font) override { fonts.push_back(font); }
  const std::vector<KitKey>& Keys() override { return keys; }
  void Fill(const KitRect&, KitColour) override {}
  void Picture(const TBitmap32& image, const KitRect&) override { pictures.push_back(&image); }
  void Label(const KitRect& r, const std::string& text, const KitFont&, KitColour, bool) override {
    labels.push_back({0, r, text});
  }
  bool Button(int id, const KitRect& r, const std::string& caption, const KitButtonLook& look) override {
    buttons.push_back({id, r, caption});
    button_looks.push_back(look);
    // A button reports a click on every frame while its id stays in clicks, since NextFrame leaves
    // clicks alone.
    return clicks.count(id) > 0;
  }
  void InputLine(int id, const KitRect& r, std::string& text, const KitFont&, KitColour, KitColour,
                 bool) override {
    // The text is recorded before typed replaces it; an empty typed leaves every input line
    // unchanged.
    inputs.push_back({id, r, text});
    if (!typed.empty()) text = typed;
  }
  void Memo(int id, const KitRect& r, const std::string& text, const KitFont&, bool) override {
    memos.push_back({id, r, text});
  }
  bool List(int id, const KitRect& r, const std::vector<std::string>& rows, int& selected) override {
    lists.push_back({id, r, std::to_string(rows.size())});
    // Never reports a change and leaves selected as it was.
    return false;
  }
  bool MenuItem(int id, const KitRect& r, const std::string& text, const KitFont&) override {
    menu_items.push_back({id, r, text});
    return clicks.count(id) > 0;
  }
  void Separator(const KitRect&) override {}
  void ColourPicker(int, const KitRect&, KitColour& colour) override {
    if (picked) colour = *picked;
  }
  void SetClipboard(const std::string& text) override { clipboard = text; }

  // Clears what the last frame recorded.
  void NextFrame() {
    buttons.clear(), button_looks.clear(), labels.clear(), inputs.clear(), memos.clear(), lists.clear();
    menu_items.clear(), pictures.clear();
  }

  std::vector<KitKey> keys;
  std::set<int> clicks;
  std::string typed;
  std::optional<KitColour> picked;
  std::vector<Drawn> buttons, labels, inputs, memos, lists, menu_items;
  std::vector<KitButtonLook> button_looks;
  std::vector<const TBitmap32*> pictures;
  std::vector<KitFont> fonts;
  std::string clipboard;
};

}  // namespace qv::test
