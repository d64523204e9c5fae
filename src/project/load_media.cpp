// Sprites, backgrounds, sounds and paths of a project.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "project/pack_error.h"
#include "project/png_files.h"
#include "project/project.h"
#include "project/sprite_masks.h"
#include "project/toml_table.h"
#include "resources/background.h"
#include "resources/path.h"
#include "resources/sound.h"
#include "resources/sprite.h"

namespace qv {

namespace fs = std::filesystem;

namespace {

std::optional<TomlTable> SideFile(const std::string& resource_path) {
  fs::path side = fs::path(resource_path).replace_extension(".toml");
  if (fs::is_directory(resource_path)) side = fs::path(resource_path + ".toml");
  if (!fs::exists(side)) return std::nullopt;
  return TomlTable::ParseFile(side.string());
}

std::vector<uint8_t> ReadFileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw PackError(path, 0, "cannot read the file");
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Cuts a horizontal strip into `frames` pictures of equal width, frame f taking columns f*w up to
// f*w+w-1. Example: a 96-wide strip with frames = 3 gives three 32-wide frames, while frames = 5
// is refused because 96 % 5 is 1.
std::vector<qv::TBitmap32> SplitFrames(const qv::TBitmap32& strip, int32_t frames, const TomlTable& options) {
  if (frames < 1 || strip.width % frames != 0)
    options.Fail("frames", "the image width " + std::to_string(strip.width) + " does not split into " +
                               std::to_string(frames) + " equal frames");
  int32_t w = strip.width / frames;
  std::vector<qv::TBitmap32> out;
  for (int32_t f = 0; f < frames; ++f) {
    qv::TBitmap32 frame(w, strip.height);
    for (int32_t y = 0; y < strip.height; ++y)
      for (int32_t x = 0; x < w; ++x) frame.At(x, y) = strip.At(f * w + x, y);
    out.push_back(std::move(frame));
  }
  return out;
}

// Builds a sprite from one PNG, a folder of PNG frames, or an option file alone with no images. It
// then applies the options, checks that frame sizes agree, builds masks, and loads mask pictures
// before the final ComputeDerived call.
std::unique_ptr<qv::CSprite> LoadSprite(Project& project, const ResourceFile& file) {
  auto sprite = std::make_unique<qv::CSprite>();
  std::optional<TomlTable> options = SideFile(file.path);
  if (fs::is_directory(file.path)) {
    std::vector<fs::path> frames;
    // Only .png entries become frames, so other files or subfolders in the sprite folder, such as
    // the mask folder, are not read here.
    for (const auto& entry : fs::directory_iterator(file.path))
      if (entry.path().extension() == ".png") frames.push_back(entry.path());
    // directory_iterator gives no fixed order, so paths are sorted as text: "f10.png" comes before
    // "f2.png".
    std::sort(frames.begin(), frames.end());
    for (const fs::path& frame : frames) sprite->images.push_back(LoadPng(frame.string()));
  } else if (fs::path(file.path).extension() != ".toml") {  // an option file alone: no images
    sprite->images.push_back(LoadPng(file.path));
  }
  // Stays 0 when there are no options; the masks below are built with it either way.
  int alpha_tolerance = 0;
  if (options) {
    options->CheckKeys({"origin_x", "origin_y", "frames", "separate_masks", "alpha_tolerance", "mask_boxes"},
                       project.errors);
    sprite->origin_x = options->Int32("origin_x", 0);
    sprite->origin_y = options->Int32("origin_y", 0);
    sprite->separate_masks = options->Bool("separate_masks", false);
    alpha_tolerance = int(options->Int32("alpha_tolerance", 0));
    // Checked after reading, so the message can quote the value given, for example 300.
    if (alpha_tolerance < 0 || alpha_tolerance > 255)
      project.Error(options->File(), options->Line("alpha_tolerance"),
                    "'alpha_tolerance': must lie between 0 and 255, not " + std::to_string(alpha_tolerance));
    // "frames" needs exactly one loaded image, which is checked before images[0] is read. A folder
    // of several frames, or an option file with none, is refused.
    if (options->Has("frames")) {
      if (sprite->images.size() != 1) options->Fail("frames", "only a single image can be split into frames");
      sprite->images = SplitFrames(sprite->images[0], options->Int32("frames", 1), *options);
    }
  }
  // Every frame must match frame 0 in width and height; this matters for folder frames, since
  // split frames are equal by construction.
  for (const qv::TBitmap32& image : sprite->images)
    if (image.width != sprite->images[0].width || image.height != sprite->images[0].height)
      throw PackError(file.path, 0, "all frames of a sprite must have the same size");
  // Without images no mask is made. With separate_masks each frame gets its own mask; otherwise
  // one mask is built from all the frames together.
  if (!sprite->images.empty()) {
    if (sprite->separate_masks) {
      for (const qv::TBitmap32& image : sprite->images) sprite->masks.push_back(MaskFromAlpha(image, alpha_tolerance));
    } else {
      sprite->masks.push_back(SharedMaskFromAlpha(sprite->images, alpha_tolerance));
    }
  }
  // Mask pictures come only from the kMaskFolder subfolder of a sprite folder. "mask_boxes"
  // without that folder is reported, because the boxes apply only to those pictures.
  if (fs::is_directory(fs::path(file.path) / kMaskFolder))
    LoadMaskPictures((fs::path(file.path) / kMaskFolder).string(), options, *sprite, project.errors);
  else if (options && options->Has("mask_boxes"))
    project.Error(options->File(), options->Line("mask_boxes"),
                  "'mask_boxes': boxes belong to mask pictures, in the masks folder of the sprite's folder");
  // Called last, once the images and masks are final.
  sprite->ComputeDerived();
  return sprite;
}

// Loads a sound from a data file or from an option file alone. The options override what the file
// gave: "theme.mp3" gets kind 1 from its extension, but "kind = 0" in theme.toml sets it back to
// 0. file_type and file_name default to the data file's extension and name.
std::unique_ptr<qv::CSound> LoadSound(Project& project, const ResourceFile& file) {
  auto sound = std::make_unique<qv::CSound>();
  std::string ext = fs::path(file.path).extension().string();
  // Kind 0 is what an option-only sound keeps unless "kind" sets it.
  sound->kind = 0;
  if (ext != ".toml") {  // an option file alone is a sound without data
    sound->file_type = ext;
    sound->file_name = fs::path(file.path).filename().string();
    sound->data = ReadFileBytes(file.path);
    sound->has_data = true;
    // Music files play as background music, the rest as normal sounds.
    sound->kind = (ext == ".mid" || ext == ".midi" || ext == ".mp3") ? 1 : 0;
  }
  if (std::optional<TomlTable> options = SideFile(file.path)) {
    options->CheckKeys({"kind", "effects", "volume", "pan", "preload", "file_type", "file_name"}, project.errors);
    sound->file_type = options->String("file_type", sound->file_type);
    sound->file_name = options->String("file_name", sound->file_name);
    sound->kind = options->Int32("kind", sound->kind);
    sound->effects = options->Int32("effects", 0);
    sound->volume = options->Real("volume", 1);
    sound->pan = options->Real("pan", 0);
    sound->preload = options->Bool("preload", true);
  }
  return sound;
}

// "kind" defaults from "smooth" (true gives 1, false gives 0), so an explicit kind wins over
// smooth. Points [[0,0],[64,0,50]] become (0,0,100) and (64,0,50): the speed defaults to 100.
std::unique_ptr<qv::CPath> LoadPath(Project& project, const ResourceFile& file) {
  TomlTable t = TomlTable::ParseFile(file.path);
  t.CheckKeys({"smooth", "kind", "closed", "precision", "points"}, project.errors);
  auto path = std::make_unique<qv::CPath>();
  path->kind = t.Int32("kind", t.Bool("smooth", false) ? 1 : 0);
  path->closed = t.Bool("closed", true);
  path->precision = t.Int32("precision", 4);
  // Checked after reading so the error can point at the "precision" key.
  CheckNotNegative(project, t, {"precision"});
  for (const std::vector<double>& p : t.RealRows("points")) {
    if (p.size() < 2 || p.size() > 3) t.Fail("points", "each point is [x, y] or [x, y, speed]");
    path->points.push_back({p[0], p[1], p.size() == 3 ? p[2] : 100.0});
  }
  return path;
}

// A background's options: none beside its picture; alone, the file is a background
// without a picture, whose width or height is 0.
std::unique_ptr<qv::CBackground> LoadBackground(Project& project, const ResourceFile& file) {
  // For a picture file, any option file beside it may hold no keys, since the list of known keys
  // is empty.
  auto background = std::make_unique<qv::CBackground>();
  if (fs::path(file.path).extension() != ".toml") {
    // A background has no options yet; a file of them is kept to the rule of known keys.
    if (std::optional<TomlTable> options = SideFile(file.path)) options->CheckKeys({}, project.errors);
    background->image = LoadPng(file.path);
    return background;
  }
  TomlTable t = TomlTable::ParseFile(file.path);
  t.CheckKeys({"width", "height"}, project.errors);
  const int32_t width = t.Int32("width", 0), height = t.Int32("height", 0);
  // Only 0x0 or a single zero side is allowed: width 64 with height 0 gives a 64x0 picture, while
  // 64 by 32 is reported.
  if (width < 0 || height < 0 || (width > 0 && height > 0))
    project.Error(t.File(), t.Line("width"), "'width': a background without a picture has a width or a height of 0");
  else
    background->image = qv::TBitmap32(width, height);
  return background;
}

}  // namespace

// Loads sprites, backgrounds, sounds and paths in that order, then fonts. An empty slot is still
// added under its game name, with a null resource.
void LoadMedia(Project& project) {
  qv::GameData& data = project.data;
  for (const ResourceFile& f : project.Files(Kind::kSprite))
    data.sprites.Add(f.game_name, f.IsEmptySlot() ? nullptr : LoadSprite(project, f));
  for (const ResourceFile& f : project.Files(Kind::kBackground))
    data.backgrounds.Add(f.game_name, f.IsEmptySlot() ? nullptr : LoadBackground(project, f));
  for (const ResourceFile& f : project.Files(Kind::kSound))
    data.sounds.Add(f.game_name, f.IsEmptySlot() ? nullptr : LoadSound(project, f));
  for (const ResourceFile& f : project.Files(Kind::kPath))
    data.paths.Add(f.game_name, f.IsEmptySlot() ? nullptr : LoadPath(project, f));
  LoadFonts(project);
}

}  // namespace qv
