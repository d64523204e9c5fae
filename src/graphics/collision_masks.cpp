/*
 * Builds TMask collision masks from images. MakeMask first picks the box (from AlphaBounds, the
 * whole image, or the given box trimmed to the image). DrawShape then sets bits inside that box,
 * and finally the box is clamped into the image when BoxInside says it is not. MakeSpriteMasks
 * makes either one mask per image or one merged mask for all images, then has the sprite recompute
 * what it derives from them.
 */
#include "graphics/collision_masks.h"

#include <algorithm>

#include "graphics/bitmap_ops.h"
#include "resources/sprite.h"

namespace qv {

namespace {

// Draws the shape over the mask's box (the box already set).
void DrawShape(TMask& mask, const TBitmap32& image, const MaskOptions& o) {
  // The radii reach half a pixel past the box. For example, a box from 0 to 9 gives cx = 4.5 and
  // rx = 5, so column 0 sits at -0.9, inside the ellipse.
  const double cx = (mask.left + mask.right) / 2.0, cy = (mask.top + mask.bottom) / 2.0;
  const double rx = cx - mask.left + 0.5, ry = cy - mask.top + 0.5;
  // Both loops stay inside the image and inside the box, so an inverted box (no pixel above
  // tolerance) sets no bits.
  for (int32_t j = std::max(mask.top, 0); j <= mask.bottom && j < mask.height; ++j) {
    for (int32_t i = std::max(mask.left, 0); i <= mask.right && i < mask.width; ++i) {
      bool on = false;
      switch (o.shape) {
        case 0: on = int32_t(image.At(i, j) >> 24) > o.tolerance; break;
        case 1: on = true; break;
        case 2: {
          const double dx = (i - cx) / rx, dy = (j - cy) / ry;
          on = rx > 0 && ry > 0 && dx * dx + dy * dy < 1;
          break;
        }
        case 3: on = rx > 0 && ry > 0 && std::abs((i - cx) / rx) + std::abs((j - cy) / ry) < 1; break;
        default: break;
      }
      if (on) mask.SetBit(i, j, true);
    }
  }
}

}  // namespace

TMask MakeMask(const TBitmap32& image, const MaskOptions& o) {
  TMask mask(image.width, image.height);
  const int32_t w = image.width, h = image.height;
  if (o.box_mode == 0) {
    AlphaRect r = AlphaBounds(image, o.tolerance);
    mask.left = r.left, mask.top = r.top, mask.right = r.right, mask.bottom = r.bottom;
  } else if (o.box_mode == 1) {
    mask.left = 0, mask.top = 0, mask.right = w - 1, mask.bottom = h - 1;
  } else {
    mask.left = std::max(o.left, 0), mask.top = std::max(o.top, 0);
    mask.right = std::min(o.right, w - 1), mask.bottom = std::min(o.bottom, h - 1);
  }
  DrawShape(mask, image, o);
  // A box outside the image (a manual box beyond it) must not lead walks over the bits.
  if (!mask.BoxInside()) {
    // Each side is pulled to the nearest edge of the image; for a 0-wide image the range collapses
    // to 0.
    mask.left = std::clamp(mask.left, 0, std::max(w - 1, 0));
    mask.right = std::clamp(mask.right, 0, std::max(w - 1, 0));
    mask.top = std::clamp(mask.top, 0, std::max(h - 1, 0));
    mask.bottom = std::clamp(mask.bottom, 0, std::max(h - 1, 0));
  }
  return mask;
}

void MakeSpriteMasks(CSprite& sprite, const MaskOptions& o) {
  sprite.separate_masks = o.separate;
  sprite.masks.clear();
  if (o.separate) {
    for (const TBitmap32& image : sprite.images) sprite.masks.push_back(MakeMask(image, o));
  } else if (!sprite.images.empty()) {
    TMask shared = MakeMask(sprite.images[0], o);
    for (size_t k = 1; k < sprite.images.size(); ++k) {
      const TMask next = MakeMask(sprite.images[k], o);
      // The shared box grows to cover every image's box.
      shared.left = std::min(shared.left, next.left);
      shared.top = std::min(shared.top, next.top);
      shared.right = std::max(shared.right, next.right);
      shared.bottom = std::max(shared.bottom, next.bottom);
      // Precise masks combine the bits of every image, over the area both masks share. The other
      // shapes do not read pixels, so they are drawn again over the grown box; DrawShape only sets
      // bits, so earlier ones remain.
      if (o.shape == 0) {
        const int32_t w = std::min(shared.width, next.width), h = std::min(shared.height, next.height);
        for (int32_t y = 0; y < h; ++y)
          for (int32_t x = 0; x < w; ++x)
            if (next.Bit(x, y)) shared.SetBit(x, y, true);
      } else {
        DrawShape(shared, sprite.images[0], o);
      }
    }
    sprite.masks.push_back(std::move(shared));
  }
  sprite.ComputeDerived();
}

}  // namespace qv
