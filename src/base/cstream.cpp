/*
 * Implements CStream over a byte vector and a position. Every read goes through Need, which throws
 * StreamError before touching bytes past the end, while writes overwrite at the position and grow
 * the vector as needed. Integers and reals are little-endian; strings, blocks and compressed
 * blocks carry a 32-bit length prefix, and bitmaps are a flag followed by a compressed BMP.
 * Inflate and Deflate wrap zlib, with Inflate capping the output. The hex helpers turn a whole
 * stream into text and back.
 */
#include "base/cstream.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <zlib.h>

#include "base/bmp.h"

namespace qv {

void CStream::Need(size_t n) const {
  if (n > Remaining()) throw StreamError("read past the end of the stream");
}

void CStream::SetPosition(size_t pos) {
  if (pos > bytes_.size()) throw StreamError("position beyond the end of the stream");
  pos_ = pos;
}

void CStream::SetSize(size_t size) {
  bytes_.resize(size);
  // Keeps the position within the new size, so Remaining and later reads stay in range after
  // shrinking.
  if (pos_ > size) pos_ = size;
}

void CStream::Clear() {
  bytes_.clear();
  pos_ = 0;
}

std::vector<uint8_t> CStream::TakeBytes() {
  // The position is reset because the bytes leave the stream.
  pos_ = 0;
  return std::move(bytes_);
}

void CStream::ReadBytes(void* dst, size_t n) {
  Need(n);
  // memcpy is skipped for zero bytes, where the data pointer of an empty vector may be null.
  if (n) std::memcpy(dst, bytes_.data() + pos_, n);
  pos_ += n;
}

void CStream::Skip(size_t n) {
  Need(n);
  pos_ += n;
}

void CStream::WriteBytes(const void* src, size_t n) {
  if (n == 0) return;
  // Writing past the end extends the stream; writing before it overwrites bytes in place.
  if (pos_ + n > bytes_.size()) bytes_.resize(pos_ + n);
  std::memcpy(bytes_.data() + pos_, src, n);
  pos_ += n;
}

CStream CStream::LoadFromFile(const std::string& path) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) throw StreamError("cannot open " + path + ": " + std::strerror(errno));
  std::vector<uint8_t> bytes;
  // The size the file has now, when it can be told, so that the bytes are not moved as
  // they arrive; the reads below decide the real length either way.
  if (std::fseek(f, 0, SEEK_END) == 0) {
    long size = std::ftell(f);
    // A folder or a special file can tell any size; only a plausible one is taken.
    if (size > 0 && size_t(size) <= kMaxInflatedSize) bytes.reserve(size_t(size));
    // rewind also clears any error indicator from the size probe before reading starts.
    std::rewind(f);
  }
  uint8_t buf[65536];
  size_t got;
  while ((got = std::fread(buf, 1, sizeof buf, f)) > 0) bytes.insert(bytes.end(), buf, buf + got);
  // The loop ends at end of file and on a read error alike, so ferror tells them apart.
  bool failed = std::ferror(f);
  std::fclose(f);
  if (failed) throw StreamError("cannot read " + path);
  return CStream(std::move(bytes));
}

bool CStream::SaveToFile(const std::string& path) const {
  std::string tmp = path + ".part";
  std::FILE* f = std::fopen(tmp.c_str(), "wb");
  if (!f) return false;
  bool ok = bytes_.empty() || std::fwrite(bytes_.data(), 1, bytes_.size(), f) == bytes_.size();
  // fclose flushes buffered data, so its failure counts as a write failure.
  ok = (std::fclose(f) == 0) && ok;
  if (ok) ok = std::rename(tmp.c_str(), path.c_str()) == 0;
  // Any failure removes the temporary file, so an existing file at path is replaced only by a
  // complete write.
  if (!ok) std::remove(tmp.c_str());
  return ok;
}

int32_t CStream::ReadInteger() {
  uint8_t b[4];
  ReadBytes(b, 4);
  // Little-endian two's complement: bytes FF FF FF FF read as -1.
  uint32_t u = uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
  return int32_t(u);
}

void CStream::WriteInteger(int32_t v) {
  uint32_t u = uint32_t(v);
  uint8_t b[4] = {uint8_t(u), uint8_t(u >> 8), uint8_t(u >> 16), uint8_t(u >> 24)};
  WriteBytes(b, 4);
}

double CStream::ReadReal() {
  uint8_t b[8];
  ReadBytes(b, 8);
  uint64_t u = 0;
  // Bytes are assembled from the last one, so the first byte ends up lowest, matching WriteReal.
  for (int i = 7; i >= 0; --i) u = u << 8 | b[i];
  double d;
  std::memcpy(&d, &u, 8);
  return d;
}

void CStream::WriteReal(double v) {
  uint64_t u;
  std::memcpy(&u, &v, 8);
  uint8_t b[8];
  for (int i = 0; i < 8; ++i) b[i] = uint8_t(u >> (8 * i));
  WriteBytes(b, 8);
}

// Any positive integer reads as true; zero and negatives read as false.
bool CStream::ReadBoolean() { return ReadInteger() > 0; }
void CStream::WriteBoolean(bool v) { WriteInteger(v ? 1 : 0); }

std::string CStream::ReadString() {
  int32_t n = ReadInteger();
  // The length prefix is consumed even when it is zero or negative, and no bytes are taken after
  // it then.
  if (n <= 0) return {};
  Need(size_t(n));
  std::string s(reinterpret_cast<const char*>(bytes_.data() + pos_), size_t(n));
  pos_ += size_t(n);
  return s;
}

void CStream::WriteString(std::string_view s) {
  WriteInteger(int32_t(s.size()));
  WriteBytes(s.data(), s.size());
}

CStream CStream::ReadBlock() {
  int32_t n = ReadInteger();
  if (n < 0) throw StreamError("negative block length");
  Need(size_t(n));
  // The block becomes its own stream at position 0, copied out of this one.
  std::vector<uint8_t> bytes(bytes_.begin() + pos_, bytes_.begin() + pos_ + n);
  pos_ += size_t(n);
  return CStream(std::move(bytes));
}

void CStream::WriteBlock(const void* data, size_t n) {
  WriteInteger(int32_t(n));
  WriteBytes(data, n);
}

void CStream::WriteBlock(const CStream& block) { WriteBlock(block.Data(), block.Size()); }

CStream CStream::ReadCompressed() {
  int32_t n = ReadInteger();
  if (n < 0) throw StreamError("negative compressed block length");
  Need(size_t(n));
  // Inflate enforces kMaxInflatedSize through its default argument.
  std::vector<uint8_t> out = Inflate(bytes_.data() + pos_, size_t(n));
  pos_ += size_t(n);
  return CStream(std::move(out));
}

void CStream::WriteCompressed(const CStream& block) {
  std::vector<uint8_t> z = Deflate(block.Data(), block.Size());
  WriteBlock(z.data(), z.size());
}

std::optional<TBitmap32> CStream::ReadBitmap() {
  if (!ReadBoolean()) return std::nullopt;
  CStream bmp = ReadCompressed();
  // A false flag yields no image without reading more, but a corrupt compressed block still
  // throws.
  return DecodeBmp(bmp.Data(), bmp.Size());
}

void CStream::WriteBitmap(const TBitmap32* image) {
  WriteBoolean(image != nullptr);
  if (!image) return;
  WriteCompressed(CStream(EncodeBmp(*image)));
}

std::vector<uint8_t> Inflate(const uint8_t* data, size_t n, size_t max_out) {
  z_stream z{};
  if (inflateInit(&z) != Z_OK) throw StreamError("zlib initialisation failed");
  std::vector<uint8_t> out;
  uint8_t buf[65536];
  z.next_in = const_cast<Bytef*>(data);
  z.avail_in = uInt(n);
  int rc;
  do {
    z.next_out = buf;
    z.avail_out = sizeof buf;
    rc = inflate(&z, Z_NO_FLUSH);
    if (rc != Z_OK && rc != Z_STREAM_END) {
      inflateEnd(&z);
      throw StreamError("invalid compressed data");
    }
    size_t got = sizeof buf - z.avail_out;
    // The check comes before appending, so the output never grows past max_out.
    if (out.size() + got > max_out) {
      inflateEnd(&z);
      throw StreamError("compressed block inflates beyond the size limit");
    }
    out.insert(out.end(), buf, buf + got);
    // No input left, no output and no stream end means the data ends early; without this check the
    // loop would not end.
    if (rc != Z_STREAM_END && z.avail_in == 0 && got == 0) {
      inflateEnd(&z);
      throw StreamError("truncated compressed data");
    }
  } while (rc != Z_STREAM_END);
  inflateEnd(&z);
  return out;
}

std::vector<uint8_t> Deflate(const uint8_t* data, size_t n, int level) {
  uLongf bound = compressBound(uLong(n));
  std::vector<uint8_t> out(bound);
  // compressBound gives the largest possible output, so compress2 fits in one call and bound
  // shrinks to the real size.
  if (compress2(out.data(), &bound, data, uLong(n), level) != Z_OK) throw StreamError("compression failed");
  out.resize(bound);
  return out;
}

std::string StreamToHex(const CStream& s) {
  static const char digits[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(s.Size() * 2);
  for (size_t i = 0; i < s.Size(); ++i) {
    // Upper-case digits, high nibble first: byte 0x3A becomes "3A".
    out += digits[s.Data()[i] >> 4];
    out += digits[s.Data()[i] & 15];
  }
  return out;
}

static int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

void HexToStream(std::string_view text, CStream& s) {
  // The stream is emptied before parsing, so it stays empty when a bad pair throws.
  s.Clear();
  std::vector<uint8_t> bytes;
  bytes.reserve(text.size() / 2);
  // Only whole pairs are read and a trailing odd character is ignored, so "0aF" gives the single
  // byte 0x0A.
  for (size_t i = 0; i + 1 < text.size(); i += 2) {
    int hi = HexDigit(text[i]), lo = HexDigit(text[i + 1]);
    if (hi < 0 || lo < 0) throw StreamError("not a hexadecimal pair");
    bytes.push_back(uint8_t(hi << 4 | lo));
  }
  s = CStream(std::move(bytes));
}

}  // namespace qv
