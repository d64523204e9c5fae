#pragma once
// The stored picture of sprites and backgrounds: version, size and raw BGRA rows.
#include "base/bitmap32.h"

namespace qv {

class CStream;

inline constexpr int32_t kImageRecordVersion = 800;

// False on a wrong version; throws StreamError on an impossible size or short pixel block.
bool ReadImageRecord(CStream& s, TBitmap32& image);
void WriteImageRecord(CStream& s, const TBitmap32& image);

}  // namespace qv
