#include "graphics/text_lines.h"

#include "base/line_breaks.h"
#include "graphics/text_metrics.h"

namespace qv {

namespace {

constexpr char kReturn = '\r', kLineFeed = '\n';

// Line feeds break lines as carriage returns do; one right after a return belongs to it.
std::string ConvertLineFeeds(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != kLineFeed) out += text[i];
    else if (i == 0 || text[i - 1] != kReturn) out += kReturn;
  }
  return out;
}

// The first word: up to and including the first space or hyphen, or all of it.
std::string_view FirstWord(std::string_view line) {
  const size_t end = line.find_first_of(" -");
  return end == std::string_view::npos ? line : line.substr(0, end + 1);
}

void AddWrapped(const CFont& font, std::string_view source, int32_t wrap_width, std::vector<std::string>& lines) {
  while (!source.empty()) {
    std::string_view word = FirstWord(source);
    std::string_view line = source.substr(0, word.size());
    source.remove_prefix(word.size());
    int64_t width = TextLineWidth(font, line);
    while (width < wrap_width && !source.empty()) {
      word = FirstWord(source);
      const int64_t word_width = TextLineWidth(font, word);
      if (width + word_width > wrap_width) break;
      // The words of a line lie next to each other in the source.
      line = std::string_view(line.data(), line.size() + word.size());
      width += word_width;
      source.remove_prefix(word.size());
    }
    lines.emplace_back(line);
  }
}

}  // namespace

std::vector<std::string> SplitTextLines(const CFont& font, std::string_view text, int32_t wrap_width) {
  const std::string all = ConvertLineFeeds(ConvertLineBreaks(text));
  std::vector<std::string> lines;
  std::string_view rest = all;
  while (!rest.empty()) {
    const size_t end = rest.find(kReturn);
    const std::string_view source = rest.substr(0, end);
    rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
    if (wrap_width < 0 || source.empty()) lines.emplace_back(source);
    else AddWrapped(font, source, wrap_width, lines);
  }
  return lines;
}

}  // namespace qv
