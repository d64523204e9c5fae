#include "platform/video_reader.h"

#include <cmath>
#include <cstring>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/log.h>
#include <libavutil/macros.h>
#include <libavutil/mem.h>
#include <libswscale/swscale.h>
}

#include "platform/lazy_library.h"

namespace qv {

namespace {

// The decoders' functions, by the library that holds them.
#define QV_AVUTIL_FUNCTIONS(X) X(av_frame_alloc) X(av_frame_free) X(av_frame_unref) X(av_free) X(av_malloc) X(av_log_set_level)
#define QV_SWSCALE_FUNCTIONS(X) X(sws_getCachedContext) X(sws_scale) X(sws_freeContext)
#define QV_AVCODEC_FUNCTIONS(X)                                                                                   \
  X(avcodec_alloc_context3) X(avcodec_parameters_to_context) X(avcodec_open2) X(avcodec_receive_frame)           \
  X(avcodec_send_packet) X(avcodec_flush_buffers) X(avcodec_free_context) X(av_packet_alloc) X(av_packet_free) \
  X(av_packet_unref)
#define QV_AVFORMAT_FUNCTIONS(X)                                                                          \
  X(avformat_open_input) X(avformat_find_stream_info) X(av_find_best_stream) X(av_read_frame) X(av_seek_frame) \
  X(avformat_close_input)

struct FfmpegFunctions {
  QV_AVUTIL_FUNCTIONS(QV_LIBRARY_FIELD)
  QV_SWSCALE_FUNCTIONS(QV_LIBRARY_FIELD)
  QV_AVCODEC_FUNCTIONS(QV_LIBRARY_FIELD)
  QV_AVFORMAT_FUNCTIONS(QV_LIBRARY_FIELD)
};

// Loaded the first time a video is opened; null when a library or function is missing.
const FfmpegFunctions* LoadFfmpeg() {
  static LazyLibrary avutil(QV_SONAME_AVUTIL), swscale(QV_SONAME_SWSCALE), avcodec(QV_SONAME_AVCODEC),
      avformat(QV_SONAME_AVFORMAT);
  static FfmpegFunctions f;
  static const bool loaded = [] {
#define QV_BIND(name) &&library->Bind(#name, f.name)
    LazyLibrary* library = &avutil;
    bool ok = library->Open() QV_AVUTIL_FUNCTIONS(QV_BIND);
    library = &swscale;
    ok = ok && library->Open() QV_SWSCALE_FUNCTIONS(QV_BIND);
    library = &avcodec;
    ok = ok && library->Open() QV_AVCODEC_FUNCTIONS(QV_BIND);
    library = &avformat;
    ok = ok && library->Open() QV_AVFORMAT_FUNCTIONS(QV_BIND);
#undef QV_BIND
    return ok;
  }();
  return loaded ? &f : nullptr;
}

// Only called on objects made after LoadFfmpeg succeeded.
const FfmpegFunctions& Ffmpeg() { return *LoadFfmpeg(); }

struct FormatCloser {
  void operator()(AVFormatContext* c) const { Ffmpeg().avformat_close_input(&c); }
};
struct CodecFreer {
  void operator()(AVCodecContext* c) const { Ffmpeg().avcodec_free_context(&c); }
};
struct FrameFreer {
  void operator()(AVFrame* f) const { Ffmpeg().av_frame_free(&f); }
};
struct PacketFreer {
  void operator()(AVPacket* p) const { Ffmpeg().av_packet_free(&p); }
};
struct BufferFreer {
  void operator()(uint8_t* p) const { Ffmpeg().av_free(p); }
};
struct ScalerFreer {
  void operator()(SwsContext* s) const { Ffmpeg().sws_freeContext(s); }
};

class FfmpegVideoReader final : public VideoReader {
 public:
  bool Open(const std::string& path) {
    AVFormatContext* format = nullptr;
    if (Ffmpeg().avformat_open_input(&format, path.c_str(), nullptr, nullptr) < 0) return false;
    format_.reset(format);
    if (Ffmpeg().avformat_find_stream_info(format, nullptr) < 0) return false;
    const AVCodec* codec = nullptr;
    stream_ = Ffmpeg().av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, &codec, 0);
    if (stream_ < 0 || !codec) return false;
    const AVStream* stream = format->streams[stream_];
    codec_.reset(Ffmpeg().avcodec_alloc_context3(codec));
    if (!codec_ || Ffmpeg().avcodec_parameters_to_context(codec_.get(), stream->codecpar) < 0) return false;
    if (Ffmpeg().avcodec_open2(codec_.get(), codec, nullptr) < 0) return false;
    const int32_t w = codec_->width, h = codec_->height;
    if (w <= 0 || h <= 0 || w > kMaxPictureSide || h > kMaxPictureSide) return false;
    time_base_ = av_q2d(stream->time_base);
    width_ = w;
    height_ = h;
    const AVRational aspect = stream->codecpar->sample_aspect_ratio;
    if (aspect.num > 0 && aspect.den > 0) {
      const double stretched = std::nearbyint(double(w) * aspect.num / aspect.den);
      if (stretched >= 1 && stretched <= kMaxPictureSide) width_ = int32_t(stretched);
    }
    frame_.reset(Ffmpeg().av_frame_alloc());
    packet_.reset(Ffmpeg().av_packet_alloc());
    return frame_ && packet_;
  }

  int32_t Width() const override { return width_; }
  int32_t Height() const override { return height_; }

  bool Next(TBitmap32& picture, int64_t& micros) override {
    for (;;) {
      const int received = Ffmpeg().avcodec_receive_frame(codec_.get(), frame_.get());
      if (received == 0) return Convert(picture, micros);
      if (received != AVERROR(EAGAIN) || ended_) return false;
      if (Ffmpeg().av_read_frame(format_.get(), packet_.get()) < 0) {
        ended_ = true;
        if (Ffmpeg().avcodec_send_packet(codec_.get(), nullptr) < 0) return false;
        continue;
      }
      const bool ours = packet_->stream_index == stream_;
      const int sent = ours ? Ffmpeg().avcodec_send_packet(codec_.get(), packet_.get()) : 0;
      Ffmpeg().av_packet_unref(packet_.get());
      if (sent < 0 && sent != AVERROR(EAGAIN)) return false;
    }
  }

  bool Rewind() override {
    ended_ = false;
    Ffmpeg().avcodec_flush_buffers(codec_.get());
    return Ffmpeg().av_seek_frame(format_.get(), stream_, 0, AVSEEK_FLAG_BACKWARD) >= 0;
  }

 private:
  // The decoder may change the picture size between pictures; a size outside the limits
  // ends the video.
  bool Convert(TBitmap32& picture, int64_t& micros) {
    const int w = frame_->width, h = frame_->height;
    if (w <= 0 || h <= 0 || w > kMaxPictureSide || h > kMaxPictureSide) return false;
    scaler_.reset(Ffmpeg().sws_getCachedContext(scaler_.release(), w, h, AVPixelFormat(frame_->format), w, h,
                                       AV_PIX_FMT_BGRA, SWS_BILINEAR, nullptr, nullptr, nullptr));
    if (!scaler_) return false;
    // The scaler writes whole vector blocks, beyond a row's end and past the last row.
    const int stride = FFALIGN(w * 4, 64);
    const size_t bytes = size_t(stride) * size_t(h + 1) + 64;
    if (bytes > buffer_size_) {
      buffer_.reset(static_cast<uint8_t*>(Ffmpeg().av_malloc(bytes)));
      buffer_size_ = buffer_ ? bytes : 0;
      if (!buffer_) return false;
    }
    uint8_t* planes[4] = {buffer_.get(), nullptr, nullptr, nullptr};
    int strides[4] = {stride, 0, 0, 0};
    if (Ffmpeg().sws_scale(scaler_.get(), frame_->data, frame_->linesize, 0, h, planes, strides) != h) return false;
    picture = TBitmap32(w, h);
    for (int y = 0; y < h; ++y)
      std::memcpy(&picture.pixels[size_t(y) * size_t(w)], buffer_.get() + size_t(y) * size_t(stride), size_t(w) * 4);
    const int64_t stamp = frame_->best_effort_timestamp;
    const double seconds = stamp == AV_NOPTS_VALUE ? 0 : double(stamp) * time_base_;
    micros = std::isfinite(seconds) && std::fabs(seconds) < 1e9 ? int64_t(seconds * 1e6) : 0;
    Ffmpeg().av_frame_unref(frame_.get());
    return true;
  }

  std::unique_ptr<AVFormatContext, FormatCloser> format_;
  std::unique_ptr<AVCodecContext, CodecFreer> codec_;
  std::unique_ptr<AVFrame, FrameFreer> frame_;
  std::unique_ptr<AVPacket, PacketFreer> packet_;
  std::unique_ptr<SwsContext, ScalerFreer> scaler_;
  std::unique_ptr<uint8_t, BufferFreer> buffer_;
  size_t buffer_size_ = 0;
  int stream_ = -1;
  double time_base_ = 0;
  int32_t width_ = 0, height_ = 0;
  bool ended_ = false;
};

}  // namespace

std::unique_ptr<VideoReader> OpenVideo(const std::string& path) {
  const FfmpegFunctions* ffmpeg = LoadFfmpeg();
  if (!ffmpeg) return nullptr;
  // The decoders' complaints about damaged files would only clutter standard error.
  ffmpeg->av_log_set_level(AV_LOG_QUIET);
  auto reader = std::make_unique<FfmpegVideoReader>();
  if (!reader->Open(path)) return nullptr;
  return reader;
}

}  // namespace qv
