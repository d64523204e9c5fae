#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

#include "graphics/image_files/image_decoders.h"

namespace qv {

namespace {

struct ErrorExit {
  jpeg_error_mgr manager;
  std::jmp_buf jump;
};

void OnError(j_common_ptr info) { std::longjmp(reinterpret_cast<ErrorExit*>(info->err)->jump, 1); }
void Quiet(j_common_ptr) {}

// At least a bit per 8x8 block of a component subsampled four times each way: no
// complete Huffman-coded file holds more pixels per byte.
constexpr uint64_t kMaxPixelsPerByte = 64 * 16 * 8;

// Within the largest picture and what the file's data could describe.
bool SizeFitsData(const jpeg_decompress_struct& info, size_t n) {
  const uint64_t w = info.image_width, h = info.image_height;
  return w >= 1 && h >= 1 && w <= uint64_t(kMaxPictureSide) && h <= uint64_t(kMaxPictureSide) &&
         w * h <= uint64_t(n) * kMaxPixelsPerByte;
}

}  // namespace

std::optional<TBitmap32> DecodeJpeg(const uint8_t* data, size_t n) {
  jpeg_decompress_struct info{};
  ErrorExit error{};
  info.err = jpeg_std_error(&error.manager);
  error.manager.error_exit = OnError;
  error.manager.output_message = Quiet;
  // Everything the jump skips is plain data; the decoder is destroyed on both paths.
  TBitmap32* out = new TBitmap32;
  if (setjmp(error.jump)) {
    jpeg_destroy_decompress(&info);
    delete out;
    return std::nullopt;
  }
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, data, static_cast<unsigned long>(n));
  if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK) longjmp(error.jump, 1);
  // Before decompressing starts: progressive files get their whole-image buffers there.
  if (!SizeFitsData(info, n)) longjmp(error.jump, 1);
  info.out_color_space = JCS_EXT_BGRA;
  jpeg_start_decompress(&info);
  if (info.output_width != info.image_width || info.output_height != info.image_height) longjmp(error.jump, 1);
  *out = TBitmap32(int32_t(info.output_width), int32_t(info.output_height));
  while (info.output_scanline < info.output_height) {
    JSAMPROW row = reinterpret_cast<JSAMPROW>(&out->pixels[size_t(info.output_scanline) * info.output_width]);
    jpeg_read_scanlines(&info, &row, 1);
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  for (uint32_t& p : out->pixels) p |= 0xFF000000u;
  TBitmap32 result = std::move(*out);
  delete out;
  return result;
}

}  // namespace qv
