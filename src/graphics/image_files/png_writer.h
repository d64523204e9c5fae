#pragma once
// PNG files as the runner writes them: 8-bit RGBA, one IDAT chunk, no filtering.
#include <cstdint>
#include <string>
#include <vector>

namespace qv {

struct TBitmap32;

std::vector<uint8_t> EncodePng(const TBitmap32& image);
// Builds the file in memory and writes it in one go; true when written. On failure
// `reason`, when given, receives why in the system's words.
bool SavePngFile(const TBitmap32& image, const std::string& file_name, std::string* reason = nullptr);
bool WriteWholeFile(const std::string& file_name, const std::vector<uint8_t>& bytes, std::string* reason = nullptr);

}  // namespace qv
