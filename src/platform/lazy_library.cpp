#include "platform/lazy_library.h"

#include <dlfcn.h>

namespace qv {

bool LazyLibrary::Open() {
  if (handle_) return true;
  handle_ = dlopen(soname_, RTLD_NOW | RTLD_LOCAL);
  if (!handle_) {
    const char* why = dlerror();
    error_ = std::string("cannot load ") + (why ? why : soname_);
  }
  return handle_ != nullptr;
}

void* LazyLibrary::Symbol(const char* name) {
  if (!handle_) return nullptr;
  dlerror();
  void* symbol = dlsym(handle_, name);
  if (!symbol) error_ = std::string("the library ") + soname_ + " has no function " + name;
  return symbol;
}

}  // namespace qv
