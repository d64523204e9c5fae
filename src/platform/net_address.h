#pragma once
// IPv4 addresses and ports as the network layer uses them, and what the machine's own
// interfaces offer: its address for others, and where a broadcast reaches.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

struct NetAddress {
  uint32_t ipv4 = 0;  // a.b.c.d as (a << 24) | (b << 16) | (c << 8) | d
  uint16_t port = 0;
  friend bool operator==(const NetAddress&, const NetAddress&) = default;
};

inline constexpr uint32_t kLoopbackIpv4 = 0x7f000001;
inline constexpr uint32_t kBroadcastIpv4 = 0xffffffff;

// "a.b.c.d" in decimal.
std::string Ipv4Text(uint32_t ipv4);
// A dotted address or a host name (which may ask the name service and wait for it);
// nullopt when it names nothing.
std::optional<uint32_t> ResolveIpv4(std::string_view host);
// The first IPv4 address of an interface that is up and not the loopback; nullopt when
// there is none, and also when the interfaces cannot be listed.
std::optional<uint32_t> FirstNonLoopbackIpv4();
// The limited broadcast address, then the broadcast address of every interface that is up
// and has one; no duplicates.
std::vector<uint32_t> BroadcastIpv4s();

}  // namespace qv
