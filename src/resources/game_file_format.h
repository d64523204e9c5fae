#pragma once
// Constants of the game-data container and the search for its header.
#include <cstddef>
#include <cstdint>

namespace qv {

class CStream;

inline constexpr int32_t kHeaderMagic = 1234321;
inline constexpr int32_t kFormatVersion = 800;
inline constexpr size_t kFirstHeaderCandidate = 1896448;
inline constexpr size_t kHeaderCandidateStep = 10000;
inline constexpr const char* kGraphicsHelperLibraryName = "D3DX8.dll";

// The first candidate offset at or after `offset`: where a builder appends data.
size_t NextHeaderCandidate(size_t offset);

enum class HeaderSearch { kFound, kNotFound };
// Tries offset 0 (a bare data file), then every candidate offset. A candidate whose
// four bytes do not fit in the file ends the search. On success the stream is
// positioned just after the magic number.
HeaderSearch FindDataHeader(CStream& file);

}  // namespace qv
