#pragma once
// Game text is single bytes, while project files are UTF-8. Text that is not valid
// UTF-8 (old games write Windows-1252) is kept in a project as its Windows-1252
// reading, which maps back to the same bytes: the five codes the code page leaves
// undefined stand for themselves (U+0081, U+008D, U+008F, U+0090, U+009D).
#include <optional>
#include <string>
#include <string_view>

#include "base/utf8.h"  // IsValidUtf8

namespace qv {

std::string Windows1252ToUtf8(std::string_view bytes);
// nullopt when the text is not UTF-8 or holds a character the code page lacks.
std::optional<std::string> Utf8ToWindows1252(std::string_view text);

}  // namespace qv
