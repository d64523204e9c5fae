// Reads arbitrary bytes as everything a peer can send: a runner message, a session frame
// and a discovery datagram. Nothing may crash; whatever is taken must encode back to
// exactly the bytes it came from, so no reader accepts more than the format says.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "multiplayer/session_frames.h"
#include "multiplayer/wire_message.h"

namespace {

void Same(const std::vector<uint8_t>& encoded, std::span<const uint8_t> input) {
  if (encoded.size() != input.size() || !std::equal(encoded.begin(), encoded.end(), input.begin())) std::abort();
}

std::vector<uint8_t> Reencoded(const qv::Frame& f) {
  using qv::FrameType;
  std::vector<uint8_t> out;
  switch (f.type) {
    case FrameType::kJoin:
    case FrameType::kRejoin:
      return qv::EncodeJoin(f.type, f.join);
    case FrameType::kWelcome:
      return qv::EncodeWelcome(f.welcome);
    case FrameType::kRefuse:
      return qv::EncodeRefuse(f.reason);
    case FrameType::kJoined:
      return qv::EncodeJoined(f.player);
    case FrameType::kLeft:
      return qv::EncodeLeft(f.player_id);
    case FrameType::kSecrets:
      return qv::EncodeSecrets(f.secrets);
    case FrameType::kSend:
    case FrameType::kDeliver:
      qv::EncodeCarrier(f.type, f.player_id, f.message, out);
      return out;
  }
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::span<const uint8_t> input(data, size);
  qv::WireMessage message;
  if (qv::DecodeWireMessage(input, message) == qv::WireFault::kNone) {
    if (message.text.size() > qv::kMaxWireString) std::abort();
    std::vector<uint8_t> out;
    qv::EncodeWireMessage(message, out);
    Same(out, input);
  }
  qv::Frame frame;
  if (qv::DecodeFrame(input, frame)) Same(Reencoded(frame), input);
  if (auto query = qv::DecodeQuery(input)) Same(qv::EncodeQuery(*query), input);
  if (auto reply = qv::DecodeAnnouncement(input)) Same(qv::EncodeAnnouncement(*reply), input);
  return 0;
}
