#pragma once
// One stream of a media file read through FFmpeg's libraries: the file's best stream of a
// kind with its decoder open, and its decoded frames in order. Damaged data ends the
// frames early instead of failing. Only the platform's FFmpeg readers include this.
#include <memory>
#include <string>

#include "platform/ffmpeg_library.h"

namespace qv {

struct AvFormatCloser {
  void operator()(AVFormatContext* c) const { Ffmpeg().avformat_close_input(&c); }
};
struct AvCodecFreer {
  void operator()(AVCodecContext* c) const { Ffmpeg().avcodec_free_context(&c); }
};
struct AvFrameFreer {
  void operator()(AVFrame* f) const { Ffmpeg().av_frame_free(&f); }
};
struct AvPacketFreer {
  void operator()(AVPacket* p) const { Ffmpeg().av_packet_free(&p); }
};

class AvStreamReader {
 public:
  // `path` is a host path. False when it cannot be opened or has no such stream that
  // a decoder takes.
  bool Open(const std::string& path, AVMediaType kind);

  // The next decoded frame into Frame() (the caller unrefs it); false at the end or on damage.
  bool Next();
  // Back to the start; false when that fails.
  bool Rewind();

  AVCodecContext* Codec() const { return codec_.get(); }
  const AVStream* Stream() const { return format_->streams[stream_]; }
  AVFrame* Frame() const { return frame_.get(); }

 private:
  std::unique_ptr<AVFormatContext, AvFormatCloser> format_;
  std::unique_ptr<AVCodecContext, AvCodecFreer> codec_;
  std::unique_ptr<AVFrame, AvFrameFreer> frame_;
  std::unique_ptr<AVPacket, AvPacketFreer> packet_;
  int stream_ = -1;
  bool ended_ = false;
};

}  // namespace qv
