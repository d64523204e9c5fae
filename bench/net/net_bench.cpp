// Two copies on the loopback exchanging reliable messages of 100 bytes: how many one way
// per second, and the round trip of one message at the median. `session` goes through
// the multiplayer layer games use (sessions, the queue, the network thread); `raw` is the
// bare transport underneath, as the peer to compare with.
//
//   qvnetbench host|client session|raw PORT COUNT PINGS
//
// The host answers; the client measures and prints "messages/s N" and "median_rtt_ms N".
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "multiplayer/multiplayer.h"
#include "platform/net_host.h"

using namespace qv;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int32_t kDone = -1;  // client to host: that was all; host to client: all arrived
constexpr int32_t kPing = -2;
constexpr int32_t kProgress = -3;  // host to client: how many arrived so far
// The receiving queue holds 4000 unread messages; the sender keeps fewer in flight, as a
// game that must not lose messages would.
constexpr int kWindow = 2000;
constexpr int kProgressEvery = 500;
const std::string kPayload(100 - 10, 'p');  // with its 10-byte header, 100 bytes

double Seconds(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double>(b - a).count(); }

void Report(int count, double seconds, std::vector<double> rtts) {
  std::sort(rtts.begin(), rtts.end());
  std::printf("messages/s %.0f\n", count / seconds);
  std::printf("median_rtt_ms %.3f\n", rtts.empty() ? 0.0 : rtts[rtts.size() / 2] * 1000);
}

// --- Through sessions

int SessionHost(const std::string& address, int count) {
  Multiplayer m(AppId{99, {}});
  if (!m.InitTcpip(address) || !m.CreateSession("bench", 2, "host")) return 1;
  int received = 0;
  for (;;) {
    if (!m.ReceiveMessage(RValue(0.0))) continue;
    const CurrentMessage& got = m.Current();
    if (got.id == kPing) {
      m.SendMessage(RValue(double(got.player)), kPing, got.value, true);
    } else if (got.id == kDone) {
      m.SendMessage(RValue(double(got.player)), kDone, RValue(double(received)), true);
      if (received < count) std::fprintf(stderr, "host: %d of %d arrived\n", received, count);
    } else if (got.id == kDone - 10) {
      return 0;
    } else if (++received % kProgressEvery == 0) {
      m.SendMessage(RValue(double(got.player)), kProgress, RValue(double(received)), true);
    }
  }
}

int SessionClient(const std::string& address, int count, int pings) {
  Multiplayer m(AppId{99, {}});
  if (!m.InitTcpip(address)) return 1;
  while (m.FindSessions() == 0) {
  }
  if (!m.JoinSession(0, "client")) return 1;
  m.FindPlayers();
  const RValue host(double(m.PlayerList().at(1).id));
  const RValue payload = RValue::String(kPayload);
  const auto start = Clock::now();
  int arrived = 0;
  for (int i = 0; i < count; ++i) {
    while (i - arrived >= kWindow) {
      if (m.ReceiveMessage(RValue(0.0)) && m.Current().id == kProgress) arrived = int(m.Current().value.Real());
    }
    m.SendMessage(host, i, payload, true);
  }
  m.SendMessage(host, kDone, RValue(0.0), true);
  while (!m.ReceiveMessage(RValue(0.0)) || m.Current().id == kProgress) {
  }
  const auto end = Clock::now();
  if (m.Current().id != kDone || m.Current().value.Real() != count) {
    std::fprintf(stderr, "client: the host counted %g of %d\n", m.Current().value.Real(), count);
    return 1;
  }
  std::vector<double> rtts;
  for (int i = 0; i < pings; ++i) {
    const auto sent = Clock::now();
    m.SendMessage(host, kPing, payload, true);
    while (!m.ReceiveMessage(RValue(0.0))) {
    }
    rtts.push_back(Seconds(sent, Clock::now()));
  }
  m.SendMessage(host, kDone - 10, RValue(0.0), true);
  Report(count, Seconds(start, end), rtts);
  return m.Counters().lost_messages == 0 ? 0 : 1;
}

// --- The bare transport

std::vector<uint8_t> Packet(int32_t id) {
  std::vector<uint8_t> out(100, 'p');
  std::copy_n(reinterpret_cast<const uint8_t*>(&id), 4, out.begin());
  return out;
}

int32_t IdOf(const NetEvent& e) {
  int32_t id = 0;
  if (e.data.size() >= 4) std::copy_n(e.data.begin(), 4, reinterpret_cast<uint8_t*>(&id));
  return id;
}

int RawHost(uint16_t port, int count) {
  auto net = NetHost::Open({port, 4, 1 << 20, {}});
  if (!net) return 1;
  int received = 0;
  NetEvent e;
  for (;;) {
    if (!net->Poll(e) || e.kind != NetEventKind::kReceive) continue;
    const int32_t id = IdOf(e);
    if (id == kPing || id == kDone) {
      net->Send(e.peer, NetChannel::kReliable, Packet(id == kDone ? received : kPing));
      net->Flush();
    } else if (id == kDone - 10) {
      return 0;
    } else {
      ++received;
    }
  }
}

int RawClient(uint16_t port, int count, int pings) {
  auto net = NetHost::Open({0, 4, 1 << 20, {}});
  const uint32_t peer = net->Connect({kLoopbackIpv4, port}, 0);
  NetEvent e;
  while (!(net->Poll(e) && e.kind == NetEventKind::kConnect)) {
  }
  auto next_receive = [&] {
    while (!(net->Poll(e) && e.kind == NetEventKind::kReceive)) {
    }
    return IdOf(e);
  };
  const auto start = Clock::now();
  for (int i = 0; i < count; ++i) {
    net->Send(peer, NetChannel::kReliable, Packet(i));
    net->Flush();
    while (net->Poll(e)) {  // acknowledgements open the window again
    }
  }
  net->Send(peer, NetChannel::kReliable, Packet(kDone));
  net->Flush();
  if (next_receive() != count) return 1;
  const auto end = Clock::now();
  std::vector<double> rtts;
  for (int i = 0; i < pings; ++i) {
    const auto sent = Clock::now();
    net->Send(peer, NetChannel::kReliable, Packet(kPing));
    net->Flush();
    next_receive();
    rtts.push_back(Seconds(sent, Clock::now()));
  }
  net->Send(peer, NetChannel::kReliable, Packet(kDone - 10));
  net->Flush();
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  net->Poll(e);
  Report(count, Seconds(start, end), rtts);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 6) {
    std::fprintf(stderr, "usage: qvnetbench host|client session|raw PORT COUNT PINGS\n");
    return 2;
  }
  const std::string role = argv[1], layer = argv[2];
  const int port = std::atoi(argv[3]), count = std::atoi(argv[4]), pings = std::atoi(argv[5]);
  const std::string address = "127.0.0.1:" + std::to_string(port);
  if (layer == "raw") return role == "host" ? RawHost(uint16_t(port), count) : RawClient(uint16_t(port), count, pings);
  return role == "host" ? SessionHost(address, count) : SessionClient(address, count, pings);
}
