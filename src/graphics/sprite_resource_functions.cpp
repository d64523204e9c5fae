// Sprites read, made, changed and deleted while the game runs. Instances hold sprite
// indices only, so a sprite can change under them; one deleted leaves them drawing
// nothing.
#include <filesystem>

#include "graphics/bitmap_ops.h"
#include "graphics/collision_masks.h"
#include "graphics/device.h"
#include "graphics/draw_function_tables.h"
#include "graphics/image_resource_files.h"
#include "graphics/image_resource_support.h"
#include "graphics/screen_save.h"
#include "runtime/game_file_names.h"

namespace qv {

namespace {

// Member pointer selecting the sprite collection for the resource templates.
constexpr auto kSprites = &GameData::sprites;
constexpr const char* kNotToReplace = "Trying to replace non-existing sprite.";
constexpr const char* kNotToAddTo = "Trying to add to non-existing sprite.";

// Masks as a sprite loaded from an image gets them: precise, automatic box, tolerance 0.
void MakeLoadedMasks(CSprite& sprite, bool separate) {
  MaskOptions o;
  o.separate = separate;
  MakeSpriteMasks(sprite, o);
}

// Returns the sprite field named by the member pointer, for whichever sprite WithResource resolves
// for the call.
template <auto kField>
void Get(CallContext& c) {
  WithResource<kSprites>(c, [](RuntimeCall& rc, CSprite& s) { rc.Return(s.*kField); });
}

void GetNumber(CallContext& c) {
  // The number of subimages in the sprite.
  WithResource<kSprites>(c, [](RuntimeCall& rc, CSprite& s) { rc.Return(double(s.images.size())); });
}

void SetOffset(CallContext& c) {
  ChangeResource<kSprites>(c, [](RuntimeCall& rc, CSprite& s) {
    // Arguments 1 and 2 give the new origin; instance boxes are refreshed afterwards because they
    // are placed relative to it.
    s.origin_x = rc.ClampedInt(1);
    s.origin_y = rc.ClampedInt(2);
    RefreshInstanceBoxes(rc.game);
  });
}

void SetAlphaFromSprite(CallContext& c) {
  ChangeResource<kSprites>(c, [](RuntimeCall& rc, CSprite& s) {
    const CSprite* source = rc.game.data.sprites.Get(rc.ClampedInt(1));
    // An unknown or empty source leaves the sprite unchanged and reports nothing.
    if (!source || source->images.empty()) return;
    // The source may be the sprite itself: its images are read before any changes.
    const std::vector<TBitmap32> masks = source->images;
    // Source images are reused in a cycle: with 5 target images and 2 source images, targets 0, 2
    // and 4 take source 0, and targets 1 and 3 take source 1.
    for (size_t i = 0; i < s.images.size(); ++i) AlphaFromIntensity(s.images[i], masks[i % masks.size()]);
    // Only the textures are rebuilt here; the collision masks are left as they were.
    MakeSpriteTextures(rc.game, rc.ClampedInt(0));
  });
}

// The images of the file at `path`, or nothing; `imgnumb` etc. follow the name in
// argument `name_arg`.
std::optional<std::vector<TBitmap32>> ImagesFrom(RuntimeCall& rc, const std::string& path, int name_arg) {
  // Reads the three arguments after the name: image count, then two flags.
  return LoadSpriteImages(path, rc.ClampedInt(name_arg + 1), rc.Truth(name_arg + 2), rc.Truth(name_arg + 3));
}

void Add(CallContext& c) {
  WithRuntime(c, [](RuntimeCall& rc) {
    // Stays -1 unless the sprite gets added.
    rc.Return(-1);
    std::optional<std::string> path = GameFilePath(rc.game, rc.call.args[0].Str(), FileUse::kRead);
    if (!path) return;
    std::optional<std::vector<TBitmap32>> images = ImagesFrom(rc, *path, 0);
    if (!images) return;
    auto sprite = std::make_unique<CSprite>();
    sprite->images = std::move(*images);
    sprite->origin_x = rc.ClampedInt(4);
    sprite->origin_y = rc.ClampedInt(5);
    // Whole-sprite masks, whatever the new sprite's defaults.
    MakeLoadedMasks(*sprite, false);
    SpriteChanged(rc.game, AddResource<kSprites>(rc, "sprite", std::move(sprite)));
  });
}

// sprite_replace(ind, fname, imgnumb, removeback, smooth, xorig, yorig), and the action
// that keeps the origin and the file's own transparency.
void ReplaceFromFile(RuntimeCall& rc, CSprite& s, std::optional<std::vector<TBitmap32>> images, int32_t x, int32_t y) {
  // A failed load still replaces the sprite, leaving it with no images.
  s.images = images ? std::move(*images) : std::vector<TBitmap32>();
  s.origin_x = x;
  s.origin_y = y;
  MakeLoadedMasks(s, false);
  SpriteChanged(rc.game, rc.ClampedInt(0));
}

// The path of the file named by argument `arg`, when that file exists.
std::optional<std::string> ExistingFile(RuntimeCall& rc, int arg) {
  std::optional<std::string> path = GameFilePath(rc.game, rc.call.args[arg].Str(), FileUse::kRead);
  std::error_code ec;
  // A name that does not resolve, or a file that does not exist, makes the caller change nothing
  // and report no error.
  if (!path || !std::filesystem::exists(*path, ec)) return std::nullopt;
  return path;
}

void Replace(CallContext& c) {
  WithRuntime(c, [](RuntimeCall& rc) {
    CSprite* s = rc.game.data.sprites.Get(rc.ClampedInt(0));
    if (!s) return ReportResourceError(rc, kNotToReplace);
    std::optional<std::string> path = ExistingFile(rc, 1);
    if (!path) return;
    ReplaceFromFile(rc, *s, ImagesFrom(rc, *path, 1), rc.ClampedInt(5), rc.ClampedInt(6));
  });
}

// action_replace_sprite(sprite, filename, subimages).
void ReplaceAction(CallContext& c) {
  WithRuntime(c, [](RuntimeCall& rc) {
    CSprite* s = rc.game.data.sprites.Get(rc.ClampedInt(0));
    if (!s) return ReportResourceError(rc, kNotToReplace);
    std::optional<std::string> path = ExistingFile(rc, 1);
    if (!path) return;
    // Keeps the current origin and passes false for both loading flags.
    ReplaceFromFile(rc, *s, LoadSpriteImages(*path, rc.ClampedInt(2), false, false), s->origin_x, s->origin_y);
  });
}

void AddSprite(CallContext& c) {
  WithRuntime(c, [](RuntimeCall& rc) {
    rc.Return(-1);
    std::optional<std::string> path = GameFilePath(rc.game, rc.call.args[0].Str(), FileUse::kRead);
    auto sprite = std::make_unique<CSprite>();
    // On a failed read the new sprite is discarded and the call returns -1.
    if (!path || !ReadSpriteFile(*path, *sprite)) return;
    SpriteChanged(rc.game, AddResource<kSprites>(rc, "sprite", std::move(sprite)));
  });
}

void ReplaceSprite(CallContext& c) {
  WithRuntime(c, [](RuntimeCall& rc) {
    CSprite* s = rc.game.data.sprites.Get(rc.ClampedInt(0));
    if (!s) return ReportResourceError(rc, kNotToReplace);
    std::optional<std::string> path = GameFilePath(rc.game, rc.call.args[1].Str(), FileUse::kRead);
    // A failed read empties the sprite and remakes its masks with its own separate-mask setting;
    // the change is signalled either way.
    if (!path || !ReadSpriteFile(*path, *s)) {
      s->images.clear();
      MakeLoadedMasks(*s, s->separate_masks);
    }
    SpriteChanged(rc.game, rc.ClampedInt(0));
  });
}

// A new sprite of `image` with its origin in arguments `origin` and `origin` + 1.
void CreateSprite(RuntimeCall& rc, std::optional<TBitmap32> image, int origin) {
  rc.Return(-1);
  // No picture means the call returns -1 and nothing is added.
  if (!image) return;
  auto sprite = std::make_unique<CSprite>();
  sprite->images.push_back(std::move(*image));
  sprite->origin_x = rc.ClampedInt(origin);
  sprite->origin_y = rc.ClampedInt(origin + 1);
  MakeLoadedMasks(*sprite, false);
  SpriteChanged(rc.game, AddResource<kSprites>(rc, "sprite", std::move(sprite)));
}

void CreateFromScreen(CallContext& c) {
  // ScreenImage reads arguments 0 on, and the origin follows at 6; the surface form has the
  // surface id first, which moves the origin to 7.
  WithRuntime(c, [](RuntimeCall& rc) { CreateSprite(rc, ScreenImage(rc, 0), 6); });
}
void CreateFromSurface(CallContext& c) {
  WithRuntime(c, [](RuntimeCall& rc) { CreateSprite(rc, SurfaceImage(rc, 0), 7); });
}

// Appends images, each resampled to the sprite's size, and makes the masks again.
void AppendImages(RuntimeCall& rc, int32_t index, std::vector<TBitmap32> images) {
  // Dereferences without a check, so callers must confirm the index exists first, as AddPicture
  // and Merge do.
  CSprite& s = *rc.game.data.sprites.Get(index);
  for (TBitmap32& image : images) {
    // Each image is resampled to the size of the first image; on an empty sprite the first
    // appended image keeps its size and sets it for the rest.
    if (!s.images.empty()) Resample(image, s.images[0].width, s.images[0].height, 1);
    s.images.push_back(std::move(image));
  }
  // Masks are remade with the sprite's own separate-mask setting.
  MakeLoadedMasks(s, s.separate_masks);
  SpriteChanged(rc.game, index);
}

// Appends the picture read from arguments 1 on by `read` to the sprite of argument 0.
template <std::optional<TBitmap32> (*kRead)(const RuntimeCall&, int)>
void AddPicture(CallContext& c) {
  WithRuntime(c, [](RuntimeCall& rc) {
    const int32_t index = rc.ClampedInt(0);
    if (!rc.game.data.sprites.Exists(index)) return ReportResourceError(rc, kNotToAddTo);
    std::optional<TBitmap32> image = kRead(rc, 1);
    // A picture that cannot be read appends nothing and reports nothing here.
    if (image) AppendImages(rc, index, {std::move(*image)});
  });
}

void Delete(CallContext& c) {
  WithRuntime(c, [](RuntimeCall& rc) {
    // The change is signalled only when the delete succeeds.
    if (DeleteResource<kSprites>(rc, "Trying to delete non-existing sprite.")) SpriteChanged(rc.game, rc.ClampedInt(0));
  });
}

void Duplicate(CallContext& c) {
  WithRuntime(c, [](RuntimeCall& rc) {
    const int32_t index = DuplicateResource<kSprites>(rc, "sprite", "Trying to duplicate non-existing sprite.");
    // Only textures are made for the copy; SpriteChanged is not called for it.
    if (index >= 0) MakeSpriteTextures(rc.game, index);
  });
}

void Assign(CallContext& c) {
  WithRuntime(c, [](RuntimeCall& rc) {
    if (AssignResource<kSprites>(rc, "Error assigning a sprite.")) SpriteChanged(rc.game, rc.ClampedInt(0));
  });
}

void Merge(CallContext& c) {
  WithRuntime(c, [](RuntimeCall& rc) {
    const int32_t target = rc.ClampedInt(0);
    const CSprite* source = rc.game.data.sprites.Get(rc.ClampedInt(1));
    // The target is checked first, so when both sprites are missing the target error is the one
    // reported.
    if (!rc.game.data.sprites.Exists(target)) return ReportResourceError(rc, "Trying to merge to non-existing sprite.");
    if (!source) return ReportResourceError(rc, "Trying to merge from non-existing sprite.");
    // A sprite merged with itself appends copies of the images it had.
    AppendImages(rc, target, source->images);
  });
}

// sprite_save and sprite_save_strip: the picture, saved where the file rules allow.
void SavePicture(RuntimeCall& rc, const TBitmap32* image, int name_arg) {
  if (!image) return ReportResourceError(rc, "Trying to save non-existing sprite bitmap.");
  const std::string_view name = rc.call.args[name_arg].Str();
  if (name.empty()) return ReportResourceError(rc, "Trying to save sprite bitmap to empty image file name.");
  // A name that the file rules reject for writing saves nothing and reports no error.
  if (std::optional<std::string> path = GameFilePath(rc.game, name, FileUse::kWrite)) SaveImageFile(*image, *path);
}

void Save(CallContext& c) {
  WithRuntime(c, [](RuntimeCall& rc) {
    const CSprite* s = rc.game.data.sprites.Get(rc.ClampedInt(0));
    const int32_t n = rc.ClampedInt(1);
    // A negative or out-of-range subimage passes null, which reports a non-existing sprite bitmap.
    SavePicture(rc, s && n >= 0 && size_t(n) < s->images.size() ? &s->images[size_t(n)] : nullptr, 2);
  });
}

void SaveStrip(CallContext& c) {
  WithRuntime(c, [](RuntimeCall& rc) {
    const CSprite* s = rc.game.data.sprites.Get(rc.ClampedInt(0));
    // No images or a non-positive size is reported as a missing bitmap.
    if (!s || s->images.empty() || s->width < 1 || s->height < 1) return SavePicture(rc, nullptr, 1);
    // Computed in 64 bits before the limit check: width 300 with 10 images gives 3000, which must
    // not exceed kMaxPictureSide.
    const int64_t width = int64_t(s->width) * int64_t(s->images.size());
    if (width > kMaxPictureSide) return SavePicture(rc, nullptr, 1);
    TBitmap32 strip(int32_t(width), s->height);
    for (size_t i = 0; i < s->images.size(); ++i)
      CopyRect(strip, s->images[i], 0, 0, s->width, s->height, int32_t(i) * s->width, 0);
    SavePicture(rc, &strip, 1);
  });
}

void CollisionMask(CallContext& c) {
  WithRuntime(c, [](RuntimeCall& rc) {
    CSprite* s = rc.game.data.sprites.Get(rc.ClampedInt(0));
    if (!s) return ReportResourceError(rc, "Trying to set collision mode for non-existing sprite.");
    // Arguments 1 to 8 in order: separate masks, box mode, the four box edges, shape and
    // tolerance.
    MaskOptions o;
    o.separate = rc.Truth(1);
    o.box_mode = rc.ClampedInt(2);
    o.left = rc.ClampedInt(3);
    o.top = rc.ClampedInt(4);
    o.right = rc.ClampedInt(5);
    o.bottom = rc.ClampedInt(6);
    o.shape = rc.ClampedInt(7);
    o.tolerance = rc.ClampedInt(8);
    MakeSpriteMasks(*s, o);
    // Instance boxes are refreshed after the new masks replace the old ones.
    RefreshInstanceBoxes(rc.game);
  });
}

// sprite_get_name and sprite_name share one handler.
constexpr FunctionSpec kSpriteResourceFunctions[] = {
    {"sprite_exists", 1, ResourceExists<kSprites>},
    {"sprite_get_name", 1, ResourceName<kSprites>},
    {"sprite_name", 1, ResourceName<kSprites>},
    {"sprite_get_number", 1, GetNumber},
    {"sprite_get_width", 1, Get<&CSprite::width>},
    {"sprite_get_height", 1, Get<&CSprite::height>},
    {"sprite_get_xoffset", 1, Get<&CSprite::origin_x>},
    {"sprite_get_yoffset", 1, Get<&CSprite::origin_y>},
    {"sprite_get_bbox_left", 1, Get<&CSprite::bbox_left>},
    {"sprite_get_bbox_right", 1, Get<&CSprite::bbox_right>},
    {"sprite_get_bbox_top", 1, Get<&CSprite::bbox_top>},
    {"sprite_get_bbox_bottom", 1, Get<&CSprite::bbox_bottom>},
    {"sprite_set_offset", 3, SetOffset},
    {"sprite_set_alpha_from_sprite", 2, SetAlphaFromSprite},
    {"sprite_add", 6, Add},
    {"sprite_replace", 7, Replace},
    {"sprite_add_sprite", 1, AddSprite},
    {"sprite_replace_sprite", 2, ReplaceSprite},
    {"sprite_create_from_screen", 8, CreateFromScreen},
    {"sprite_add_from_screen", 7, AddPicture<ScreenImage>},
    {"sprite_create_from_surface", 9, CreateFromSurface},
    {"sprite_add_from_surface", 8, AddPicture<SurfaceImage>},
    {"sprite_delete", 1, Delete},
    {"sprite_duplicate", 1, Duplicate},
    {"sprite_assign", 2, Assign},
    {"sprite_merge", 2, Merge},
    {"sprite_save", 3, Save},
    {"sprite_save_strip", 2, SaveStrip},
    {"sprite_collision_mask", 9, CollisionMask},
    {"action_replace_sprite", 3, ReplaceAction},
};

}  // namespace

// Registers all 30 entries of the table.
void RegisterSpriteResourceFunctions(FunctionRegistry& registry) { registry.RegisterTable(kSpriteResourceFunctions); }

}  // namespace qv
