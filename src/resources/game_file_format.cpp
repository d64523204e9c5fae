/*
 * Rounds offsets up to the grid where game data may start, and scans a file along that grid for
 * the magic number.
 */
#include "resources/game_file_format.h"

#include "base/cstream.h"

namespace qv {

size_t NextHeaderCandidate(size_t offset) {
  if (offset <= kFirstHeaderCandidate) return kFirstHeaderCandidate;
  // Ceiling division: one byte past the first candidate gives one step, and exactly one step past
  // it still gives one.
  size_t steps = (offset - kFirstHeaderCandidate + kHeaderCandidateStep - 1) / kHeaderCandidateStep;
  return kFirstHeaderCandidate + steps * kHeaderCandidateStep;
}

namespace {

bool MagicAt(CStream& file, size_t offset) {
  // Written as a subtraction so that offset + 4 cannot overflow.
  if (offset > file.Size() || file.Size() - offset < 4) return false;
  file.SetPosition(offset);
  return file.ReadInteger() == kHeaderMagic;
}

}  // namespace

HeaderSearch FindDataHeader(CStream& file) {
  if (MagicAt(file, 0)) return HeaderSearch::kFound;
  for (size_t offset = kFirstHeaderCandidate; offset <= file.Size() && file.Size() - offset >= 4;
       offset += kHeaderCandidateStep) {
    if (MagicAt(file, offset)) return HeaderSearch::kFound;
  }
  return HeaderSearch::kNotFound;
}

}  // namespace qv
