// Backgrounds read, made, changed and deleted while the game runs. Rooms and tiles
// hold background indices only; a deleted background leaves them drawing nothing.
#include <filesystem>

#include "graphics/bitmap_ops.h"
#include "graphics/device.h"
#include "graphics/draw_function_tables.h"
#include "graphics/gradient_image.h"
#include "graphics/graphics_call.h"
#include "graphics/image_resource_files.h"
#include "graphics/image_resource_support.h"
#include "graphics/screen_save.h"
#include "runtime/game_file_names.h"

namespace qv {

namespace {

// Member pointer handed to the resource templates so that they look up, add to and delete from the
// game's backgrounds array.
constexpr auto kBackgrounds = &GameData::backgrounds;
constexpr const char* kNotToReplace = "Trying to replace non-existing background.";

// A new background holding `image`; its index is the result.
void AddBackground(RuntimeCall& rc, TBitmap32 image) {
  auto background = std::make_unique<CBackground>();
  background->image = std::move(image);
  // The index AddResource gives back is used straight away to build the texture for that slot.
  MakeBackgroundTexture(rc.game, AddResource<kBackgrounds>(rc, "background", std::move(background)));
}

void GetWidth(CallContext& c) {
  WithResource<kBackgrounds>(c, [](RuntimeCall& rc, CBackground& b) { rc.Return(b.image.width); });
}
void GetHeight(CallContext& c) {
  WithResource<kBackgrounds>(c, [](RuntimeCall& rc, CBackground& b) { rc.Return(b.image.height); });
}

void SetAlphaFromBackground(CallContext& c) {
  ChangeResource<kBackgrounds>(c, [](RuntimeCall& rc, CBackground& b) {
    // Argument 1 names the mask background; when it is missing, the target is left unchanged and
    // no texture is remade.
    const CBackground* source = rc.game.data.backgrounds.Get(rc.ClampedInt(1));
    if (!source) return;
    const TBitmap32 mask = source->image;  // the background itself may be the source
    AlphaFromIntensity(b.image, mask);
    // The texture is rebuilt from the changed pixels; without it, drawing would still show the old
    // alpha.
    MakeBackgroundTexture(rc.game, rc.ClampedInt(0));
  });
}

void CreateFromScreen(CallContext& c) {
  WithGraphics(c, [](RuntimeCall& rc, GraphicsState&) {
    // The result stays -1 when no image could be taken; AddBackground replaces it with the new
    // index otherwise.
    rc.Return(-1);
    if (std::optional<TBitmap32> image = ScreenImage(rc, 0)) AddBackground(rc, std::move(*image));
  });
}
void CreateFromSurface(CallContext& c) {
  WithGraphics(c, [](RuntimeCall& rc, GraphicsState&) {
    rc.Return(-1);
    if (std::optional<TBitmap32> image = SurfaceImage(rc, 0)) AddBackground(rc, std::move(*image));
  });
}

void CreateColour(CallContext& c) {
  WithRuntime(c, [](RuntimeCall& rc) {
    rc.Return(-1);
    const int32_t w = rc.ClampedInt(0), h = rc.ClampedInt(1);
    // A size CreatableSize refuses adds nothing and leaves the result at -1.
    if (!CreatableSize(rc.game, w, h)) return;
    // A colour with red in the low byte becomes an opaque pixel.
    const uint32_t colour = uint32_t(rc.ClampedInt(2));
    TBitmap32 image(w, h);
    // Swaps the red and blue bytes into device order and forces full alpha. For example, game
    // colour 0x0000FF (pure red) becomes 0xFFFF0000.
    Fill(image, 0xFF000000u | (colour & 0xFFu) << 16 | (colour & 0xFF00u) | (colour >> 16 & 0xFFu));
    AddBackground(rc, std::move(image));
  });
}

void CreateGradient(CallContext& c) {
  WithRuntime(c, [](RuntimeCall& rc) {
    rc.Return(-1);
    const int32_t w = rc.ClampedInt(0), h = rc.ClampedInt(1);
    if (!CreatableSize(rc.game, w, h)) return;
    AddBackground(rc, GradientImage(w, h, rc.ClampedInt(2), rc.ClampedInt(3), rc.ClampedInt(4)));
  });
}

// Argument `first` is the file name and the next two are the transparent and smooth flags. A name
// GameFilePath refuses gives no image.
std::optional<TBitmap32> ImageFrom(RuntimeCall& rc, int first) {
  std::optional<std::string> path = GameFilePath(rc.game, rc.call.args[first].Str(), FileUse::kRead);
  if (!path) return std::nullopt;
  return LoadBackgroundImage(*path, rc.Truth(first + 1), rc.Truth(first + 2));
}

void Add(CallContext& c) {
  WithRuntime(c, [](RuntimeCall& rc) {
    rc.Return(-1);
    if (std::optional<TBitmap32> image = ImageFrom(rc, 0)) AddBackground(rc, std::move(*image));
  });
}

void AddFromBackgroundFile(CallContext& c) {
  WithRuntime(c, [](RuntimeCall& rc) {
    rc.Return(-1);
    std::optional<std::string> path = GameFilePath(rc.game, rc.call.args[0].Str(), FileUse::kRead);
    TBitmap32 image;
    if (path && ReadBackgroundFile(*path, image)) AddBackground(rc, std::move(image));
  });
}

// The background at argument 0 gets the image (none when loading failed).
void ReplaceImage(RuntimeCall& rc, CBackground& b, std::optional<TBitmap32> image) {
  // A failed load does not keep the old picture: the slot gets an empty image, and its texture is
  // remade to match.
  b.image = image ? std::move(*image) : TBitmap32();
  MakeBackgroundTexture(rc.game, rc.ClampedInt(0));
}

void Replace(CallContext& c) {
  WithRuntime(c, [](RuntimeCall& rc) {
    CBackground* b = rc.game.data.backgrounds.Get(rc.ClampedInt(0));
    if (!b) return ReportResourceError(rc, kNotToReplace);
    ReplaceImage(rc, *b, ImageFrom(rc, 1));
  });
}

// action_replace_background(background, filename): the file's own transparency.
void ReplaceAction(CallContext& c) {
  WithRuntime(c, [](RuntimeCall& rc) {
    CBackground* b = rc.game.data.backgrounds.Get(rc.ClampedInt(0));
    if (!b) return ReportResourceError(rc, kNotToReplace);
    std::optional<std::string> path = GameFilePath(rc.game, rc.call.args[1].Str(), FileUse::kRead);
    // This action always loads with both the transparent and smooth flags off.
    ReplaceImage(rc, *b, path ? LoadBackgroundImage(*path, false, false) : std::nullopt);
  });
}

void ReplaceFromBackgroundFile(CallContext& c) {
  WithRuntime(c, [](RuntimeCall& rc) {
    CBackground* b = rc.game.data.backgrounds.Get(rc.ClampedInt(0));
    if (!b) return ReportResourceError(rc, kNotToReplace);
    std::optional<std::string> path = GameFilePath(rc.game, rc.call.args[1].Str(), FileUse::kRead);
    TBitmap32 image;
    bool read = path && ReadBackgroundFile(*path, image);
    ReplaceImage(rc, *b, read ? std::optional<TBitmap32>(std::move(image)) : std::nullopt);
  });
}

void Delete(CallContext& c) {
  WithRuntime(c, [](RuntimeCall& rc) {
    // The texture is freed first, while the background can still be looked up by its index;
    // DeleteResource removes the entry afterwards.
    FreeBackgroundTexture(rc.game, rc.game.data.backgrounds.Get(rc.ClampedInt(0)));
    DeleteResource<kBackgrounds>(rc, "Trying to delete non-existing background.");
  });
}

void Duplicate(CallContext& c) {
  WithRuntime(c, [](RuntimeCall& rc) {
    const CBackground* source = rc.game.data.backgrounds.Get(rc.ClampedInt(0));
    if (!source) return ReportResourceError(rc, "Trying to duplicate non-existing background.");
    MakeBackgroundTexture(rc.game, AddResource<kBackgrounds>(rc, "background", BackgroundCopy(*source)));
  });
}

void Assign(CallContext& c) {
  WithRuntime(c, [](RuntimeCall& rc) {
    ResourceArray<CBackground>& backgrounds = rc.game.data.backgrounds;
    const int32_t target = rc.ClampedInt(0);
    const CBackground* source = backgrounds.Get(rc.ClampedInt(1));
    // The target must be an index below Count and the source must exist; otherwise only the error
    // is reported.
    if (!source || target < 0 || target >= backgrounds.Count())
      return ReportResourceError(rc, "Error assigning a background.");
    // The copy is made before Replace runs. So background_assign(3, 3) copies background 3 before
    // the old object is taken out of the slot.
    std::unique_ptr<CBackground> old = backgrounds.Replace(target, BackgroundCopy(*source));
    FreeBackgroundTexture(rc.game, old.get());
    // The old background leaves the array with its texture already freed and is handed to Retire
    // rather than destroyed here.
    Retire(rc.game, std::move(old));
    MakeBackgroundTexture(rc.game, target);
  });
}

void Save(CallContext& c) {
  WithRuntime(c, [](RuntimeCall& rc) {
    const CBackground* b = rc.game.data.backgrounds.Get(rc.ClampedInt(0));
    if (!b) return ReportResourceError(rc, "Trying to save non-existing background bitmap.");
    const std::string_view name = rc.call.args[1].Str();
    // An empty name is reported as an error. A name GameFilePath refuses saves nothing and reports
    // nothing.
    if (name.empty()) return ReportResourceError(rc, "Trying to save background bitmap to empty image file name.");
    if (std::optional<std::string> path = GameFilePath(rc.game, name, FileUse::kWrite)) SaveImageFile(b->image, *path);
  });
}

// Each entry gives the script name, its argument count and its handler. background_get_name and
// background_name share one handler.
constexpr FunctionSpec kBackgroundResourceFunctions[] = {
    {"background_exists", 1, ResourceExists<kBackgrounds>},
    {"background_get_name", 1, ResourceName<kBackgrounds>},
    {"background_name", 1, ResourceName<kBackgrounds>},
    {"background_get_width", 1, GetWidth},
    {"background_get_height", 1, GetHeight},
    {"background_set_alpha_from_background", 2, SetAlphaFromBackground},
    {"background_create_from_screen", 6, CreateFromScreen},
    {"background_create_from_surface", 7, CreateFromSurface},
    {"background_create_color", 3, CreateColour},
    {"background_create_gradient", 5, CreateGradient},
    {"background_add", 3, Add},
    {"background_add_background", 1, AddFromBackgroundFile},
    {"background_replace", 4, Replace},
    {"background_replace_background", 2, ReplaceFromBackgroundFile},
    {"background_delete", 1, Delete},
    {"background_duplicate", 1, Duplicate},
    {"background_assign", 2, Assign},
    {"background_save", 2, Save},
    {"action_replace_background", 2, ReplaceAction},
};

}  // namespace

void RegisterBackgroundResourceFunctions(FunctionRegistry& registry) {
  registry.RegisterTable(kBackgroundResourceFunctions);
}

}  // namespace qv
