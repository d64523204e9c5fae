// qvpack info GAME: what a game file holds, as plain text in a stable order.
#include <cstdio>
#include <string>

#include "commands.h"
#include "project/game_file_reader.h"
#include "project/pack_error.h"
#include "project/windows_1252.h"
#include "resources/event_kinds.h"

namespace qv {

namespace {

// Printed to stdout for --help and to stderr when no game is given, matching the exit code each
// path returns.
constexpr const char* kInfoUsage =
    "Usage: qvpack info GAME\n"
    "Prints what the game file GAME holds: its id and settings, and every resource by\n"
    "kind with its index, name and size.\n";

// Game text as one printable line.
std::string Show(const std::string& bytes) {
  // Text that is not valid UTF-8 is taken as Windows-1252 and converted. Control bytes, including
  // line breaks and tabs, then become spaces so that one value never splits a line. Bytes are
  // compared as unsigned, so multibyte characters pass through.
  std::string text = IsValidUtf8(bytes) ? bytes : Windows1252ToUtf8(bytes);
  for (char& c : text)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = ' ';
  return text;
}

std::string YesNo(bool v) { return v ? "yes" : "no"; }

// Adds "s" for every n except 1, so 0 gives "0 files" and 1 gives "1 file".
std::string Count(size_t n, const char* thing) {
  return std::to_string(n) + " " + thing + (n == 1 ? "" : "s");
}

std::string Size(int32_t width, int32_t height) { return std::to_string(width) + "x" + std::to_string(height); }

template <class T, class Describe>
void PrintArray(const char* kind, const ResourceArray<T>& array, Describe describe) {
  std::printf("%s: %d\n", kind, array.Count());
  for (int32_t i = 0; i < array.Count(); ++i) {
    const T* item = array.Get(i);
    if (!item) {
      std::printf("  %d (empty slot)\n", i);
      continue;
    }
    // Triggers keep their names in their records, not beside them.
    const std::string name = array.Name(i).empty() ? "" : " " + Show(array.Name(i)) + ":";
    std::printf("  %d%s %s\n", i, name.c_str(), describe(*item).c_str());
  }
}

template <class T>
std::string NameOf(const ResourceArray<T>& array, int32_t index) {
  // A negative index means no resource and prints "none". An index with nothing stored prints as
  // "#" plus the number, so a dangling reference still shows its index.
  return index < 0 ? "none" : array.Exists(index) ? Show(array.Name(index)) : "#" + std::to_string(index);
}

// Prints four lines, the last three indented under the first. The loading picture shows its size,
// or "none" when absent.
void PrintSettings(const GameSettings& s) {
  std::printf("settings: fullscreen %s, scaling %d, interpolation %s, cursor %s, sizeable %s, vsync %s,\n",
              YesNo(s.full_screen).c_str(), s.scaling, YesNo(s.interpolation).c_str(),
              YesNo(s.display_cursor).c_str(), YesNo(s.sizeable).c_str(), YesNo(s.synchronisation).c_str());
  std::printf("  esc ends game %s, F1 information %s, F4 fullscreen %s, F5/F6 save/load %s, F9 screenshot %s,\n",
              YesNo(s.esc_ends_game).c_str(), YesNo(s.f1_shows_game_information).c_str(),
              YesNo(s.f4_switches_full_screen).c_str(), YesNo(s.f5_saves_f6_loads).c_str(),
              YesNo(s.f9_takes_screenshot).c_str());
  std::printf("  display errors %s, log errors %s, abort on error %s, uninitialised variables are 0 %s,\n",
              YesNo(s.display_error_messages).c_str(), YesNo(s.write_error_messages).c_str(),
              YesNo(s.abort_on_all_errors).c_str(), YesNo(s.uninitialised_variables_are_zero).c_str());
  std::printf("  progress bar %s, loading picture %s\n", YesNo(s.progress_bar).c_str(),
              s.loading_picture ? Size(s.loading_picture->width, s.loading_picture->height).c_str() : "none");
}

// Events are held in groups, so the total is the sum of every group's size.
size_t EventCount(const CObject& o) {
  size_t n = 0;
  for (const auto& by_number : o.events) n += by_number.size();
  return n;
}

void PrintGame(const std::string& path, const GameFile& file) {
  const GameData& d = file.data;
  // The game data size is the whole file less the offset where that data begins.
  std::printf("file: %s, %zu bytes, game data from offset %zu (%zu bytes)\n", path.c_str(), file.file_size,
              file.data_offset, file.file_size - file.data_offset);
  std::printf("game id: %d\n", d.game_id);
  std::string guid;
  char hex[4];
  // Each byte becomes two uppercase hex digits, and hex has room for those two digits and the
  // terminator.
  for (uint8_t b : d.game_guid) {
    std::snprintf(hex, sizeof hex, "%02X", unsigned(b));
    guid += hex;
  }
  std::printf("guid: %s\n", guid.c_str());
  std::printf("debug: %s\n", YesNo(file.debug_mode).c_str());
  PrintSettings(d.settings);

  std::printf("extension packages: %zu\n", d.extension_packages.size());
  for (const CExtensionPackage& p : d.extension_packages) {
    size_t functions = 0;
    for (const CExtensionFile& f : p.files) functions += f.functions.size();
    std::printf("  %s: %s, %s\n", Show(p.name).c_str(), Count(p.files.size(), "file").c_str(),
                Count(functions, "function").c_str());
  }
  static const char* const kMoments[] = {"step", "begin step", "end step"};
  PrintArray("triggers", d.triggers, [](const CTrigger& t) {
    // Moments 0 to 2 are named. Any other value, negatives included, prints as "moment N" and is
    // never used as a table index.
    return Show(t.name) + ", at the " + (t.moment >= 0 && t.moment <= 2 ? kMoments[t.moment] : "moment " + std::to_string(t.moment));
  });
  std::printf("constants: %zu\n", d.constant_names.size());
  // Values are matched to names by position, and a name with no value at its position prints with
  // an empty value.
  for (size_t i = 0; i < d.constant_names.size(); ++i)
    std::printf("  %s = %s\n", Show(d.constant_names[i]).c_str(),
                i < d.constant_values.size() ? Show(d.constant_values[i]).c_str() : "");
  PrintArray("sounds", d.sounds, [](const CSound& s) {
    return (s.file_type.empty() ? std::string("no type") : Show(s.file_type)) + ", " +
           (s.has_data ? std::to_string(s.data.size()) + " bytes" : std::string("no data"));
  });
  PrintArray("sprites", d.sprites, [](const CSprite& s) {
    return Size(s.width, s.height) + ", " + Count(s.images.size(), "frame") +
           ", origin " + std::to_string(s.origin_x) + "," + std::to_string(s.origin_y);
  });
  PrintArray("backgrounds", d.backgrounds, [](const CBackground& b) { return Size(b.image.width, b.image.height); });
  PrintArray("paths", d.paths, [](const CPath& p) { return Count(p.points.size(), "point"); });
  PrintArray("scripts", d.scripts, [](const CScript& s) { return std::to_string(s.code.size()) + " bytes"; });
  PrintArray("fonts", d.fonts, [](const CFont& f) {
    return Show(f.font_name) + " " + std::to_string(f.size) + ", characters " + std::to_string(f.first_character) +
           ".." + std::to_string(f.last_character) + ", picture " + Size(f.image_width, f.image_height);
  });
  PrintArray("time lines", d.timelines, [](const CTimeLine& t) { return Count(t.moments.size(), "moment"); });
  // The lambda captures the game data so that sprite and parent references resolve to names. The
  // parent appears only when its index is not negative.
  PrintArray("objects", d.objects, [&d](const CObject& o) {
    std::string out = "sprite " + NameOf(d.sprites, o.sprite);
    if (o.parent >= 0) out += ", parent " + NameOf(d.objects, o.parent);
    return out + ", " + Count(EventCount(o), "event");
  });
  PrintArray("rooms", d.rooms, [](const CRoom& r) {
    return Size(r.width, r.height) + ", speed " + std::to_string(r.speed) + ", " + Count(r.instances.size(), "instance") +
           ", " + Count(r.tiles.size(), "tile");
  });
  std::string order;
  // Names are separated by commas, with none before the first. An empty order prints nothing after
  // the label.
  for (int32_t room : d.room_order) order += (order.empty() ? "" : ", ") + NameOf(d.rooms, room);
  std::printf("room order: %s\n", order.c_str());
  std::printf("included files: %zu\n", d.included_files.size());
  for (const auto& f : d.included_files)
    if (f) std::printf("  %s: %s\n", Show(f->file_name).c_str(),
                       f->stored ? (std::to_string(f->data.size()) + " bytes").c_str() : "not stored");
  std::printf("game information: %s, %zu bytes of text\n", Show(d.game_information.caption).c_str(),
              d.game_information.text.size());
  std::printf("library init code: %s\n", Count(d.library_init_code.size(), "piece").c_str());
}

}  // namespace

int InfoCommand(int argc, char** argv) {
  std::string game;
  // Help is honoured only if it comes before any unexpected argument, because the loop returns at
  // the first one. An argument starting with '-', or a second game name, exits with 2.
  for (int i = 0; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--help" || a == "-h") {
      std::fputs(kInfoUsage, stdout);
      return 0;
    }
    if ((!a.empty() && a[0] == '-') || !game.empty()) {
      std::fprintf(stderr, "qvpack: unexpected '%s' (see qvpack info --help)\n", a.c_str());
      return 2;
    }
    game = a;
  }
  if (game.empty()) {
    std::fputs(kInfoUsage, stderr);
    return 2;
  }
  try {
    // Failures from ReadGameFile arrive as PackError and become exit code 1, with the message on
    // stderr. Other exceptions are not caught here.
    PrintGame(game, ReadGameFile(game));
  } catch (const PackError& e) {
    std::fprintf(stderr, "qvpack: %s\n", e.what());
    return 1;
  }
  return 0;
}

}  // namespace qv
