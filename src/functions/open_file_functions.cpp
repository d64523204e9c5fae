// Binary and text files by handle, and the one implicit text file.
#include <cmath>
#include <string>

#include "functions/file_functions.h"
#include "functions/file_number_formats.h"
#include "functions/file_tables.h"
#include "functions/function_args.h"
#include "platform/host_files.h"
#include "platform/host_paths.h"
#include "runtime/game.h"
#include "runtime/secure_mode.h"

namespace qv {

namespace {

// Shared by the binary and text open functions when every slot of their table is taken.
constexpr const char* kTooManyFiles = "Cannot open another file (maximum exceeded).";
constexpr const char* kNotOpenedForWriting = "File is not opened for writing.";
// Written as is by the line-writing functions; the text files are opened in binary stdio modes, so
// "\r\n" reaches the file unchanged on any host.
constexpr const char* kLineBreak = "\r\n";

// ---- binary files ----

// The open file of a handle; nullptr for a handle outside 1..32 or a free slot.
BinaryFile* Binary(FileTables& files, CallContext& call, int arg = 0) {
  // Handles are 1-based: handle 3 maps to slot index 2. A handle of 0, a negative one or one above
  // kFileSlots gives nullptr, and so does a free slot, because get() on an empty unique_ptr is
  // null.
  int32_t handle = ClampedIntArg(call, arg);
  if (handle < 1 || handle > kFileSlots) return nullptr;
  return files.binary[size_t(handle - 1)].get();
}

void FileBinOpen(CallContext& call) {
  // -1 stays the result on every failure path, including a full table and a secure-mode refusal;
  // only a successful open overwrites it with the handle.
  call.result.SetReal(-1);
  WithFiles(call, [&](Game& game, FileTables& files) {
    size_t slot = 0;
    while (slot < files.binary.size() && files.binary[slot]) ++slot;
    // The first free slot takes the file. When none is free the game sees the error and the -1
    // result.
    if (slot == files.binary.size()) return ReportFunctionError(call, kTooManyFiles);
    std::string name(StringArg(call, 0));
    // Mode 0 is read-only and 1 is write-only; any other value, such as 2 or -5, becomes
    // read-write (see the mapping below).
    int32_t mode = ClampedIntArg(call, 1);
    std::string path = HostPath(name);
    // Reading never writes, but opening a missing file creates it.
    if (SecureRefusesName(game, name) && (mode != 0 || !HostAttributes(path)))
      return ReportFunctionError(call, "In secure mode you cannot write file " + name);
    auto access = mode == 0 ? BinaryFile::kReadOnly : mode == 1 ? BinaryFile::kWriteOnly : BinaryFile::kReadWrite;
    auto file = std::make_unique<BinaryFile>();
    // Open creates a missing file even for read-only access. That is why the secure-mode check
    // above also refuses mode 0 when the path has no attributes yet.
    if (!file->Open(path, access)) return ReportFunctionError(call, "Error opening binary file.");
    // The slot is filled only after a successful open, so a failure leaves it free for the next
    // call.
    files.binary[slot] = std::move(file);
    // Slot index 0 is returned as handle 1, matching the handle-1 lookup in Binary.
    call.result.SetReal(double(slot + 1));
  });
}

void FileBinRewrite(CallContext& call) {
  WithFiles(call, [&](Game&, FileTables& files) {
    BinaryFile* file = Binary(files, call);
    if (!file) return ReportFunctionError(call, "Trying to rewrite unopened file.");
    // A read-only file reaches this point and gets the rewriting error, because Rewrite returns
    // false for kReadOnly access.
    if (!file->Rewrite()) ReportFunctionError(call, "Error rewriting file.");
  });
}

void FileBinClose(CallContext& call) {
  WithFiles(call, [&](Game&, FileTables& files) {
    BinaryFile* file = Binary(files, call);
    if (!file) return ReportFunctionError(call, "Trying to close unopened file.");
    bool closed = file->Close();
    // The slot is freed even when fclose reported an error, so the handle never keeps a closed
    // stream. The index recomputes the handle that Binary has already checked.
    files.binary[size_t(ClampedIntArg(call, 0) - 1)].reset();
    if (!closed) ReportFunctionError(call, "Error closing file.");
  });
}

// The binary functions that need an open file: `body` returns false on failure.
template <class F>
void WithBinary(CallContext& call, const char* failure, F body) {
  // Every function using this helper takes its handle from argument 0, so their value arguments
  // start at 1.
  WithFiles(call, [&](Game&, FileTables& files) {
    BinaryFile* file = Binary(files, call);
    if (!file) return ReportFunctionError(call, "File is not opened.");
    // When body returns false, the caller's message is reported, and the result keeps whatever
    // body set, which is nothing on the failure paths below.
    if (!body(*file)) ReportFunctionError(call, failure);
  });
}

void FileBinSize(CallContext& call) {
  WithBinary(call, "Error retrieving file size.", [&](BinaryFile& file) {
    // Size seeks to the end and then back, so the read/write position is the same after the call.
    std::optional<int64_t> size = file.Size();
    if (size) call.result.SetReal(double(*size));
    return size.has_value();
  });
}

void FileBinPosition(CallContext& call) {
  WithBinary(call, "Error retrieving file size.", [&](BinaryFile& file) {
    std::optional<int64_t> position = file.Position();
    if (position) call.result.SetReal(double(*position));
    return position.has_value();
  });
}

void FileBinSeek(CallContext& call) {
  WithBinary(call, "Error seeking.", [&](BinaryFile& file) {
    int64_t position = 0;
    // Seek is never called when argument 1 fails TryRoundToInt64; that case reports the seeking
    // error. Seek itself refuses negative positions.
    return TryRoundToInt64(RealArg(call, 1), position) && file.Seek(position);
  });
}

void FileBinReadByte(CallContext& call) {
  WithBinary(call, "Error reading byte.", [&](BinaryFile& file) {
    std::optional<uint8_t> byte = file.ReadByte();
    // The result is a byte from 0 to 255. At end of file ReadByte gives nullopt and the reading
    // error is reported instead.
    if (byte) call.result.SetReal(*byte);
    return byte.has_value();
  });
}

void FileBinWriteByte(CallContext& call) {
  WithBinary(call, "Error writing byte.", [&](BinaryFile& file) {
    // Only the low 8 bits are kept: 300 writes 44, and -1 becomes all ones as uint64_t and writes
    // 255.
    return file.WriteByte(static_cast<uint8_t>(static_cast<uint64_t>(Int64OrZeroArg(call, 1)) & 0xff));
  });
}

// ---- text files, by handle or the implicit one ----

enum class OpenKind { kRead, kWrite, kAppend };

// Opens `file` for the name in argument 0; false after reporting why not.
bool OpenText(Game& game, CallContext& call, TextFile& file, OpenKind kind) {
  // The game's name is kept for the secure-mode check and the messages; only the host path is
  // handed to the file.
  std::string name(StringArg(call, 0));
  std::string path = HostPath(name);
  switch (kind) {
    case OpenKind::kRead:
      // A missing file is not reported here. The read-open then just returns -1, and the implicit
      // file stays closed.
      if (!HostFileExists(path)) return false;
      if (file.OpenRead(path)) return true;
      ReportFunctionError(call, "Error opening file for reading.");
      return false;
    case OpenKind::kWrite:
      // Only the two writing kinds consult secure mode; reading is never refused.
      if (SecureRefusesName(game, name)) {
        ReportFunctionError(call, "In secure mode you cannot write file " + name);
        return false;
      }
      if (file.OpenWrite(path)) return true;
      ReportFunctionError(call, "Error opening file for writing.");
      return false;
    case OpenKind::kAppend:
      if (SecureRefusesName(game, name)) {
        ReportFunctionError(call, "In secure mode you cannot append to file " + name);
        return false;
      }
      if (file.OpenAppend(path)) return true;
      ReportFunctionError(call, "Error opening file for appending.");
      return false;
  }
  // Reached only by a value outside the three enumerators.
  return false;
}

template <OpenKind Kind>
void FileTextOpen(CallContext& call) {
  call.result.SetReal(-1);
  WithFiles(call, [&](Game& game, FileTables& files) {
    size_t slot = 0;
    while (slot < files.text.size() && files.text[slot].state() != TextFile::kClosed) ++slot;
    if (slot == files.text.size()) return ReportFunctionError(call, kTooManyFiles);
    // The result stays -1 unless the open succeeds; slot index 0 becomes handle 1.
    if (OpenText(game, call, files.text[slot], Kind)) call.result.SetReal(double(slot + 1));
  });
}

template <OpenKind Kind>
void FileOpen(CallContext& call) {
  WithFiles(call, [&](Game& game, FileTables& files) {
    // Closing first matters for a missing read file: OpenText returns before TextFile::Open, which
    // would otherwise do the closing, so the implicit file would stay on its previous stream.
    // Errors from this Close are ignored.
    files.implicit.Close();
    OpenText(game, call, files.implicit, Kind);
  });
}

// The text file a call is about: the handle in argument 0, or the implicit file.
template <bool Implicit>
TextFile* Text(FileTables& files, CallContext& call) {
  // Implicit is a template argument, so argument 0 is never read as a handle and the implicit
  // functions' own arguments start at 0.
  if (Implicit) return &files.implicit;
  int32_t handle = ClampedIntArg(call, 0);
  if (handle < 1 || handle > kFileSlots) return nullptr;
  // An in-range slot is returned even when closed, and callers check its state. Closing such a
  // slot reaches Close with no stream, which returns false and reports the closing error.
  return &files.text[size_t(handle - 1)];
}

void FileTextClose(CallContext& call) {
  WithFiles(call, [&](Game&, FileTables& files) {
    TextFile* file = Text<false>(files, call);
    if (!file) return ReportFunctionError(call, "Trying to close unexisting text file.");
    if (!file->Close()) ReportFunctionError(call, "Error closing file.");
  });
}

void FileClose(CallContext& call) {
  WithFiles(call, [&](Game&, FileTables& files) {
    // Closing an implicit file that is already closed is accepted quietly; only a failing fclose
    // is reported.
    if (files.implicit.state() != TextFile::kClosed && !files.implicit.Close())
      ReportFunctionError(call, "Error closing file.");
  });
}

template <bool Implicit, bool EndTest, class F>
void WithReading(CallContext& call, F body) {
  WithFiles(call, [&](Game&, FileTables& files) {
    TextFile* file = Text<Implicit>(files, call);
    // Only the implicit file's read functions word it differently.
    if (!file || file->state() != TextFile::kReading)
      return ReportFunctionError(call, Implicit && !EndTest ? "File not opened for reading."
                                                            : "File is not opened for reading.");
    // Runs only for a file in the kReading state; an out-of-range handle gets the same message as
    // a file that is not reading.
    body(*file);
  });
}

template <bool Implicit>
void ReadString(CallContext& call) {
  // The empty string stays the result when the file is not open for reading.
  call.result.SetString("");
  WithReading<Implicit, false>(call, [&](TextFile& file) { call.result.SetString(file.ReadString()); });
}

template <bool Implicit>
void ReadReal(CallContext& call) {
  WithReading<Implicit, false>(call, [&](TextFile& file) {
    double value = file.ReadReal();
    // A NaN or infinite value from the reader is reported instead of returned, leaving the result
    // untouched.
    if (std::isfinite(value)) {
      call.result.SetReal(value);
    } else {
      ReportFunctionError(call, "Error reading real.");
    }
  });
}

template <bool Implicit>
void ReadLine(CallContext& call) {
  // Sets no result; it only moves the file past the next line break.
  WithReading<Implicit, false>(call, [&](TextFile& file) { file.ReadLine(); });
}

template <bool Implicit>
void Eof(CallContext& call) {
  // 1 when Peek finds no further character.
  WithReading<Implicit, true>(call, [&](TextFile& file) { call.result.SetReal(file.Eof() ? 1 : 0); });
}

template <bool Implicit>
void Eoln(CallContext& call) {
  // Also 1 at end of file, not only before "\r" or "\n".
  WithReading<Implicit, true>(call, [&](TextFile& file) { call.result.SetReal(file.Eoln() ? 1 : 0); });
}

// The write functions: `text` is what goes into the file.
template <bool Implicit, class F>
void WithWriting(CallContext& call, F text) {
  WithFiles(call, [&](Game&, FileTables& files) {
    TextFile* file = Text<Implicit>(files, call);
    // An out-of-range handle and a file open for reading get the same message.
    if (!file || file->state() != TextFile::kWriting) return ReportFunctionError(call, kNotOpenedForWriting);
    // text() is evaluated only after the checks pass, so the value argument is not read for an
    // unopened file.
    if (!file->Write(text())) ReportFunctionError(call, "Error writing file.");
  });
}

template <bool Implicit>
void WriteString(CallContext& call) {
  // The handle versions take the string from argument 1 because argument 0 holds the handle.
  WithWriting<Implicit>(call, [&] { return std::string(StringArg(call, Implicit ? 0 : 1)); });
}

template <bool Implicit>
void WriteReal(CallContext& call) {
  WithWriting<Implicit>(call, [&] { return TextFileRealText(RealArg(call, Implicit ? 0 : 1)); });
}

template <bool Implicit>
void WriteLine(CallContext& call) {
  // Reads no argument and writes "\r\n" on every host.
  WithWriting<Implicit>(call, [] { return std::string(kLineBreak); });
}

// Each entry gives the function's name, its argument count and its handler. Each text template
// appears twice: false for the handle version, true for the implicit file.
constexpr FunctionSpec kOpenFileFunctions[] = {
    {"file_bin_open", 2, FileBinOpen},
    {"file_bin_rewrite", 1, FileBinRewrite},
    {"file_bin_close", 1, FileBinClose},
    {"file_bin_size", 1, FileBinSize},
    {"file_bin_position", 1, FileBinPosition},
    {"file_bin_seek", 2, FileBinSeek},
    {"file_bin_read_byte", 1, FileBinReadByte},
    {"file_bin_write_byte", 2, FileBinWriteByte},
    {"file_text_open_read", 1, FileTextOpen<OpenKind::kRead>},
    {"file_text_open_write", 1, FileTextOpen<OpenKind::kWrite>},
    {"file_text_open_append", 1, FileTextOpen<OpenKind::kAppend>},
    {"file_text_close", 1, FileTextClose},
    {"file_text_read_string", 1, ReadString<false>},
    {"file_text_read_real", 1, ReadReal<false>},
    {"file_text_readln", 1, ReadLine<false>},
    {"file_text_eof", 1, Eof<false>},
    {"file_text_eoln", 1, Eoln<false>},
    {"file_text_write_string", 2, WriteString<false>},
    {"file_text_write_real", 2, WriteReal<false>},
    {"file_text_writeln", 1, WriteLine<false>},
    {"file_open_read", 1, FileOpen<OpenKind::kRead>},
    {"file_open_write", 1, FileOpen<OpenKind::kWrite>},
    {"file_open_append", 1, FileOpen<OpenKind::kAppend>},
    {"file_close", 0, FileClose},
    {"file_read_string", 0, ReadString<true>},
    {"file_read_real", 0, ReadReal<true>},
    {"file_readln", 0, ReadLine<true>},
    {"file_eof", 0, Eof<true>},
    {"file_eoln", 0, Eoln<true>},
    {"file_write_string", 1, WriteString<true>},
    {"file_write_real", 1, WriteReal<true>},
    {"file_writeln", 0, WriteLine<true>},
};

}  // namespace

// Every entry of the table above is registered in one call.
void RegisterOpenFileFunctions(FunctionRegistry& registry) { registry.RegisterTable(kOpenFileFunctions); }

}  // namespace qv
