#pragma once
// Shared libraries that games call into: opened by path, functions found by name and
// called with up to 16 arguments, each a real (double) or a string (const char*),
// returning a real or a string. Only the platform knows dlopen and libffi.
#include <cstdint>
#include <span>
#include <string>

namespace qv {

using NativeLibrary = void*;  // nullptr: none
using NativeFunction = void*;

inline constexpr int kMaxNativeArguments = 16;

enum class NativeType : uint8_t { kReal, kString };

struct NativeArgument {
  NativeType type = NativeType::kReal;
  double real = 0;
  const char* text = "";  // zero-terminated; valid for the call
};

struct NativeResult {
  NativeType type = NativeType::kReal;
  double real = 0;
  std::string text;  // a copy of what the function returned; empty for a null pointer
};

// nullptr when the file cannot be loaded; `error` then says why in the system's words.
// A name without a slash is searched along the system's library path.
NativeLibrary OpenNativeLibrary(const std::string& path, std::string* error = nullptr);
void CloseNativeLibrary(NativeLibrary library);
NativeFunction FindNativeFunction(NativeLibrary library, const std::string& name);

// Calls with the platform's C convention. False (and nothing called) for more than 16
// arguments or a signature the platform cannot prepare.
bool CallNativeFunction(NativeFunction function, std::span<const NativeArgument> arguments, NativeType result_type,
                        NativeResult& result);

}  // namespace qv
