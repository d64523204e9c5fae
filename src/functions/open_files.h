#pragma once
// The files games open by handle: binary files of bytes and text files of lines. Both
// take host paths (platform/host_paths.h); the functions check names before.
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

namespace qv {

class BinaryFile {
 public:
  enum Access { kReadOnly, kWriteOnly, kReadWrite };

  BinaryFile() = default;
  BinaryFile(const BinaryFile&) = delete;
  BinaryFile& operator=(const BinaryFile&) = delete;
  ~BinaryFile() { Close(); }

  // Opens an existing file as it is, or creates an empty one.
  bool Open(const std::string& path, Access access);
  bool Close();
  bool IsOpen() const { return file_ != nullptr; }
  // Empties the file and starts at 0; false on a read-only one.
  bool Rewrite();
  std::optional<int64_t> Size();
  std::optional<int64_t> Position();
  bool Seek(int64_t position);
  std::optional<uint8_t> ReadByte();
  bool WriteByte(uint8_t byte);

 private:
  // stdio needs a seek between reading and writing.
  void Turn(bool writing);

  std::FILE* file_ = nullptr;
  std::string path_;
  Access access_ = kReadOnly;
  bool writing_ = false;
};

class TextFile {
 public:
  enum State { kClosed = 0, kReading = 1, kWriting = 2 };

  TextFile() = default;
  TextFile(const TextFile&) = delete;
  TextFile& operator=(const TextFile&) = delete;
  ~TextFile() { Close(); }

  bool OpenRead(const std::string& path);
  bool OpenWrite(const std::string& path);   // creates or empties
  bool OpenAppend(const std::string& path);  // creates when missing
  bool Close();
  State state() const { return state_; }

  // Reading: lines end at "\r\n", "\n" or "\r".
  std::string ReadString();  // the rest of the line; the line break stays
  double ReadReal();         // see TextFileRealReader; the line break stays
  void ReadLine();           // past the next line break
  bool Eof();
  bool Eoln();

  bool Write(std::string_view text);

 private:
  bool Open(const std::string& path, const char* mode, State state);
  int Peek();

  std::FILE* file_ = nullptr;
  State state_ = kClosed;
};

}  // namespace qv
