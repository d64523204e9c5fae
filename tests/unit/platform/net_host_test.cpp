/*
 * Exercises NetHost over loopback: two hosts on free ports connect, exchange reliable and
 * unreliable packets, disconnect, and pass raw datagrams. NetAddress helpers format and resolve
 * IPv4 addresses, and NetPump runs a service callback on its own thread. WaitFor polls the hosts
 * in turn. Events that arrive for the wrong wait are kept in a shared backlog until asked for, so
 * each test that uses it clears it first.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/net_address.h"
#include "platform/net_host.h"
#include "platform/net_pump.h"

using namespace qv;

namespace {

// Port 0 lets the system pick a free port. The 64 KiB given here is the size one byte past which
// Send refuses below. Datagrams starting with prefix come out as kDatagram events.
std::unique_ptr<NetHost> Open(uint16_t port = 0, std::string prefix = "HI") {
  return NetHost::Open({port, 4, 64 * 1024, std::move(prefix)});
}

// Events of the hosts of one test, taken in any order.
std::map<NetHost*, std::deque<NetEvent>> backlog;

// Polls both until an event of `kind` reaches `at`; what else arrives waits in the backlog.
bool WaitFor(NetHost& at, NetHost& other, NetEventKind kind, NetEvent& out) {
  // Up to 3000 rounds with a 1 ms sleep, about three seconds or more. Each round first moves every
  // pending event of both hosts into the backlog, so waiting on one host never loses the other's
  // events.
  for (int i = 0; i < 3000; ++i) {
    for (NetHost* host : {&at, &other}) {
      NetEvent e;
      while (host->Poll(e)) backlog[host].push_back(e);
    }
    auto& mine = backlog[&at];
    for (auto it = mine.begin(); it != mine.end(); ++it) {
      if (it->kind == kind) {
        out = *it;
        // Only the first matching event is taken; earlier events of other kinds stay in order.
        mine.erase(it);
        return true;
      }
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return false;
}

std::vector<uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }

}  // namespace

TEST(NetHost, ConnectsAndCarriesReliableAndUnreliablePackets) {
  // An earlier test may have left events, and a new host can get a freed address, so the backlog
  // starts empty.
  backlog.clear();
  auto server = Open();
  auto client = Open();
  ASSERT_TRUE(server && client);
  ASSERT_NE(server->Port(), 0);
  // Connect returns a local peer id at once and carries 77 to the other side, which reports it as
  // hello.
  const uint32_t peer = client->Connect({kLoopbackIpv4, server->Port()}, 77);
  ASSERT_NE(peer, 0u);
  NetEvent e;
  ASSERT_TRUE(WaitFor(*server, *client, NetEventKind::kConnect, e));
  EXPECT_EQ(e.hello, 77u);
  // The server keeps its own id for this connection, which need not equal the client's.
  const uint32_t back = e.peer;
  EXPECT_EQ(server->PeerAddress(back).ipv4, kLoopbackIpv4);
  ASSERT_TRUE(WaitFor(*client, *server, NetEventKind::kConnect, e));
  EXPECT_EQ(e.peer, peer);

  ASSERT_TRUE(client->Send(peer, NetChannel::kReliable, Bytes("one")));
  ASSERT_TRUE(WaitFor(*server, *client, NetEventKind::kReceive, e));
  EXPECT_EQ(e.data, Bytes("one"));
  EXPECT_EQ(e.channel, NetChannel::kReliable);
  ASSERT_TRUE(server->Send(back, NetChannel::kUnreliable, Bytes("two")));
  // The unreliable packet is flushed before the test waits for it.
  server->Flush();
  ASSERT_TRUE(WaitFor(*client, *server, NetEventKind::kReceive, e));
  EXPECT_EQ(e.data, Bytes("two"));
  EXPECT_EQ(e.channel, NetChannel::kUnreliable);

  EXPECT_FALSE(client->Send(peer, NetChannel::kReliable, std::vector<uint8_t>(64 * 1024 + 1))) << "too large";
  EXPECT_FALSE(client->Send(12345, NetChannel::kReliable, Bytes("x"))) << "no such peer";

  client->Disconnect(peer);
  ASSERT_TRUE(WaitFor(*server, *client, NetEventKind::kDisconnect, e));
  EXPECT_EQ(e.peer, back);
  // After the disconnect event the server no longer counts the peer as connected.
  EXPECT_FALSE(server->Connected(back));
}

TEST(NetHost, DatagramsWithThePrefixComeOutAsTheyCame) {
  backlog.clear();
  auto a = Open();
  auto b = Open();
  ASSERT_TRUE(b->SendDatagram({kLoopbackIpv4, a->Port()}, Bytes("HIthere")));
  // Only datagrams beginning with HI, the prefix given to Open, are reported.
  ASSERT_TRUE(b->SendDatagram({kLoopbackIpv4, a->Port()}, Bytes("nope")));
  NetEvent e;
  ASSERT_TRUE(WaitFor(*a, *b, NetEventKind::kDatagram, e));
  EXPECT_EQ(e.data, Bytes("HIthere"));
  EXPECT_EQ(e.from, (NetAddress{kLoopbackIpv4, b->Port()}));
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  // The datagram without the prefix never becomes an event, even after 20 ms.
  EXPECT_FALSE(a->Poll(e)) << "other bytes are the transport's, which ignores them";
}

TEST(NetHost, ATakenPortCannotBeOpenedTwice) {
  auto a = Open();
  ASSERT_TRUE(a);
  // Opening on a port already in use fails.
  EXPECT_FALSE(Open(a->Port()));
}

TEST(NetHost, BroadcastsReachTheLocalNetwork) {
  backlog.clear();
  auto listener = Open();
  auto sender = Open();
  bool sent = false;
  // Sends to every broadcast address; one success is enough to start waiting.
  for (uint32_t ipv4 : BroadcastIpv4s()) sent |= sender->SendDatagram({ipv4, listener->Port()}, Bytes("HIall"));
  NetEvent e;
  if (!sent || !WaitFor(*listener, *sender, NetEventKind::kDatagram, e)) {
    GTEST_SKIP() << "broadcasts do not reach this machine's own sockets here; copies on one machine "
                    "still find each other through 127.0.0.1";
  }
  EXPECT_EQ(e.data, Bytes("HIall"));
}

TEST(NetAddress, TextAndResolution) {
  // Addresses are host-order integers, printed most significant byte first.
  EXPECT_EQ(Ipv4Text(0x7f000001), "127.0.0.1");
  EXPECT_EQ(Ipv4Text(0xc0a8ff0a), "192.168.255.10");
  EXPECT_EQ(ResolveIpv4("10.1.2.3"), 0x0a010203u);
  EXPECT_FALSE(ResolveIpv4(""));
  // A NUL inside the text makes the address invalid; it is not cut short to 1.2.3.4.
  EXPECT_FALSE(ResolveIpv4(std::string("1.2.3.4\0x", 9)));
  EXPECT_EQ(BroadcastIpv4s().front(), kBroadcastIpv4);
  // When a non-loopback address exists, its first byte is not 127.
  if (auto own = FirstNonLoopbackIpv4()) EXPECT_NE(*own >> 24, 127u);
}

TEST(NetPump, ServicesOnItsThreadAndWaitsBounded) {
  int serviced = 0;
  // serviced counts how often the pump's thread calls the first callback, and it is read under the
  // pump's lock.
  NetPump pump([&] { ++serviced; }, [] { return std::vector<int>{}; }, 1);
  auto lock = pump.Lock();
  // WaitUntil checks the predicate while holding the lock and returns false once the timeout in
  // milliseconds passes, as the 30 ms case shows.
  EXPECT_TRUE(pump.WaitUntil(lock, [&] { return serviced >= 3; }, 5000));
  const int64_t start = NetPump::NowMs();
  EXPECT_FALSE(pump.WaitUntil(lock, [] { return false; }, 30));
  EXPECT_GE(NetPump::NowMs() - start, 30);
}
