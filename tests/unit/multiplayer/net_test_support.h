#pragma once
// Loopback helpers for session tests: ports that tests running at once do not share,
// waiting for what the network threads bring, and a raw endpoint that speaks the
// session protocol (or garbage) as a stranger would.
#include <unistd.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "multiplayer/session_frames.h"
#include "platform/net_host.h"

namespace qv::test {

// A port below the system's ephemeral range, derived from the process id (each test
// runs in a process of its own), and free at the time of asking.
inline uint16_t SessionTestPort() {
  static int next = 0;
  for (int tries = 0; tries < 400; ++tries) {
    const uint16_t port = static_cast<uint16_t>(10000 + (getpid() * 37 + 211 * next++) % 20000);
    if (NetHost::Open({port, 1, 1024, {}})) return port;
  }
  return 0;
}

// Polls `done` until it holds or about `seconds` have passed.
template <class F>
bool Eventually(F done, int seconds = 10) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  while (std::chrono::steady_clock::now() < deadline) {
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return done();
}

// An endpoint driven by hand, on this thread.
struct RawPeer {
  std::unique_ptr<NetHost> net = NetHost::Open({0, 4, 128 * 1024, kDiscoveryPrefix});
  std::vector<NetEvent> events;

  // Collects events for `ms` milliseconds, or until `done` holds.
  template <class F>
  void Pump(int ms, F done) {
    for (int i = 0; i < ms && !done(); ++i) {
      NetEvent e;
      while (net->Poll(e)) events.push_back(std::move(e));
      if (done()) return;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  void Pump(int ms) {
    Pump(ms, [] { return false; });
  }
  bool Has(NetEventKind kind) const {
    for (const NetEvent& e : events) {
      if (e.kind == kind) return true;
    }
    return false;
  }
  uint32_t Connect(uint16_t port, uint32_t hello) {
    events.clear();
    const uint32_t peer = net->Connect({0x7f000001, port}, hello);
    Pump(3000, [&] { return Has(NetEventKind::kConnect) || Has(NetEventKind::kDisconnect); });
    return Has(NetEventKind::kConnect) ? peer : 0;
  }
  void Send(uint32_t peer, const std::vector<uint8_t>& bytes) {
    net->Send(peer, NetChannel::kReliable, bytes);
    net->Flush();
  }
  // The first frame received of that type.
  bool Received(FrameType type, Frame& out) const {
    for (const NetEvent& e : events) {
      if (e.kind == NetEventKind::kReceive && DecodeFrame(e.data, out) && out.type == type) return true;
    }
    return false;
  }
};

}  // namespace qv::test
