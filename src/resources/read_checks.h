#pragma once
// Checks shared by the record readers: nothing read from a game file is trusted as a
// size, count or index before it has been compared with what the stream can hold.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace qv {

class CStream;

// Sides of images, masks and font pictures above this are refused as damaged data.
inline constexpr int32_t kMaxImageDimension = 32768;

// Reads a count and throws StreamError unless it is non-negative and that many items
// of at least `min_item_bytes` each can still follow in `s`.
int32_t ReadCount(CStream& s, size_t min_item_bytes);

// Both sides within 0..kMaxImageDimension.
bool ValidImageSize(int32_t width, int32_t height);

// Throws StreamError unless `bytes` more bytes remain in `s` (64-bit arithmetic).
void RequireRemaining(const CStream& s, uint64_t bytes);

// A position or speed kept as a real but stored as an integer: rounded half to even,
// clamped to the integer range, NaN stored as 0.
int32_t StoredInteger(double v);

// Removes blanks and control characters from both ends.
std::string TrimBlanks(std::string_view s);

}  // namespace qv
