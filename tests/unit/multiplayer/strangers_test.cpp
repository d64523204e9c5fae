// Whatever a stranger sends, a running session neither crashes nor changes, and the
// sender of a message is always the connection it came on.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <limits>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <thread>

#include "multiplayer/byte_codec.h"
#include "multiplayer/multiplayer.h"
#include "net_test_support.h"

using namespace qv;
using qv::test::Eventually;
using qv::test::RawPeer;

namespace {

AppId Game() { return AppId{1, {}}; }

class Strangers : public ::testing::Test {
 protected:
  void SetUp() override {
    port_ = test::SessionTestPort();
    ASSERT_NE(port_, 0);
    const std::string address = "127.0.0.1:" + std::to_string(port_);
    host_ = std::make_unique<Multiplayer>(Game());
    ASSERT_TRUE(host_->InitTcpip(address));
    ASSERT_TRUE(host_->CreateSession("room", 0, "ann"));
    friend_ = std::make_unique<Multiplayer>(Game());
    ASSERT_TRUE(friend_->InitTcpip(address));
    ASSERT_TRUE(Eventually([&] { return friend_->FindSessions() == 1; }));
    ASSERT_TRUE(friend_->JoinSession(0, "bob"));
  }
  // The session's guid, as any stranger can learn it by asking.
  SessionGuid AskForSession(RawPeer& raw) {
    raw.net->SendDatagram({kLoopbackIpv4, port_}, EncodeQuery({Game()}));
    raw.Pump(2000, [&] { return raw.Has(NetEventKind::kDatagram); });
    for (const NetEvent& e : raw.events) {
      if (e.kind != NetEventKind::kDatagram) continue;
      if (auto a = DecodeAnnouncement(e.data)) return a->session;
    }
    ADD_FAILURE() << "no announcement";
    return {};
  }
  // The session still works: bob's message reaches ann, and the players are the two.
  void ExpectIntact() {
    ASSERT_TRUE(friend_->SendMessage(RValue(0.0), 77, RValue(1.0), true));
    ASSERT_TRUE(Eventually([&] { return host_->ReceiveMessage(RValue(0.0)); }));
    EXPECT_EQ(host_->Current().id, 77);
    host_->FindPlayers();
    ASSERT_EQ(host_->PlayerList().size(), 2u);
    EXPECT_EQ(host_->PlayerList()[1].name, "bob");
  }

  uint16_t port_ = 0;
  std::unique_ptr<Multiplayer> host_, friend_;
};

}  // namespace

TEST_F(Strangers, RandomDatagramsAndPacketsAreDroppedAndCounted) {
  RawPeer raw;
  std::mt19937 random(1234);
  // Bare datagrams, some with the discovery prefix, to the session's port.
  for (int i = 0; i < 300; ++i) {
    std::vector<uint8_t> bytes(random() % 200);
    for (auto& b : bytes) b = uint8_t(random());
    if (i % 2) bytes.insert(bytes.begin(), {'Q', 'V', 'N'});
    raw.net->SendDatagram({kLoopbackIpv4, port_}, bytes);
  }
  // A connection without the protocol's hello is dropped at once.
  raw.Connect(port_, 1234);
  raw.Pump(2000, [&] { return raw.Has(NetEventKind::kDisconnect); });
  EXPECT_TRUE(raw.Has(NetEventKind::kDisconnect));
  // With it, but then garbage instead of a join.
  const uint32_t peer = raw.Connect(port_, kNodeHello);
  ASSERT_NE(peer, 0u);
  std::vector<uint8_t> bytes(64);
  for (auto& b : bytes) b = uint8_t(random());
  bytes[0] = 99;
  raw.Send(peer, bytes);
  raw.Pump(2000, [&] { return raw.Has(NetEventKind::kDisconnect); });
  EXPECT_TRUE(raw.Has(NetEventKind::kDisconnect)) << "a newcomer that does not join is sent away";
  ASSERT_TRUE(Eventually([&] { return host_->Counters().bad_packets >= 150; })) << host_->Counters().bad_packets;
  ExpectIntact();
}

TEST_F(Strangers, AFloodOfQueriesGetsFewAnswers) {
  RawPeer raw;
  for (int i = 0; i < 1000; ++i) raw.net->SendDatagram({kLoopbackIpv4, port_}, EncodeQuery({Game()}));
  raw.Pump(300);
  int answers = 0;
  for (const NetEvent& e : raw.events) answers += e.kind == NetEventKind::kDatagram && DecodeAnnouncement(e.data);
  EXPECT_GE(answers, 1);
  EXPECT_LT(answers, 500) << "a host is no amplifier for forged queries";
  ASSERT_TRUE(Eventually([&] { return friend_->FindSessions() == 1; })) << "and still answers later";
}

TEST_F(Strangers, AJoinForAnotherGameOrSessionIsRefused) {
  RawPeer raw;
  const SessionGuid session = AskForSession(raw);
  struct Case {
    const char* what;
    AppId app;
    SessionGuid session;
  };
  AppId other_game = Game();
  other_game.guid[15] = 1;
  SessionGuid other_session = session;
  other_session[0] ^= 1;
  for (const Case& c : {Case{"another game", other_game, session}, Case{"another session", Game(), other_session}}) {
    const uint32_t peer = raw.Connect(port_, kNodeHello);
    ASSERT_NE(peer, 0u) << c.what;
    raw.Send(peer, EncodeJoin(FrameType::kJoin, {c.app, c.session, 0, 1, "eve"}));
    raw.Pump(2000, [&] { return raw.Has(NetEventKind::kDisconnect); });
    Frame frame;
    ASSERT_TRUE(raw.Received(FrameType::kRefuse, frame)) << c.what;
    EXPECT_EQ(frame.reason, RefuseReason::kWrongGame);
    EXPECT_FALSE(raw.Received(FrameType::kWelcome, frame));
  }
  // A rejoin for a player the host does not wait for is refused too.
  const uint32_t peer = raw.Connect(port_, kNodeHello);
  raw.Send(peer, EncodeJoin(FrameType::kRejoin, {Game(), session, 2, 1, "eve"}));
  raw.Pump(2000, [&] { return raw.Has(NetEventKind::kDisconnect); });
  Frame frame;
  ASSERT_TRUE(raw.Received(FrameType::kRefuse, frame));
  EXPECT_EQ(frame.reason, RefuseReason::kUnknownPlayer);
  ExpectIntact();
}

TEST_F(Strangers, TheSenderIsTheConnectionNeverAField) {
  RawPeer raw;
  const SessionGuid session = AskForSession(raw);
  const uint32_t peer = raw.Connect(port_, kNodeHello);
  ASSERT_NE(peer, 0u);
  raw.Send(peer, EncodeJoin(FrameType::kJoin, {Game(), session, 0, 1, std::string(400, 'e')}));
  raw.Pump(2000, [&] {
    Frame f;
    return raw.Received(FrameType::kWelcome, f);
  });
  Frame welcome;
  ASSERT_TRUE(raw.Received(FrameType::kWelcome, welcome));
  const int32_t eve = welcome.welcome.your_id;
  ASSERT_TRUE(Eventually([&] { return host_->FindPlayers() == 3; }));
  EXPECT_EQ(host_->PlayerList()[2].name, std::string(255, 'e')) << "names are cut";
  const int32_t ann = host_->PlayerList()[0].id;

  // A delivery claiming to come from ann is the host's word only: from a player it is dropped.
  const uint64_t bad_before = host_->Counters().bad_packets;
  std::vector<uint8_t> bytes;
  EncodeCarrier(FrameType::kDeliver, ann, WireMessage{WireKind::kMessage, 1, false, 1, {}}, bytes);
  raw.Send(peer, bytes);
  ASSERT_TRUE(Eventually([&] { return host_->Counters().bad_packets > bad_before; }));
  // A message to all reaches both with eve as its sender.
  EncodeCarrier(FrameType::kSend, 0, WireMessage{WireKind::kMessage, 2, true, 0, "from eve"}, bytes);
  raw.Send(peer, bytes);
  ASSERT_TRUE(Eventually([&] { return host_->ReceiveMessage(RValue(0.0)) && friend_->ReceiveMessage(RValue(0.0)); }));
  EXPECT_EQ(host_->Current().player, eve);
  EXPECT_EQ(friend_->Current().player, eve);
  EXPECT_EQ(friend_->Current().value.Str(), "from eve");
  EXPECT_EQ(host_->CountMessages(0), 0u) << "the forged delivery never arrived";
  // A shared-data write beyond the table does not even reach the host's table.
  bytes.clear();
  ByteWriter w(bytes);
  w.U8(uint8_t(FrameType::kSend));
  w.I32(0);
  w.U8(uint8_t(WireKind::kSharedData));
  w.I32(kMaxSharedIndex + 1);
  w.U8(0);
  w.F64(1.0);
  raw.Send(peer, bytes);
  ASSERT_TRUE(Eventually([&] { return host_->Counters().bad_packets > bad_before + 1; }));
}

TEST_F(Strangers, APlayerThatVanishesIsDroppedWithoutHangingAnyone) {
  RawPeer raw;
  const SessionGuid session = AskForSession(raw);
  const uint32_t peer = raw.Connect(port_, kNodeHello);
  raw.Send(peer, EncodeJoin(FrameType::kJoin, {Game(), session, 0, 1, "eve"}));
  ASSERT_TRUE(Eventually([&] { return host_->FindPlayers() == 3; }));
  raw.net.reset();  // gone without a word
  // Calls keep answering at once while the host waits for the lost peer's timeout.
  EXPECT_TRUE(host_->SendMessage(RValue(0.0), 1, RValue(0.0), true));
  EXPECT_EQ(host_->CountMessages(0), 0u);
  // The transport gives up on a silent peer within seconds.
  ASSERT_TRUE(Eventually([&] { return host_->FindPlayers() == 2; }, 20));
  ASSERT_TRUE(Eventually([&] { return friend_->FindPlayers() == 2; }));
  ExpectIntact();
}

namespace {

// A node joining a raw endpoint that plays the host: what a host says is outside input too.
class StrangeHost : public ::testing::Test {
 protected:
  void SetUp() override {
    node_ = SessionNode::Open(Game(), 0, 0);
    ASSERT_TRUE(node_);
    ASSERT_TRUE(node_->BeginJoin({session_, "room", {kLoopbackIpv4, raw_.net->Port()}}, "bob", 0));
    Frame join;
    ASSERT_TRUE(Exchange([&] { return raw_.Received(FrameType::kJoin, join); }));
    for (const NetEvent& e : raw_.events) {
      if (e.kind == NetEventKind::kConnect) peer_ = e.peer;
    }
    ASSERT_NE(peer_, 0u);
  }
  // Services the node and the raw host in turn until `done` holds.
  template <class F>
  bool Exchange(F done) {
    return Eventually([&] {
      node_->Service(0);
      NetEvent e;
      while (raw_.net->Poll(e)) raw_.events.push_back(std::move(e));
      return done();
    });
  }
  // Sends `frames` from the host, then waits until the node refused `bad` more of them.
  bool FromHost(const std::vector<std::vector<uint8_t>>& frames, uint64_t bad) {
    const uint64_t before = node_->Counters().bad_packets;
    for (const auto& f : frames) raw_.net->Send(peer_, NetChannel::kReliable, f);
    raw_.net->Flush();
    return Exchange([&] { return node_->Counters().bad_packets >= before + bad; });
  }
  std::vector<int32_t> PlayerIds() const {
    std::vector<int32_t> ids;
    for (const SessionPlayer& p : node_->Players()) ids.push_back(p.id);
    return ids;
  }

  static constexpr int32_t kLargest = std::numeric_limits<int32_t>::max();
  SessionGuid session_{7};
  RawPeer raw_;
  std::unique_ptr<SessionNode> node_;
  uint32_t peer_ = 0;
};

}  // namespace

TEST_F(StrangeHost, PlayerIdsOutsideWhatAHostHandsOutAreRefused) {
  // A welcome naming no valid id for the newcomer or the host is no welcome.
  for (const auto& [you, host] : {std::pair{0, 1}, std::pair{kLargest, 1}, std::pair{2, -1}, std::pair{2, 2}}) {
    WelcomeFrame w;
    w.your_id = you;
    w.host_id = host;
    ASSERT_TRUE(FromHost({EncodeWelcome(w)}, 1)) << you << " " << host;
    EXPECT_EQ(node_->Role(), NodeRole::kJoining);
  }
  WelcomeFrame w;
  w.your_id = 2;
  w.host_id = 1;
  w.next_id = 3;
  w.players = {{1, 0, 5, "ann"}, {kLargest, 1, 5, "max"}, {-4, 1, 5, "neg"}, {2, 1, 5, "bob"}};
  raw_.Send(peer_, EncodeWelcome(w));
  ASSERT_TRUE(Exchange([&] { return node_->Role() == NodeRole::kClient; }));
  EXPECT_EQ(PlayerIds(), (std::vector<int32_t>{1, 2}));

  // Players that join later: a bad id is refused, and no more come than a session may hold.
  ASSERT_TRUE(FromHost({EncodeJoined({kLargest, 1, 5, "max"}), EncodeJoined({0, 1, 5, "zero"})}, 2));
  std::vector<std::vector<uint8_t>> joined;
  for (int32_t id = 10; id < 10 + int32_t(kMaxSessionPlayers); ++id) joined.push_back(EncodeJoined({id, 1, 5, "p"}));
  ASSERT_TRUE(FromHost(joined, 2));
  EXPECT_EQ(node_->Players().size(), kMaxSessionPlayers);
  EXPECT_EQ(node_->Role(), NodeRole::kClient);
}

TEST(StrangerFlood, OneServiceTakesABoundedShareOfAFlood) {
  auto node = SessionNode::Open(Game(), 0, 0);
  ASSERT_TRUE(node);
  const NetAddress to{kLoopbackIpv4, node->Port()};
  std::atomic<bool> stop = false;
  std::atomic<int> sent = 0;
  std::thread flood([&] {
    RawPeer raw;
    const std::vector<uint8_t> junk{'Q', 'V', 'N', 0};
    while (!stop) sent += raw.net->SendDatagram(to, junk);
  });
  while (sent < 100) std::this_thread::yield();
  // Returns while the datagrams keep coming, having refused no more than its share.
  node->Service(0);
  stop = true;
  flood.join();
  EXPECT_GE(node->Counters().bad_packets, 1u);
  EXPECT_LE(node->Counters().bad_packets, SessionNode::kEventsPerService);
}

TEST(StrangerFlood, AnswersNamingEverMoreSessionsAreKeptToABoundedList) {
  auto node = SessionNode::Open(Game(), 0, 0);
  ASSERT_TRUE(node);
  RawPeer raw;
  const size_t total = SessionNode::kMaxFound + 10;
  for (size_t i = 0; i < total;) {
    for (const size_t batch_end = std::min(total, i + 32); i < batch_end; ++i) {
      SessionAnnouncement a{Game(), {uint8_t(i), uint8_t(i >> 8)}, 1, 1, 0, "s"};
      raw.net->SendDatagram({kLoopbackIpv4, node->Port()}, EncodeAnnouncement(a));
    }
    ASSERT_TRUE(Eventually([&] {
      node->Service(0);
      return node->Found().size() + node->Counters().bad_packets == i;
    })) << i;
  }
  EXPECT_EQ(node->Found().size(), SessionNode::kMaxFound);
}

namespace {

// A session whose host may move, every node driven by hand: ann hosts, bob is next in
// line, cy and dee came later. A node the test does not service has noticed nothing yet.
class HostMove : public ::testing::Test {
 protected:
  void SetUp() override {
    const uint16_t port = test::SessionTestPort();
    ASSERT_NE(port, 0);
    ann_ = SessionNode::Open(Game(), port, port);
    ASSERT_TRUE(ann_);
    ann_->Host(session_, "room", 0, true, "ann");
    for (const char* name : {"bob", "cy", "dee"}) {
      auto node = SessionNode::Open(Game(), 0, port);
      ASSERT_TRUE(node);
      ASSERT_TRUE(node->BeginJoin({session_, "room", {kLoopbackIpv4, port}}, name, 0));
      ASSERT_TRUE(Until({ann_.get(), node.get()}, [&] { return node->Role() == NodeRole::kClient; })) << name;
      players_.push_back(std::move(node));
    }
    ASSERT_TRUE(Until(All(), [&] {
      const auto& seen = Bob().Players();
      const auto known = [&](const SessionPlayer& p) { return p.secret || p.id <= Bob().LocalId(); };
      return seen.size() == 4 && std::all_of(seen.begin(), seen.end(), known) && Dee().Players().size() == 4;
    }));
  }
  SessionNode& Bob() { return *players_[0]; }
  SessionNode& Cy() { return *players_[1]; }
  SessionNode& Dee() { return *players_[2]; }
  // Those still there.
  std::vector<SessionNode*> All() { return {ann_.get(), players_[0].get(), players_[1].get(), players_[2].get()}; }

  // Services `awake` and the raw stranger until `done` holds.
  template <class F>
  bool Until(std::vector<SessionNode*> awake, F done) {
    return Eventually([&] {
      for (SessionNode* node : awake) {
        if (node) node->Service(0);
      }
      NetEvent e;
      while (raw_.net->Poll(e)) raw_.events.push_back(std::move(e));
      return done();
    });
  }
  static const SessionPlayer* Find(const SessionNode& node, int32_t id) {
    for (const SessionPlayer& p : node.Players()) {
      if (p.id == id) return &p;
    }
    return nullptr;
  }
  // The host leaves; `heir` notices and hosts in its place, the others do not notice yet.
  void AnnLeaves(SessionNode& heir) {
    ann_->Leave();
    ASSERT_TRUE(Until({ann_.get(), &heir}, [&] { return heir.Role() == NodeRole::kHost; }));
    ann_.reset();
  }
  // The others notice and reconnect to `host`, which then has every one of them back.
  void OthersRejoin(SessionNode& host, size_t players) {
    ASSERT_TRUE(Until(All(), [&] {
      return host.Players().size() == players &&
             std::none_of(host.Players().begin(), host.Players().end(), [](const auto& p) { return p.pending; });
    }));
    for (SessionNode* node : All()) {
      if (node && node != &host) EXPECT_EQ(node->Role(), NodeRole::kClient);
    }
  }

  SessionGuid session_{4, 2};
  RawPeer raw_;
  std::unique_ptr<SessionNode> ann_;
  std::vector<std::unique_ptr<SessionNode>> players_;
};

}  // namespace

TEST_F(HostMove, ARejoinWithoutThePlayersOwnSecretIsRefusedAndThePlayerStillRejoins) {
  const int32_t cy = Cy().LocalId();
  const int32_t dee = Dee().LocalId();
  ASSERT_TRUE(Find(Bob(), cy) && Find(Bob(), cy)->secret) << "the player next in line knows the others' secrets";
  const PlayerSecret dees_secret = *Find(Bob(), dee)->secret;
  EXPECT_FALSE(Find(Dee(), cy)->secret) << "a player further down knows none but its own";
  AnnLeaves(Bob());

  // The session's id and the new host's port are anyone's to ask for.
  raw_.net->SendDatagram({kLoopbackIpv4, Bob().Port()}, EncodeQuery({Game()}));
  std::optional<SessionAnnouncement> found;
  ASSERT_TRUE(Until({&Bob()}, [&] {
    for (const NetEvent& e : raw_.events) {
      if (e.kind == NetEventKind::kDatagram && (found = DecodeAnnouncement(e.data))) return true;
    }
    return false;
  }));
  std::vector<uint8_t> no_secret;  // a rejoin as it was before secrets
  ByteWriter w(no_secret);
  w.U8(uint8_t(FrameType::kRejoin));
  w.I32(Game().game_id);
  w.Bytes(Game().guid);
  w.Bytes(found->session);
  w.I32(cy);
  w.U16(1);
  w.ShortText("eve");
  struct Case {
    const char* what;
    std::vector<uint8_t> rejoin;
    bool refused;  // with a refusal, rather than dropped as no frame at all
  };
  const Case cases[] = {
      {"no secret", no_secret, false},
      {"a zero secret", EncodeJoin(FrameType::kRejoin, {Game(), found->session, cy, 1, "eve"}), true},
      {"another player's secret", EncodeJoin(FrameType::kRejoin, {Game(), found->session, cy, 1, "eve", dees_secret}),
       true},
  };
  for (const Case& c : cases) {
    raw_.events.clear();
    const uint32_t peer = raw_.net->Connect({kLoopbackIpv4, found->port}, kNodeHello);
    ASSERT_TRUE(Until({&Bob()}, [&] { return raw_.Has(NetEventKind::kConnect); })) << c.what;
    raw_.Send(peer, c.rejoin);
    ASSERT_TRUE(Until({&Bob()}, [&] { return raw_.Has(NetEventKind::kDisconnect); })) << c.what;
    Frame frame;
    EXPECT_FALSE(raw_.Received(FrameType::kWelcome, frame)) << c.what;
    ASSERT_EQ(raw_.Received(FrameType::kRefuse, frame), c.refused) << c.what;
    if (c.refused) EXPECT_EQ(frame.reason, RefuseReason::kUnknownPlayer) << c.what;
    ASSERT_TRUE(Find(Bob(), cy)) << c.what;
    EXPECT_TRUE(Find(Bob(), cy)->pending) << c.what << ": cy's place still waits for cy";
  }
  OthersRejoin(Bob(), 3);
  EXPECT_EQ(Find(Bob(), cy)->name, "cy");
}

TEST_F(HostMove, WhenThePlayerNextInLineLeavesTheNextOneLearnsTheSecrets) {
  const int32_t bob = Bob().LocalId();
  const int32_t dee = Dee().LocalId();
  EXPECT_FALSE(Find(Cy(), dee)->secret);
  Bob().Leave();
  ASSERT_TRUE(Until(All(), [&] { return !Find(Cy(), bob) && Find(Cy(), dee)->secret; }));
  EXPECT_FALSE(Find(Dee(), Cy().LocalId())->secret);
  players_[0].reset();
  AnnLeaves(Cy());
  OthersRejoin(Cy(), 2);
  EXPECT_EQ(Find(Cy(), dee)->name, "dee");
}
