/*
 * Decodes the whole sound stream of a video into interleaved 16-bit samples at a requested rate
 * and channel count. Open checks the request and the stream, then sets up an FFmpeg resampler from
 * the stream's layout, format and rate to the request. DecodeAll feeds each decoded frame through
 * Convert, which appends straight into one growing sample vector. The resampler is then flushed,
 * and the frame limit caps the result throughout.
 */
#include "platform/video_sound.h"

#include <algorithm>
#include <memory>

#include "platform/av_stream.h"

namespace qv {

namespace {

struct ResamplerFreer {
  // swr_free takes the address of the pointer, so the deleter passes its own copy.
  void operator()(SwrContext* s) const { Ffmpeg().swr_free(&s); }
};

class SoundDecoder {
 public:
  SoundDecoder(int32_t rate, int32_t channels, int64_t most_frames)
      : rate_(rate), channels_(channels), most_frames_(most_frames) {}

  bool Open(const std::string& path) {
    // Requests outside 1 to 8 channels or with no rate are refused before the file is touched.
    if (rate_ <= 0 || channels_ < 1 || channels_ > 8) return false;
    if (!stream_.Open(path, AVMEDIA_TYPE_AUDIO)) return false;
    const AVCodecContext* codec = stream_.Codec();
    if (codec->sample_rate <= 0 || codec->ch_layout.nb_channels <= 0) return false;
    AVChannelLayout in{}, out{};
    // A stream that only counts its channels gets the usual layout of that count.
    if (codec->ch_layout.order == AV_CHANNEL_ORDER_UNSPEC) Ffmpeg().av_channel_layout_default(&in, codec->ch_layout.nb_channels);
    else if (Ffmpeg().av_channel_layout_copy(&in, &codec->ch_layout) < 0) return false;
    Ffmpeg().av_channel_layout_default(&out, channels_);
    SwrContext* resampler = nullptr;
    const int made = Ffmpeg().swr_alloc_set_opts2(&resampler, &out, AV_SAMPLE_FMT_S16, rate_, &in, codec->sample_fmt,
                                         codec->sample_rate, 0, nullptr);
    // The resampler keeps its own copies of the layouts, so both are released here whether it was
    // made or not.
    Ffmpeg().av_channel_layout_uninit(&in);
    Ffmpeg().av_channel_layout_uninit(&out);
    resampler_.reset(resampler);
    return made >= 0 && resampler_ && Ffmpeg().swr_init(resampler_.get()) >= 0;
  }

  // Every frame up to the end, the first damage or the limit.
  std::vector<int16_t> DecodeAll() {
    while (Frames() < most_frames_ && stream_.Next()) {
      AVFrame* frame = stream_.Frame();
      // extended_data covers every plane, including planar audio with more channels than data
      // holds.
      const bool converted = Convert(frame->extended_data, frame->nb_samples);
      Ffmpeg().av_frame_unref(frame);
      if (!converted) break;
    }
    // A null input drains the samples the resampler still buffers, still within the limit.
    Convert(nullptr, 0);  // what the resampler still holds
    // Trims the vector to whole frames and never past the limit.
    samples_.resize(size_t(std::min(Frames(), most_frames_)) * size_t(channels_));
    return std::move(samples_);
  }

 private:
  // Whole frames decoded so far; samples are interleaved, so size divides by the channel count.
  int64_t Frames() const { return int64_t(samples_.size()) / channels_; }

  bool Convert(uint8_t** in, int in_frames) {
    // An upper bound on the output this input can produce, including buffered samples.
    const int possible = Ffmpeg().swr_get_out_samples(resampler_.get(), in_frames);
    if (possible < 0) return false;
    // A stream at a very low rate grows by the ratio: one frame must not pass the limit.
    const int room = int(std::min<int64_t>(possible, most_frames_ - Frames()));
    // A full buffer is not an error; the loop in DecodeAll then stops on the limit.
    if (room <= 0) return true;
    const size_t at = samples_.size();
    // The vector grows first so the resampler writes straight into it; the unused tail is cut
    // after.
    samples_.resize(at + size_t(room) * size_t(channels_));
    uint8_t* out = reinterpret_cast<uint8_t*>(samples_.data() + at);
    const int got = Ffmpeg().swr_convert(resampler_.get(), &out, room, const_cast<const uint8_t**>(in), in_frames);
    samples_.resize(at + size_t(std::max(got, 0)) * size_t(channels_));
    return got >= 0;
  }

  int32_t rate_, channels_;
  int64_t most_frames_;
  AvStreamReader stream_;
  std::unique_ptr<SwrContext, ResamplerFreer> resampler_;
  std::vector<int16_t> samples_;
};

}  // namespace

std::optional<VideoSoundFrames> DecodeVideoSound(const std::string& path, int32_t rate, int32_t channels,
                                                 int64_t most_frames) {
  SoundDecoder decoder(rate, channels, most_frames);
  if (!decoder.Open(path)) return std::nullopt;
  VideoSoundFrames sound;
  sound.channels = channels;
  sound.samples = decoder.DecodeAll();
  // A stream that yields no samples counts as having no sound.
  if (sound.samples.empty()) return std::nullopt;
  return sound;
}

}  // namespace qv
