/*
 * Wraps dlopen and dlsym for game libraries, and calls the functions found through libffi,
 * describing each argument at run time as a double or a pointer. Argument values are passed by
 * their addresses inside the span, so the span must stay alive for the call.
 */
#include "platform/native_library.h"

#include <dlfcn.h>
#include <ffi.h>

#include <array>

namespace qv {

NativeLibrary OpenNativeLibrary(const std::string& path, std::string* error) {
  // Local binding, so two games' libraries (or a library and the runner) never mix symbols.
  NativeLibrary library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!library && error) {
    const char* why = dlerror();
    *error = why ? why : "cannot load " + path;
  }
  return library;
}

void CloseNativeLibrary(NativeLibrary library) {
  if (library) dlclose(library);
}

NativeFunction FindNativeFunction(NativeLibrary library, const std::string& name) {
  if (!library || name.empty()) return nullptr;
  // Clears any pending loader error. A missing function comes back as null.
  dlerror();
  return dlsym(library, name.c_str());
}

bool CallNativeFunction(NativeFunction function, std::span<const NativeArgument> arguments, NativeType result_type,
                        NativeResult& result) {
  // Reset first, so a failed call leaves an empty result of the requested type.
  result = NativeResult{};
  result.type = result_type;
  if (!function || arguments.size() > size_t(kMaxNativeArguments)) return false;
  std::array<ffi_type*, kMaxNativeArguments> types{};
  std::array<void*, kMaxNativeArguments> values{};
  for (size_t i = 0; i < arguments.size(); ++i) {
    const NativeArgument& a = arguments[i];
    if (a.type == NativeType::kString) {
      types[i] = &ffi_type_pointer;
      // libffi takes a pointer to each value, so a string passes the address of its pointer field,
      // not the text itself.
      values[i] = const_cast<const char**>(&a.text);
    } else {
      types[i] = &ffi_type_double;
      values[i] = const_cast<double*>(&a.real);
    }
  }
  ffi_cif cif;
  ffi_type* returns = result_type == NativeType::kString ? &ffi_type_pointer : &ffi_type_double;
  // Only the first arguments.size() entries of the fixed arrays are described, so the unused slots
  // are never read.
  if (ffi_prep_cif(&cif, FFI_DEFAULT_ABI, unsigned(arguments.size()), returns, types.data()) != FFI_OK) return false;
  if (result_type == NativeType::kString) {
    // Pointer results come back in a full register-sized slot.
    ffi_arg slot = 0;
    ffi_call(&cif, FFI_FN(function), &slot, values.data());
    const char* text = reinterpret_cast<const char*>(static_cast<uintptr_t>(slot));
    // A null return leaves text empty. The text is copied into the std::string, so the buffer
    // stays the library's own.
    if (text) result.text = text;
  } else {
    double real = 0;
    ffi_call(&cif, FFI_FN(function), &real, values.data());
    result.real = real;
  }
  return true;
}

}  // namespace qv
