/*
 * Turns a WireMessage into the packet bytes laid out in wire_message.h and back. Encoding cuts
 * strings to the length limit. Decoding checks each field in turn and stops at the first fault it
 * finds.
 */
#include "multiplayer/wire_message.h"

#include <algorithm>

#include "multiplayer/byte_codec.h"

namespace qv {

void EncodeWireMessage(const WireMessage& message, std::vector<uint8_t>& out) {
  ByteWriter w(out);
  w.U8(static_cast<uint8_t>(message.kind));
  w.I32(message.id);
  w.U8(message.is_string ? 1 : 0);
  if (message.is_string) {
    // A 40000-character string goes out as its first 32000 characters, with 32000 in the length
    // field, so it stays within what the reader accepts.
    const size_t length = std::min(message.text.size(), kMaxWireString);
    w.U32(static_cast<uint32_t>(length));
    w.Text(std::string_view(message.text).substr(0, length));
  } else {
    w.F64(message.real);
  }
}

WireFault DecodeWireMessage(std::span<const uint8_t> bytes, WireMessage& out) {
  // The 6-byte header is read before kind and flag are checked, so out.id is already written when
  // a later check refuses the message.
  if (bytes.size() < kWireHeaderSize) return WireFault::kTooShort;
  ByteReader r(bytes);
  const uint8_t kind = r.U8();
  out.id = r.I32();
  const uint8_t is_string = r.U8();
  if (kind > 1) return WireFault::kBadKind;
  if (is_string > 1) return WireFault::kBadFlag;
  out.kind = static_cast<WireKind>(kind);
  out.is_string = is_string == 1;
  if (out.kind == WireKind::kSharedData && (out.id < 0 || out.id > kMaxSharedIndex)) return WireFault::kBadIndex;
  if (out.is_string) {
    if (r.Left() < 4) return WireFault::kBadLength;
    const uint32_t length = r.U32();
    // Bounding the length by Left() as well keeps Text from reading past the end of the span.
    if (length > std::min(kMaxWireString, r.Left())) return WireFault::kBadLength;
    out.text = r.Text(length);
    out.real = 0;
    if (!r.AtEnd()) return WireFault::kBadSize;
  } else {
    // A real must fill exactly the 8 bytes left; missing or extra bytes both give kBadSize.
    if (r.Left() != 8) return WireFault::kBadSize;
    out.real = r.F64();
    out.text.clear();
  }
  return WireFault::kNone;
}

}  // namespace qv
