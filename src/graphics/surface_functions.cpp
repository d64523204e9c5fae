// The surface functions of the scripts: making, freeing, targets, reading back,
// copying and saving. Drawing with surfaces sits with the sprite drawing functions.
#include <optional>
#include <string>

#include "graphics/draw_function_tables.h"
#include "graphics/graphics_call.h"
#include "graphics/screen_save.h"
#include "graphics/surfaces.h"
#include "script/call_arguments.h"

namespace qv {

namespace {

using G = GraphicsState;

// Whether argument `i` names a surface; reports the call when it does not.
bool GuardSurface(const RuntimeCall& rc, const G& g, int i) {
  // Every id in this file goes through ClampedInt, so this check and the later lookups read the
  // same surface; callers return at once when it fails.
  if (SurfaceExists(g, rc.ClampedInt(i))) return true;
  ReportCallError(rc, "Trying to use non-existing surface.");
  return false;
}

// The value of a query, or `fallback` without graphics or without the surface.
template <class F>
void Query(CallContext& call, double fallback, F f) {
  // The fallback is set first so that it remains the result whenever the lambda does not run; when
  // it does, Return replaces it.
  call.result.SetReal(fallback);
  WithGraphics(call, [&](RuntimeCall& rc, G& g) { rc.Return(f(rc, g)); });
}

void Create(CallContext& call) {
  // A bad size and running without graphics both give -1, so scripts see one failure value.
  Query(call, -1, [](RuntimeCall& rc, G& g) { return CreateSurface(g, rc.ClampedInt(0), rc.ClampedInt(1)); });
}

void Free(CallContext& call) {
  WithGraphics(call, [](RuntimeCall& rc, G& g) { FreeSurface(g, rc.ClampedInt(0)); });
}

void Exists(CallContext& call) {
  Query(call, 0, [](RuntimeCall& rc, G& g) { return SurfaceExists(g, rc.ClampedInt(0)) ? 1 : 0; });
}

// One template serves width, height and texture: kField points to an int32_t member of RSurface
// and is read through ->*, and a missing surface gives -1, as the fallback does.
template <int32_t RSurface::*kField>
void Get(CallContext& call) {
  Query(call, -1, [](RuntimeCall& rc, G& g) {
    const RSurface* s = FindSurface(g, rc.ClampedInt(0));
    return s ? s->*kField : -1;
  });
}

void SetTarget(CallContext& call) {
  // 1 once drawing goes to the surface, 0 for a missing id or a device refusal; naming the current
  // target again counts as success.
  Query(call, 0, [](RuntimeCall& rc, G& g) { return SetSurfaceTarget(g, rc.ClampedInt(0)) ? 1 : 0; });
}

void ResetTarget(CallContext& call) {
  // Also 0 when no surface was the target, since ResetSurfaceTarget reports false then.
  Query(call, 0, [](RuntimeCall&, G& g) { return ResetSurfaceTarget(g) ? 1 : 0; });
}

// Errors while writing are the game's to find out by looking for the file.
void SaveRectangle(const RuntimeCall& rc, G& g, int32_t x, int32_t y, int32_t w, int32_t h) {
  // The name is read as a string even if a real was passed; an empty name is reported, not handed
  // to SaveImageFile.
  const std::string name(StringArg(rc.call, 1));
  if (name.empty()) {
    ReportCallError(rc, "Trying to save surface to empty image file name.");
    return;
  }
  // When the clipped rectangle is empty or the read fails, no file is written and nothing is
  // reported.
  std::optional<TBitmap32> image = ReadSurface(g, rc.ClampedInt(0), x, y, w, h);
  if (image) SaveImageFile(*image, name);
}

void Save(CallContext& call) {
  WithGraphics(call, [](RuntimeCall& rc, G& g) {
    // The guard comes first, so FindSurface cannot give null on the next line.
    if (!GuardSurface(rc, g, 0)) return;
    const RSurface* s = FindSurface(g, rc.ClampedInt(0));
    SaveRectangle(rc, g, 0, 0, s->width, s->height);
  });
}

void SavePart(CallContext& call) {
  WithGraphics(call, [](RuntimeCall& rc, G& g) {
    if (!GuardSurface(rc, g, 0)) return;
    // The rectangle goes in as given; ReadSurface moves a negative corner to 0 and cuts the size
    // to the surface.
    SaveRectangle(rc, g, rc.ClampedInt(2), rc.ClampedInt(3), rc.ClampedInt(4), rc.ClampedInt(5));
  });
}

void GetPixel(CallContext& call) {
  Query(call, 0, [](RuntimeCall& rc, G& g) {
    // A missing surface is reported and gives 0, the same value SurfacePixel returns outside a
    // surface.
    if (!GuardSurface(rc, g, 0)) return 0;
    return SurfacePixel(g, rc.ClampedInt(0), rc.ClampedInt(1), rc.ClampedInt(2));
  });
}

void Copy(CallContext& call) {
  WithGraphics(call, [](RuntimeCall& rc, G& g) {
    // Argument 0 is the destination and argument 3 the source; both must exist, because the source
    // is dereferenced below.
    if (!GuardSurface(rc, g, 0) || !GuardSurface(rc, g, 3)) return;
    const RSurface* source = FindSurface(g, rc.ClampedInt(3));
    // Passing the source's full size copies all of it to (x, y); CopySurfacePart clips it to both
    // surfaces.
    CopySurfacePart(g, rc.ClampedInt(0), rc.ClampedInt(1), rc.ClampedInt(2), rc.ClampedInt(3), 0, 0, source->width,
                    source->height);
  });
}

void CopyPart(CallContext& call) {
  WithGraphics(call, [](RuntimeCall& rc, G& g) {
    if (!GuardSurface(rc, g, 0) || !GuardSurface(rc, g, 3)) return;
    CopySurfacePart(g, rc.ClampedInt(0), rc.ClampedInt(1), rc.ClampedInt(2), rc.ClampedInt(3), rc.ClampedInt(4),
                    rc.ClampedInt(5), rc.ClampedInt(6), rc.ClampedInt(7));
  });
}

// Each entry pairs a script name with its argument count and handler, and the handlers' argument
// indices follow these counts; e.g. surface_copy_part's eight are dest, x, y, source, xs, ys, ws,
// hs.
constexpr FunctionSpec kSurfaceFunctions[] = {
    {"surface_create", 2, Create},
    {"surface_free", 1, Free},
    {"surface_exists", 1, Exists},
    {"surface_get_width", 1, Get<&RSurface::width>},
    {"surface_get_height", 1, Get<&RSurface::height>},
    {"surface_get_texture", 1, Get<&RSurface::texture>},
    {"surface_set_target", 1, SetTarget},
    {"surface_reset_target", 0, ResetTarget},
    {"surface_save", 2, Save},
    {"surface_save_part", 6, SavePart},
    {"surface_getpixel", 3, GetPixel},
    {"surface_copy", 4, Copy},
    {"surface_copy_part", 8, CopyPart},
};

}  // namespace

void RegisterSurfaceFunctions(FunctionRegistry& registry) { registry.RegisterTable(kSurfaceFunctions); }

}  // namespace qv
