#pragma once
// A shared library opened by its SONAME only when a feature first needs it: a run that
// never uses the feature does not pay at start-up for loading the library and all it
// pulls in. It stays loaded until the process ends, as a linked library would (threads
// may still be inside it while the process exits).
#include <string>

namespace qv {

class LazyLibrary {
 public:
  explicit LazyLibrary(const char* soname) : soname_(soname) {}
  LazyLibrary(const LazyLibrary&) = delete;
  LazyLibrary& operator=(const LazyLibrary&) = delete;

  // False, with the reason in Error() ("NAME could not be loaded: why"), when it cannot be loaded.
  bool Open();
  // Points `slot` at the library's function `name`; false, with the reason in Error(),
  // when the library lacks it.
  template <class F>
  bool Bind(const char* name, F*& slot) {
    slot = reinterpret_cast<F*>(Symbol(name));
    return slot != nullptr;
  }
  const std::string& Error() const { return error_; }

 private:
  void* Symbol(const char* name);

  const char* soname_;
  void* handle_ = nullptr;
  std::string error_;
};

// Says on standard error, once per library, that a feature goes without it and why.
void ReportMissingLibrary(const LazyLibrary& library);

// The process's one table of `Functions` from the library `soname`, filled by `bind` the
// first time it is asked for; null, said once, when the library or one of its functions
// is missing.
template <class Functions>
const Functions* LoadLibraryFunctions(const char* soname, bool (*bind)(LazyLibrary&, Functions&)) {
  static LazyLibrary library(soname);
  static Functions functions;
  static const bool loaded = [&] {
    if (library.Open() && bind(library, functions)) return true;
    ReportMissingLibrary(library);
    return false;
  }();
  return loaded ? &functions : nullptr;
}

// For a list of function names X(name)...: a table member for each, and binding one.
#define QV_LIBRARY_FIELD(name) decltype(&::name) name = nullptr;
#define QV_LIBRARY_BIND(name) &&library.Bind(#name, functions.name)

}  // namespace qv
