#pragma once
// Script text is single-byte Windows-1252; the system wants UTF-8.
#include <string>

namespace qv {

std::string Windows1252ToUtf8(const std::string& bytes);

}  // namespace qv
