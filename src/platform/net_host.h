#pragma once
// One endpoint of the network transport: a UDP socket carrying connections to peers,
// each with a reliable, ordered channel and an unreliable one, plus bare datagrams (such
// as session discovery) that share the socket. Nothing here waits: Poll returns what has
// arrived, sends are queued and go out on Flush or the next Poll. Not thread-safe: one
// thread at a time (platform/net_pump.h keeps the order).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/net_address.h"

struct _ENetHost;
struct _ENetPeer;

namespace qv {

enum class NetChannel : uint8_t { kReliable = 0, kUnreliable = 1 };

enum class NetEventKind : uint8_t {
  kConnect,     // a connection was made: one we asked for, or one from outside
  kDisconnect,  // a peer left or was lost (never reported for DisconnectNow)
  kReceive,     // a packet from a connected peer
  kDatagram,    // a bare datagram that starts with the datagram prefix
};

struct NetEvent {
  NetEventKind kind = NetEventKind::kReceive;
  uint32_t peer = 0;           // kConnect, kDisconnect, kReceive
  uint32_t hello = 0;          // kConnect from outside: what the connecting side offered
  NetChannel channel = NetChannel::kReliable;  // kReceive
  NetAddress from;             // kDatagram
  std::vector<uint8_t> data;   // kReceive, kDatagram (reused from one Poll to the next)
};

struct NetHostOptions {
  uint16_t port = 0;                 // 0: any free port
  size_t max_peers = 1;
  size_t max_packet = 128 * 1024;    // larger packets are refused, both ways
  std::string datagram_prefix;       // datagrams starting with it are kDatagram events
};

class NetHost {
 public:
  // nullptr when the port is taken or the network cannot be used.
  static std::unique_ptr<NetHost> Open(const NetHostOptions& options);
  ~NetHost();
  NetHost(const NetHost&) = delete;
  NetHost& operator=(const NetHost&) = delete;

  uint16_t Port() const;
  // What to wait on for incoming data (a file descriptor).
  int WaitHandle() const;

  // Starts connecting; the new peer's id (never 0), or 0 when no slot is free. A
  // kConnect or kDisconnect event follows.
  uint32_t Connect(const NetAddress& to, uint32_t hello);
  bool Send(uint32_t peer, NetChannel channel, std::span<const uint8_t> bytes);
  // Asks the peer to leave once what is queued has gone; a kDisconnect follows, except
  // for a peer not connected yet, which is forgotten at once.
  void Disconnect(uint32_t peer);
  // Forgets the peer at once, telling it without waiting for an answer.
  void DisconnectNow(uint32_t peer);
  bool Connected(uint32_t peer) const;
  // The peer's address as the socket sees it; {} for an unknown peer.
  NetAddress PeerAddress(uint32_t peer) const;
  size_t PeerCount() const { return peers_.size(); }

  bool SendDatagram(const NetAddress& to, std::span<const uint8_t> bytes);
  // Sends what is queued now.
  void Flush();
  // The next event, without waiting; false when nothing is left.
  bool Poll(NetEvent& event);

 private:
  friend struct NetHostIntercept;
  explicit NetHost(_ENetHost* host, std::string prefix);
  uint32_t Track(_ENetPeer* peer);
  _ENetPeer* Find(uint32_t peer) const;
  void Forget(_ENetPeer* peer);

  struct Datagram {
    NetAddress from;
    std::vector<uint8_t> data;
  };

  _ENetHost* host_;
  std::string prefix_;
  std::unordered_map<uint32_t, _ENetPeer*> peers_;
  uint32_t next_peer_ = 1;
  std::vector<Datagram> datagrams_;  // intercepted during the last service, oldest first
  size_t next_datagram_ = 0;
};

}  // namespace qv
