/*
 * Loads a game file in stages: open the file, find the data header, read the head and settings,
 * skip the graphics library, then read each resource section while the loading window shows
 * progress. OpenGameData calls HasGameData and then ReadGameData, which in turn calls
 * ReadResources. Each stage reports its own failure through ShowStartUpMessage and returns false,
 * so callers only need to check the result. The script engine is connected before any section is
 * read, so actions can resolve built-in function names.
 */
#include "runner/game_loader.h"

#include <cstdio>

#include "base/cstream.h"
#include "platform/platform.h"
#include "resources/game_file_format.h"
#include "resources/game_file_parts.h"
#include "resources/game_settings.h"
#include "resources/sections.h"
#include "runner/builtins.h"
#include "runner/load_form.h"
#include "runner/start_up_messages.h"
#include "runtime/game.h"

namespace qv {

namespace {

struct SectionProgress {
  int percent;
  const char* message;
};

// Paired by position with ResourceSections(), which reads them in this order.
constexpr std::array<SectionProgress, 16> kSectionProgress = {{
    {0, "Loading extension packages"},
    {5, "Loading triggers"},
    {6, "Loading constants"},
    {7, "Loading sounds"},
    {10, "Loading sprites"},
    {23, "Loading backgrounds"},
    {30, "Loading paths"},
    {32, "Loading scripts"},
    {34, "Loading fonts"},
    {36, "Loading time lines"},
    {38, "Loading objects"},
    {40, "Loading rooms"},
    {43, "Loading included files"},
    {45, "Loading help"},
    {47, "Loading library init code"},
    {49, "Loading room order"},
}};

}  // namespace

void ShowStartUpMessage(Game& game, const std::string& text) {
  std::fprintf(stderr, "%s: %s\n", game.app_title.c_str(), text.c_str());
  game.platform.ShowMessage(game.app_title, text);
}

bool OpenGameData(Game& game, LoadForm& load_form) {
  CStream file;
  try {
    file = CStream::LoadFromFile(game.executable);
  } catch (const StreamError&) {
    ShowStartUpMessage(game, msg::kCannotReadGameFile);
    return false;
  }
  return OpenGameData(game, file, load_form);
}

bool OpenGameData(Game& game, CStream& file, LoadForm& load_form) {
  if (!HasGameData(file)) {
    ShowStartUpMessage(game, msg::kNotValidGameFile);
    return false;
  }
  return ReadGameData(game, file, load_form);
}

bool HasGameData(CStream& file) {
  // Rewinds first so that the header search starts at the beginning of the file, whatever was read
  // before.
  file.SetPosition(0);
  return FindDataHeader(file) == HeaderSearch::kFound;
}

bool ReadGameData(Game& game, CStream& file, LoadForm& load_form) {
  // A wrong version and bad settings each show their own message; only a head that was read goes
  // on to the loading window.
  switch (ReadGameHead(file, game.debug_mode, game.data.settings)) {
    case GameHead::kWrongVersion: ShowStartUpMessage(game, msg::kWrongVersion); return false;
    case GameHead::kBadSettings: ShowStartUpMessage(game, msg::kResourceDataError); return false;
    case GameHead::kRead: break;
  }
  load_form.SetProgress(1, "Reading data");
  load_form.Show(game.data.settings, game.debug_mode);
  SkipGraphicsLibrary(file);
  return ReadResources(game, file, load_form);
}

bool ReadResources(Game& game, CStream& file, LoadForm& load_form) {
  CStream payload = OpenResourcePayload(file, game.data);

  // Actions name their functions; the registry must be complete before objects are read.
  ConnectScriptEngine(game);
  ResourceReadContext context;
  context.temp_dir = game.temp.Path();
  context.find_builtin_function = [&game](const std::string& name) { return game.script.Functions().Find(name); };
  context.show_message = [&game](const std::string& text) { ShowStartUpMessage(game, text); };
  const auto& sections = ResourceSections();
  for (size_t i = 0; i < sections.size(); ++i) {
    // kSectionProgress is indexed by position, so ResourceSections() must list at most 16
    // sections, in the same order as that table.
    load_form.SetProgress(kSectionProgress[i].percent, kSectionProgress[i].message);
    if (!sections[i].read(payload, game.data, context)) {
      ShowStartUpMessage(game, msg::kResourceDataError);
      return false;
    }
  }
  // The runtime continues instance and tile ids from the highest the data used, so ids made at run
  // time start after them.
  game.runtime.last_instance_id = game.data.last_instance_id;
  game.runtime.last_tile_id = game.data.last_tile_id;
  return true;
}

}  // namespace qv
