// qvpack new DIR: a small project that packs and runs as it is, to start from.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "commands.h"
#include "project/pack_error.h"
#include "project/png_files.h"

namespace qv {

namespace fs = std::filesystem;

namespace {

constexpr const char* kNewUsage =
    "Usage: qvpack new DIR\n"
    "Writes a small working project into DIR (new or empty): a room with a ball that\n"
    "moves and bounces, its sprite, and a script. Pack and run it with\n"
    "  qvpack DIR -o game.qvg && qvrun game.qvg\n";

constexpr const char* kGameToml = R"(# A new project, made by qvpack new. Pack and run it with
#   qvpack THIS_FOLDER -o game.qvg && qvrun game.qvg
# Every file of a project folder and every key is described in docs/project-format.md;
# the script language, events, rooms and the runner's options in the manual in docs/.

id = 1                    # the game's id: saves and high scores belong to it
room_order = ["room_start"]

[settings]                # every key is optional; docs/project-format.md lists them all
scaling = 100
)";

// The origin 16,16 is the centre of the 32 by 32 picture that BallPicture draws, so the instance's
// x and y are the ball's centre.
constexpr const char* kBallToml = R"(# sprites/spr_ball.png is the picture; this file is optional and places its origin,
# the point that sits at the instance's x and y (see docs/project-format.md).
origin_x = 16
origin_y = 16
)";

constexpr const char* kObjectToml = R"(# An object: what its instances look like and what they do in each event.
# Event names and the keys of an object are listed in docs/project-format.md.
sprite = "spr_ball"

[events.create]
code = """
// Move 3 pixels a step, to the lower right.
hspeed = 3;
vspeed = 2;
show_debug_message("The ball starts at " + string(x) + "," + string(y));
"""

[events.step]
code = """
// scripts/bounce.qvs turns the ball round at the edges of the room.
bounce(16);
"""
)";

// With argument0 16 in a 320 wide room, hspeed flips when x drops below 16 or passes 304, so the
// ball turns when its edge, 16 pixels from the centre, reaches a wall.
constexpr const char* kBounceScript = R"(// Turns the calling instance round where it would leave the room.
// argument0: how far from the edge it turns (the ball's radius).
// Scripts are called by their file name; the manual in docs/ describes the language.
if (x < argument0 || x > room_width - argument0) hspeed = -hspeed;
if (y < argument0 || y > room_height - argument0) vspeed = -vspeed;
)";

// The instance at 160,120 starts in the middle of the 320 by 240 room. The names obj_ball,
// spr_ball and room_start match the files NewCommand writes.
constexpr const char* kRoomToml = R"(# A room: its size, speed (steps per second) and what is placed in it.
# docs/project-format.md lists backgrounds, views and tiles too.
caption = "A new game"
width = 320
height = 240
speed = 30
background_colour = "#203040"

[[instances]]
object = "obj_ball"
x = 160
y = 120
)";

void WriteText(const fs::path& path, const char* text) {
  std::error_code ec;
  fs::create_directories(path.parent_path(), ec);
  errno = 0;
  std::ofstream out(path, std::ios::binary);
  out << text;
  out.close();
  if (!out) throw PackError(path.string(), 0, std::string("cannot write: ") + (errno ? std::strerror(errno) : "error"));
}

// A yellow ball with a lighter spot, transparent around it.
TBitmap32 BallPicture() {
  TBitmap32 image(32, 32);
  for (int32_t y = 0; y < 32; ++y)
    for (int32_t x = 0; x < 32; ++x) {
      // dx and dy are twice the offset from the picture's centre at 15.5, so whole numbers
      // suffice. Pixel 0,15 gives -31,-1; its 962 is over 900 (a radius of 15 pixels), so it is
      // skipped.
      const int dx = 2 * x - 31, dy = 2 * y - 31;
      if (dx * dx + dy * dy > 30 * 30) continue;
      // The spot is a circle of radius 4 pixels centred at 10.5,10.5, up and to the left of the
      // centre.
      const bool spot = (dx + 10) * (dx + 10) + (dy + 10) * (dy + 10) < 8 * 8;
      image.At(x, y) = spot ? 0xFFFFF8C0u : 0xFFF0C020u;
    }
  return image;
}

}  // namespace

// argv starts after the word new. Any argument starting with '-' other than the help flags, and
// any second DIR, give exit 2.
int NewCommand(int argc, char** argv) {
  std::string dir;
  for (int i = 0; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--help" || a == "-h") {
      std::fputs(kNewUsage, stdout);
      return 0;
    }
    if ((!a.empty() && a[0] == '-') || !dir.empty()) {
      std::fprintf(stderr, "qvpack: unexpected '%s' (see qvpack new --help)\n", a.c_str());
      return 2;
    }
    dir = a;
  }
  if (dir.empty()) {
    std::fputs(kNewUsage, stderr);
    return 2;
  }
  try {
    fs::path root(dir);
    std::error_code ec;
    // An existing file or a non-empty folder is refused. A path that does not exist passes, and
    // the writes below create it.
    if (fs::exists(root, ec) && (!fs::is_directory(root, ec) || !fs::is_empty(root, ec)))
      throw PackError(dir, 0, "exists and is not an empty folder; qvpack new writes only into a new or empty one");
    // Files are written one at a time. When one fails, the files already written stay, and the
    // PackError is reported with exit 1.
    WriteText(root / "game.toml", kGameToml);
    WriteText(root / "sprites/spr_ball.toml", kBallToml);
    SavePng((root / "sprites/spr_ball.png").string(), BallPicture());
    WriteText(root / "objects/obj_ball.toml", kObjectToml);
    WriteText(root / "scripts/bounce.qvs", kBounceScript);
    WriteText(root / "rooms/room_start.toml", kRoomToml);
  } catch (const PackError& e) {
    std::fprintf(stderr, "qvpack: %s\n", e.what());
    return 1;
  }
  std::printf("Made a new project in %s. Pack and run it with:\n  qvpack %s -o game.qvg && qvrun game.qvg\n",
              dir.c_str(), dir.c_str());
  return 0;
}

}  // namespace qv
