/*
 * Converts an extension script file between raw content and per-function code. SplitScriptFile
 * cuts the content into lines at carriage returns and skips to the first "#define" line. Each
 * section's name is the trimmed rest of that line, and its body lines are joined with CRLF and
 * given to every function whose external name matches. ComposeScriptFile writes one section per
 * function and normalises line ends.
 */
#include "resources/extension_script_file.h"

#include <string_view>

#include "resources/extension_package.h"
#include "resources/read_checks.h"

namespace qv {

namespace {

constexpr std::string_view kDefine = "#define";

// Line feeds are ignored and carriage returns end lines. "a\r\nb" gives just "a"; the trailing "b"
// is lost.
std::vector<std::string> CutLines(const std::vector<uint8_t>& content) {
  std::vector<std::string> lines;
  std::string line;
  for (uint8_t b : content) {
    if (b == '\r') {
      lines.push_back(std::move(line));
      line.clear();
    } else if (b != '\n') {
      line.push_back(char(b));
    }
  }
  return lines;  // what follows the last carriage return is dropped
}

// A prefix test, so "#defineX" also starts a section.
bool IsDefine(const std::string& line) { return line.compare(0, kDefine.size(), kDefine) == 0; }

}  // namespace

void SplitScriptFile(const std::vector<uint8_t>& content, std::vector<CExtensionFunction>& functions) {
  // Functions with no matching section end with empty code.
  for (CExtensionFunction& f : functions) f.code.clear();
  const std::vector<std::string> lines = CutLines(content);
  size_t i = 0;
  while (i < lines.size() && !IsDefine(lines[i])) ++i;
  while (i < lines.size()) {
    const std::string section = TrimBlanks(std::string_view(lines[i]).substr(kDefine.size()));
    std::string code;
    // Body lines are joined with CRLF, none after the last. "#define f\r\na\r\nb\r\n" gives
    // section "f" with code "a\r\nb".
    for (const size_t first = ++i; i < lines.size() && !IsDefine(lines[i]); ++i) {
      if (i > first) code += "\r\n";
      code += lines[i];
    }
    // A later section with the same name overwrites the code from an earlier one.
    for (CExtensionFunction& f : functions)
      if (f.external_name == section) f.code = code;
  }
}

std::vector<uint8_t> ComposeScriptFile(const std::vector<CExtensionFunction>& functions) {
  std::string text;
  for (const CExtensionFunction& f : functions) {
    text += std::string(kDefine) + " " + f.external_name + "\r\n";
    // Every line, the last one too, ends with a carriage return so none is lost.
    for (size_t i = 0; i < f.code.size(); ++i) {
      const char c = f.code[i];
      if (c == '\r' || c == '\n') {
        text += "\r\n";
        // A CR LF pair becomes one line end rather than two.
        if (c == '\r' && i + 1 < f.code.size() && f.code[i + 1] == '\n') ++i;
      } else {
        text += c;
      }
    }
    // Closes the last code line, so "x" becomes "#define f\r\nx\r\n" and survives splitting.
    text += "\r\n";
  }
  return std::vector<uint8_t>(text.begin(), text.end());
}

}  // namespace qv
