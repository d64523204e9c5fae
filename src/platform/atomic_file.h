#pragma once
// Files the runner writes for the player (saved games): never left half written.
#include <cstddef>
#include <cstdint>
#include <string>

namespace qv {

// Writes the bytes to a new temporary file in the target's folder, flushes it to the
// disk and renames it over the target. On any failure the target is as it was and the
// temporary file is gone.
bool WriteFileAtomically(const std::string& path, const uint8_t* data, size_t size);

}  // namespace qv
