/*
 * Draws the window kit's widgets into the current ImGui window, moving every kit rectangle by the
 * client origin set on the frame. Fonts are cached by file, face index and requested size. A font
 * asked for while the atlas is locked during a frame is queued, and the atlas's first font is used
 * until LoadPendingFonts adds the queued ones between frames. Pictures become GL textures on first
 * use and stay cached by the bitmap's address until the frame is destroyed. Widget IDs join a kind
 * and the caller's id, so widgets of different kinds may share an id number.
 */
#include "platform/sdl/imgui_kit_frame.h"

#include <SDL.h>
#include <epoxy/gl.h>
#include <imgui.h>
#include <imgui_stdlib.h>
#include <backends/imgui_impl_opengl3.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>

#include "platform/system_fonts.h"

namespace qv {

namespace {

// The characters of Windows-1252, the games' code page.
const ImWchar kWindows1252Ranges[] = {
    0x0020, 0x00FF, 0x0152, 0x0153, 0x0160, 0x0161, 0x0178, 0x0178, 0x017D, 0x017E, 0x0192, 0x0192,
    0x02C6, 0x02C6, 0x02DC, 0x02DC, 0x2013, 0x2014, 0x2018, 0x201A, 0x201C, 0x201E, 0x2020, 0x2022,
    0x2026, 0x2026, 0x2030, 0x2030, 0x2039, 0x203A, 0x20AC, 0x20AC, 0x2122, 0x2122, 0,
};

// Game colours hold red in the low byte, as ImGui's packed colours do.
ImU32 Colour(KitColour c, float alpha = 1) {
  // Keeps the low 24 bits of the colour and puts the clamped, rounded alpha in the top byte: alpha
  // 0.5 gives 0.5 × 255 + 0.5 = 128, so 0x80 in bits 24 to 31.
  return (c & 0xFFFFFFu) | (ImU32(std::clamp(alpha, 0.0f, 1.0f) * 255.0f + 0.5f) << 24);
}

// Only files the atlas can read: a missing or foreign one would stop it.
bool UsableFontFile(const std::string& file) {
  // Accepts only names ending in .ttf, .otf or .ttc, compared ignoring ASCII case, and only files
  // that open for reading; the file is closed again at once.
  if (file.size() < 4) return false;
  std::string ext = file.substr(file.size() - 4);
  for (char& c : ext) c = char(std::tolower(static_cast<unsigned char>(c)));
  if (ext != ".ttf" && ext != ".otf" && ext != ".ttc") return false;
  std::FILE* f = std::fopen(file.c_str(), "rb");
  if (!f) return false;
  std::fclose(f);
  return true;
}

// The "##" prefix keeps ImGui from showing the ID as text: kind "button" and id 7 give
// "##button7".
std::string Id(const char* kind, int id) { return std::string("##") + kind + std::to_string(id); }

}  // namespace

// The window background takes the panel colour with its alpha byte forced to 255, so panels are
// always opaque.
void SetUpKitContext(KitColour panel) {
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;
  io.LogFilename = nullptr;
  ImGui::StyleColorsLight();
  ImGuiStyle& style = ImGui::GetStyle();
  style.WindowRounding = 0;
  style.WindowBorderSize = 0;
  style.WindowPadding = ImVec2(0, 0);
  style.Colors[ImGuiCol_WindowBg] = ImGui::ColorConvertU32ToFloat4(0xFF000000u | panel);
}

// Binds the default framebuffer first, so a render target left bound by other drawing does not
// receive the UI; the viewport takes the drawable's size in pixels.
void ClearAndDraw(SDL_Window* window, float grey) {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window, &w, &h);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, w, h);
  glClearColor(grey, grey, grey, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
  SDL_GL_SwapWindow(window);
}

// Deletes every cached texture name, including the 0 kept for pictures that could not be uploaded,
// which glDeleteTextures ignores.
ImGuiKitFrame::~ImGuiKitFrame() {
  for (auto& [image, texture] : textures_) {
    GLuint name = texture;
    glDeleteTextures(1, &name);
  }
}

// An empty file means the system's Arial face. A file that fails the check, or that the atlas
// cannot load, falls back to ImGui's built-in font at the same size. Sizes are held to 6 to 96
// pixels, so 120 becomes 96. Build() runs at once so the returned font has its glyphs.
ImFont* ImGuiKitFrame::AddFont(const KitFont& font) {
  ImFontAtlas& atlas = *ImGui::GetIO().Fonts;
  std::string file = font.file;
  int index = font.face_index;
  if (file.empty()) {
    SystemFontFace face = FindSystemFont("Arial", false, false);
    file = face.path;
    index = face.index;
  }
  const float pixels = std::clamp(font.pixels, 6.0f, 96.0f);
  ImFont* added = nullptr;
  if (UsableFontFile(file)) {
    ImFontConfig config;
    // FontNo picks the face inside a .ttc collection; only the Windows-1252 characters get glyphs.
    config.FontNo = index;
    config.OversampleH = 2;
    added = atlas.AddFontFromFileTTF(file.c_str(), pixels, &config, kWindows1252Ranges);
  }
  if (!added) {
    ImFontConfig config;
    config.SizePixels = pixels;
    added = atlas.AddFontDefault(&config);
  }
  atlas.Build();
  return added;
}

void ImGuiKitFrame::LoadFont(const KitFont& font) { FontFor(font); }

ImFont* ImGuiKitFrame::FontFor(const KitFont& font) {
  // The key holds the requested size, not the clamped one: 100 and 120 pixels become two entries,
  // each holding its own 96-pixel font.
  FontKey key{font.file, {font.face_index, font.pixels}};
  auto it = fonts_.find(key);
  if (it != fonts_.end()) return it->second;
  if (ImGui::GetIO().Fonts->Locked) {
    // The atlas cannot change during a frame.
    pending_fonts_.push_back(font);
    // Returns null when the atlas has no font yet. A font requested several times in one frame is
    // queued each time; after the first is added, the later ones are found in the cache.
    return ImGui::GetIO().Fonts->Fonts.empty() ? nullptr : ImGui::GetIO().Fonts->Fonts[0];
  }
  ImFont* added = AddFont(font);
  fonts_[key] = added;
  return added;
}

// The queue is moved out before the loop so FontFor cannot append to the list being walked. With
// the atlas unlocked between frames, each font is added instead of being queued again.
bool ImGuiKitFrame::LoadPendingFonts() {
  if (pending_fonts_.empty()) return false;
  std::vector<KitFont> pending = std::move(pending_fonts_);
  pending_fonts_.clear();
  for (const KitFont& f : pending) FontFor(f);
  return true;
}

// Looks the bitmap up by its address. A bitmap with no pixels, or with a pixel count other than
// width × height, is cached as 0, which Picture treats as nothing to draw. The previous 2D binding
// is restored afterwards, so other GL drawing finds its texture unchanged.
unsigned ImGuiKitFrame::Texture(const TBitmap32& image) {
  auto it = textures_.find(&image);
  if (it != textures_.end()) return it->second;
  GLuint name = 0;
  if (image.width > 0 && image.height > 0 && image.pixels.size() == size_t(image.width) * size_t(image.height)) {
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Rows are read tightly packed: a row length of 0 and 4-byte alignment fit rows of 32-bit
    // pixels. BGRA bytes match 0xAARRGGBB words on a little-endian machine.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_BGRA, GL_UNSIGNED_BYTE,
                 image.pixels.data());
    glBindTexture(GL_TEXTURE_2D, GLuint(bound));
  }
  textures_[&image] = name;
  return name;
}

// Kit rectangles are relative to the client area; the origin turns them into ImGui screen
// positions.
void ImGuiKitFrame::PlaceCursor(const KitRect& r) { ImGui::SetCursorScreenPos(ImVec2(origin_x_ + r.x, origin_y_ + r.y)); }

// Measures with no width limit and wraps at `wrap` only when it is positive. Empty text still
// reports one line's height, so layouts keep a row for it. Fractions round up: 10.2 × 13.0 becomes
// 11 × 13.
KitSize ImGuiKitFrame::TextSize(const std::string& text, const KitFont& font, float wrap) {
  ImFont* f = FontFor(font);
  if (!f) return {0, 0};
  ImVec2 size = f->CalcTextSizeA(f->FontSize, FLT_MAX, wrap > 0 ? wrap : 0.0f, text.data(), text.data() + text.size());
  if (text.empty()) size.y = f->FontSize;
  return {std::ceil(size.x), std::ceil(size.y)};
}

void ImGuiKitFrame::Fill(const KitRect& r, KitColour colour) {
  ImVec2 a(origin_x_ + r.x, origin_y_ + r.y);
  ImGui::GetWindowDrawList()->AddRectFilled(a, ImVec2(a.x + r.width, a.y + r.height), Colour(colour));
}

void ImGuiKitFrame::Picture(const TBitmap32& image, const KitRect& r) {
  unsigned texture = Texture(image);
  // Texture 0 marks a bitmap that could not be uploaded.
  if (!texture) return;
  ImVec2 a(origin_x_ + r.x, origin_y_ + r.y);
  ImGui::GetWindowDrawList()->AddImage(reinterpret_cast<ImTextureID>(uintptr_t(texture)), a,
                                       ImVec2(a.x + r.width, a.y + r.height));
}

// Text is clipped to the rectangle. With wrap it breaks at the rectangle's width; otherwise only
// its own newlines break it.
void ImGuiKitFrame::Label(const KitRect& r, const std::string& text, const KitFont& font, KitColour colour,
                          bool wrap) {
  ImFont* f = FontFor(font);
  if (!f) return;
  ImVec2 a(origin_x_ + r.x, origin_y_ + r.y);
  ImVec4 clip(a.x, a.y, a.x + r.width, a.y + r.height);
  ImGui::GetWindowDrawList()->AddText(f, f->FontSize, a, Colour(colour), text.data(), text.data() + text.size(),
                                      wrap ? r.width : 0.0f, &clip);
}

// An invisible ImGui button takes the input, at least 1 × 1 pixel because ImGui does not accept a
// zero size, and the look is drawn over it. The pressed picture wins over the hover picture, which
// wins over the normal one. When the chosen picture is null, a rounded rectangle with a pressed,
// hover or plain face and border is drawn instead.
bool ImGuiKitFrame::Button(int id, const KitRect& r, const std::string& caption, const KitButtonLook& look) {
  PlaceCursor(r);
  const bool clicked = ImGui::InvisibleButton(Id("button", id).c_str(), ImVec2(std::max(1.0f, r.width),
                                                                            std::max(1.0f, r.height)));
  const bool over = ImGui::IsItemHovered();
  const bool pressed = ImGui::IsItemActive();
  ImDrawList& draw = *ImGui::GetWindowDrawList();
  ImVec2 a(origin_x_ + r.x, origin_y_ + r.y), b(a.x + r.width, a.y + r.height);
  const TBitmap32* picture = pressed && look.pressed ? look.pressed : over && look.over ? look.over : look.normal;
  if (picture) {
    Picture(*picture, r);
  } else {
    KitColour face = pressed ? 0xF7E4CC : over ? 0xFBF1E5 : 0xE1E1E1;
    draw.AddRectFilled(a, b, Colour(face), 2);
    draw.AddRect(a, b, Colour(over || pressed ? 0xD77800 : 0xADADAD), 2);
  }
  ImFont* f = FontFor(look.font);
  if (!f) return clicked;
  const std::string shown = CaptionShown(caption);
  ImVec2 size = f->CalcTextSizeA(f->FontSize, FLT_MAX, 0, shown.data(), shown.data() + shown.size());
  // The shown caption is centred in the rectangle and floored to whole pixels, so its glyphs start
  // on pixel boundaries.
  ImVec2 at(std::floor(a.x + (r.width - size.x) / 2), std::floor(a.y + (r.height - size.y) / 2));
  const ImU32 ink = Colour(over ? look.over_colour : look.text_colour);
  draw.AddText(f, f->FontSize, at, ink, shown.data(), shown.data() + shown.size());
  // The shortcut's letter is underlined, as the system's buttons show it.
  if (char key = ShortcutOf(caption)) {
    // The letter's place in the shown text is the shown length of the caption's part before its
    // "&" and letter. The underline spans the width that one letter adds, along the bottom of the
    // text.
    size_t at_char = CaptionShown(caption.substr(0, caption.find(std::string("&") + key))).size();
    float left = f->CalcTextSizeA(f->FontSize, FLT_MAX, 0, shown.data(), shown.data() + at_char).x;
    float right = f->CalcTextSizeA(f->FontSize, FLT_MAX, 0, shown.data(), shown.data() + at_char + 1).x;
    draw.AddLine(ImVec2(at.x + left, at.y + size.y), ImVec2(at.x + right, at.y + size.y), ink);
  }
  return clicked;
}

// Vertical frame padding centres the font in the rectangle: a 20-pixel rectangle and a 14-pixel
// font give 3 pixels above and below, and a rectangle shorter than the font gets none. The frame
// keeps the back colour when hovered or active. The colours, the padding and the font are popped
// in the reverse order of pushing.
void ImGuiKitFrame::InputLine(int id, const KitRect& r, std::string& text, const KitFont& font,
                              KitColour text_colour, KitColour back_colour, bool focus) {
  ImFont* f = FontFor(font);
  if (f) ImGui::PushFont(f);
  const float font_size = ImGui::GetFontSize();
  ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, ImVec2(4, std::max(0.0f, (r.height - font_size) / 2)));
  ImGui::PushStyleColor(ImGuiCol_FrameBg, Colour(back_colour));
  ImGui::PushStyleColor(ImGuiCol_FrameBgHovered, Colour(back_colour));
  ImGui::PushStyleColor(ImGuiCol_FrameBgActive, Colour(back_colour));
  ImGui::PushStyleColor(ImGuiCol_Text, Colour(text_colour));
  PlaceCursor(r);
  ImGui::SetNextItemWidth(r.width);
  // SetKeyboardFocusHere applies to the next item, so it must come directly before InputText.
  if (focus) ImGui::SetKeyboardFocusHere();
  ImGui::InputText(Id("input", id).c_str(), &text);
  ImGui::PopStyleColor(4);
  ImGui::PopStyleVar();
  if (f) ImGui::PopFont();
}

// A bordered child window on white holds black text, wrapped at the child's right edge by
// PushTextWrapPos(0). Scrolling after the text is laid out keeps its last line in view.
void ImGuiKitFrame::Memo(int id, const KitRect& r, const std::string& text, const KitFont& font,
                         bool scroll_to_end) {
  PlaceCursor(r);
  ImGui::PushStyleColor(ImGuiCol_ChildBg, Colour(0xFFFFFF));
  ImGui::PushStyleColor(ImGuiCol_Text, Colour(0x000000));
  ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(4, 3));
  ImGui::BeginChild(Id("memo", id).c_str(), ImVec2(r.width, r.height), true);
  ImFont* f = FontFor(font);
  if (f) ImGui::PushFont(f);
  ImGui::PushTextWrapPos(0);
  ImGui::TextUnformatted(text.data(), text.data() + text.size());
  ImGui::PopTextWrapPos();
  if (f) ImGui::PopFont();
  if (scroll_to_end) ImGui::SetScrollHereY(1.0f);
  ImGui::EndChild();
  ImGui::PopStyleVar();
  ImGui::PopStyleColor(2);
}

// Rows are tab-separated cells. The row with the most tabs decides the column count, capped at 64.
// With more than one column the rows go into a table, and each row's first cell is a selectable
// spanning all columns. If BeginTable returns false, only first cells are shown. A click sets
// `selected`; the result is true only for a double click.
bool ImGuiKitFrame::List(int id, const KitRect& r, const std::vector<std::string>& rows, int& selected) {
  PlaceCursor(r);
  bool activated = false;
  ImGui::PushStyleColor(ImGuiCol_ChildBg, Colour(0xFFFFFF));
  ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(4, 3));
  ImGui::BeginChild(Id("list", id).c_str(), ImVec2(r.width, r.height), true);
  int columns = 1;
  for (const std::string& row : rows) columns = std::max(columns, int(std::count(row.begin(), row.end(), '\t')) + 1);
  columns = std::min(columns, 64);
  const bool grid = columns > 1 && ImGui::BeginTable(Id("grid", id).c_str(), columns);
  // Only the rows in sight are laid out: a list may hold thousands, every frame.
  ImGuiListClipper clipper;
  // The clipper yields only the visible index ranges, so off-screen rows cost nothing; `i` always
  // stays within rows.
  clipper.Begin(int(rows.size()));
  while (clipper.Step()) {
    for (size_t i = size_t(clipper.DisplayStart); i < size_t(clipper.DisplayEnd); ++i) {
      const std::string& row = rows[i];
      size_t tab = row.find('\t');
      if (grid) ImGui::TableNextRow(), ImGui::TableNextColumn();
      // The index after "##row" makes each selectable's ID unique, even when first cells repeat,
      // without showing it.
      std::string first = row.substr(0, tab) + "##row" + std::to_string(i);
      ImGuiSelectableFlags flags =
          ImGuiSelectableFlags_AllowDoubleClick | (grid ? ImGuiSelectableFlags_SpanAllColumns : 0);
      if (ImGui::Selectable(first.c_str(), selected == int(i), flags)) {
        selected = int(i);
        if (ImGui::IsMouseDoubleClicked(0)) activated = true;
      }
      while (grid && tab != std::string::npos) {
        size_t next = row.find('\t', tab + 1);
        ImGui::TableNextColumn();
        std::string cell = row.substr(tab + 1, next == std::string::npos ? std::string::npos : next - tab - 1);
        ImGui::TextUnformatted(cell.c_str());
        tab = next;
      }
    }
  }
  if (grid) ImGui::EndTable();
  ImGui::EndChild();
  ImGui::PopStyleVar();
  ImGui::PopStyleColor();
  return activated;
}

// The label is indented by three spaces and centred vertically. The id suffix keeps items with the
// same text apart, and no item is ever shown as selected.
bool ImGuiKitFrame::MenuItem(int id, const KitRect& r, const std::string& text, const KitFont& font) {
  ImFont* f = FontFor(font);
  if (f) ImGui::PushFont(f);
  PlaceCursor(r);
  ImGui::PushStyleVar(ImGuiStyleVar_SelectableTextAlign, ImVec2(0.0f, 0.5f));
  const std::string label = "   " + text + Id("menu", id);
  const bool clicked = ImGui::Selectable(label.c_str(), false, 0, ImVec2(r.width, r.height));
  ImGui::PopStyleVar();
  if (f) ImGui::PopFont();
  return clicked;
}

// The y is floored and then moved half a pixel, so a 1-pixel line falls on one pixel row: y 10
// with height 5 gives floor(12.5) + 0.5 = 12.5. The line is inset 2 pixels at each end.
void ImGuiKitFrame::Separator(const KitRect& r) {
  const float y = std::floor(origin_y_ + r.y + r.height / 2) + 0.5f;
  ImGui::GetWindowDrawList()->AddLine(ImVec2(origin_x_ + r.x + 2, y), ImVec2(origin_x_ + r.x + r.width - 2, y),
                                      Colour(0xA0A0A0));
}

// Red sits in the low byte and is split into three floats from 0 to 1. Only when the picker
// reports a change are the floats rounded back into bytes: 0.5 gives lround(127.5) = 128.
void ImGuiKitFrame::ColourPicker(int id, const KitRect& r, KitColour& colour) {
  float rgb[3] = {float(colour & 255) / 255.0f, float((colour >> 8) & 255) / 255.0f,
                  float((colour >> 16) & 255) / 255.0f};
  PlaceCursor(r);
  ImGui::SetNextItemWidth(r.width);
  if (!ImGui::ColorPicker3(Id("colour", id).c_str(), rgb, ImGuiColorEditFlags_PickerHueBar)) return;
  auto byte = [](float v) { return KitColour(std::clamp(std::lround(v * 255.0f), 0L, 255L)); };
  colour = byte(rgb[0]) | byte(rgb[1]) << 8 | byte(rgb[2]) << 16;
}

void ImGuiKitFrame::SetClipboard(const std::string& text) { SDL_SetClipboardText(text.c_str()); }

}  // namespace qv
