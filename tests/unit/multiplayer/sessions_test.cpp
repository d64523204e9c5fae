// Copies of a game in one process, each with its own network thread, on the loopback.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "multiplayer/multiplayer.h"
#include "net_test_support.h"

using namespace qv;
using qv::test::Eventually;

namespace {

// Builds an AppId whose guid is the same for every game, so two AppIds made here differ only in
// the game id. Copy(2) relies on this to act as another game.
AppId Game(int32_t id) {
  AppId app{id, {}};
  app.guid[0] = 0x5a;
  return app;
}

// Wraps a C string as a string RValue. The tests use it both for message values and to name a
// target player by name rather than by id.
RValue Text(const char* s) { return RValue::String(s); }

class Sessions : public ::testing::Test {
 protected:
  // A port of 0 means no free port turned up. Every copy in a test then connects to this one port
  // through Address().
  void SetUp() override {
    port_ = test::SessionTestPort();
    ASSERT_NE(port_, 0);
  }
  std::string Address() const { return "127.0.0.1:" + std::to_string(port_); }

  // Uses EXPECT rather than ASSERT, because gtest's ASSERT macros can only be used in functions
  // returning void.
  std::unique_ptr<Multiplayer> Copy(int32_t game = 1) {
    auto m = std::make_unique<Multiplayer>(Game(game));
    EXPECT_TRUE(m->InitTcpip(Address()));
    return m;
  }
  // SetMoveHost is called before CreateSession, so the choice is in place when the session is
  // made. Passing max_players 2, as one test does, makes a session that refuses a third player.
  std::unique_ptr<Multiplayer> Host(const char* player, int32_t max_players = 0, bool move_host = false) {
    auto m = Copy();
    m->SetMoveHost(move_host);
    EXPECT_TRUE(m->CreateSession("room", max_players, player));
    return m;
  }
  // Finds the one session there is and joins it.
  static bool Join(Multiplayer& m, const char* player) {
    // Polls for up to ten seconds until exactly one session is listed, and only then joins index
    // 0. If no session shows up, JoinSession is never called.
    return Eventually([&] { return m.FindSessions() == 1; }) && m.JoinSession(0, player);
  }
  static std::vector<std::string> Names(Multiplayer& m) {
    // FindPlayers is called first so that PlayerList reflects the players as they are now. The
    // calling copy's own player is always listed first.
    m.FindPlayers();
    std::vector<std::string> out;
    for (const auto& p : m.PlayerList()) out.push_back(p.name);
    return out;
  }
  // Matches the name exactly and returns -1 if no player has it.
  static int32_t IdOf(Multiplayer& m, const std::string& name) {
    m.FindPlayers();
    for (const auto& p : m.PlayerList()) {
      if (p.name == name) return p.id;
    }
    return -1;
  }

  uint16_t port_ = 0;
};

using List = std::vector<std::string>;

}  // namespace

TEST_F(Sessions, TwoCopiesCreateFindJoinAndSeeEachOther) {
  auto a = Host("ann");
  EXPECT_EQ(a->State(), SessionState::kCreated);
  auto b = Copy();
  ASSERT_TRUE(Eventually([&] { return b->FindSessions() == 1; }));
  EXPECT_EQ(b->SessionName(0), "room");
  // An index past the end or below zero gives an empty name rather than failing.
  EXPECT_EQ(b->SessionName(1), "");
  EXPECT_EQ(b->SessionName(-1), "");
  EXPECT_FALSE(b->JoinSession(1, "bob"));
  ASSERT_TRUE(b->JoinSession(0, "bob"));
  EXPECT_EQ(b->State(), SessionState::kJoined);
  EXPECT_FALSE(b->JoinSession(0, "bob")) << "already in a session";
  EXPECT_FALSE(b->CreateSession("other", 0, "bob"));
  EXPECT_EQ(Names(*b), (List{"bob", "ann"})) << "the local player comes first";
  // The host learns of bob through its network thread, so its list is polled rather than read
  // once.
  ASSERT_TRUE(Eventually([&] { return Names(*a) == List{"ann", "bob"}; }));
  EXPECT_NE(IdOf(*a, "ann"), IdOf(*a, "bob"));
  EXPECT_EQ(IdOf(*a, "bob"), IdOf(*b, "bob")) << "everyone names a player by the same id";
}

TEST_F(Sessions, ThreeCopiesShareDataAndMessagesToOneAndToAll) {
  auto a = Host("ann");
  auto b = Copy();
  auto c = Copy();
  ASSERT_TRUE(Join(*b, "bob"));
  ASSERT_TRUE(Join(*c, "cy"));
  // Waiting on bob as well as ann ensures that cy's arrival has been passed on through the host.
  ASSERT_TRUE(Eventually([&] { return b->FindPlayers() == 3 && a->FindPlayers() == 3; }));
  EXPECT_EQ(Names(*c), (List{"cy", "ann", "bob"}));
  const int32_t ann = IdOf(*a, "ann"), bob = IdOf(*a, "bob"), cy = IdOf(*a, "cy");

  // To all: everyone but the sender.
  ASSERT_TRUE(b->SendMessage(RValue(0.0), 10, Text("hello"), true));
  ASSERT_TRUE(Eventually([&] { return a->CountMessages(0) == 1 && c->CountMessages(0) == 1; }));
  EXPECT_EQ(b->CountMessages(0), 0u);
  ASSERT_TRUE(c->ReceiveMessage(RValue(0.0)));
  EXPECT_EQ(c->Current().id, 10);
  EXPECT_EQ(c->Current().value.Str(), "hello");
  EXPECT_EQ(c->Current().player, bob);
  EXPECT_EQ(c->CurrentSenderName(), "bob");

  // To one, by id and by name; a name no one has sends nothing.
  ASSERT_TRUE(a->SendMessage(RValue(double(cy)), 11, RValue(1.5), true));
  ASSERT_TRUE(a->SendMessage(Text("cy"), 12, RValue(2.5), true));
  EXPECT_FALSE(a->SendMessage(Text("Cy"), 13, RValue(0.0), true)) << "names match exactly";
  EXPECT_FALSE(a->SendMessage(RValue(999.0), 13, RValue(0.0), true)) << "no such player";
  // CountMessages(ann) counts only ann's messages: the one sent by id (11) and the one sent by
  // name (12).
  ASSERT_TRUE(Eventually([&] { return c->CountMessages(ann) == 2; }));
  EXPECT_EQ(b->CountMessages(0), 0u);
  // ReceiveMessage with a player id takes only that player's messages, while 0 takes the next
  // message from anyone.
  EXPECT_FALSE(c->ReceiveMessage(RValue(double(bob)))) << "nothing more from bob";
  ASSERT_TRUE(c->ReceiveMessage(Text("ann")));
  EXPECT_EQ(c->Current().id, 11);
  EXPECT_EQ(c->Current().value.Real(), 1.5);
  ASSERT_TRUE(c->ReceiveMessage(RValue(0.0)));
  EXPECT_EQ(c->Current().id, 12);

  // Client to client goes through the host and keeps its sender.
  ASSERT_TRUE(c->SendMessage(RValue(double(bob)), 14, RValue(-1.0), true));
  ASSERT_TRUE(Eventually([&] { return b->ReceiveMessage(RValue(0.0)); }));
  EXPECT_EQ(b->Current().player, cy);
  EXPECT_EQ(a->CountMessages(cy), 0u);

  // Shared data reaches everyone and stays with the writer.
  b->SetGuaranteedData(true);
  // Index 1000000 lies inside the shared table and 1000001 lies just past it, so the second write
  // is dropped.
  b->WriteData(5, Text("five"));
  b->WriteData(1000000, RValue(7.0));
  b->WriteData(1000001, RValue(8.0));
  EXPECT_EQ(b->ReadData(5).Str(), "five");
  EXPECT_EQ(b->ReadData(1000001).Real(), 0) << "beyond the table: nothing written, 0 read";
  ASSERT_TRUE(Eventually([&] { return a->ReadData(5).Str() == "five" && c->ReadData(1000000).Real() == 7; }));
  EXPECT_EQ(c->ReadData(5).Str(), "five");

  // A long string arrives cut; messages sent in order arrive in order.
  ASSERT_TRUE(a->SendMessage(RValue(0.0), 20, RValue::String(std::string(40000, 's')), true));
  for (int i = 0; i < 50; ++i) ASSERT_TRUE(a->SendMessage(RValue(double(bob)), 100 + i, RValue(double(i)), true));
  ASSERT_TRUE(Eventually([&] { return b->CountMessages(ann) == 51; }));
  ASSERT_TRUE(b->ReceiveMessage(RValue(double(ann))));
  EXPECT_EQ(b->Current().value.Str().size(), 32000u);
  for (int i = 0; i < 50; ++i) {
    ASSERT_TRUE(b->ReceiveMessage(RValue(0.0)));
    EXPECT_EQ(b->Current().id, 100 + i);
  }
  // The sum is zero only if no copy rejected a single packet during the whole exchange.
  EXPECT_EQ(a->Counters().bad_packets + b->Counters().bad_packets + c->Counters().bad_packets, 0u);
}

TEST_F(Sessions, UnguaranteedMessagesAndDataArriveOnTheLoopback) {
  auto a = Host("ann");
  auto b = Copy();
  ASSERT_TRUE(Join(*b, "bob"));
  // The last argument, false, sends the message without a guarantee. On the loopback it still
  // arrives, so the test can wait for it.
  ASSERT_TRUE(b->SendMessage(RValue(0.0), 1, RValue(3.0), false));
  b->WriteData(3, RValue(4.0));
  ASSERT_TRUE(Eventually([&] { return a->CountMessages(0) == 1 && a->ReadData(3).Real() == 4; }));
}

TEST_F(Sessions, APlayerLeavingIsGoneForEveryone) {
  auto a = Host("ann");
  auto b = Copy();
  auto c = Copy();
  ASSERT_TRUE(Join(*b, "bob"));
  ASSERT_TRUE(Join(*c, "cy"));
  ASSERT_TRUE(Eventually([&] { return b->FindPlayers() == 3; }));
  // EndSession returns this copy to kNone at once, while the others only learn of it later through
  // their network threads.
  c->EndSession();
  EXPECT_EQ(c->State(), SessionState::kNone);
  EXPECT_EQ(c->FindPlayers(), 0u) << "needs a session";
  EXPECT_FALSE(c->SendMessage(RValue(0.0), 1, RValue(0.0), true));
  ASSERT_TRUE(Eventually([&] { return Names(*a) == List{"ann", "bob"} && Names(*b) == List{"bob", "ann"}; }));
  // The one who left may come back, as a new player.
  ASSERT_TRUE(Join(*c, "cy"));
  ASSERT_TRUE(Eventually([&] { return a->FindPlayers() == 3; }));
}

TEST_F(Sessions, TheHostLeavingEndsTheSessionUnlessTheHostMayMove) {
  auto a = Host("ann");
  auto b = Copy();
  ASSERT_TRUE(Join(*b, "bob"));
  a->EndSession();
  // bob ends up seeing only himself, yet his state stays kJoined until he ends the session
  // himself.
  ASSERT_TRUE(Eventually([&] { return b->FindPlayers() == 1; }));
  EXPECT_EQ(Names(*b), List{"bob"});
  EXPECT_EQ(b->State(), SessionState::kJoined) << "the state is the game's to end";
  EXPECT_FALSE(b->SendMessage(RValue(0.0), 1, RValue(0.0), true));
  b->EndSession();
  // With the host gone and bob out, there is no session left to find.
  EXPECT_EQ(b->FindSessions(), 0u);
}

TEST_F(Sessions, TheHostLeavingHandsTheSessionToTheOldestPlayerWhenItMayMove) {
  auto a = Host("ann", 0, true);
  auto b = Copy();
  auto c = Copy();
  ASSERT_TRUE(Join(*b, "bob"));
  ASSERT_TRUE(Join(*c, "cy"));
  ASSERT_TRUE(Eventually([&] { return c->FindPlayers() == 3; }));
  const int32_t bob = IdOf(*c, "bob");
  a->EndSession();
  // Resetting ann stops her copy altogether, so she can no longer answer anyone.
  a.reset();
  // Sent as soon as cy sees ann gone, while the session may still be moving: it waits
  // for the move, then arrives.
  ASSERT_TRUE(Eventually([&] { return Names(*c) == List{"cy", "bob"}; }));
  ASSERT_TRUE(c->SendMessage(RValue(double(bob)), 7, Text("still here"), true));
  ASSERT_TRUE(c->SendMessage(RValue(0.0), 8, Text("to all"), true));
  ASSERT_TRUE(b->SendMessage(RValue(0.0), 9, Text("from the new host"), true));
  // bob expects two messages, cy's one to him and cy's one to all, and cy expects the new host's
  // single message.
  ASSERT_TRUE(Eventually([&] { return b->CountMessages(0) == 2 && c->CountMessages(0) == 1; }));
  ASSERT_TRUE(b->ReceiveMessage(RValue(0.0)));
  EXPECT_EQ(b->Current().value.Str(), "still here");
  ASSERT_TRUE(c->ReceiveMessage(RValue(0.0)));
  EXPECT_EQ(c->Current().value.Str(), "from the new host");
  EXPECT_EQ(Names(*b), (List{"bob", "cy"}));
  // The new host answers on the session's port, so newcomers still find it.
  auto d = Copy();
  ASSERT_TRUE(Join(*d, "dee"));
  ASSERT_TRUE(Eventually([&] { return Names(*c) == List{"cy", "bob", "dee"}; }));
}

TEST_F(Sessions, AFullSessionRefusesAndOtherGamesDoNotSeeIt) {
  // A limit of 2 means ann and bob fill the session. The copy made with Copy(2) has a different
  // game id and so sees nothing.
  auto a = Host("ann", 2);
  auto other = Copy(2);
  EXPECT_EQ(other->FindSessions(), 0u) << "another game's copy sees nothing";
  auto b = Copy();
  ASSERT_TRUE(Join(*b, "bob"));
  auto c = Copy();
  ASSERT_TRUE(Eventually([&] { return c->FindSessions() == 1; }));
  EXPECT_FALSE(c->JoinSession(0, "cy"));
  EXPECT_EQ(c->State(), SessionState::kNone);
  EXPECT_EQ(a->FindPlayers(), 2u);
  b->EndSession();
  // Once bob's departure reaches ann, there is a free place for cy again.
  ASSERT_TRUE(Eventually([&] { return a->FindPlayers() == 1; }));
  ASSERT_TRUE(Join(*c, "cy")) << "room again";
}

TEST_F(Sessions, OnlyOneConnectionAndAcrossTheLocalNetworkWithoutAnAddress) {
  Multiplayer m(Game(1));
  // A port that is not a number is refused, and the copy stays unconnected.
  EXPECT_FALSE(m.InitTcpip("127.0.0.1:port"));
  EXPECT_EQ(m.ConnectionKind(), Connection::kNone);
  // An address with an empty host part and just a port searches the local network. The second
  // InitTcpip call fails because a connection already exists.
  ASSERT_TRUE(m.InitTcpip(":" + std::to_string(port_)));
  EXPECT_FALSE(m.InitTcpip("127.0.0.1")) << "already connected";
  EXPECT_EQ(m.ConnectionKind(), Connection::kTcpip);
  EXPECT_EQ(m.SessionPort(), port_);
  auto a = Host("ann");
  ASSERT_TRUE(Eventually([&] { return m.FindSessions() == 1; }));
  m.End();
  EXPECT_EQ(m.ConnectionKind(), Connection::kNone);
  EXPECT_EQ(m.FindSessions(), 0u) << "needs a connection";
  EXPECT_FALSE(m.CreateSession("x", 0, "y"));
  Multiplayer defaults(Game(1));
  // With no port given, the session port falls back to kDefaultPort.
  ASSERT_TRUE(defaults.InitTcpip("127.0.0.1"));
  EXPECT_EQ(defaults.SessionPort(), Multiplayer::kDefaultPort);
}

TEST_F(Sessions, TheLocalAddressIsNotTheLoopbackWhenThereIsAnother) {
  const std::string text = LocalAddressText();
  auto other = FirstNonLoopbackIpv4();
  // rfind with position 0 only matches at the start, so this checks that the text does not begin
  // with "127.".
  EXPECT_EQ(text, other ? Ipv4Text(*other) : "127.0.0.1");
  if (other) EXPECT_NE(text.rfind("127.", 0), 0u);
}
