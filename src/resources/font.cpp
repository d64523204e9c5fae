/*
 * Reads and writes one font record: the version, name and style, the character range, six
 * 256-entry glyph tables and a coverage picture of one byte per pixel. Write emits the fields in
 * exactly the order Read takes them. Read throws StreamError on an impossible picture size or a
 * short pixel block. It returns false for a wrong version, a range outside 0..255 or a glyph that
 * GlyphsInsideImage finds past the picture.
 */
#include "resources/font.h"

#include "base/cstream.h"
#include "resources/read_checks.h"

namespace qv {

bool CFont::Read(CStream& s) {
  *this = CFont();
  if (s.ReadInteger() != kVersion) return false;
  font_name = s.ReadString();
  size = s.ReadInteger();
  bold = s.ReadBoolean();
  italic = s.ReadBoolean();
  first_character = s.ReadInteger();
  last_character = s.ReadInteger();
  for (size_t c = 0; c < 256; ++c) {
    glyph_x[c] = s.ReadInteger();
    glyph_y[c] = s.ReadInteger();
    glyph_width[c] = s.ReadInteger();
    glyph_height[c] = s.ReadInteger();
    glyph_shift[c] = s.ReadInteger();
    glyph_offset[c] = s.ReadInteger();
  }
  const int32_t w = s.ReadInteger();
  const int32_t h = s.ReadInteger();
  // Checked before the multiplication below, so w * h is at most 32768 * 32768 and cannot wrap.
  if (!ValidImageSize(w, h)) throw StreamError("font image size out of range");
  image_width = w;
  image_height = h;
  CStream block = s.ReadBlock();
  const size_t pixel_count = size_t(w) * size_t(h);
  RequireRemaining(block, pixel_count);
  // Only the first w * h bytes are kept; any extra bytes in the block are ignored.
  image.assign(block.Data(), block.Data() + pixel_count);
  // The range indexes the 256-entry glyph tables.
  if (first_character < 0 || first_character > 255 || last_character < 0 || last_character > 255) return false;
  return GlyphsInsideImage();
}

void CFont::Write(CStream& s) const {
  s.WriteInteger(kVersion);
  s.WriteString(font_name);
  s.WriteInteger(size);
  s.WriteBoolean(bold);
  s.WriteBoolean(italic);
  s.WriteInteger(first_character);
  s.WriteInteger(last_character);
  for (size_t c = 0; c < 256; ++c) {
    s.WriteInteger(glyph_x[c]);
    s.WriteInteger(glyph_y[c]);
    s.WriteInteger(glyph_width[c]);
    s.WriteInteger(glyph_height[c]);
    s.WriteInteger(glyph_shift[c]);
    s.WriteInteger(glyph_offset[c]);
  }
  s.WriteInteger(image_width);
  s.WriteInteger(image_height);
  s.WriteBlock(image.data(), image.size());
}

bool CFont::GlyphsInsideImage() const {
  for (size_t c = 0; c < 256; ++c) {
    const int64_t x = glyph_x[c], y = glyph_y[c], w = glyph_width[c], h = glyph_height[c];
    if (w < 0 || h < 0) return false;
    if (w == 0 || h == 0) continue;  // draws nothing, reads no pixel
    // Done in 64 bits so x + w cannot wrap; x = 10 with w = 5 fits a picture 15 wide and fails one
    // 14 wide.
    if (x < 0 || y < 0 || x + w > image_width || y + h > image_height) return false;
  }
  return true;
}

}  // namespace qv
