#pragma once
// Reading a picture file by its extension: BMP, PNG, JPEG, GIF (every frame) and ICO.
#include <optional>
#include <string>
#include <vector>

#include "base/bitmap32.h"

namespace qv {

// The extension of the file name's last part, dot included, in lower case; empty for none.
std::string LowerExtension(const std::string& name);

// Nothing when the file is missing, unreadable or of another format. Formats without
// alpha come out opaque.
std::optional<std::vector<TBitmap32>> LoadImageFrames(const std::string& file_name);
std::optional<TBitmap32> LoadImageFile(const std::string& file_name);

}  // namespace qv
