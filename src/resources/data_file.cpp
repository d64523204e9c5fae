/*
 * Reads and writes an included file's record after its version, in one fixed field order. The byte
 * block is present only when both stored and data_present are true, so Read and Write must test
 * the same pair. size is a separate integer and is not taken from the block.
 */
#include "resources/data_file.h"

#include "base/cstream.h"

namespace qv {

bool CDataFile::Read(CStream& s) {
  *this = CDataFile();
  if (s.ReadInteger() != kVersion) return false;
  file_name = s.ReadString();
  source_path = s.ReadString();
  stored = s.ReadBoolean();
  size = s.ReadInteger();
  data_present = s.ReadBoolean();
  // Without both flags no block follows, and data stays empty.
  if (stored && data_present) data = s.ReadBlock().TakeBytes();
  export_kind = s.ReadInteger();
  export_folder = s.ReadString();
  overwrite = s.ReadBoolean();
  free_after_export = s.ReadBoolean();
  remove_at_game_end = s.ReadBoolean();
  return true;
}

void CDataFile::Write(CStream& s) const {
  s.WriteInteger(kVersion);
  s.WriteString(file_name);
  s.WriteString(source_path);
  s.WriteBoolean(stored);
  s.WriteInteger(size);
  s.WriteBoolean(data_present);
  if (stored && data_present) s.WriteBlock(data.data(), data.size());
  s.WriteInteger(export_kind);
  s.WriteString(export_folder);
  s.WriteBoolean(overwrite);
  s.WriteBoolean(free_after_export);
  s.WriteBoolean(remove_at_game_end);
}

}  // namespace qv
