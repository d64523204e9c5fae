#pragma once
// The in-memory byte stream through which all game data, saved games and serialised
// values pass. Typed reads check every length against what remains, so a damaged
// file raises StreamError instead of reading out of bounds.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

struct TBitmap32;

class StreamError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class CStream {
 public:
  // Largest inflated size accepted from a compressed block; a tiny zlib bomb
  // must not be able to exhaust memory.
  static constexpr size_t kMaxInflatedSize = size_t(1) << 30;

  CStream() = default;
  explicit CStream(std::vector<uint8_t> bytes) : bytes_(std::move(bytes)) {}

  size_t Size() const { return bytes_.size(); }
  size_t Position() const { return pos_; }
  size_t Remaining() const { return pos_ < bytes_.size() ? bytes_.size() - pos_ : 0; }
  void SetPosition(size_t pos);
  void SetSize(size_t size);
  // Room for this many bytes in all, so that a large stream written piece by piece is
  // not moved as it grows.
  void Reserve(size_t size) { bytes_.reserve(size); }
  void Clear();
  const uint8_t* Data() const { return bytes_.data(); }
  uint8_t* Data() { return bytes_.data(); }
  const std::vector<uint8_t>& Bytes() const { return bytes_; }
  std::vector<uint8_t> TakeBytes();

  void ReadBytes(void* dst, size_t n);
  void WriteBytes(const void* src, size_t n);
  void Skip(size_t n);

  // Throws StreamError when the file is missing or unreadable.
  static CStream LoadFromFile(const std::string& path);
  // Writes to a temporary name first, then renames: a crash never leaves half a file.
  bool SaveToFile(const std::string& path) const;

  int32_t ReadInteger();
  void WriteInteger(int32_t v);
  double ReadReal();
  void WriteReal(double v);
  bool ReadBoolean();
  void WriteBoolean(bool v);
  std::string ReadString();
  void WriteString(std::string_view s);

  CStream ReadBlock();
  void WriteBlock(const CStream& block);
  void WriteBlock(const void* data, size_t n);
  CStream ReadCompressed();
  void WriteCompressed(const CStream& block);
  // A flag, then a compressed BMP file. An undecodable bitmap is no image.
  std::optional<TBitmap32> ReadBitmap();
  void WriteBitmap(const TBitmap32* image);

 private:
  void Need(size_t n) const;
  std::vector<uint8_t> bytes_;
  size_t pos_ = 0;
};

// zlib helpers shared by the stream and the image writers.
std::vector<uint8_t> Inflate(const uint8_t* data, size_t n, size_t max_out = CStream::kMaxInflatedSize);
std::vector<uint8_t> Deflate(const uint8_t* data, size_t n, int level = 6);

std::string StreamToHex(const CStream& s);
// Throws StreamError on a pair that is not hexadecimal.
void HexToStream(std::string_view text, CStream& s);

}  // namespace qv
