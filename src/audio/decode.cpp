#include "audio/decode.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/soxr_library.h"

namespace qv {

namespace {

uint32_t Le32(const uint8_t* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24; }

bool StartsWith(std::span<const uint8_t> bytes, const char* tag, size_t at = 0) {
  const size_t n = std::strlen(tag);
  return bytes.size() >= at + n && std::memcmp(bytes.data() + at, tag, n) == 0;
}

// Streams the input through in pieces and takes the output in pieces of the same small
// size: asked for a huge output at once, the resampler grows its buffers step by step to
// that size, copying them each time.
size_t Resample(std::span<const int16_t> in, int32_t in_rate, int32_t out_rate, int32_t channels,
                std::span<int16_t> out) {
  const size_t in_frames = in.size() / size_t(channels), out_frames = out.size() / size_t(channels);
  const SoxrFunctions* soxr = LoadSoxr();
  if (!soxr) return 0;
  const soxr_io_spec_t io = soxr->soxr_io_spec(SOXR_INT16_I, SOXR_INT16_I);
  const soxr_quality_spec_t quality = soxr->soxr_quality_spec(SOXR_HQ, 0);
  soxr_error_t error = nullptr;
  soxr_t resampler = soxr->soxr_create(in_rate, out_rate, unsigned(channels), &error, &io, &quality, nullptr);
  if (error || !resampler) return 0;
  constexpr size_t kOutputPiece = 65536;
  const size_t in_piece = size_t(std::max(1.0, double(kOutputPiece) * double(in_rate) / double(out_rate)));
  size_t in_at = 0, out_at = 0;
  while (out_at < out_frames) {
    const size_t in_len = std::min(in_piece, in_frames - in_at);
    // No input left: a null input asks for what the filter still holds.
    const int16_t* piece = in_len ? in.data() + in_at * size_t(channels) : nullptr;
    size_t used = 0, made = 0;
    const size_t room = std::min(kOutputPiece, out_frames - out_at);
    error = soxr->soxr_process(resampler, piece, in_len, &used, out.data() + out_at * size_t(channels), room, &made);
    if (error) break;
    in_at += used;
    out_at += made;
    if (made == 0 && (!piece || used == 0)) break;
  }
  soxr->soxr_delete(resampler);
  return error ? 0 : out_at;
}

}  // namespace

bool FindMidiFile(std::span<const uint8_t> bytes, std::span<const uint8_t>& midi) {
  if (StartsWith(bytes, "MThd")) {
    midi = bytes;
    return true;
  }
  // RIFF, size, "RMID", then chunks; the "data" chunk holds the standard file.
  if (!StartsWith(bytes, "RIFF") || !StartsWith(bytes, "RMID", 8)) return false;
  size_t at = 12;
  while (at + 8 <= bytes.size()) {
    const uint32_t size = Le32(bytes.data() + at + 4);
    if (size > bytes.size() - at - 8) return false;
    if (StartsWith(bytes, "data", at)) {
      midi = bytes.subspan(at + 8, size);
      return StartsWith(midi, "MThd");
    }
    at += 8 + size + (size & 1);
  }
  return false;
}

bool LooksLikeMp3(std::span<const uint8_t> bytes) {
  if (StartsWith(bytes, "ID3")) return true;
  // A frame header: eleven sync bits, MPEG version not reserved, layer III.
  return bytes.size() >= 4 && bytes[0] == 0xFF && (bytes[1] & 0xE0) == 0xE0 && (bytes[1] & 0x18) != 0x08 &&
         (bytes[1] & 0x06) == 0x02;
}

PcmData ToMixerFormat(RawPcm raw, int32_t rate) {
  PcmData pcm;
  const int32_t in_channels = std::max(1, raw.channels);
  pcm.channels = in_channels >= 2 ? 2 : 1;
  const size_t frames = raw.samples.size() / size_t(in_channels);
  std::vector<int16_t> kept;
  if (in_channels > 2) {
    kept.resize(frames * 2);
    for (size_t f = 0; f < frames; ++f) {
      kept[2 * f] = raw.samples[f * size_t(in_channels)];
      kept[2 * f + 1] = raw.samples[f * size_t(in_channels) + 1];
    }
  } else {
    kept = std::move(raw.samples);
    kept.resize(frames * size_t(in_channels));
  }
  if (raw.rate == rate || raw.rate <= 0 || frames == 0) {
    pcm.samples = std::move(kept);
  } else {
    // A file at a very low rate grows by the ratio: the decoders' limit holds after it too.
    const double ratio = double(rate) / double(raw.rate);
    const size_t out_frames = size_t(std::min(double(frames) * ratio + 1, double(kMaxDecodedSamples / pcm.channels)));
    pcm.samples.resize(out_frames * size_t(pcm.channels));
    pcm.samples.resize(Resample(kept, raw.rate, rate, pcm.channels, pcm.samples) * size_t(pcm.channels));
  }
  pcm.frames = int64_t(pcm.samples.size() / size_t(pcm.channels));
  return pcm;
}

std::shared_ptr<const DecodedSound> DecodeSound(std::span<const uint8_t> bytes, int32_t rate) {
  auto sound = std::make_shared<DecodedSound>();
  std::span<const uint8_t> midi;
  if (FindMidiFile(bytes, midi)) {
    sound->form = DecodedSound::Form::kMidi;
    sound->midi.assign(midi.begin(), midi.end());
    return sound;
  }
  RawPcm raw;
  // The MP3 decoder resynchronises on any bytes; it is asked only about what looks like MP3.
  const bool decoded = LooksLikeMp3(bytes) ? DecodeMp3(bytes, raw) || DecodeWithSndfile(bytes, raw)
                                           : DecodeWithSndfile(bytes, raw);
  if (!decoded) return nullptr;
  sound->pcm = ToMixerFormat(std::move(raw), rate);
  return sound;
}

}  // namespace qv
