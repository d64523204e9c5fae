#pragma once
// The runner's own message, as it travels inside one network packet: a shared-data write
// or a message to players, holding a real or a string.
//
//   kind      1 byte   0 shared-data write, 1 message
//   id        4 bytes  signed: message id, or shared-data index
//   is string 1 byte   1 when the value is a string
//   length    4 bytes  string only: number of characters, at most 32000
//   chars     length   string only
//   value     8 bytes  real only: IEEE double
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace qv {

inline constexpr int32_t kMaxSharedIndex = 1000000;
inline constexpr size_t kMaxWireString = 32000;
inline constexpr size_t kWireHeaderSize = 6;
inline constexpr size_t kMaxWireMessageSize = kWireHeaderSize + 4 + kMaxWireString;

enum class WireKind : uint8_t { kSharedData = 0, kMessage = 1 };

struct WireMessage {
  WireKind kind = WireKind::kMessage;
  int32_t id = 0;
  bool is_string = false;
  double real = 0;
  std::string text;  // a string longer than 32000 characters travels cut to them
};

// Appends the message's bytes to `out`.
void EncodeWireMessage(const WireMessage& message, std::vector<uint8_t>& out);

enum class WireFault : uint8_t {
  kNone,
  kTooShort,    // fewer than 6 bytes
  kBadKind,     // kind not 0 or 1
  kBadFlag,     // is-string not 0 or 1
  kBadLength,   // a string length beyond 32000 or beyond the bytes there are
  kBadSize,     // a real not of exactly 8 bytes, or bytes after the string
  kBadIndex,    // a shared-data index outside 0 to 1,000,000
};

// Reads exactly one message that fills `bytes`; anything else is a fault and `out` is
// then unspecified.
WireFault DecodeWireMessage(std::span<const uint8_t> bytes, WireMessage& out);

}  // namespace qv
