/*
 * Decodes a GIF held in memory into a list of full-canvas 32-bit frames through giflib, which
 * pulls bytes by a callback from a MemoryReader cursor. ReadFrames walks the records in order. An
 * extension may set the FrameControl. Each image is size-checked against the bytes left, read as
 * colour indexes, drawn onto the running canvas, copied out as a frame, and then disposed of as
 * its control says. The control is reset after every image, so a graphics control block affects
 * only the image that follows it.
 */
#include <gif_lib.h>

#include <cstring>

#include "graphics/image_files/image_decoders.h"

namespace qv {

namespace {

// Read cursor over the caller's bytes; `at` never passes `size` because Read copies at most what
// is left.
struct MemoryReader {
  const uint8_t* data;
  size_t size;
  size_t at;
};

// giflib's input callback. A negative request counts as zero and a request past the end is cut
// short. For example, with size 10, at 8 and wanted 5, it copies 2 bytes and returns 2.
int Read(GifFileType* gif, GifByteType* buffer, int wanted) {
  auto* m = static_cast<MemoryReader*>(gif->UserData);
  size_t n = std::min(size_t(std::max(0, wanted)), m->size - m->at);
  std::memcpy(buffer, m->data + m->at, n);
  m->at += n;
  return int(n);
}

// A 12-bit code stands for at most 4096 pixels, and narrower codes for fewer in
// proportion: the most pixels `bytes` of compressed data can describe.
uint64_t MaxPixelsOf(size_t bytes) { return uint64_t(bytes) * 8 * 4096 / 12; }

// The defaults leave no pixel transparent, because no colour index is ever -1.
struct FrameControl {
  int disposal = 0;
  int transparent = -1;
};

// Reads the extension; a graphics control block sets how the next frame is drawn.
bool ReadExtension(GifFileType* gif, FrameControl& control) {
  int code = 0;
  GifByteType* block = nullptr;
  if (DGifGetExtension(gif, &code, &block) == GIF_ERROR) return false;
  GraphicsControlBlock gcb{};
  // block[0] is the sub-block's length byte and its data follows, the form DGifExtensionToGCB
  // takes.
  if (code == GRAPHICS_EXT_FUNC_CODE && block && DGifExtensionToGCB(block[0], block + 1, &gcb) == GIF_OK) {
    control.disposal = gcb.DisposalMode;
    control.transparent = gcb.TransparentColor;
  }
  // Every sub-block must be consumed, whatever the extension, before the next record can be read;
  // block becomes null after the last one.
  while (block)
    if (DGifGetExtensionNext(gif, &block) == GIF_ERROR) return false;
  return true;
}

// The frame's colour indexes, rows top to bottom whether stored interlaced or not.
bool ReadRaster(GifFileType* gif, const GifImageDesc& d, std::vector<GifPixelType>& raster) {
  raster.assign(size_t(d.Width) * size_t(d.Height), 0);
  if (!d.Interlace) return DGifGetLine(gif, raster.data(), int(raster.size())) == GIF_OK;
  // The four interlace passes. For a frame 5 rows high, rows arrive in the order 0, 4, 2, 1, 3.
  static constexpr int kFirstRow[] = {0, 4, 2, 1}, kStep[] = {8, 8, 4, 2};
  for (int pass = 0; pass < 4; ++pass)
    for (int y = kFirstRow[pass]; y < d.Height; y += kStep[pass])
      if (DGifGetLine(gif, raster.data() + size_t(y) * size_t(d.Width), d.Width) == GIF_ERROR) return false;
  return true;
}

// Pixels outside the canvas, with the transparent index or beyond the colour map keep what the
// canvas held; a frame without any map draws nothing.
void DrawFrame(TBitmap32& canvas, const GifImageDesc& d, const ColorMapObject* map,
               const std::vector<GifPixelType>& raster, const FrameControl& control) {
  for (int y = 0; y < d.Height; ++y)
    for (int x = 0; x < d.Width; ++x) {
      const int cx = d.Left + x, cy = d.Top + y;
      if (cx < 0 || cy < 0 || cx >= canvas.width || cy >= canvas.height) continue;
      const int index = raster[size_t(y) * size_t(d.Width) + size_t(x)];
      if (index == control.transparent || !map || index >= map->ColorCount) continue;
      const GifColorType c = map->Colors[index];
      // Packed as alpha, red, green, blue from the high byte down; colour (0x40, 0x80, 0x00)
      // becomes 0xFF408000.
      canvas.At(cx, cy) = 0xFF000000u | (uint32_t(c.Red) << 16) | (uint32_t(c.Green) << 8) | c.Blue;
    }
}

// Clears to 0, fully transparent, not to the screen's background colour.
void ClearRect(TBitmap32& canvas, const GifImageDesc& d) {
  for (int y = 0; y < d.Height; ++y)
    for (int x = 0; x < d.Width; ++x) {
      const int cx = d.Left + x, cy = d.Top + y;
      if (cx >= 0 && cy >= 0 && cx < canvas.width && cy < canvas.height) canvas.At(cx, cy) = 0;
    }
}

// Every frame is a whole canvas, so the frames together may not hold more pixels than
// the file could describe; each frame's own rectangle is checked against the data left.
std::optional<std::vector<TBitmap32>> ReadFrames(GifFileType* gif, const MemoryReader& reader) {
  if (gif->SWidth < 1 || gif->SHeight < 1 || gif->SWidth > kMaxPictureSide || gif->SHeight > kMaxPictureSide)
    return std::nullopt;
  const uint64_t canvas_pixels = uint64_t(gif->SWidth) * uint64_t(gif->SHeight);
  // For example, 1200 bytes give 1200*8*4096/12 = 3,276,800 pixels, so at most three frames of a
  // 1000x1000 canvas.
  const uint64_t most_pixels = MaxPixelsOf(reader.size);
  std::vector<TBitmap32> frames;
  TBitmap32 canvas;
  std::vector<GifPixelType> raster;
  FrameControl control;
  GifRecordType type = UNDEFINED_RECORD_TYPE;
  while (type != TERMINATE_RECORD_TYPE) {
    if (DGifGetRecordType(gif, &type) == GIF_ERROR) return std::nullopt;
    if (type == EXTENSION_RECORD_TYPE && !ReadExtension(gif, control)) return std::nullopt;
    if (type != IMAGE_DESC_RECORD_TYPE) continue;
    if (DGifGetImageDesc(gif) == GIF_ERROR) return std::nullopt;
    const GifImageDesc d = gif->Image;
    if (d.Width < 1 || d.Height < 1 || d.Width > kMaxPictureSide || d.Height > kMaxPictureSide) return std::nullopt;
    const uint64_t frame_pixels = uint64_t(d.Width) * uint64_t(d.Height);
    // reader.at advances through the callback, so the first test sees only the bytes still unread.
    if (frame_pixels > MaxPixelsOf(reader.size - reader.at) ||
        canvas_pixels * (frames.size() + 1) > most_pixels)
      return std::nullopt;
    // Made once, then carried from frame to frame.
    if (frames.empty()) canvas = TBitmap32(gif->SWidth, gif->SHeight);
    if (!ReadRaster(gif, d, raster)) return std::nullopt;
    // Kept only for restore-to-previous disposal: the canvas before this frame is drawn.
    const TBitmap32 before = control.disposal == DISPOSE_PREVIOUS ? canvas : TBitmap32();
    DrawFrame(canvas, d, d.ColorMap ? d.ColorMap : gif->SColorMap, raster, control);
    frames.push_back(canvas);
    // What the next frame is drawn over.
    if (control.disposal == DISPOSE_BACKGROUND) ClearRect(canvas, d);
    else if (control.disposal == DISPOSE_PREVIOUS) canvas = before;
    control = FrameControl();
  }
  // A file without any image is refused.
  if (frames.empty()) return std::nullopt;
  return frames;
}

}  // namespace

// giflib keeps a pointer to this stack reader, so the handle is closed here on both success and
// failure before returning.
std::optional<std::vector<TBitmap32>> DecodeGif(const uint8_t* data, size_t n) {
  MemoryReader reader{data, n, 0};
  int error = 0;
  GifFileType* gif = DGifOpen(&reader, Read, &error);
  if (!gif) return std::nullopt;
  std::optional<std::vector<TBitmap32>> frames = ReadFrames(gif, reader);
  DGifCloseFile(gif, &error);
  return frames;
}

}  // namespace qv
