/*
 * Turns the session protocol's messages into bytes and back, always through ByteWriter and
 * ByteReader. Discovery datagrams, a query and a host's announcement, start with the prefix text,
 * a one-byte tag and a version byte. Session frames start with a FrameType byte instead. Each
 * encoder writes its fields in a fixed order and the matching decoder reads them in that same
 * order, so a field added on one side must go in the same place on the other. Decoders read every
 * field first, then rely on the reader's ok and AtEnd state to reject anything short or with bytes
 * left over.
 */
#include "multiplayer/session_frames.h"

#include "multiplayer/byte_codec.h"

namespace qv {

namespace {

// A datagram with any other version fails ReadDiscoveryHead, so it counts as neither a query nor
// an announcement.
constexpr uint8_t kDiscoveryVersion = 1;
constexpr uint8_t kQueryTag = 'Q';
constexpr uint8_t kAnnouncementTag = 'A';

void WriteApp(ByteWriter& w, const AppId& app) {
  // An AppId on the wire is the 32-bit game id followed by the 16 guid bytes.
  w.I32(app.game_id);
  w.Bytes(app.guid);
}

AppId ReadApp(ByteReader& r) {
  AppId app;
  app.game_id = r.I32();
  app.guid = r.Array<16>();
  return app;
}

void WriteDiscoveryHead(ByteWriter& w, uint8_t tag) {
  w.Text(kDiscoveryPrefix);
  w.U8(tag);
  w.U8(kDiscoveryVersion);
}

bool ReadDiscoveryHead(ByteReader& r, uint8_t tag) {
  // sizeof counts the literal's terminating null, so this reads only the visible prefix
  // characters: 3 bytes for "QVN".
  std::string prefix = r.Text(sizeof kDiscoveryPrefix - 1);
  // The reads advance the reader, so the order here must match WriteDiscoveryHead: tag before
  // version. r.ok() is tested first so a datagram too short for the prefix fails straight away.
  return r.ok() && prefix == kDiscoveryPrefix && r.U8() == tag && r.U8() == kDiscoveryVersion;
}

void WritePlayer(ByteWriter& w, const PlayerEntry& p) {
  // A player entry is id, IPv4 and port, ten fixed bytes, followed by the name.
  w.I32(p.id);
  w.U32(p.ipv4);
  w.U16(p.port);
  w.ShortText(p.name);
}

PlayerEntry ReadPlayer(ByteReader& r) {
  PlayerEntry p;
  p.id = r.I32();
  p.ipv4 = r.U32();
  p.port = r.U16();
  p.name = r.ShortText();
  return p;
}

}  // namespace

std::vector<uint8_t> EncodeQuery(const SessionQuery& query) {
  std::vector<uint8_t> out;
  ByteWriter w(out);
  WriteDiscoveryHead(w, kQueryTag);
  WriteApp(w, query.app);
  return out;
}

std::optional<SessionQuery> DecodeQuery(std::span<const uint8_t> bytes) {
  ByteReader r(bytes);
  if (!ReadDiscoveryHead(r, kQueryTag)) return std::nullopt;
  SessionQuery query{ReadApp(r)};
  // A query with trailing bytes is refused as a whole.
  if (!r.AtEnd()) return std::nullopt;
  return query;
}

std::vector<uint8_t> EncodeAnnouncement(const SessionAnnouncement& reply) {
  std::vector<uint8_t> out;
  ByteWriter w(out);
  WriteDiscoveryHead(w, kAnnouncementTag);
  WriteApp(w, reply.app);
  w.Bytes(reply.session);
  w.U16(reply.port);
  w.U16(reply.players);
  w.U16(reply.max_players);
  w.ShortText(reply.name);
  return out;
}

std::optional<SessionAnnouncement> DecodeAnnouncement(std::span<const uint8_t> bytes) {
  ByteReader r(bytes);
  if (!ReadDiscoveryHead(r, kAnnouncementTag)) return std::nullopt;
  SessionAnnouncement reply;
  reply.app = ReadApp(r);
  reply.session = r.Array<16>();
  reply.port = r.U16();
  reply.players = r.U16();
  reply.max_players = r.U16();
  reply.name = r.ShortText();
  // A port of 0 is refused because the finder connects to the host at the announced port.
  if (!r.AtEnd() || reply.port == 0) return std::nullopt;
  return reply;
}

std::vector<uint8_t> EncodeJoin(FrameType type, const JoinFrame& join) {
  std::vector<uint8_t> out;
  ByteWriter w(out);
  w.U8(static_cast<uint8_t>(type));
  WriteApp(w, join.app);
  w.Bytes(join.session);
  // Only a rejoin carries the player id and secret. DecodeFrame reads them under the same test,
  // which keeps the two sides aligned.
  if (type == FrameType::kRejoin) {
    w.I32(join.player_id);
    w.Bytes(join.secret);
  }
  w.U16(join.port);
  w.ShortText(join.name);
  return out;
}

std::vector<uint8_t> EncodeWelcome(const WelcomeFrame& welcome) {
  std::vector<uint8_t> out;
  ByteWriter w(out);
  w.U8(static_cast<uint8_t>(FrameType::kWelcome));
  w.I32(welcome.your_id);
  w.Bytes(welcome.your_secret);
  w.I32(welcome.host_id);
  w.I32(welcome.next_id);
  w.U8(welcome.migrate ? 1 : 0);
  w.U16(welcome.max_players);
  w.ShortText(welcome.session_name);
  // The count is 16 bits, and DecodeFrame refuses any count above kMaxSessionPlayers.
  w.U16(static_cast<uint16_t>(welcome.players.size()));
  for (const PlayerEntry& p : welcome.players) WritePlayer(w, p);
  return out;
}

std::vector<uint8_t> EncodeRefuse(RefuseReason reason) {
  // Two bytes only: the frame type, then the reason.
  return {static_cast<uint8_t>(FrameType::kRefuse), static_cast<uint8_t>(reason)};
}

std::vector<uint8_t> EncodeJoined(const PlayerEntry& player) {
  std::vector<uint8_t> out;
  ByteWriter w(out);
  w.U8(static_cast<uint8_t>(FrameType::kJoined));
  WritePlayer(w, player);
  return out;
}

std::vector<uint8_t> EncodeLeft(int32_t player_id) {
  std::vector<uint8_t> out;
  ByteWriter w(out);
  w.U8(static_cast<uint8_t>(FrameType::kLeft));
  w.I32(player_id);
  return out;
}

std::vector<uint8_t> EncodeSecrets(std::span<const SecretEntry> secrets) {
  std::vector<uint8_t> out;
  ByteWriter w(out);
  w.U8(static_cast<uint8_t>(FrameType::kSecrets));
  w.U16(static_cast<uint16_t>(secrets.size()));
  for (const SecretEntry& e : secrets) {
    w.I32(e.player_id);
    w.Bytes(e.secret);
  }
  return out;
}

void EncodeCarrier(FrameType type, int32_t player_id, const WireMessage& message, std::vector<uint8_t>& out) {
  out.clear();
  ByteWriter w(out);
  w.U8(static_cast<uint8_t>(type));
  w.I32(player_id);
  // The 5 header bytes come first (type plus a 4-byte id), then the message is appended to the
  // same buffer. DecodeFrame finds the message at subspan(5).
  EncodeWireMessage(message, out);
}

// This form lets the host pass on a received message's bytes without encoding them again.
void EncodeCarrier(FrameType type, int32_t player_id, std::span<const uint8_t> wire, std::vector<uint8_t>& out) {
  out.clear();
  ByteWriter w(out);
  w.U8(static_cast<uint8_t>(type));
  w.I32(player_id);
  w.Bytes(wire);
}

bool DecodeFrame(std::span<const uint8_t> bytes, Frame& out) {
  // The size is checked before any read, so every frame's work and memory have a ceiling.
  if (bytes.empty() || bytes.size() > kMaxFrameSize) return false;
  ByteReader r(bytes);
  out.type = static_cast<FrameType>(r.U8());
  switch (out.type) {
    case FrameType::kJoin:
    case FrameType::kRejoin:
      out.join.app = ReadApp(r);
      out.join.session = r.Array<16>();
      // The same Frame is decoded into again and again, so a plain join clears the rejoin-only
      // fields a previous frame may have left.
      out.join.player_id = 0;
      out.join.secret = {};
      if (out.type == FrameType::kRejoin) {
        out.join.player_id = r.I32();
        out.join.secret = r.Array<16>();
      }
      out.join.port = r.U16();
      out.join.name = r.ShortText();
      return r.AtEnd();
    case FrameType::kWelcome: {
      WelcomeFrame& w = out.welcome;
      w.your_id = r.I32();
      w.your_secret = r.Array<16>();
      w.host_id = r.I32();
      w.next_id = r.I32();
      const uint8_t migrate = r.U8();
      w.migrate = migrate == 1;
      w.max_players = r.U16();
      w.session_name = r.ShortText();
      const uint16_t count = r.U16();
      // migrate must be exactly 0 or 1. The count is checked before the loop, so a forged count
      // cannot drive it past the player limit.
      if (!r.ok() || migrate > 1 || count > kMaxSessionPlayers) return false;
      w.players.clear();
      // The loop stops once the reader fails, and AtEnd then rejects the frame.
      for (uint16_t i = 0; i < count && r.ok(); ++i) w.players.push_back(ReadPlayer(r));
      return r.AtEnd();
    }
    case FrameType::kRefuse: {
      const uint8_t reason = r.U8();
      out.reason = static_cast<RefuseReason>(reason);
      // Only reasons 1 to 3 pass, the three RefuseReason values.
      return r.AtEnd() && reason >= 1 && reason <= 3;
    }
    case FrameType::kJoined:
      out.player = ReadPlayer(r);
      return r.AtEnd();
    case FrameType::kLeft:
      out.player_id = r.I32();
      return r.AtEnd();
    case FrameType::kSecrets: {
      const uint16_t count = r.U16();
      if (!r.ok() || count > kMaxSessionPlayers) return false;
      out.secrets.clear();
      for (uint16_t i = 0; i < count && r.ok(); ++i) out.secrets.push_back({r.I32(), r.Array<16>()});
      return r.AtEnd();
    }
    case FrameType::kSend:
    case FrameType::kDeliver:
      out.player_id = r.I32();
      if (!r.ok()) return false;
      // After the id read succeeds there are at least 5 bytes. wire points into the caller's
      // buffer, so it is valid only while those bytes live.
      out.wire = bytes.subspan(5);
      return DecodeWireMessage(out.wire, out.message) == WireFault::kNone;
  }
  // Reached for type bytes outside the enum, for example 0 or 10.
  return false;
}

}  // namespace qv
