/*
 * Wraps an ENet host for the network layer: peers named by nonzero integer ids, reliable and
 * unreliable channels, and raw datagrams on the same socket. Track stores a peer's id in both
 * peer->data and peers_, and Forget clears both; a peer with null data is no longer reported. Poll
 * drives enet_host_service. During that call, the thread-local `servicing` lets
 * NetHostIntercept::Hook claim incoming datagrams that start with the configured prefix into
 * datagrams_, which Poll hands out before servicing again. Network() loads and initialises the
 * transport once per process.
 */
#include "platform/net_host.h"

#include <cstdint>
#include <cstring>

#include "platform/enet_library.h"

namespace qv {

namespace {

// Poll reads channel 0 as reliable and any other channel as unreliable.
constexpr size_t kChannels = 2;
// Lost peers are noticed within seconds, so a game learns of it soon.
constexpr enet_uint32 kTimeoutLimit = 32;
constexpr enet_uint32 kTimeoutMinimumMs = 3000;
constexpr enet_uint32 kTimeoutMaximumMs = 8000;
// Datagrams kept from one service: a flood of them cannot grow memory.
constexpr size_t kMaxDatagrams = 512;

// The transport's functions once it is loaded and started; null when it cannot be.
const EnetFunctions* Network() {
  // A function-local static, so loading and enet_initialize run once, and a failure is remembered
  // rather than retried.
  static const EnetFunctions* const ready = [] {
    const EnetFunctions* enet = LoadEnet();
    return enet && enet->enet_initialize() == 0 ? enet : nullptr;
  }();
  return ready;
}

ENetAddress ToEnet(const NetAddress& address) {
  ENetAddress out{};
  // ENet keeps hosts in network order while NetAddress uses host order. Ports pass through
  // unchanged.
  out.host = ENET_HOST_TO_NET_32(address.ipv4);
  out.port = address.port;
  return out;
}

NetAddress FromEnet(const ENetAddress& address) { return {ENET_NET_TO_HOST_32(address.host), address.port}; }

// The id is stored in the pointer value itself. Ids are nonzero, so null data means the peer is
// not tracked.
uint32_t IdOf(const ENetPeer* peer) { return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(peer->data)); }

// The host whose service is running on this thread: ENet's datagram hook has no
// context of its own.
thread_local NetHost* servicing = nullptr;

}  // namespace

struct NetHostIntercept {
  static int Hook(ENetHost* host, ENetEvent*) {
    NetHost* self = servicing;
    // Returning 0 leaves the packet to ENet's own protocol. Only this host's own service, with a
    // prefix set, intercepts anything.
    if (!self || self->host_ != host || self->prefix_.empty()) return 0;
    const size_t size = host->receivedDataLength;
    const auto* data = host->receivedData;
    // Datagrams that are shorter than the prefix or do not start with it go to ENet.
    if (size < self->prefix_.size() || std::memcmp(data, self->prefix_.data(), self->prefix_.size()) != 0) return 0;
    // Beyond the cap, a matching datagram is still claimed (the hook returns 1) but dropped, so
    // ENet never parses it.
    if (self->datagrams_.size() < kMaxDatagrams) {
      self->datagrams_.push_back({FromEnet(host->receivedAddress), std::vector<uint8_t>(data, data + size)});
    }
    return 1;
  }
};

std::unique_ptr<NetHost> NetHost::Open(const NetHostOptions& options) {
  const EnetFunctions* enet = Network();
  if (!enet) return nullptr;
  ENetAddress bind{};
  bind.host = ENET_HOST_ANY;
  bind.port = options.port;
  ENetHost* host = enet->enet_host_create(&bind, options.max_peers, kChannels, 0, 0);
  if (!host) return nullptr;
  host->maximumPacketSize = options.max_packet;
  // Waiting data is limited to four times the largest packet.
  host->maximumWaitingData = 4 * options.max_packet;
  host->intercept = NetHostIntercept::Hook;
  return std::unique_ptr<NetHost>(new NetHost(host, options.datagram_prefix));
}

NetHost::NetHost(ENetHost* host, std::string prefix) : host_(host), prefix_(std::move(prefix)) {}

// Only hosts built by Open exist, and Open already required Network() to succeed.
NetHost::~NetHost() { Network()->enet_host_destroy(host_); }

uint16_t NetHost::Port() const {
  ENetAddress address{};
  // Reads the port actually bound, which the system chose when the options asked for 0. Returns 0
  // when the port cannot be read.
  if (Network()->enet_socket_get_address(host_->socket, &address) != 0) return 0;
  return address.port;
}

int NetHost::WaitHandle() const { return static_cast<int>(host_->socket); }

uint32_t NetHost::Track(ENetPeer* peer) {
  // Ids count up and skip 0 when the counter wraps, because 0 means "no peer" to Connect's callers
  // and to the null-data test.
  uint32_t id = next_peer_++;
  if (next_peer_ == 0) next_peer_ = 1;
  peer->data = reinterpret_cast<void*>(static_cast<uintptr_t>(id));
  peers_[id] = peer;
  Network()->enet_peer_timeout(peer, kTimeoutLimit, kTimeoutMinimumMs, kTimeoutMaximumMs);
  return id;
}

ENetPeer* NetHost::Find(uint32_t peer) const {
  auto it = peers_.find(peer);
  return it == peers_.end() ? nullptr : it->second;
}

void NetHost::Forget(ENetPeer* peer) {
  // Clearing data marks the peer as forgotten, so Poll drops its later disconnect and receive
  // events.
  peers_.erase(IdOf(peer));
  peer->data = nullptr;
}

uint32_t NetHost::Connect(const NetAddress& to, uint32_t hello) {
  ENetAddress address = ToEnet(to);
  ENetPeer* peer = Network()->enet_host_connect(host_, &address, kChannels, hello);
  // Tracked at once, so the caller can Disconnect the peer before it connects. 0 when ENet returns
  // no peer.
  return peer ? Track(peer) : 0;
}

bool NetHost::Send(uint32_t peer, NetChannel channel, std::span<const uint8_t> bytes) {
  ENetPeer* target = Find(peer);
  // Packets above the host's maximum size are refused here, as are peers that are not fully
  // connected.
  if (!target || target->state != ENET_PEER_STATE_CONNECTED || bytes.size() > host_->maximumPacketSize) return false;
  const bool reliable = channel == NetChannel::kReliable;
  ENetPacket* packet =
      Network()->enet_packet_create(bytes.data(), bytes.size(), reliable ? ENET_PACKET_FLAG_RELIABLE : 0);
  if (!packet) return false;
  if (Network()->enet_peer_send(target, static_cast<enet_uint8>(channel), packet) != 0) {
    // When enet_peer_send fails the packet was not queued, so it is destroyed here; on success
    // ENet owns it.
    Network()->enet_packet_destroy(packet);
    return false;
  }
  return true;
}

void NetHost::Disconnect(uint32_t peer) {
  ENetPeer* target = Find(peer);
  if (!target) return;
  switch (target->state) {
    case ENET_PEER_STATE_CONNECTED:
      // Lets queued packets go out first. The disconnect event arrives later through Poll.
      Network()->enet_peer_disconnect_later(target, 0);
      return;
    case ENET_PEER_STATE_DISCONNECT_LATER:
    case ENET_PEER_STATE_DISCONNECTING:
    case ENET_PEER_STATE_ACKNOWLEDGING_DISCONNECT:
    case ENET_PEER_STATE_ZOMBIE:
      return;  // its event is on the way
    default:
      // Not connected yet: ENet would drop it without an event.
      Forget(target);
      Network()->enet_peer_disconnect_now(target, 0);
  }
}

void NetHost::DisconnectNow(uint32_t peer) {
  if (ENetPeer* target = Find(peer)) {
    // Forgotten before the immediate disconnect, so no disconnect event is reported for a peer
    // dropped from this side.
    Forget(target);
    Network()->enet_peer_disconnect_now(target, 0);
  }
}

bool NetHost::Connected(uint32_t peer) const {
  ENetPeer* target = Find(peer);
  return target && target->state == ENET_PEER_STATE_CONNECTED;
}

NetAddress NetHost::PeerAddress(uint32_t peer) const {
  ENetPeer* target = Find(peer);
  return target ? FromEnet(target->address) : NetAddress{};
}

bool NetHost::SendDatagram(const NetAddress& to, std::span<const uint8_t> bytes) {
  ENetAddress address = ToEnet(to);
  ENetBuffer buffer;
  buffer.data = const_cast<uint8_t*>(bytes.data());
  buffer.dataLength = bytes.size();
  // Sent straight on the host's socket, outside ENet's protocol. True only when every byte went
  // out.
  return Network()->enet_socket_send(host_->socket, &address, &buffer, 1) == static_cast<int>(bytes.size());
}

void NetHost::Flush() { Network()->enet_host_flush(host_); }

bool NetHost::Poll(NetEvent& event) {
  for (;;) {
    if (next_datagram_ < datagrams_.size()) {
      // Claimed datagrams are handed out in arrival order. The swap moves the bytes into the
      // event, leaving the stored copy empty.
      Datagram& next = datagrams_[next_datagram_++];
      event.kind = NetEventKind::kDatagram;
      event.peer = 0;
      event.from = next.from;
      event.data.swap(next.data);
      return true;
    }
    // Cleared only after all have been handed out, so next_datagram_ always indexes the current
    // batch.
    datagrams_.clear();
    next_datagram_ = 0;
    ENetEvent raw{};
    // Set only around the service call, so the hook on this thread knows which host it is serving.
    servicing = this;
    // A timeout of 0 never blocks.
    int got = Network()->enet_host_service(host_, &raw, 0);
    servicing = nullptr;
    if (got <= 0) {
      // When ENet reports no event but the hook claimed datagrams, the loop goes back to hand them
      // out.
      if (datagrams_.empty()) return false;
      continue;
    }
    switch (raw.type) {
      case ENET_EVENT_TYPE_CONNECT: {
        // Unsent packets never wait behind a slowing link: neither side throttles.
        Network()->enet_peer_throttle_configure(raw.peer, ENET_PEER_PACKET_THROTTLE_INTERVAL,
                                                ENET_PEER_PACKET_THROTTLE_ACCELERATION, 0);
        event.kind = NetEventKind::kConnect;
        // A connection this host started is already tracked; an incoming one is tracked here.
        event.peer = raw.peer->data ? IdOf(raw.peer) : Track(raw.peer);
        // The connect data that the other side passed as `hello`.
        event.hello = raw.data;
        return true;
      }
      case ENET_EVENT_TYPE_DISCONNECT:
        if (!raw.peer->data) continue;  // forgotten already
        event.kind = NetEventKind::kDisconnect;
        event.peer = IdOf(raw.peer);
        // Forgotten only after its id has been copied into the event.
        Forget(raw.peer);
        return true;
      case ENET_EVENT_TYPE_RECEIVE: {
        const bool known = raw.peer->data != nullptr;
        if (known) {
          event.kind = NetEventKind::kReceive;
          event.peer = IdOf(raw.peer);
          event.channel = raw.channelID == 0 ? NetChannel::kReliable : NetChannel::kUnreliable;
          event.data.assign(raw.packet->data, raw.packet->data + raw.packet->dataLength);
        }
        // The packet is destroyed whether or not its data was copied, because the received packet
        // is this code's to free.
        Network()->enet_packet_destroy(raw.packet);
        if (known) return true;
        continue;
      }
      default:
        // Other event kinds are ignored and servicing continues.
        continue;
    }
  }
}

}  // namespace qv
