// The model functions of the scripts: making, filling, drawing, saving and loading models.
#include <string>

#include "graphics/colour.h"
#include "graphics/d3d_models.h"
#include "graphics/draw_function_tables.h"
#include "graphics/graphics_call.h"
#include "platform/host_files.h"
#include "platform/host_paths.h"
#include "script/call_arguments.h"

namespace qv {

namespace {

using G = GraphicsState;

void Create(CallContext& call) {
  // The result starts at −1 and is replaced by the new model's index.
  call.result.SetReal(-1);
  WithGraphics(call, [](RuntimeCall& rc, G& g) { rc.Return(CreateModel(g.d3d)); });
}

void Destroy(CallContext& call) {
  WithGraphics(call, [](RuntimeCall& rc, G& g) { DestroyModel(g.d3d, rc.ClampedInt(0)); });
}

void Clear(CallContext& call) {
  WithGraphics(call, [](RuntimeCall& rc, G& g) {
    if (Model3D* m = FindModel(g.d3d, rc.ClampedInt(0))) m->commands.clear();
  });
}

void Load(CallContext& call) {
  call.result.SetReal(0);
  WithGraphics(call, [](RuntimeCall& rc, G& g) {
    Model3D* m = FindModel(g.d3d, rc.ClampedInt(0));
    if (!m) return;
    // The commands are cleared before reading, so a failed load leaves the model empty, or holding
    // the commands decoded before the failure.
    m->commands.clear();
    std::optional<std::string> text = HostReadFile(HostPath(StringArg(rc.call, 1)));
    rc.Return(text && DecodeModelText(*text, *m) ? 1 : 0);
  });
}

void Save(CallContext& call) {
  call.result.SetReal(0);
  WithGraphics(call, [](RuntimeCall& rc, G& g) {
    Model3D* m = FindModel(g.d3d, rc.ClampedInt(0));
    if (!m) return;
    // The answer is 1 only when the atomic write reports success; an unknown model answers 0.
    rc.Return(HostWriteFileAtomically(HostPath(StringArg(rc.call, 1)), EncodeModelText(*m)) ? 1 : 0);
  });
}

void Draw(CallContext& call) {
  WithGraphics(call, [](RuntimeCall& rc, G& g) {
    if (Model3D* m = FindModel(g.d3d, rc.ClampedInt(0)))
      DrawModel(g, *m, rc.Real(1), rc.Real(2), rc.Real(3), rc.ClampedInt(4));
  });
}

// Appends command `Kind` with the call's arguments after the model index; the colour of
// a vertex is kept as its rounded integer, the steps of a shape rounded, `closed` as 0 or 1.
template <int32_t Kind, int Count, int ColourAt = -1, int FlagAt = -1, int IntegerAt = -1>
void Record(CallContext& call) {
  // Argument 0 is the model index, so value i comes from argument i + 1. For d3d_model_cylinder,
  // values 0–7 are reals, value 8 is the closed flag and value 9 the rounded steps; values past
  // Count keep those of a new ModelCommand.
  WithGraphics(call, [](RuntimeCall& rc, G& g) {
    Model3D* m = FindModel(g.d3d, rc.ClampedInt(0));
    if (!m) return;
    ModelCommand c;
    c.kind = Kind;
    for (int i = 0; i < Count; ++i) {
      const double v = rc.Real(i + 1);
      if (i == ColourAt) c.values[size_t(i)] = ColourArgument(v);
      else if (i == FlagAt) c.values[size_t(i)] = rc.Truth(i + 1) ? 1 : 0;
      else if (i == IntegerAt) c.values[size_t(i)] = rc.ClampedInt(i + 1);
      else c.values[size_t(i)] = v;
    }
    m->commands.push_back(c);
  });
}

void PrimitiveEnd(CallContext& call) { Record<1, 0>(call); }

// These kind numbers are the ones DrawModel switches on and the model text stores.
constexpr FunctionSpec kModelFunctions[] = {
    {"d3d_model_create", 0, Create},
    {"d3d_model_destroy", 1, Destroy},
    {"d3d_model_clear", 1, Clear},
    {"d3d_model_load", 2, Load},
    {"d3d_model_save", 2, Save},
    {"d3d_model_draw", 5, Draw},
    {"d3d_model_primitive_begin", 2, Record<0, 1, -1, -1, 0>},
    {"d3d_model_primitive_end", 1, PrimitiveEnd},
    {"d3d_model_vertex", 4, Record<2, 3>},
    {"d3d_model_vertex_color", 6, Record<3, 5, 3>},
    {"d3d_model_vertex_texture", 6, Record<4, 5>},
    {"d3d_model_vertex_texture_color", 8, Record<5, 7, 5>},
    {"d3d_model_vertex_normal", 7, Record<6, 6>},
    {"d3d_model_vertex_normal_color", 9, Record<7, 8, 6>},
    {"d3d_model_vertex_normal_texture", 9, Record<8, 8>},
    {"d3d_model_vertex_normal_texture_color", 11, Record<9, 10, 8>},
    {"d3d_model_block", 9, Record<10, 8>},
    {"d3d_model_cylinder", 11, Record<11, 10, -1, 8, 9>},
    {"d3d_model_cone", 11, Record<12, 10, -1, 8, 9>},
    {"d3d_model_ellipsoid", 10, Record<13, 9, -1, -1, 8>},
    {"d3d_model_wall", 9, Record<14, 8>},
    {"d3d_model_floor", 9, Record<15, 8>},
};

}  // namespace

void RegisterD3dModelFunctions(FunctionRegistry& registry) { registry.RegisterTable(kModelFunctions); }

}  // namespace qv
