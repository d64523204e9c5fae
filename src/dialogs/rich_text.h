#pragma once
// The rich-text subset of the game information and text splashes, read into paragraphs
// of formatted runs: font table and families, sizes, bold, italic, underline, colour
// table, alignment, line breaks, tabs, Windows-1252 and hex escapes. Unknown control
// words and ignorable groups are skipped. Text that is not rich text reads as plain
// paragraphs. Any bytes read without fault.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/window_kit.h"

namespace qv {

struct RichFormat {
  std::string family = "Arial";  // Windows-1252, as the font table names it
  int32_t half_points = 24;
  bool bold = false, italic = false, underline = false;
  KitColour colour = 0;
  bool operator==(const RichFormat&) const = default;
};

// Text is Windows-1252; '\t' a tab, '\n' a line break inside the paragraph.
struct RichRun {
  std::string text;
  RichFormat format;
};

enum class RichAlign { kLeft, kCentre, kRight, kJustify };

struct RichParagraph {
  RichAlign align = RichAlign::kLeft;
  std::vector<RichRun> runs;
  RichFormat end_format;  // sizes the line of an empty paragraph
};

struct RichDocument {
  std::vector<RichParagraph> paragraphs;
};

// `base` is the format of text the document does not format (plain text takes it whole).
RichDocument ReadRichText(std::string_view bytes, const RichFormat& base = {});
// The text alone: paragraphs end with "\n"; Windows-1252.
std::string RichPlainText(const RichDocument& document);

}  // namespace qv
