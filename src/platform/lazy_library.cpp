/*
 * Opens a library on demand and looks up its functions by name. When either step fails, a readable
 * reason is stored in error_ for a single report.
 */
#include "platform/lazy_library.h"

#include <dlfcn.h>

#include <cstdio>
#include <cstring>

namespace qv {

bool LazyLibrary::Open() {
  // Once the library is loaded, later calls return at once.
  if (handle_) return true;
  handle_ = dlopen(soname_, RTLD_NOW | RTLD_LOCAL);
  if (!handle_) {
    // The loader's reason starts with the name already.
    const char* why = dlerror();
    const size_t name = std::strlen(soname_);
    // For example, "libx.so.1: cannot open shared object file" becomes "libx.so.1 could not be
    // loaded: cannot open shared object file".
    if (why && std::strncmp(why, soname_, name) == 0 && std::strncmp(why + name, ": ", 2) == 0) why += name + 2;
    error_ = std::string(soname_) + " could not be loaded: " + (why ? why : "not found");
  }
  return handle_ != nullptr;
}

void* LazyLibrary::Symbol(const char* name) {
  if (!handle_) return nullptr;
  // Clears any earlier loader error before the lookup.
  dlerror();
  void* symbol = dlsym(handle_, name);
  if (!symbol) error_ = std::string("the library ") + soname_ + " has no function " + name;
  return symbol;
}

void ReportMissingLibrary(const LazyLibrary& library) { std::fprintf(stderr, "qvrun: %s\n", library.Error().c_str()); }

}  // namespace qv
