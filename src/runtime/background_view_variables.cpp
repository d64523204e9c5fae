// Built-in variables of the current room's background colour, layers and views.
#include <utility>

#include "runtime/builtin_variable_tables.h"
#include "runtime/variable_access.h"

namespace qv {

namespace {

// Every getter and setter below goes through this, so with no game or no current room a getter
// leaves `out` as the caller set it and a setter returns false.
CRoom* Settings(const VariableContext& context) {
  Game* g = context.game;
  return g && g->runtime.current ? &g->runtime.current->settings : nullptr;
}

// A field of one background layer or view, chosen by the access index.
template <class Layer, auto Array, auto Field>
struct LayerField {
  // The array member pointer picks backgrounds or views, and IndexIn with kRoomLayerCount turns
  // the access index into an element of that array, so one template serves both layer kinds.
  static Layer* Of(const VariableContext& context, int32_t index) {
    CRoom* room = Settings(context);
    return room ? &(room->*Array)[IndexIn(index, kRoomLayerCount)] : nullptr;
  }
  // Reads the field through the member pointer and converts it with ValueOf; without a room `out`
  // is left as it was.
  static void Get(const VariableContext& context, ScriptInstance&, int32_t index, RValue& out) {
    if (Layer* l = Of(context, index)) out = ValueOf(l->*Field);
  }
  // The requires clause keeps this member only for fields whose type is RealValued; the return
  // tells whether a room was there to read from, and `out` is unset when it was not.
  static bool GetReal(const VariableContext& context, ScriptInstance&, int32_t index, double& out)
    requires RealValued<std::remove_cvref_t<decltype(std::declval<Layer&>().*Field)>>
  {
    Layer* l = Of(context, index);
    if (l) out = double(l->*Field);
    return l != nullptr;
  }
  // Store converts the script value into the field's own type; the result reports whether a room
  // existed to write into.
  static bool Set(const VariableContext& context, ScriptInstance&, int32_t index, const RValue& value) {
    Layer* l = Of(context, index);
    if (l) Store(l->*Field, value);
    return l != nullptr;
  }
};

// Back<&CBack::x> names the accessors for field x of a background layer; View does the same for
// views.
template <auto Field>
using Back = LayerField<CBack, &CRoom::backgrounds, Field>;
template <auto Field>
using View = LayerField<CView, &CRoom::views, Field>;

// Width or height of the layer's background resource; 0 without one.
template <bool Width>
void GetBackgroundSize(const VariableContext& context, ScriptInstance&, int32_t index, RValue& out) {
  // The size comes from the background resource that the layer's background index names, not from
  // the layer: a layer whose background is 3 reports resource 3's image width. When
  // backgrounds.Get finds no resource, `out` keeps the caller's value.
  CRoom* room = Settings(context);
  if (!room) return;
  const CBack& layer = room->backgrounds[IndexIn(index, kRoomLayerCount)];
  const CBackground* b = context.game->data.backgrounds.Get(layer.background);
  if (b) out = RValue(double(Width ? b->image.width : b->image.height));
}

// The index argument is ignored because each room has one colour; the value is returned as a real
// and written back through IntOf.
void GetBackgroundColor(const VariableContext& context, ScriptInstance&, int32_t, RValue& out) {
  if (CRoom* room = Settings(context)) out = RValue(double(room->background_colour));
}
bool SetBackgroundColor(const VariableContext& context, ScriptInstance&, int32_t, const RValue& value) {
  CRoom* room = Settings(context);
  if (room) room->background_colour = IntOf(value);
  return room != nullptr;
}
// Booleans are exposed as 1 or 0 and written back through BoolOf.
void GetShowColor(const VariableContext& context, ScriptInstance&, int32_t, RValue& out) {
  if (CRoom* room = Settings(context)) out = RValue(room->draw_background_colour ? 1.0 : 0.0);
}
bool SetShowColor(const VariableContext& context, ScriptInstance&, int32_t, const RValue& value) {
  CRoom* room = Settings(context);
  if (room) room->draw_background_colour = BoolOf(value);
  return room != nullptr;
}
void GetViewEnabled(const VariableContext& context, ScriptInstance&, int32_t, RValue& out) {
  if (CRoom* room = Settings(context)) out = RValue(room->enable_views ? 1.0 : 0.0);
}
bool SetViewEnabled(const VariableContext& context, ScriptInstance&, int32_t, const RValue& value) {
  CRoom* room = Settings(context);
  if (room) room->enable_views = BoolOf(value);
  return room != nullptr;
}
// Needs only a game, not a current room; it has no setter in the table, so it is read-only.
void GetViewCurrent(const VariableContext& context, ScriptInstance&, int32_t, RValue& out) {
  if (Game* g = context.game) out = RValue(double(g->runtime.view_current));
}

// Each entry binds a script name to a getter and a setter, and a null setter (background_width,
// background_height, view_current) makes the variable read-only; Var builds an entry from a
// LayerField accessor set.
constexpr BuiltinVariableSpec kRoomLayerVariables[] = {
    {"background_color", GetBackgroundColor, SetBackgroundColor},
    {"background_showcolor", GetShowColor, SetShowColor},
    Var<Back<&CBack::visible>>("background_visible"),
    Var<Back<&CBack::foreground>>("background_foreground"),
    Var<Back<&CBack::background>>("background_index"),
    Var<Back<&CBack::x>>("background_x"),
    Var<Back<&CBack::y>>("background_y"),
    {"background_width", GetBackgroundSize<true>, nullptr},
    {"background_height", GetBackgroundSize<false>, nullptr},
    Var<Back<&CBack::tile_horizontally>>("background_htiled"),
    Var<Back<&CBack::tile_vertically>>("background_vtiled"),
    Var<Back<&CBack::horizontal_scale>>("background_xscale"),
    Var<Back<&CBack::vertical_scale>>("background_yscale"),
    Var<Back<&CBack::horizontal_speed>>("background_hspeed"),
    Var<Back<&CBack::vertical_speed>>("background_vspeed"),
    Var<Back<&CBack::blend_colour>>("background_blend"),
    Var<Back<&CBack::alpha>>("background_alpha"),
    {"view_enabled", GetViewEnabled, SetViewEnabled},
    {"view_current", GetViewCurrent, nullptr},
    Var<View<&CView::visible>>("view_visible"),
    Var<View<&CView::view_x>>("view_xview"),
    Var<View<&CView::view_y>>("view_yview"),
    Var<View<&CView::view_width>>("view_wview"),
    Var<View<&CView::view_height>>("view_hview"),
    Var<View<&CView::port_x>>("view_xport"),
    Var<View<&CView::port_y>>("view_yport"),
    Var<View<&CView::port_width>>("view_wport"),
    Var<View<&CView::port_height>>("view_hport"),
    Var<View<&CView::angle>>("view_angle"),
    Var<View<&CView::horizontal_border>>("view_hborder"),
    Var<View<&CView::vertical_border>>("view_vborder"),
    Var<View<&CView::horizontal_speed>>("view_hspeed"),
    Var<View<&CView::vertical_speed>>("view_vspeed"),
    Var<View<&CView::object_followed>>("view_object"),
};

}  // namespace

// Adds every entry of the table to the registry.
void RegisterRoomLayerVariables(BuiltinVariableRegistry& registry) { registry.RegisterTable(kRoomLayerVariables); }

}  // namespace qv
