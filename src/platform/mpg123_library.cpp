/*
 * Binds each function listed in QV_MPG123_FUNCTIONS through the lazy loader.
 */
#include "platform/mpg123_library.h"

namespace qv {

const Mpg123Functions* LoadMpg123() {
  return LoadLibraryFunctions<Mpg123Functions>(QV_SONAME_MPG123, [](LazyLibrary& library, Mpg123Functions& functions) {
    // The expansion reads true && Bind(...) && ..., so binding stops at the first missing
    // function.
    return true QV_MPG123_FUNCTIONS(QV_LIBRARY_BIND);
  });
}

}  // namespace qv
