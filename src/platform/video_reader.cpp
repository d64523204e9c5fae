/*
 * Decodes a video's pictures one at a time into 32-bit BGRA bitmaps on top of the shared stream
 * reader. Open checks the declared size and works out the shown width from the pixel aspect. Each
 * Next reads a frame, and Convert scales it through a cached scaler into a reusable aligned
 * buffer. Convert then copies the rows out and turns the frame's timestamp into microseconds.
 */
#include "platform/video_reader.h"

#include <cmath>
#include <cstring>

#include "platform/av_stream.h"

extern "C" {
#include <libavutil/macros.h>
}

namespace qv {

namespace {

// Deleters that route frees through the loaded FFmpeg functions, for unique_ptr ownership.
struct BufferFreer {
  void operator()(uint8_t* p) const { Ffmpeg().av_free(p); }
};
struct ScalerFreer {
  void operator()(SwsContext* s) const { Ffmpeg().sws_freeContext(s); }
};

class FfmpegVideoReader final : public VideoReader {
 public:
  bool Open(const std::string& path) {
    if (!stream_.Open(path, AVMEDIA_TYPE_VIDEO)) return false;
    const int32_t w = stream_.Codec()->width, h = stream_.Codec()->height;
    if (w <= 0 || h <= 0 || w > kMaxPictureSide || h > kMaxPictureSide) return false;
    time_base_ = av_q2d(stream_.Stream()->time_base);
    width_ = w;
    height_ = h;
    // The stored width is stretched by the sample aspect; for example 720 wide at 32/27 gives
    // 720*32/27 = 853.3, rounded to 853, while the height stays unchanged.
    const AVRational aspect = stream_.Stream()->codecpar->sample_aspect_ratio;
    if (aspect.num > 0 && aspect.den > 0) {
      const double stretched = std::nearbyint(double(w) * aspect.num / aspect.den);
      // A stretched width outside the limits keeps the coded width instead of refusing the file.
      if (stretched >= 1 && stretched <= kMaxPictureSide) width_ = int32_t(stretched);
    }
    return true;
  }

  int32_t Width() const override { return width_; }
  int32_t Height() const override { return height_; }

  bool Next(TBitmap32& picture, int64_t& micros) override { return stream_.Next() && Convert(picture, micros); }

  bool Rewind() override { return stream_.Rewind(); }

 private:
  // The decoder may change the picture size between pictures; a size outside the limits
  // ends the video.
  bool Convert(TBitmap32& picture, int64_t& micros) {
    AVFrame* frame = stream_.Frame();
    const int w = frame->width, h = frame->height;
    if (w <= 0 || h <= 0 || w > kMaxPictureSide || h > kMaxPictureSide) return false;
    // The cached call reuses the old context when the parameters match and otherwise frees it and
    // returns a new one, so ownership is released into it and taken back.
    scaler_.reset(Ffmpeg().sws_getCachedContext(scaler_.release(), w, h, AVPixelFormat(frame->format), w, h,
                                       AV_PIX_FMT_BGRA, SWS_BILINEAR, nullptr, nullptr, nullptr));
    if (!scaler_) return false;
    // The scaler writes whole vector blocks, beyond a row's end and past the last row.
    const int stride = FFALIGN(w * 4, 64);
    // One spare row plus 64 bytes of slack leave room for the scaler's overrun.
    const size_t bytes = size_t(stride) * size_t(h + 1) + 64;
    // The buffer only grows, so a video keeps reusing one allocation.
    if (bytes > buffer_size_) {
      buffer_.reset(static_cast<uint8_t*>(Ffmpeg().av_malloc(bytes)));
      // A failed allocation leaves the size at 0, so the next picture tries again.
      buffer_size_ = buffer_ ? bytes : 0;
      if (!buffer_) return false;
    }
    uint8_t* planes[4] = {buffer_.get(), nullptr, nullptr, nullptr};
    int strides[4] = {stride, 0, 0, 0};
    if (Ffmpeg().sws_scale(scaler_.get(), frame->data, frame->linesize, 0, h, planes, strides) != h) return false;
    picture = TBitmap32(w, h);
    // Rows are copied without their padding into the tightly packed bitmap.
    for (int y = 0; y < h; ++y)
      std::memcpy(&picture.pixels[size_t(y) * size_t(w)], buffer_.get() + size_t(y) * size_t(stride), size_t(w) * 4);
    const int64_t stamp = frame->best_effort_timestamp;
    // A frame without a timestamp shows at 0.
    const double seconds = stamp == AV_NOPTS_VALUE ? 0 : double(stamp) * time_base_;
    // Non-finite or huge times also become 0, keeping the conversion to int64 in range.
    micros = std::isfinite(seconds) && std::fabs(seconds) < 1e9 ? int64_t(seconds * 1e6) : 0;
    // Releases the decoded frame's buffers before the stream reuses the frame.
    Ffmpeg().av_frame_unref(frame);
    return true;
  }

  AvStreamReader stream_;
  std::unique_ptr<SwsContext, ScalerFreer> scaler_;
  std::unique_ptr<uint8_t, BufferFreer> buffer_;
  size_t buffer_size_ = 0;
  double time_base_ = 0;
  int32_t width_ = 0, height_ = 0;
};

}  // namespace

std::unique_ptr<VideoReader> OpenVideo(const std::string& path) {
  auto reader = std::make_unique<FfmpegVideoReader>();
  if (!reader->Open(path)) return nullptr;
  return reader;
}

}  // namespace qv
