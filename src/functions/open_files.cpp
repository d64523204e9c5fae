/*
 * Wraps C stdio streams for the game's binary and text files. BinaryFile first creates a missing
 * file, then reopens it for update and remembers whether the last access wrote; Turn inserts a
 * seek whenever reading and writing alternate. Seek, Size and Rewrite clear that flag because they
 * reposition the stream themselves. TextFile keeps a state that gates every read and write. All
 * its reading is built on Peek, which reads a character and pushes it back, so line breaks stay in
 * the stream until ReadLine consumes them.
 */
#include "functions/open_files.h"

#include "functions/file_number_formats.h"

namespace qv {

namespace {

// Creates the file when it is missing, leaving an existing one untouched.
bool EnsureExists(const std::string& path) {
  // "ab" creates the file without truncating it, so the following "r+b" open, which fails on a
  // missing file, can succeed.
  std::FILE* f = std::fopen(path.c_str(), "ab");
  if (!f) return false;
  return std::fclose(f) == 0;
}

}  // namespace

bool BinaryFile::Open(const std::string& path, Access access) {
  Close();
  if (path.empty() || !EnsureExists(path)) return false;
  // Both writing accesses use "r+b" so existing contents survive; write-only access is kept by
  // ReadByte's check, not by the stream mode.
  file_ = std::fopen(path.c_str(), access == kReadOnly ? "rb" : "r+b");
  if (!file_) return false;
  path_ = path;
  access_ = access;
  writing_ = false;
  return true;
}

bool BinaryFile::Close() {
  if (!file_) return false;
  bool ok = std::fclose(file_) == 0;
  file_ = nullptr;
  return ok;
}

bool BinaryFile::Rewrite() {
  if (!file_ || access_ == kReadOnly) return false;
  // "w+b" truncates the file. When freopen fails it returns null, and the object then counts as
  // closed.
  file_ = std::freopen(path_.c_str(), "w+b", file_);
  writing_ = false;
  return file_ != nullptr;
}

void BinaryFile::Turn(bool writing) {
  // A zero-offset seek from the current position meets stdio's rule between input and output
  // without moving.
  if (writing != writing_) std::fseek(file_, 0, SEEK_CUR);
  writing_ = writing;
}

std::optional<int64_t> BinaryFile::Size() {
  if (!file_) return std::nullopt;
  off_t here = ftello(file_);
  if (here < 0 || fseeko(file_, 0, SEEK_END) != 0) return std::nullopt;
  off_t size = ftello(file_);
  if (fseeko(file_, here, SEEK_SET) != 0 || size < 0) return std::nullopt;
  writing_ = false;
  return size;
}

std::optional<int64_t> BinaryFile::Position() {
  if (!file_) return std::nullopt;
  off_t here = ftello(file_);
  if (here < 0) return std::nullopt;
  return here;
}

bool BinaryFile::Seek(int64_t position) {
  if (!file_ || position < 0) return false;
  writing_ = false;
  return fseeko(file_, static_cast<off_t>(position), SEEK_SET) == 0;
}

std::optional<uint8_t> BinaryFile::ReadByte() {
  if (!file_ || access_ == kWriteOnly) return std::nullopt;
  Turn(false);
  int c = std::fgetc(file_);
  if (c == EOF) return std::nullopt;
  return static_cast<uint8_t>(c);
}

bool BinaryFile::WriteByte(uint8_t byte) {
  if (!file_ || access_ == kReadOnly) return false;
  Turn(true);
  return std::fputc(byte, file_) != EOF;
}

bool TextFile::Open(const std::string& path, const char* mode, State state) {
  Close();
  if (path.empty()) return false;
  file_ = std::fopen(path.c_str(), mode);
  if (!file_) return false;
  state_ = state;
  return true;
}

bool TextFile::OpenRead(const std::string& path) { return Open(path, "rb", kReading); }
bool TextFile::OpenWrite(const std::string& path) { return Open(path, "wb", kWriting); }
bool TextFile::OpenAppend(const std::string& path) { return Open(path, "ab", kWriting); }

bool TextFile::Close() {
  // The state is cleared before the stream check, so the object reads as closed even when no
  // stream was open.
  state_ = kClosed;
  if (!file_) return false;
  bool ok = std::fclose(file_) == 0;
  file_ = nullptr;
  return ok;
}

int TextFile::Peek() {
  if (state_ != kReading) return EOF;
  int c = std::fgetc(file_);
  if (c != EOF) std::ungetc(c, file_);
  return c;
}

std::string TextFile::ReadString() {
  std::string out;
  for (int c = Peek(); c != EOF && c != '\r' && c != '\n'; c = Peek()) out += static_cast<char>(std::fgetc(file_));
  return out;
}

double TextFile::ReadReal() {
  TextFileRealReader reader;
  for (int c = Peek(); c != EOF && c != '\r' && c != '\n'; c = Peek())
    if (!reader.Take(static_cast<char>(std::fgetc(file_)))) break;
  return reader.Value();
}

void TextFile::ReadLine() {
  for (int c = Peek(); c != EOF; c = Peek()) {
    std::fgetc(file_);
    if (c == '\n') return;
    if (c == '\r') {
      // "\r\n" counts as one break: after "\r", a following "\n" is taken too.
      if (Peek() == '\n') std::fgetc(file_);
      return;
    }
  }
}

bool TextFile::Eof() { return Peek() == EOF; }

bool TextFile::Eoln() {
  int c = Peek();
  return c == EOF || c == '\r' || c == '\n';
}

bool TextFile::Write(std::string_view text) {
  if (state_ != kWriting) return false;
  return std::fwrite(text.data(), 1, text.size(), file_) == text.size();
}

}  // namespace qv
