#pragma once
// Script text is single-byte Windows-1252; the system wants UTF-8.
#include <cstdint>
#include <string>

namespace qv {

std::string Windows1252ToUtf8(const std::string& bytes);
enum class Unmappable { kQuestionMark, kDropped };
// Characters the code page lacks, and broken sequences, become '?' or are dropped
// (typed text drops them, as a keyboard without those characters would).
std::string Utf8ToWindows1252(const std::string& utf8, Unmappable unmappable = Unmappable::kQuestionMark);
// The Unicode code point of one byte; U+FFFD for the five bytes the code page leaves out.
uint32_t Windows1252CodePoint(uint8_t byte);

}  // namespace qv
