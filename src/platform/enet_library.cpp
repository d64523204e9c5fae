/*
 * Binds every function that QV_ENET_FUNCTIONS lists from the transport's library.
 */
#include "platform/enet_library.h"

namespace qv {

const EnetFunctions* LoadEnet() {
  return LoadLibraryFunctions<EnetFunctions>(QV_SONAME_ENET, [](LazyLibrary& library, EnetFunctions& functions) {
    return true QV_ENET_FUNCTIONS(QV_LIBRARY_BIND);
  });
}

}  // namespace qv
