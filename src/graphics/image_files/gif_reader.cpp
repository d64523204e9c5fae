#include <gif_lib.h>

#include <cstring>

#include "graphics/image_files/image_decoders.h"

namespace qv {

namespace {

struct MemoryReader {
  const uint8_t* data;
  size_t size;
  size_t at;
};

int Read(GifFileType* gif, GifByteType* buffer, int wanted) {
  auto* m = static_cast<MemoryReader*>(gif->UserData);
  size_t n = std::min(size_t(std::max(0, wanted)), m->size - m->at);
  std::memcpy(buffer, m->data + m->at, n);
  m->at += n;
  return int(n);
}

struct FrameControl {
  int disposal = 0;
  int transparent = -1;
};

FrameControl ControlOf(const SavedImage& frame) {
  GraphicsControlBlock block{};
  FrameControl c;
  for (int i = 0; i < frame.ExtensionBlockCount; ++i) {
    const ExtensionBlock& e = frame.ExtensionBlocks[i];
    if (e.Function == GRAPHICS_EXT_FUNC_CODE && DGifExtensionToGCB(e.ByteCount, e.Bytes, &block) == GIF_OK) {
      c.disposal = block.DisposalMode;
      c.transparent = block.TransparentColor;
    }
  }
  return c;
}

}  // namespace

std::optional<std::vector<TBitmap32>> DecodeGif(const uint8_t* data, size_t n) {
  MemoryReader reader{data, n, 0};
  int error = 0;
  GifFileType* gif = DGifOpen(&reader, Read, &error);
  if (!gif) return std::nullopt;
  std::optional<std::vector<TBitmap32>> result;
  constexpr int kMaxSide = 1 << 14;
  if (DGifSlurp(gif) == GIF_OK && gif->SWidth >= 1 && gif->SHeight >= 1 && gif->SWidth <= kMaxSide &&
      gif->SHeight <= kMaxSide && gif->ImageCount >= 1) {
    result.emplace();
    TBitmap32 canvas(gif->SWidth, gif->SHeight);
    for (int f = 0; f < gif->ImageCount; ++f) {
      const SavedImage& frame = gif->SavedImages[f];
      const GifImageDesc& d = frame.ImageDesc;
      const ColorMapObject* map = d.ColorMap ? d.ColorMap : gif->SColorMap;
      const FrameControl control = ControlOf(frame);
      const TBitmap32 before = canvas;
      for (int y = 0; y < d.Height; ++y)
        for (int x = 0; x < d.Width; ++x) {
          const int cx = d.Left + x, cy = d.Top + y;
          if (cx < 0 || cy < 0 || cx >= canvas.width || cy >= canvas.height || !frame.RasterBits) continue;
          const int index = frame.RasterBits[size_t(y) * size_t(d.Width) + size_t(x)];
          if (index == control.transparent || !map || index >= map->ColorCount) continue;
          const GifColorType c = map->Colors[index];
          canvas.At(cx, cy) = 0xFF000000u | (uint32_t(c.Red) << 16) | (uint32_t(c.Green) << 8) | c.Blue;
        }
      result->push_back(canvas);
      // What the next frame is drawn over.
      if (control.disposal == DISPOSE_BACKGROUND) {
        for (int y = 0; y < d.Height; ++y)
          for (int x = 0; x < d.Width; ++x) {
            const int cx = d.Left + x, cy = d.Top + y;
            if (cx >= 0 && cy >= 0 && cx < canvas.width && cy < canvas.height) canvas.At(cx, cy) = 0;
          }
      } else if (control.disposal == DISPOSE_PREVIOUS) {
        canvas = before;
      }
    }
  }
  DGifCloseFile(gif, &error);
  return result;
}

}  // namespace qv
