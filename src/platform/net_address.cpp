/*
 * Converts between dotted text, host names and 32-bit addresses kept in host byte order, and
 * queries the machine's interfaces. Both interface queries go through ForEachIpv4Interface. It
 * lists addresses with getifaddrs, passes on only the IPv4 entries of interfaces that are up, and
 * frees the list afterwards.
 */
#include "platform/net_address.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netdb.h>
#include <netinet/in.h>

#include <algorithm>
#include <cstring>

namespace qv {

namespace {

uint32_t HostOrder(const sockaddr* address) {
  return ntohl(reinterpret_cast<const sockaddr_in*>(address)->sin_addr.s_addr);
}

// Calls body(interface) for every IPv4 interface that is up; false when they cannot be listed.
template <class F>
bool ForEachIpv4Interface(F body) {
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return false;
  for (ifaddrs* i = list; i; i = i->ifa_next) {
    if (i->ifa_addr && i->ifa_addr->sa_family == AF_INET && (i->ifa_flags & IFF_UP)) body(*i);
  }
  freeifaddrs(list);
  return true;
}

}  // namespace

std::string Ipv4Text(uint32_t ipv4) {
  return std::to_string(ipv4 >> 24) + "." + std::to_string((ipv4 >> 16) & 255) + "." +
         std::to_string((ipv4 >> 8) & 255) + "." + std::to_string(ipv4 & 255);
}

std::optional<uint32_t> ResolveIpv4(std::string_view host) {
  std::string text(host);
  // An embedded zero byte would cut the C string short and look up a different name, so such input
  // is refused.
  if (text.empty() || text.find('\0') != std::string::npos) return std::nullopt;
  in_addr parsed{};
  // A dotted literal is parsed without any lookup; the name service is asked only when parsing
  // fails.
  if (inet_pton(AF_INET, text.c_str(), &parsed) == 1) return ntohl(parsed.s_addr);
  addrinfo hints{};
  hints.ai_family = AF_INET;
  hints.ai_socktype = SOCK_DGRAM;
  addrinfo* found = nullptr;
  if (getaddrinfo(text.c_str(), nullptr, &hints, &found) != 0 || !found) return std::nullopt;
  // Only the first address returned is used.
  uint32_t ipv4 = HostOrder(found->ai_addr);
  freeaddrinfo(found);
  return ipv4;
}

std::optional<uint32_t> FirstNonLoopbackIpv4() {
  std::optional<uint32_t> first;
  ForEachIpv4Interface([&](const ifaddrs& i) {
    // Loopback is excluded both by the interface flag and by the 127.x.x.x range. The first match
    // in getifaddrs order is kept.
    if (!first && !(i.ifa_flags & IFF_LOOPBACK) && (HostOrder(i.ifa_addr) >> 24) != 127) first = HostOrder(i.ifa_addr);
  });
  return first;
}

std::vector<uint32_t> BroadcastIpv4s() {
  std::vector<uint32_t> out{kBroadcastIpv4};
  ForEachIpv4Interface([&](const ifaddrs& i) {
    if (!(i.ifa_flags & IFF_BROADCAST) || !i.ifa_broadaddr || i.ifa_broadaddr->sa_family != AF_INET) return;
    uint32_t address = HostOrder(i.ifa_broadaddr);
    if (std::find(out.begin(), out.end(), address) == out.end()) out.push_back(address);
  });
  return out;
}

}  // namespace qv
