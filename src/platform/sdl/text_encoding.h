#pragma once
// Script text is single-byte Windows-1252; the system wants UTF-8.
#include <string>

namespace qv {

std::string Windows1252ToUtf8(const std::string& bytes);
// Characters the code page lacks, and broken sequences, become '?'.
std::string Utf8ToWindows1252(const std::string& utf8);

}  // namespace qv
