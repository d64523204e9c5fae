/*
 * Stores a sound as its version, kind, file type, file name, an optional data block and its
 * playback settings. The block is present only when has_data is set, so the reader and writer must
 * test the same flag. The file-type helpers screen the extension given to temporary files.
 */
#include "resources/sound.h"

#include "base/cstream.h"

namespace qv {

bool CSound::Read(CStream& s) {
  *this = CSound();
  if (s.ReadInteger() != kVersion) return false;
  kind = s.ReadInteger();
  file_type = s.ReadString();
  file_name = s.ReadString();
  has_data = s.ReadBoolean();
  if (has_data) data = s.ReadBlock().TakeBytes();
  effects = s.ReadInteger();
  volume = s.ReadReal();
  pan = s.ReadReal();
  preload = s.ReadBoolean();
  return true;
}

void CSound::Write(CStream& s) const {
  s.WriteInteger(kVersion);
  s.WriteInteger(kind);
  s.WriteString(file_type);
  s.WriteString(file_name);
  s.WriteBoolean(has_data);
  if (has_data) s.WriteBlock(data.data(), data.size());
  s.WriteInteger(effects);
  s.WriteReal(volume);
  s.WriteReal(pan);
  s.WriteBoolean(preload);
}

bool IsSafeFileType(std::string_view file_type) {
  // A length of 2 to 16 with a leading dot allows 1 to 15 characters after the dot. ".wav" passes,
  // while "." and ".a.b" fail.
  if (file_type.size() < 2 || file_type.size() > 16 || file_type[0] != '.') return false;
  for (char c : file_type.substr(1))
    if (uint8_t(c) < ' ' || c == '/' || c == '\\' || c == ':' || c == '.' || c == 0x7F) return false;
  return true;
}

std::string SafeFileType(std::string_view file_type) {
  return IsSafeFileType(file_type) ? std::string(file_type) : std::string();
}

}  // namespace qv
