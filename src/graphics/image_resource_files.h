#pragma once
// Pictures of sprites and backgrounds read from files while the game runs: image files
// and the editor's own sprite and background files.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/bitmap32.h"

namespace qv {

class CSprite;

// The sub-images of an image file, after the transparency rules: every frame of a GIF,
// otherwise `count` (at least 1, at most the width) strips side by side. Nothing when
// the file cannot be read.
std::optional<std::vector<TBitmap32>> LoadSpriteImages(const std::string& path, int32_t count, bool remove_back,
                                                       bool smooth);
std::optional<TBitmap32> LoadBackgroundImage(const std::string& path, bool remove_back, bool smooth);

// The editor's files: the number 1234321, then one compressed block. False on another
// number or version, or a damaged block; the sprite's masks are made as stored.
bool ReadSpriteFile(const std::string& path, CSprite& sprite);
bool ReadBackgroundFile(const std::string& path, TBitmap32& image);

}  // namespace qv
