/*
 * Streams mixer output as 16-bit PCM into a file named with a ".part" suffix. Close then rewrites
 * the 44-byte header with the final sizes and renames the file to its real name. Open must come
 * first, and Append adds samples only while the stream is open. The header written at Open carries
 * zero sizes until Close replaces it.
 */
#include "audio/wav_writer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace qv {

namespace {

void Put16(std::vector<char>& b, uint32_t v) {
  b.push_back(char(v & 0xFF));
  b.push_back(char(v >> 8 & 0xFF));
}
void Put32(std::vector<char>& b, uint32_t v) {
  Put16(b, v & 0xFFFF);
  Put16(b, v >> 16);
}
void PutTag(std::vector<char>& b, const char* tag) { b.insert(b.end(), tag, tag + 4); }

// Sizes beyond 32 bits are cut at the largest a WAV header can say.
uint32_t Size32(int64_t n) { return uint32_t(std::clamp<int64_t>(n, 0, 0xFFFFFFF0)); }

}  // namespace

WavWriter::~WavWriter() {
  // The destructor discards Close's result, so a caller who needs to know whether the file landed
  // must call Close itself.
  if (out_.is_open()) Close();
}

bool WavWriter::Open(const std::string& file, int32_t rate, int32_t channels, std::string* error) {
  file_ = file;
  partial_ = file + ".part";
  rate_ = rate;
  channels_ = channels;
  frames_ = 0;
  out_.open(partial_, std::ios::binary | std::ios::trunc);
  if (!out_) {
    if (error) *error = "cannot write " + partial_;
    return false;
  }
  WriteHeader();
  return bool(out_);
}

void WavWriter::WriteHeader() {
  // 16-bit samples take two bytes per channel per frame.
  const int64_t data = frames_ * channels_ * 2;
  std::vector<char> h;
  PutTag(h, "RIFF");
  Put32(h, Size32(data + 36));
  PutTag(h, "WAVE");
  PutTag(h, "fmt ");
  Put32(h, 16);
  Put16(h, 1);  // PCM
  Put16(h, uint32_t(channels_));
  Put32(h, uint32_t(rate_));
  // Byte rate and block align: for 44100 Hz stereo these are 176400 and 4.
  Put32(h, uint32_t(rate_ * channels_ * 2));
  Put16(h, uint32_t(channels_ * 2));
  Put16(h, 16);
  PutTag(h, "data");
  Put32(h, Size32(data));
  out_.write(h.data(), std::streamsize(h.size()));
}

void WavWriter::Append(const float* frames, int32_t count) {
  if (!out_.is_open() || count <= 0) return;
  std::vector<char> bytes;
  bytes.reserve(size_t(count) * size_t(channels_) * 2);
  for (int64_t i = 0; i < int64_t(count) * channels_; ++i) {
    // NaN becomes silence and values outside -1..1 are clipped. So -1.0 maps to -32767, written as
    // bytes 01 80.
    const float x = std::isnan(frames[i]) ? 0.0f : std::clamp(frames[i], -1.0f, 1.0f);
    const int32_t s = int32_t(std::lrint(x * 32767.0f));
    Put16(bytes, uint32_t(s) & 0xFFFF);
  }
  out_.write(bytes.data(), std::streamsize(bytes.size()));
  frames_ += count;
}

bool WavWriter::Close() {
  if (!out_.is_open()) return false;
  // Returning to offset 0 lets the second WriteHeader overwrite the zero sizes in place.
  out_.seekp(0);
  WriteHeader();
  out_.close();
  const bool ok = !out_.fail();
  // The rename happens only when every write and the close succeeded; otherwise the data stays
  // under the ".part" name.
  return ok && std::rename(partial_.c_str(), file_.c_str()) == 0;
}

}  // namespace qv
