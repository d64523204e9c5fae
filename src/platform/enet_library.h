#pragma once
// The network transport's functions, from its library loaded when the first endpoint opens.
#include <enet/enet.h>

#include "platform/lazy_library.h"

namespace qv {

#define QV_ENET_FUNCTIONS(X)                                                                                 \
  X(enet_initialize) X(enet_host_create) X(enet_host_destroy) X(enet_host_connect) X(enet_host_flush)        \
  X(enet_host_service) X(enet_socket_get_address) X(enet_socket_send) X(enet_peer_timeout) X(enet_peer_send) \
  X(enet_peer_disconnect_later) X(enet_peer_disconnect_now) X(enet_peer_throttle_configure)                  \
  X(enet_packet_create) X(enet_packet_destroy)

struct EnetFunctions {
  QV_ENET_FUNCTIONS(QV_LIBRARY_FIELD)
};

// Null when the library or one of its functions is missing (said once on standard error).
const EnetFunctions* LoadEnet();

}  // namespace qv
