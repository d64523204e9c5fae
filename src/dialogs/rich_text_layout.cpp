/*
 * Lays a RichDocument out as positioned text pieces. LineBuilder splits each paragraph's runs into
 * words and spaces measured through KitMeasure, and when a width is given it wraps words onto new
 * lines. At each line end it aligns the line and emits its segments into the RichLayout. Fonts are
 * shared by family, size, bold and italic, loaded into the measurer once and referred to by index.
 * y_ runs down the whole document, so layout.height ends as the total height, and DrawRichLayout
 * draws the pieces offset by the area and a scroll amount.
 */
#include "dialogs/rich_text_layout.h"

#include <cmath>
#include <map>
#include <tuple>

#include "base/text_encoding.h"
#include "platform/system_fonts.h"

namespace qv {

namespace {

// A tab moves x to the next multiple of this: from 50 it goes to 96, and from exactly 48 it also
// goes to 96.
constexpr float kTabStop = 48;  // half an inch

// A measured word part or space on the current line; x is measured from the line's left edge
// before alignment.
struct Segment {
  std::string text;  // UTF-8
  size_t font = 0;
  KitColour colour = 0;
  bool underline = false;
  bool space = false;
  float x = 0, width = 0, height = 0;
};

class LineBuilder {
 public:
  LineBuilder(float width, KitMeasure& measure, RichLayout& layout) : width_(width), measure_(measure), layout_(layout) {}

  void Paragraph(const RichParagraph& paragraph) {
    align_ = paragraph.align;
    // The height used for a line with no segments, so an empty paragraph still moves down by one
    // line of its end format.
    empty_height_ = Measure(" ", FontOf(paragraph.end_format)).height;
    std::vector<Segment> word;
    // A word may span runs of different formats; its segments are kept together so a wrap moves
    // the whole word.
    auto flush_word = [&] {
      if (!word.empty()) PlaceWord(word);
      word.clear();
    };
    for (const RichRun& run : paragraph.runs) {
      const size_t font = FontOf(run.format);
      size_t start = 0;
      while (start < run.text.size()) {
        const char c = run.text[start];
        // Spaces, tabs and line breaks split words. A tab adds no segment and only moves x_, so
        // the gap it leaves is never underlined.
        if (c == ' ' || c == '\t' || c == '\n') {
          flush_word();
          if (c == '\n') EndLine();
          else if (c == '\t') x_ = (std::floor(x_ / kTabStop) + 1) * kTabStop;
          else PlaceSpace(MakeSegment(" ", font, run.format));
          ++start;
          continue;
        }
        size_t end = run.text.find_first_of(" \t\n", start);
        if (end == std::string::npos) end = run.text.size();
        word.push_back(MakeSegment(run.text.substr(start, end - start), font, run.format));
        start = end;
      }
    }
    flush_word();
    EndLine();
  }

 private:
  size_t FontOf(const RichFormat& format) {
    // Colour and underline are not part of the key because they do not change the font file or its
    // size.
    auto key = std::make_tuple(format.family, format.half_points, format.bold, format.italic);
    auto found = fonts_.find(key);
    if (found != fonts_.end()) return found->second;
    layout_.fonts.push_back(KitFontOfRichFormat(format));
    measure_.LoadFont(layout_.fonts.back());
    return fonts_[key] = layout_.fonts.size() - 1;
  }

  KitSize Measure(const std::string& utf8, size_t font) { return measure_.TextSize(utf8, layout_.fonts[font]); }

  Segment MakeSegment(const std::string& text, size_t font, const RichFormat& format) {
    Segment s;
    s.text = Windows1252ToUtf8(text);
    s.font = font;
    s.colour = format.colour;
    s.underline = format.underline;
    s.space = text == " ";
    const KitSize size = Measure(s.text, font);
    s.width = size.width;
    s.height = size.height;
    return s;
  }

  void PlaceSpace(Segment space) {
    // Spaces that would start a wrapped line are dropped; spaces at the start of a paragraph or
    // after a line break are kept.
    if (wrapped_ && line_.empty()) return;  // a wrapped line starts with its word
    space.x = x_;
    x_ += space.width;
    line_.push_back(std::move(space));
  }

  void PlaceWord(std::vector<Segment>& word) {
    float width = 0;
    for (const Segment& s : word) width += s.width;
    // Wraps only when the line already holds a word, so a word wider than the whole width stays
    // where it is and overflows. A width of 0 or less never wraps.
    if (width_ > 0 && x_ + width > width_ && HasWord()) {
      EndLine();
      wrapped_ = true;
    }
    for (Segment& s : word) {
      s.x = x_;
      x_ += s.width;
      line_.push_back(std::move(s));
    }
  }

  bool HasWord() const {
    for (const Segment& s : line_)
      if (!s.space) return true;
    return false;
  }

  void EndLine() {
    while (!line_.empty() && line_.back().space) line_.pop_back();
    float height = line_.empty() ? empty_height_ : 0;
    float right = 0;
    for (const Segment& s : line_) {
      height = std::max(height, s.height);
      right = std::max(right, s.x + s.width);
    }
    float shift = 0;
    // Centring is floored to whole pixels, and justified lines are laid out like left-aligned
    // ones. With width 300 and a line ending at 101, the centring shift is 99.
    if (width_ > 0 && align_ == RichAlign::kCentre) shift = std::floor((width_ - right) / 2);
    if (width_ > 0 && align_ == RichAlign::kRight) shift = width_ - right;
    for (const Segment& s : line_) Emit(s, shift, height);
    y_ += height;
    layout_.height = y_;
    line_.clear();
    pieces_in_line_ = 0;
    x_ = 0;
    wrapped_ = false;
  }

  // Joins a segment to the piece before it when it continues it in the same format.
  void Emit(const Segment& s, float shift, float line_height) {
    const KitFont& font = layout_.fonts[s.font];
    // Segments share a bottom edge: each one starts at the line's top plus the line height minus
    // its own height, so mixed sizes line up at the bottom.
    const KitRect rect{s.x + shift, y_ + line_height - s.height, s.width, s.height};
    // Pieces are joined only within one line, because pieces_in_line_ is reset at every line end.
    if (!layout_.pieces.empty() && pieces_in_line_ > 0) {
      RichPiece& last = layout_.pieces.back();
      if (last.font == font && last.colour == s.colour && last.underline == s.underline &&
          last.rect.y == rect.y && std::fabs(last.rect.x + last.rect.width - rect.x) < 0.01f) {
        last.text += s.text;
        last.rect.width += s.width;
        return;
      }
    }
    layout_.pieces.push_back({rect, s.text, font, s.colour, s.underline});
    ++pieces_in_line_;
  }

  float width_;
  KitMeasure& measure_;
  RichLayout& layout_;
  std::map<std::tuple<std::string, int32_t, bool, bool>, size_t> fonts_;
  std::vector<Segment> line_;
  RichAlign align_ = RichAlign::kLeft;
  float empty_height_ = 0;
  float x_ = 0, y_ = 0;
  bool wrapped_ = false;
  size_t pieces_in_line_ = 0;
};

}  // namespace

KitFont KitFontOfRichFormat(const RichFormat& format) {
  const SystemFontFace face = FindSystemFont(Windows1252ToUtf8(format.family), format.bold, format.italic);
  KitFont font;
  font.file = face.path;
  font.face_index = face.index;
  // Half points to pixels at 96 dots per inch: 24 half points is 12 points, which is 16 pixels.
  font.pixels = float(format.half_points) / 2.0f * 96.0f / 72.0f;
  return font;
}

// A width of 0 or less lays the text out without wrapping, centring or right alignment.
RichLayout LayOutRichText(const RichDocument& document, float width, KitMeasure& measure) {
  RichLayout layout;
  LineBuilder builder(width, measure, layout);
  for (const RichParagraph& paragraph : document.paragraphs) builder.Paragraph(paragraph);
  return layout;
}

void DrawRichLayout(KitFrame& frame, const RichLayout& layout, const KitRect& area, float scroll) {
  for (const RichPiece& piece : layout.pieces) {
    const KitRect r{area.x + piece.rect.x, area.y + piece.rect.y - scroll, piece.rect.width, piece.rect.height};
    // Pieces wholly above or below the area are skipped; pieces only partly inside it are still
    // drawn whole.
    if (r.y + r.height <= area.y || r.y >= area.y + area.height) continue;
    frame.Label(r, piece.text, piece.font, piece.colour, false);
    if (piece.underline) {
      // The underline is at least 1 pixel thick and grows by one pixel per 14 pixels of font size;
      // a 32-pixel font gives 2.
      const float thickness = std::max(1.0f, std::floor(piece.font.pixels / 14));
      frame.Fill({r.x, r.y + r.height - thickness, r.width, thickness}, piece.colour);
    }
  }
}

}  // namespace qv
