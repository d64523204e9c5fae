/*
 * Checks the byte layout and validation of single wire messages, of the session frames that carry
 * them, and of discovery queries and announcements. Messages are built either through the real
 * encoder or by hand with Raw, Length and Concat, so layouts the encoder never writes can still
 * reach the decoders. Each decoder must accept only input of exactly the right length and field
 * ranges. Message faults are reported as a WireFault, while frames and discovery packets simply
 * fail to decode.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "multiplayer/byte_codec.h"
#include "multiplayer/session_frames.h"
#include "multiplayer/wire_message.h"

using namespace qv;

namespace {

std::vector<uint8_t> Encoded(const WireMessage& m) {
  std::vector<uint8_t> out;
  EncodeWireMessage(m, out);
  return out;
}

// kind, id, is-string, then what follows.
std::vector<uint8_t> Raw(uint8_t kind, int32_t id, uint8_t is_string, std::vector<uint8_t> rest) {
  std::vector<uint8_t> out;
  ByteWriter w(out);
  w.U8(kind);
  w.I32(id);
  w.U8(is_string);
  w.Bytes(rest);
  return out;
}

// Four bytes, lowest first: Length(3) gives 3, 0, 0, 0 and Length(0xffffffff) gives four 255s.
std::vector<uint8_t> Length(uint32_t n) { return {uint8_t(n), uint8_t(n >> 8), uint8_t(n >> 16), uint8_t(n >> 24)}; }

std::vector<uint8_t> Concat(std::vector<uint8_t> a, const std::vector<uint8_t>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

}  // namespace

TEST(WireMessage, LayoutIsLittleEndianWithoutPadding) {
  // One kind byte, the id 0x01020304 as 4, 3, 2, 1, a zero flag byte, then the eight bytes of the
  // double 1.0 lowest first: fourteen bytes with no gap.
  EXPECT_EQ(Encoded({WireKind::kMessage, 0x01020304, false, 1.0, {}}),
            (std::vector<uint8_t>{1, 4, 3, 2, 1, 0, 0, 0, 0, 0, 0, 0, 0xf0, 0x3f}));
  // A string takes the place of the real as a four-byte length and the raw characters with no
  // terminator: 1 + 4 + 1 + 4 + 2 = 12 bytes.
  EXPECT_EQ(Encoded({WireKind::kSharedData, 7, true, 0, "ab"}),
            (std::vector<uint8_t>{0, 7, 0, 0, 0, 1, 2, 0, 0, 0, 'a', 'b'}));
}

TEST(WireMessage, RoundTripsRealsAndStringsWithAnyBytes) {
  // Holds a zero byte and 0xff, so a decoder that stopped at a terminator or lost high bytes would
  // fail the comparison.
  const std::string binary("a\0b\xff", 4);
  for (const WireMessage& m : {WireMessage{WireKind::kMessage, -5, false, -0.25, {}},
                               WireMessage{WireKind::kMessage, 2147483647, true, 0, binary},
                               WireMessage{WireKind::kSharedData, kMaxSharedIndex, true, 0, ""},
                               WireMessage{WireKind::kSharedData, 0, false, 1e300, {}}}) {
    WireMessage back;
    ASSERT_EQ(DecodeWireMessage(Encoded(m), back), WireFault::kNone);
    EXPECT_EQ(back.kind, m.kind);
    EXPECT_EQ(back.id, m.id);
    EXPECT_EQ(back.is_string, m.is_string);
    // Compared exactly, so -0.25 and 1e300 must come back bit for bit.
    EXPECT_EQ(back.real, m.real);
    EXPECT_EQ(back.text, m.text);
  }
}

TEST(WireMessage, LongStringsTravelCutTo32000Characters) {
  WireMessage m{WireKind::kMessage, 1, true, 0, std::string(40000, 'x')};
  const std::vector<uint8_t> bytes = Encoded(m);
  // The 10-byte header plus 32000 characters, so this constant is the largest encoding any message
  // can have.
  EXPECT_EQ(bytes.size(), kMaxWireMessageSize);
  WireMessage back;
  ASSERT_EQ(DecodeWireMessage(bytes, back), WireFault::kNone);
  EXPECT_EQ(back.text, std::string(32000, 'x'));
}

TEST(WireMessage, EveryMalformedMessageIsRefusedWithItsReason) {
  const std::vector<uint8_t> real8(8, 0);
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    WireFault fault;
  };
  const Case cases[] = {
      {"empty", {}, WireFault::kTooShort},
      {"five bytes", {1, 0, 0, 0, 0}, WireFault::kTooShort},
      {"kind 2", Raw(2, 0, 0, real8), WireFault::kBadKind},
      {"kind 255", Raw(255, 0, 1, Length(0)), WireFault::kBadKind},
      {"is-string 2", Raw(1, 0, 2, real8), WireFault::kBadFlag},
      {"real of 7 bytes", Raw(1, 0, 0, std::vector<uint8_t>(7)), WireFault::kBadSize},
      {"real of 9 bytes", Raw(1, 0, 0, std::vector<uint8_t>(9)), WireFault::kBadSize},
      {"real missing", Raw(1, 0, 0, {}), WireFault::kBadSize},
      {"string without its length", Raw(1, 0, 1, {3, 0, 0}), WireFault::kBadLength},
      {"string longer than its bytes", Raw(1, 0, 1, Concat(Length(3), {'a', 'b'})), WireFault::kBadLength},
      {"string beyond 32000", Raw(1, 0, 1, Concat(Length(32001), std::vector<uint8_t>(32001, 'a'))),
       WireFault::kBadLength},
      {"length of 4 billion", Raw(1, 0, 1, Length(0xffffffff)), WireFault::kBadLength},
      {"bytes after the string", Raw(1, 0, 1, Concat(Length(1), {'a', 'b'})), WireFault::kBadSize},
      {"shared index -1", Raw(0, -1, 0, real8), WireFault::kBadIndex},
      {"shared index 1000001", Raw(0, 1000001, 0, real8), WireFault::kBadIndex},
  };
  for (const Case& c : cases) {
    WireMessage out;
    EXPECT_EQ(DecodeWireMessage(c.bytes, out), c.fault) << c.what;
  }
  // Message ids, unlike shared-data indices, may be anything.
  WireMessage out;
  // Id -1 with a real and id 1000001 with an empty string both pass, because the index range
  // applies to kind 0 only.
  EXPECT_EQ(DecodeWireMessage(Raw(1, -1, 0, real8), out), WireFault::kNone);
  EXPECT_EQ(DecodeWireMessage(Raw(1, 1000001, 1, Length(0)), out), WireFault::kNone);
}

TEST(SessionFrames, EveryFrameRoundTripsAndNoShorterOrLongerCopyIsTaken) {
  AppId app{42, {}};
  app.guid[3] = 9;
  SessionGuid session{};
  session[0] = 1;
  const PlayerSecret secret{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
  WelcomeFrame welcome{3, 1, 4, true, 8, "room", {{1, 0, 5000, "host"}, {3, 0x7f000001, 6000, "me"}}, secret};
  const std::vector<SecretEntry> secrets = {{2, secret}, {5, {9}}};
  std::vector<uint8_t> send, deliver;
  EncodeCarrier(FrameType::kSend, 0, WireMessage{WireKind::kMessage, 9, true, 0, "hi"}, send);
  EncodeCarrier(FrameType::kDeliver, 2, WireMessage{WireKind::kSharedData, 9, false, 2.5, {}}, deliver);
  const std::vector<std::vector<uint8_t>> frames = {
      EncodeJoin(FrameType::kJoin, {app, session, 0, 4000, "ann"}),
      EncodeJoin(FrameType::kRejoin, {app, session, 7, 4000, "bob", secret}),
      EncodeWelcome(welcome),
      EncodeRefuse(RefuseReason::kFull),
      EncodeJoined({5, 0x0a000001, 7000, "cy"}),
      EncodeLeft(5),
      send,
      deliver,
      EncodeSecrets(secrets),
      EncodeSecrets({}),
  };
  for (const auto& bytes : frames) {
    Frame frame;
    ASSERT_TRUE(DecodeFrame(bytes, frame)) << int(bytes[0]);
    // Every strict prefix, the empty one included, must fail, so no frame is accepted without its
    // tail.
    for (size_t cut = 0; cut < bytes.size(); ++cut) {
      EXPECT_FALSE(DecodeFrame(std::span(bytes).first(cut), frame)) << int(bytes[0]) << " cut to " << cut;
    }
    // One extra zero byte must also fail, because frames are decoded to their exact length.
    std::vector<uint8_t> longer = bytes;
    longer.push_back(0);
    EXPECT_FALSE(DecodeFrame(longer, frame)) << int(bytes[0]);
  }
  Frame frame;
  ASSERT_TRUE(DecodeFrame(frames[2], frame));
  EXPECT_EQ(frame.welcome.players.size(), 2u);
  EXPECT_EQ(frame.welcome.players[1].name, "me");
  EXPECT_TRUE(frame.welcome.migrate);
  EXPECT_EQ(frame.welcome.your_secret, secret);
  ASSERT_TRUE(DecodeFrame(frames[1], frame));
  EXPECT_EQ(frame.join.player_id, 7);
  EXPECT_EQ(frame.join.secret, secret);
  ASSERT_TRUE(DecodeFrame(frames[8], frame));
  ASSERT_EQ(frame.secrets.size(), 2u);
  EXPECT_EQ(frame.secrets[0].secret, secret);
  EXPECT_EQ(frame.secrets[1].player_id, 5);
  // Still the app of the rejoin frame decoded above, so decoding a secrets frame leaves the join
  // fields as they were.
  EXPECT_EQ(frame.join.app, app);
  ASSERT_TRUE(DecodeFrame(send, frame));
  EXPECT_EQ(frame.message.text, "hi");
  // The carrier puts five bytes, a type byte and a four-byte field, ahead of the message, and wire
  // keeps the message bytes as sent.
  EXPECT_EQ(frame.wire.size(), send.size() - 5);
}

TEST(SessionFrames, UnknownTypesAndBadMessagesInsideAreRefused) {
  Frame frame;
  // None of 0, 10 or 255 is a frame type, so each is refused whatever follows.
  for (uint8_t type : {0, 10, 255}) EXPECT_FALSE(DecodeFrame(std::vector<uint8_t>{type, 0, 0, 0, 0}, frame));
  // A refuse reason outside the known ones makes the whole frame fail.
  EXPECT_FALSE(DecodeFrame(EncodeRefuse(RefuseReason(7)), frame));
  EXPECT_FALSE(DecodeFrame(EncodeSecrets(std::vector<SecretEntry>(kMaxSessionPlayers + 1)), frame))
      << "more secrets than a session has players";
  std::vector<uint8_t> deliver;
  // The inner bytes are kind 0, id 0x000f4241 = 1000001, flag 0 and a zero real; the carrier
  // writes them as given, but decoding checks the message it holds.
  EncodeCarrier(FrameType::kDeliver, 2, std::vector<uint8_t>{0, 0x41, 0x42, 0x0f, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, deliver);
  EXPECT_FALSE(DecodeFrame(deliver, frame)) << "shared-data index beyond 1,000,000";
}

TEST(SessionDiscovery, QueriesAndAnnouncementsRoundTripAndForeignBytesAreNot) {
  AppId app{7, {}};
  SessionAnnouncement a{app, {}, 4567, 2, 4, std::string(300, 'n')};
  // Encoded from 300 characters, of which only 255 survive the round trip.
  auto back = DecodeAnnouncement(EncodeAnnouncement(a));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->port, 4567);
  EXPECT_EQ(back->name, std::string(255, 'n')) << "names are cut to a bounded length";
  auto query = DecodeQuery(EncodeQuery({app}));
  ASSERT_TRUE(query);
  EXPECT_EQ(query->app, app);
  // Each packet kind is refused by the other's decoder, so neither is mistaken for the other.
  EXPECT_FALSE(DecodeQuery(EncodeAnnouncement(a)));
  EXPECT_FALSE(DecodeAnnouncement(EncodeQuery({app})));
  std::vector<uint8_t> bytes = EncodeQuery({app});
  bytes[4] = 2;  // a later version
  EXPECT_FALSE(DecodeQuery(bytes));
  a.port = 0;
  EXPECT_FALSE(DecodeAnnouncement(EncodeAnnouncement(a))) << "port 0 takes no connection";
}
