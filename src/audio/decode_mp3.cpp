// MP3 through libmpg123, fed from memory.
#include "audio/decode.h"
#include "platform/mpg123_library.h"

namespace qv {

bool DecodeMp3(std::span<const uint8_t> bytes, RawPcm& out) {
  const Mpg123Functions* mpg = LoadMpg123();
  if (!mpg) return false;
  int error = MPG123_OK;
  mpg123_handle* h = mpg->mpg123_new(nullptr, &error);
  if (!h) return false;
  mpg->mpg123_param2(h, MPG123_ADD_FLAGS, MPG123_QUIET, 0);
  // All formats are cleared, then only signed 16-bit mono or stereo at the nine listed rates is
  // allowed, which matches RawPcm's 16-bit samples.
  mpg->mpg123_format_none(h);
  for (long rate : {8000L, 11025L, 12000L, 16000L, 22050L, 24000L, 32000L, 44100L, 48000L})
    mpg->mpg123_format(h, rate, MPG123_MONO | MPG123_STEREO, MPG123_ENC_SIGNED_16);
  // The whole buffer is fed at once; the loop then drains the decoder.
  bool ok = mpg->mpg123_open_feed(h) == MPG123_OK && mpg->mpg123_feed(h, bytes.data(), bytes.size()) == MPG123_OK;
  out.samples.clear();
  out.rate = 0;
  std::vector<unsigned char> piece(65536);
  while (ok) {
    size_t done = 0;
    const int r = mpg->mpg123_read(h, piece.data(), piece.size(), &done);
    if (r == MPG123_NEW_FORMAT) {
      long rate = 0;
      int channels = 0, encoding = 0;
      mpg->mpg123_getformat(h, &rate, &channels, &encoding);
      // One format per sound: a stream that changes it midway ends there.
      if (out.rate != 0 && (rate != out.rate || channels != out.channels)) break;
      out.rate = int32_t(rate);
      out.channels = channels;
      // A format change carries no samples, so the loop reads on.
      continue;
    }
    const auto* s = reinterpret_cast<const int16_t*>(piece.data());
    // done counts bytes, so it is halved to count samples.
    out.samples.insert(out.samples.end(), s, s + done / sizeof(int16_t));
    // The limit is checked after appending, so the result can exceed it by up to one piece.
    if (int64_t(out.samples.size()) >= kMaxDecodedSamples) break;
    if (r != MPG123_OK) break;  // MPG123_NEED_MORE at the end of the bytes, or an error
  }
  mpg->mpg123_delete(h);
  // Success needs a known format and at least one sample.
  return ok && out.rate > 0 && out.channels > 0 && !out.samples.empty();
}

}  // namespace qv
