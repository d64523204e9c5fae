#pragma once
// Operations on 32-bit images: sizes, copies, resampling, and the transparency and
// edge processing applied to pictures loaded at run time.
#include <cstdint>

#include "base/bitmap32.h"

namespace qv {

struct AlphaRect {
  int32_t left, top, right, bottom;
};

// Nothing when w or h is below 1 or the size is unchanged; new pixels are transparent black.
void SetSize(TBitmap32& image, int32_t w, int32_t h);
void Fill(TBitmap32& image, uint32_t pixel);
uint32_t GetPixel(const TBitmap32& image, int32_t x, int32_t y);  // 0 outside
// Copies the clipped rectangle (sx, sy, w, h) of `source` to (dx, dy).
void CopyRect(TBitmap32& dest, const TBitmap32& source, int32_t sx, int32_t sy, int32_t w, int32_t h, int32_t dx,
              int32_t dy);
// n × n samples per pixel; only samples with alpha count. An empty image stays empty.
void Resample(TBitmap32& image, int32_t w, int32_t h, int32_t n);
// Smallest rectangle of pixels with alpha above the tolerance; inverted when none.
AlphaRect AlphaBounds(const TBitmap32& image, int32_t tolerance);

void ReplaceColor(TBitmap32& image, uint32_t old_pixel, uint32_t new_pixel, bool set_alpha, bool compare_alpha,
                  int32_t tolerance);
void MakeColorTransparent(TBitmap32& image, uint32_t pixel, int32_t tolerance);
void MakeBottomLeftTransparent(TBitmap32& image, int32_t tolerance);
void AlphaFromIntensity(TBitmap32& image, const TBitmap32& mask);
void SmoothEdges(TBitmap32& image);
void FixTransparentColors(TBitmap32& image);
// What the resource functions do to an image added with the transparent and smooth flags.
void ApplyLoadTransparency(TBitmap32& image, bool transparent, bool smooth);

}  // namespace qv
