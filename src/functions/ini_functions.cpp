// The one open ini file. Every call reads the file afresh and every change writes it
// at once, so other programs and the game's own file functions see the same text.
#include <optional>
#include <string>

#include "functions/file_functions.h"
#include "functions/file_number_formats.h"
#include "functions/file_tables.h"
#include "functions/function_args.h"
#include "functions/ini_document.h"
#include "platform/host_files.h"
#include "platform/host_paths.h"
#include "runtime/game.h"

namespace qv {

namespace {

// The reports used when no file is open: one for reads and existence checks, one for writes, one
// for deletions.
constexpr const char* kReadUndefined = "Trying to read from undefined INI file";
constexpr const char* kWriteUndefined = "Trying to write to undefined INI file";
constexpr const char* kChangeUndefined = "Trying to change undefined INI file";

void IniOpen(CallContext& call) {
  WithFiles(call, [&](Game&, FileTables& files) {
    std::string_view name = StringArg(call, 0);
    // Any slash or backslash is refused, so only a bare name reaches HostPath. After a refusal the
    // file that was open before stays open.
    if (name.find_first_of("\\/") != std::string_view::npos)
      return ReportFunctionError(call, "INI files must be located in the same directory as the program");
    // Only the path is kept. Nothing is read or written until a later call.
    files.ini_path = HostPath(name);
  });
}

void IniClose(CallContext& call) {
  // Nothing needs flushing on close, since each change was written at once.
  WithFiles(call, [&](Game&, FileTables& files) { files.ini_path.clear(); });
}

// Calls body(document) on the open file's text, or reports `undefined`.
template <class F>
void WithIni(CallContext& call, const char* undefined, F body) {
  WithFiles(call, [&](Game&, FileTables& files) {
    if (files.ini_path.empty()) return ReportFunctionError(call, undefined);
    // A missing or unreadable file counts as empty text, so reads give their defaults and the
    // first write starts a new text.
    IniDocument document(HostReadFile(files.ini_path).value_or(std::string()));
    body(document);
  });
}

// As WithIni, then writes the changed text back.
template <class F>
void ChangeIni(CallContext& call, const char* undefined, F change) {
  WithIni(call, undefined, [&](IniDocument& document) {
    change(document);
    // The whole text is written even when nothing matched, e.g. deleting an absent key rewrites
    // the file unchanged. call.game and its file tables exist here because WithFiles only runs the
    // body for a game, and Files made the tables.
    HostWriteFileAtomically(call.game->files->ini_path, document.Text());
  });
}

void IniReadString(CallContext& call) {
  // Set first, so that a call without a game or without an open file still returns an empty
  // string.
  call.result.SetString("");
  WithIni(call, kReadUndefined, [&](IniDocument& document) {
    std::optional<std::string> value = document.Read(StringArg(call, 0), StringArg(call, 1));
    call.result.SetString(value ? *value : std::string(StringArg(call, 2)));
  });
}

void IniReadReal(CallContext& call) {
  WithIni(call, kReadUndefined, [&](IniDocument& document) {
    std::optional<std::string> value = document.Read(StringArg(call, 0), StringArg(call, 1));
    // The default goes to text through IniRealText and back through IniTextToReal, the same path a
    // stored number takes.
    call.result.SetReal(IniTextToReal(value ? *value : IniRealText(RealArg(call, 2))));
  });
}

void IniWriteString(CallContext& call) {
  ChangeIni(call, kWriteUndefined, [&](IniDocument& document) {
    document.Write(StringArg(call, 0), StringArg(call, 1), StringArg(call, 2));
  });
}

void IniWriteReal(CallContext& call) {
  ChangeIni(call, kWriteUndefined, [&](IniDocument& document) {
    // The number is stored in the text form IniRealText makes, which ini_read_real turns back with
    // IniTextToReal.
    document.Write(StringArg(call, 0), StringArg(call, 1), IniRealText(RealArg(call, 2)));
  });
}

void IniKeyExists(CallContext& call) {
  WithIni(call, kReadUndefined, [&](IniDocument& document) {
    // Gives 1 or 0. A key counts only inside its own section's lines.
    call.result.SetReal(document.KeyExists(StringArg(call, 0), StringArg(call, 1)) ? 1 : 0);
  });
}

void IniSectionExists(CallContext& call) {
  WithIni(call, kReadUndefined,
          [&](IniDocument& document) { call.result.SetReal(document.SectionExists(StringArg(call, 0)) ? 1 : 0); });
}

// Deleting a key or section that is not there reports nothing, yet still rewrites the file.
void IniKeyDelete(CallContext& call) {
  ChangeIni(call, kChangeUndefined,
            [&](IniDocument& document) { document.DeleteKey(StringArg(call, 0), StringArg(call, 1)); });
}

void IniSectionDelete(CallContext& call) {
  ChangeIni(call, kChangeUndefined, [&](IniDocument& document) { document.DeleteSection(StringArg(call, 0)); });
}

constexpr FunctionSpec kIniFunctions[] = {
    {"ini_open", 1, IniOpen},
    {"ini_close", 0, IniClose},
    {"ini_read_string", 3, IniReadString},
    {"ini_read_real", 3, IniReadReal},
    {"ini_write_string", 3, IniWriteString},
    {"ini_write_real", 3, IniWriteReal},
    {"ini_key_exists", 2, IniKeyExists},
    {"ini_section_exists", 1, IniSectionExists},
    {"ini_key_delete", 2, IniKeyDelete},
    {"ini_section_delete", 1, IniSectionDelete},
};

}  // namespace

void RegisterIniFunctions(FunctionRegistry& registry) { registry.RegisterTable(kIniFunctions); }

}  // namespace qv
