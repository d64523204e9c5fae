// Reads arbitrary bytes as the rich text of the game information and lays it out
// against measures that need no screen. Nothing may crash or hang; the text kept is
// never longer than the bytes given, bar one line end per paragraph.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "dialogs/rich_text.h"
#include "dialogs/rich_text_layout.h"

namespace {

class CountingMeasure final : public qv::KitMeasure {
 public:
  qv::KitSize TextSize(const std::string& text, const qv::KitFont& font, float) override {
    return {float(text.size()) * font.pixels / 2, font.pixels};
  }
  qv::KitSize ScreenSize() override { return {1024, 768}; }
  void LoadFont(const qv::KitFont&) override {}
};

}  // namespace

// The font matcher keeps one allocation for the life of the process.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig"; }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const qv::RichDocument document = qv::ReadRichText(bytes);
  size_t characters = 0;
  for (const qv::RichParagraph& paragraph : document.paragraphs)
    for (const qv::RichRun& run : paragraph.runs) characters += run.text.size();
  if (characters > size || document.paragraphs.size() > size + 1) std::abort();
  CountingMeasure measure;
  qv::LayOutRichText(document, 300, measure);
  return 0;
}
