/*
 * ByteWriter appends fixed-width little-endian integers, raw double bits and byte strings to a
 * caller's vector. ByteReader walks a span with a position and a sticky ok flag. Need checks every
 * read against the bytes left. Once one read fails, that read and all later ones return zero or
 * empty values and the position no longer moves, so a caller can check ok() or AtEnd() once after
 * a whole sequence of reads.
 */
#pragma once
// Little-endian fields written to and read from network bytes. The reader never reads
// past its end: a read beyond it fails and every later read fails too.
#include <array>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

class ByteWriter {
 public:
  // Holds a reference, so the vector must outlive the writer.
  explicit ByteWriter(std::vector<uint8_t>& out) : out_(out) {}
  void U8(uint8_t v) { out_.push_back(v); }
  void U16(uint16_t v) { Put(v, 2); }
  void U32(uint32_t v) { Put(v, 4); }
  // The cast keeps the two's-complement bits: -1 is written as four 0xff bytes.
  void I32(int32_t v) { Put(static_cast<uint32_t>(v), 4); }
  void F64(double v) {
    uint64_t bits;
    std::memcpy(&bits, &v, 8);
    Put(bits, 8);
  }
  void Bytes(std::span<const uint8_t> bytes) { Append(bytes.data(), bytes.size()); }
  void Text(std::string_view text) { Append(text.data(), text.size()); }
  // A name: one length byte, then at most 255 characters.
  void ShortText(std::string_view text) {
    // Cuts the text to its first 255 bytes so the length fits the single prefix byte.
    text = text.substr(0, 255);
    U8(static_cast<uint8_t>(text.size()));
    Text(text);
  }

 private:
  void Append(const void* data, size_t size) {
    // Returns early on zero size so memcpy never gets a possibly null data pointer.
    if (size == 0) return;
    const size_t at = out_.size();
    out_.resize(at + size);
    std::memcpy(out_.data() + at, data, size);
  }
  void Put(uint64_t v, int bytes) {
    // Least significant byte first: U16(0x1234) appends 0x34, then 0x12.
    for (int i = 0; i < bytes; ++i) out_.push_back(static_cast<uint8_t>(v >> (8 * i)));
  }
  std::vector<uint8_t>& out_;
};

class ByteReader {
 public:
  explicit ByteReader(std::span<const uint8_t> bytes) : bytes_(bytes) {}
  bool ok() const { return ok_; }
  // Reports 0 after a failure, even when bytes remain.
  size_t Left() const { return ok_ ? bytes_.size() - at_ : 0; }
  // True when every byte was read and nothing failed.
  bool AtEnd() const { return ok_ && at_ == bytes_.size(); }

  uint8_t U8() { return static_cast<uint8_t>(Get(1)); }
  uint16_t U16() { return static_cast<uint16_t>(Get(2)); }
  uint32_t U32() { return static_cast<uint32_t>(Get(4)); }
  int32_t I32() { return static_cast<int32_t>(U32()); }
  double F64() {
    uint64_t bits = Get(8);
    double v;
    std::memcpy(&v, &bits, 8);
    return v;
  }
  std::string Text(size_t size) {
    // A failed read returns an empty string and leaves the position unchanged.
    if (!Need(size)) return {};
    std::string out(reinterpret_cast<const char*>(bytes_.data() + at_), size);
    at_ += size;
    return out;
  }
  // When the length byte fails, the length is 0, and Text still fails because ok_ is already
  // false.
  std::string ShortText() { return Text(U8()); }
  template <size_t N>
  std::array<uint8_t, N> Array() {
    std::array<uint8_t, N> out{};
    // A failed read gives an all-zero array.
    if (!Need(N)) return out;
    std::memcpy(out.data(), bytes_.data() + at_, N);
    at_ += N;
    return out;
  }

 private:
  bool Need(size_t size) {
    // Compares against the bytes remaining rather than computing at_ + size, so a huge size cannot
    // overflow. The flag is never set back to true.
    if (ok_ && size > bytes_.size() - at_) ok_ = false;
    return ok_;
  }
  uint64_t Get(int size) {
    if (!Need(static_cast<size_t>(size))) return 0;
    uint64_t v = 0;
    // Assembles the value little-endian, matching ByteWriter::Put.
    for (int i = 0; i < size; ++i) v |= static_cast<uint64_t>(bytes_[at_ + i]) << (8 * i);
    at_ += static_cast<size_t>(size);
    return v;
  }

  std::span<const uint8_t> bytes_;
  size_t at_ = 0;
  bool ok_ = true;
};

}  // namespace qv
