/*
 * Reads and writes a background as its version followed by its image record; texture is never
 * stored and is reset to -1 on read.
 */
#include "resources/background.h"

#include "base/cstream.h"
#include "resources/image_record.h"

namespace qv {

bool CBackground::Read(CStream& s) {
  *this = CBackground();
  if (s.ReadInteger() != kVersion) return false;
  return ReadImageRecord(s, image);
}

void CBackground::Write(CStream& s) const {
  s.WriteInteger(kVersion);
  WriteImageRecord(s, image);
}

}  // namespace qv
