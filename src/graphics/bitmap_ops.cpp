/*
 * Pixel operations on TBitmap32 images, whose 32-bit pixels hold alpha in the top byte and colour
 * channels at shifts 0, 8 and 16, read through Byte. Most functions edit the image in place;
 * Resample instead builds a new image and moves it in. ApplyLoadTransparency chains three steps in
 * a fixed order: the bottom-left colour becomes transparent, edges are smoothed, then transparent
 * pixels take colours from their neighbours.
 */
#include "graphics/bitmap_ops.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace qv {

namespace {

int32_t Byte(uint32_t p, int shift) { return int32_t((p >> shift) & 255); }

// Takes 64-bit coordinates so that sums such as sx + x in CopyRect are checked without int32
// overflow.
bool Inside(const TBitmap32& image, int64_t x, int64_t y) {
  return x >= 0 && y >= 0 && x < image.width && y < image.height;
}

}  // namespace

void SetSize(TBitmap32& image, int32_t w, int32_t h) {
  if (w < 1 || h < 1 || (w == image.width && h == image.height)) return;
  image = TBitmap32(w, h);
}

void Fill(TBitmap32& image, uint32_t pixel) { std::fill(image.pixels.begin(), image.pixels.end(), pixel); }

uint32_t GetPixel(const TBitmap32& image, int32_t x, int32_t y) { return Inside(image, x, y) ? image.At(x, y) : 0; }

void CopyRect(TBitmap32& dest, const TBitmap32& source, int32_t sx, int32_t sy, int32_t w, int32_t h, int32_t dx,
              int32_t dy) {
  for (int64_t y = 0; y < h; ++y)
    for (int64_t x = 0; x < w; ++x) {
      // Each pixel is checked against both images separately, so any part of the rectangle outside
      // either image is skipped.
      if (!Inside(source, sx + x, sy + y) || !Inside(dest, dx + x, dy + y)) continue;
      dest.At(int32_t(dx + x), int32_t(dy + y)) = source.At(int32_t(sx + x), int32_t(sy + y));
    }
}

void Resample(TBitmap32& image, int32_t w, int32_t h, int32_t n) {
  // Nothing to sample from, or nothing to sample into.
  if (image.width < 1 || image.height < 1 || w < 1 || h < 1) return;
  n = std::max(1, n);
  const double fx = double(w) / image.width, fy = double(h) / image.height;
  TBitmap32 out(w, h);
  const double count = double(n) * n;
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x) {
      double sum[4] = {0, 0, 0, 0};
      for (int32_t i = 0; i < n; ++i)
        for (int32_t j = 0; j < n; ++j) {
          // Worked example: shrinking a 4-wide image to 2 with n = 2 gives fx = 0.5. Output column
          // 1 then samples (0/2 + 1)/0.5 = 2 and (1/2 + 1)/0.5 = 3, which are source columns 2 and
          // 3.
          int32_t sx = std::min(image.width - 1, int32_t(std::floor((double(j) / n + x) / fx)));
          int32_t sy = std::min(image.height - 1, int32_t(std::floor((double(i) / n + y) / fy)));
          uint32_t p = image.At(sx, sy);
          // Fully transparent samples add nothing, yet the division below is still by all n × n
          // samples. Pixels next to transparency therefore fade towards transparent black.
          if (!(p >> 24)) continue;
          for (int c = 0; c < 4; ++c) sum[c] += Byte(p, c * 8);
        }
      uint32_t p = 0;
      for (int c = 0; c < 4; ++c) p |= uint32_t(std::min(255.0, std::nearbyint(sum[c] / count))) << (c * 8);
      out.At(x, y) = p;
    }
  image = std::move(out);
}

AlphaRect AlphaBounds(const TBitmap32& image, int32_t tolerance) {
  // These start values let the first qualifying pixel set all four sides to itself; later pixels
  // only widen the box.
  AlphaRect r{image.width - 1, image.height - 1, 0, 0};
  for (int32_t y = 0; y < image.height; ++y)
    for (int32_t x = 0; x < image.width; ++x) {
      if (Byte(image.At(x, y), 24) <= tolerance) continue;
      r.left = std::min(r.left, x);
      r.top = std::min(r.top, y);
      r.right = std::max(r.right, x);
      r.bottom = std::max(r.bottom, y);
    }
  return r;
}

void ReplaceColor(TBitmap32& image, uint32_t old_pixel, uint32_t new_pixel, bool set_alpha, bool compare_alpha,
                  int32_t tolerance) {
  for (uint32_t& p : image.pixels) {
    bool near = true;
    // Each of red, green and blue must lie within tolerance on its own. With tolerance 2, old
    // colour 0x0A0A0A matches 0x0C0808.
    for (int shift : {0, 8, 16}) near = near && std::abs(Byte(p, shift) - Byte(old_pixel, shift)) <= tolerance;
    if (compare_alpha) near = near && std::abs(Byte(p, 24) - Byte(old_pixel, 24)) <= tolerance;
    if (!near) continue;
    uint32_t alpha = set_alpha ? (new_pixel & 0xFF000000u) : (p & 0xFF000000u);
    p = alpha | (new_pixel & 0x00FFFFFFu);
  }
}

void MakeColorTransparent(TBitmap32& image, uint32_t pixel, int32_t tolerance) {
  // The new pixel keeps the same colour with alpha 0, and set_alpha is on. Matching pixels
  // therefore become fully transparent, whatever their alpha was.
  ReplaceColor(image, pixel, pixel & 0x00FFFFFFu, true, false, tolerance);
}

void MakeBottomLeftTransparent(TBitmap32& image, int32_t tolerance) {
  if (image.width < 1 || image.height < 1) return;
  // Uses the pixel at (0, height - 1) as the colour to clear.
  MakeColorTransparent(image, image.At(0, image.height - 1), tolerance);
}

void AlphaFromIntensity(TBitmap32& image, const TBitmap32& mask) {
  const int32_t w = std::min(image.width, mask.width), h = std::min(image.height, mask.height);
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x) {
      uint32_t m = mask.At(x, y);
      uint32_t& p = image.At(x, y);
      // The mask's channel sum over 765 scales the alpha: a white mask keeps it and a black one
      // clears it. For example, alpha 200 under grey 128 gives 200 × 384 / 765 = 100.
      int32_t a = Byte(p, 24) * (Byte(m, 0) + Byte(m, 8) + Byte(m, 16)) / 765;
      p = (p & 0x00FFFFFFu) | (uint32_t(a) << 24);
    }
}

void SmoothEdges(TBitmap32& image) {
  for (int32_t y = 0; y < image.height; ++y)
    for (int32_t x = 0; x < image.width; ++x) {
      // Each fully transparent pixel takes 32 alpha from every pixel in its 3 × 3 block that has
      // at least 32. A pixel beside several transparent ones loses 32 for each. Because this
      // happens in place, a pixel brought down to 0 earlier in the scan counts as transparent when
      // its own turn comes.
      if (image.At(x, y) >> 24) continue;
      for (int32_t ny = y - 1; ny <= y + 1; ++ny)
        for (int32_t nx = x - 1; nx <= x + 1; ++nx) {
          if (!Inside(image, nx, ny)) continue;
          uint32_t& p = image.At(nx, ny);
          uint32_t a = p >> 24;
          if (a >= 32) p = (p & 0x00FFFFFFu) | ((a - 32) << 24);
        }
    }
}

void FixTransparentColors(TBitmap32& image) {
  static constexpr int32_t kNeighbours[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
  for (int32_t y = 0; y < image.height; ++y)
    for (int32_t x = 0; x < image.width; ++x) {
      // Each fully transparent pixel takes the colour of its first non-transparent neighbour,
      // checked left, right, up, then down; its alpha stays 0.
      if (image.At(x, y) >> 24) continue;
      for (const auto& d : kNeighbours) {
        const int32_t nx = x + d[0], ny = y + d[1];
        if (!Inside(image, nx, ny) || !(image.At(nx, ny) >> 24)) continue;
        image.At(x, y) = image.At(nx, ny) & 0x00FFFFFFu;
        break;
      }
    }
}

void ApplyLoadTransparency(TBitmap32& image, bool transparent, bool smooth) {
  // Smoothing needs the transparent pixels set first. The colour fix runs last so it sees the
  // final alpha.
  if (transparent) MakeBottomLeftTransparent(image, 0);
  if (smooth) SmoothEdges(image);
  if (transparent) FixTransparentColors(image);
}

}  // namespace qv
