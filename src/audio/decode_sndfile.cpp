// WAV, AIFF, FLAC, Ogg Vorbis and the other containers libsndfile reads, from memory.
#include <algorithm>
#include <cstring>

#include "audio/decode.h"
#include "platform/sndfile_library.h"

namespace qv {

namespace {

// The read position over the caller's bytes, shared by the callbacks through the user pointer.
struct MemoryFile {
  std::span<const uint8_t> bytes;
  sf_count_t at = 0;
};

sf_count_t Length(void* user) { return sf_count_t(static_cast<MemoryFile*>(user)->bytes.size()); }

sf_count_t Seek(sf_count_t offset, int whence, void* user) {
  auto* f = static_cast<MemoryFile*>(user);
  const sf_count_t size = sf_count_t(f->bytes.size());
  // Any whence other than SEEK_SET or SEEK_CUR counts from the end. The result is clamped, so
  // seeking 10 past the end of 100 bytes lands at 100.
  sf_count_t to = whence == SEEK_SET ? offset : whence == SEEK_CUR ? f->at + offset : size + offset;
  f->at = std::clamp<sf_count_t>(to, 0, size);
  return f->at;
}

sf_count_t Read(void* out, sf_count_t count, void* user) {
  auto* f = static_cast<MemoryFile*>(user);
  // A read is cut to the bytes remaining, so at the end it returns 0.
  const sf_count_t n = std::clamp<sf_count_t>(count, 0, sf_count_t(f->bytes.size()) - f->at);
  if (n > 0) std::memcpy(out, f->bytes.data() + f->at, size_t(n));
  f->at += n;
  return n;
}

// Writing always fails; the file is opened for reading only.
sf_count_t Write(const void*, sf_count_t, void*) { return 0; }
sf_count_t Tell(void* user) { return static_cast<MemoryFile*>(user)->at; }

}  // namespace

bool DecodeWithSndfile(std::span<const uint8_t> bytes, RawPcm& out) {
  const SndfileFunctions* sndfile = LoadSndfile();
  if (!sndfile) return false;
  MemoryFile file{bytes, 0};
  SF_VIRTUAL_IO io{Length, Seek, Read, Write, Tell};
  SF_INFO info{};
  SNDFILE* sf = sndfile->sf_open_virtual(&io, SFM_READ, &info, &file);
  if (!sf) return false;
  // Channels and rate are checked before the piece buffer of 16384 frames times channels is
  // allocated.
  bool ok = info.channels > 0 && info.channels <= 64 && info.samplerate > 0 && info.samplerate <= 1000000;
  if (ok) {
    // Read in pieces: the frame count in a header is not trusted.
    constexpr sf_count_t kPiece = 16384;
    std::vector<int16_t> piece(size_t(kPiece) * size_t(info.channels));
    out.samples.clear();
    for (;;) {
      const sf_count_t got = sndfile->sf_readf_short(sf, piece.data(), kPiece);
      if (got <= 0) break;
      // got frames make got*channels samples; the last piece may be short.
      out.samples.insert(out.samples.end(), piece.begin(), piece.begin() + got * info.channels);
      if (int64_t(out.samples.size()) >= kMaxDecodedSamples) break;
    }
    out.rate = info.samplerate;
    out.channels = info.channels;
    // A file that yields no frames counts as a failure.
    ok = !out.samples.empty();
  }
  sndfile->sf_close(sf);
  return ok;
}

}  // namespace qv
