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

namespace qv {

namespace {

struct FormatCloser {
  void operator()(AVFormatContext* c) const { avformat_close_input(&c); }
};
struct CodecFreer {
  void operator()(AVCodecContext* c) const { avcodec_free_context(&c); }
};
struct FrameFreer {
  void operator()(AVFrame* f) const { av_frame_free(&f); }
};
struct PacketFreer {
  void operator()(AVPacket* p) const { av_packet_free(&p); }
};
struct BufferFreer {
  void operator()(uint8_t* p) const { av_free(p); }
};
struct ScalerFreer {
  void operator()(SwsContext* s) const { sws_freeContext(s); }
};

class FfmpegVideoReader final : public VideoReader {
 public:
  bool Open(const std::string& path) {
    AVFormatContext* format = nullptr;
    if (avformat_open_input(&format, path.c_str(), nullptr, nullptr) < 0) return false;
    format_.reset(format);
    if (avformat_find_stream_info(format, nullptr) < 0) return false;
    const AVCodec* codec = nullptr;
    stream_ = av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, &codec, 0);
    if (stream_ < 0 || !codec) return false;
    const AVStream* stream = format->streams[stream_];
    codec_.reset(avcodec_alloc_context3(codec));
    if (!codec_ || avcodec_parameters_to_context(codec_.get(), stream->codecpar) < 0) return false;
    if (avcodec_open2(codec_.get(), codec, nullptr) < 0) return false;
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
    frame_.reset(av_frame_alloc());
    packet_.reset(av_packet_alloc());
    return frame_ && packet_;
  }

  int32_t Width() const override { return width_; }
  int32_t Height() const override { return height_; }

  bool Next(TBitmap32& picture, int64_t& micros) override {
    for (;;) {
      const int received = avcodec_receive_frame(codec_.get(), frame_.get());
      if (received == 0) return Convert(picture, micros);
      if (received != AVERROR(EAGAIN) || ended_) return false;
      if (av_read_frame(format_.get(), packet_.get()) < 0) {
        ended_ = true;
        if (avcodec_send_packet(codec_.get(), nullptr) < 0) return false;
        continue;
      }
      const bool ours = packet_->stream_index == stream_;
      const int sent = ours ? avcodec_send_packet(codec_.get(), packet_.get()) : 0;
      av_packet_unref(packet_.get());
      if (sent < 0 && sent != AVERROR(EAGAIN)) return false;
    }
  }

  bool Rewind() override {
    ended_ = false;
    avcodec_flush_buffers(codec_.get());
    return av_seek_frame(format_.get(), stream_, 0, AVSEEK_FLAG_BACKWARD) >= 0;
  }

 private:
  // The decoder may change the picture size between pictures; a size outside the limits
  // ends the video.
  bool Convert(TBitmap32& picture, int64_t& micros) {
    const int w = frame_->width, h = frame_->height;
    if (w <= 0 || h <= 0 || w > kMaxPictureSide || h > kMaxPictureSide) return false;
    scaler_.reset(sws_getCachedContext(scaler_.release(), w, h, AVPixelFormat(frame_->format), w, h,
                                       AV_PIX_FMT_BGRA, SWS_BILINEAR, nullptr, nullptr, nullptr));
    if (!scaler_) return false;
    // The scaler writes whole vector blocks, beyond a row's end and past the last row.
    const int stride = FFALIGN(w * 4, 64);
    const size_t bytes = size_t(stride) * size_t(h + 1) + 64;
    if (bytes > buffer_size_) {
      buffer_.reset(static_cast<uint8_t*>(av_malloc(bytes)));
      buffer_size_ = buffer_ ? bytes : 0;
      if (!buffer_) return false;
    }
    uint8_t* planes[4] = {buffer_.get(), nullptr, nullptr, nullptr};
    int strides[4] = {stride, 0, 0, 0};
    if (sws_scale(scaler_.get(), frame_->data, frame_->linesize, 0, h, planes, strides) != h) return false;
    picture = TBitmap32(w, h);
    for (int y = 0; y < h; ++y)
      std::memcpy(&picture.pixels[size_t(y) * size_t(w)], buffer_.get() + size_t(y) * size_t(stride), size_t(w) * 4);
    const int64_t stamp = frame_->best_effort_timestamp;
    const double seconds = stamp == AV_NOPTS_VALUE ? 0 : double(stamp) * time_base_;
    micros = std::isfinite(seconds) && std::fabs(seconds) < 1e9 ? int64_t(seconds * 1e6) : 0;
    av_frame_unref(frame_.get());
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
  // The decoders' complaints about damaged files would only clutter standard error.
  av_log_set_level(AV_LOG_QUIET);
  auto reader = std::make_unique<FfmpegVideoReader>();
  if (!reader->Open(path)) return nullptr;
  return reader;
}

}  // namespace qv
