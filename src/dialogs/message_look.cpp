#include "dialogs/message_look.h"

#include "base/text_encoding.h"
#include "platform/system_fonts.h"

namespace qv {

KitFont KitFontOf(const MessageFont& font) {
  SystemFontFace face = FindSystemFont(Windows1252ToUtf8(font.name), (font.style & 1) != 0, (font.style & 2) != 0);
  KitFont kit;
  kit.file = face.path;
  kit.face_index = face.index;
  // A size of 0 or less is the default size.
  kit.pixels = float(font.size > 0 ? font.size : 12) * 96.0f / 72.0f;
  return kit;
}

}  // namespace qv
