#pragma once
// Bytes no one can guess, for identifiers that must differ between runs and machines.
#include <cstdint>
#include <span>

namespace qv {

void FillRandomBytes(std::span<uint8_t> out);

}  // namespace qv
