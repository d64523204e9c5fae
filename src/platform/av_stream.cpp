/*
 * Opens a file's best stream of one kind with its decoder, then yields decoded frames by
 * alternating between taking frames from the decoder and feeding it that stream's packets. Open
 * must succeed before Next or Rewind are called. The reader owns the format, codec, frame and
 * packet that Open makes. ended_ records that the file has run out, so the decoder is drained only
 * once.
 */
#include "platform/av_stream.h"

namespace qv {

bool AvStreamReader::Open(const std::string& path, AVMediaType kind) {
  if (!LoadFfmpeg()) return false;
  // The decoders' complaints about damaged files would only clutter standard error.
  Ffmpeg().av_log_set_level(AV_LOG_QUIET);
  AVFormatContext* format = nullptr;
  if (Ffmpeg().avformat_open_input(&format, path.c_str(), nullptr, nullptr) < 0) return false;
  format_.reset(format);
  if (Ffmpeg().avformat_find_stream_info(format, nullptr) < 0) return false;
  const AVCodec* codec = nullptr;
  stream_ = Ffmpeg().av_find_best_stream(format, kind, -1, -1, &codec, 0);
  if (stream_ < 0 || !codec) return false;
  codec_.reset(Ffmpeg().avcodec_alloc_context3(codec));
  if (!codec_ || Ffmpeg().avcodec_parameters_to_context(codec_.get(), format->streams[stream_]->codecpar) < 0) return false;
  if (Ffmpeg().avcodec_open2(codec_.get(), codec, nullptr) < 0) return false;
  frame_.reset(Ffmpeg().av_frame_alloc());
  packet_.reset(Ffmpeg().av_packet_alloc());
  return frame_ && packet_;
}

bool AvStreamReader::Next() {
  for (;;) {
    const int received = Ffmpeg().avcodec_receive_frame(codec_.get(), frame_.get());
    if (received == 0) return true;
    // EAGAIN means the decoder wants more input. Any other result, including the end after
    // draining, ends the frames, and once ended_ is set no more packets are read.
    if (received != AVERROR(EAGAIN) || ended_) return false;
    if (Ffmpeg().av_read_frame(format_.get(), packet_.get()) < 0) {
      ended_ = true;
      // A null packet makes the decoder hand over the frames it still holds, and the loop then
      // receives them.
      if (Ffmpeg().avcodec_send_packet(codec_.get(), nullptr) < 0) return false;
      continue;
    }
    const bool ours = packet_->stream_index == stream_;
    const int sent = ours ? Ffmpeg().avcodec_send_packet(codec_.get(), packet_.get()) : 0;
    // Packets of other streams are skipped, and every packet is unreffed so it can be read into
    // again.
    Ffmpeg().av_packet_unref(packet_.get());
    if (sent < 0 && sent != AVERROR(EAGAIN)) return false;
  }
}

bool AvStreamReader::Rewind() {
  ended_ = false;
  // Flushing drops frames held from before the seek, and clearing ended_ lets Next read packets
  // again.
  Ffmpeg().avcodec_flush_buffers(codec_.get());
  return Ffmpeg().av_seek_frame(format_.get(), stream_, 0, AVSEEK_FLAG_BACKWARD) >= 0;
}

}  // namespace qv
