#pragma once
// Collision masks of sprites as a project gives them: made from the pictures' alpha
// (pixels whose alpha is above the tolerance collide), or drawn as mask pictures.
#include <optional>
#include <string>
#include <vector>

#include "base/bitmap32.h"
#include "resources/mask.h"

namespace qv {

class TomlTable;
class CSprite;

TMask MaskFromAlpha(const TBitmap32& image, int alpha_tolerance);
// The mask shared by all frames: a pixel collides when it does in any frame.
TMask SharedMaskFromAlpha(const std::vector<TBitmap32>& images, int alpha_tolerance);
// The bounding box of the set bits; all 0 when none is set.
void SetBoxFromBits(TMask& mask);

// The masks folder of a sprite folder: one picture per mask, white where pixels collide.
inline constexpr const char* kMaskFolder = "masks";
// Replaces the sprite's masks with the pictures in `folder` (one per mask, in name
// order, each the size of its frame) and the boxes of the `mask_boxes` option. Problems
// are added to `errors`, and the sprite keeps the masks it had.
void LoadMaskPictures(const std::string& folder, const std::optional<TomlTable>& options, CSprite& sprite,
                      std::vector<std::string>& errors);

}  // namespace qv
