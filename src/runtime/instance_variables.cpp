// Built-in variables backed by the fields of the instance an access resolves to.
#include <utility>

#include "runtime/builtin_variable_tables.h"
#include "runtime/variable_access.h"

namespace qv {

namespace {

// The CInstance behind the access; outside a game instance reads give nothing and
// writes are refused.
CInstance* Target(const VariableContext& context, ScriptInstance& si) {
  // Both checks are needed: the setters below read context.game->data without testing the game
  // again.
  CInstance* i = AsGameInstance(si);
  return i && context.game ? i : nullptr;
}

template <auto Member>
void GetField(const VariableContext& context, ScriptInstance& si, int32_t, RValue& out) {
  // Without a target, out keeps whatever the caller passed in.
  if (CInstance* i = Target(context, si)) out = ValueOf(i->*Member);
}

// Reached only through Field::GetReal, so only for members whose type passes RealValued.
template <auto Member>
double FieldAsReal(const VariableContext&, CInstance& i, int32_t) {
  return double(i.*Member);
}

// A value that is always a real, read by `Read`: its getter and its getter as a real.
template <auto Read>
bool GetRealOf(const VariableContext& context, ScriptInstance& si, int32_t index, double& out) {
  CInstance* i = Target(context, si);
  // out is written only when there is a target, and the return value tells the caller whether that
  // happened.
  if (i) out = Read(context, *i, index);
  return i != nullptr;
}
template <auto Read>
void GetReal(const VariableContext& context, ScriptInstance& si, int32_t index, RValue& out) {
  if (CInstance* i = Target(context, si)) out = RValue(Read(context, *i, index));
}
// Its table row.
template <auto Read>
constexpr BuiltinVariableSpec RealRow(const char* name, VariableSetter set = nullptr) {
  // The fields in order are name, general getter, setter and real getter; set defaults to nullptr
  // for values such as bbox_left that have no write.
  return {name, GetReal<Read>, set, GetRealOf<Read>};
}

// A field read as it is; written directly, or through `Setter` when a write has
// consequences (a member taking the converted value, after the game data if it needs it).
template <auto Member, auto Setter = nullptr>
struct Field {
  // Get is exactly GetField<Member>, whatever Setter is, and ReadInPlace compares getter addresses
  // against it to find rows built from Field.
  static constexpr VariableGetter Get = GetField<Member>;
  // The requires clause removes this member for fields whose type is not RealValued.
  static bool GetReal(const VariableContext& context, ScriptInstance& si, int32_t index, double& out)
    requires RealValued<std::remove_cvref_t<decltype(std::declval<CInstance&>().*Member)>>
  {
    return GetRealOf<FieldAsReal<Member>>(context, si, index, out);
  }
  static bool Set(const VariableContext& context, ScriptInstance& si, int32_t, const RValue& value) {
    CInstance* i = Target(context, si);
    if (!i) return false;
    // With no Setter the value is stored straight into the member. With a Setter, the value is
    // first converted into a temporary of the member's type, so the setter sees the same
    // conversion a plain store would make.
    if constexpr (std::is_null_pointer_v<decltype(Setter)>) {
      Store(i->*Member, value);
    } else {
      std::remove_reference_t<decltype(i->*Member)> converted{};
      Store(converted, value);
      // A setter that takes the game data gets context.game->data first; Target has already
      // confirmed that a game is present.
      if constexpr (std::is_invocable_v<decltype(Setter), CInstance*, const GameData&, decltype(converted)>)
        (i->*Setter)(context.game->data, converted);
      else
        (i->*Setter)(converted);
    }
    return true;
  }
  // Set for a real, on an instance already known to be the game's (see RealFieldSetter).
  static void SetReal(const VariableContext& context, ScriptInstance& si, double value) {
    // No Target check here: the caller must already know that si is a CInstance and that
    // context.game is set, because static_cast checks neither.
    CInstance& i = static_cast<CInstance&>(si);
    if constexpr (std::is_invocable_v<decltype(Setter), CInstance*, const GameData&, double>)
      (i.*Setter)(context.game->data, value);
    else
      (i.*Setter)(value);
  }
};

// Each axis goes through SetPosition with the other coordinate passed back unchanged, so writing x
// keeps y as it was.
bool SetX(const VariableContext& context, ScriptInstance& si, int32_t, const RValue& value) {
  CInstance* i = Target(context, si);
  if (i) i->SetPosition(context.game->data, value.Real(), i->y);
  return i != nullptr;
}
bool SetY(const VariableContext& context, ScriptInstance& si, int32_t, const RValue& value) {
  CInstance* i = Target(context, si);
  if (i) i->SetPosition(context.game->data, i->x, value.Real());
  return i != nullptr;
}

// Rooms sort by depth only after a depth was written: every write counts.
bool SetDepth(const VariableContext& context, ScriptInstance& si, int32_t, const RValue& value) {
  CInstance* i = Target(context, si);
  if (!i) return false;
  Store(i->depth, value);
  // Counted on every write, even one that stores the depth it already had.
  ++context.game->runtime.depth_writes;
  return true;
}

// The same three for a real, on an instance already known to be the game's.
struct PositionX {
  static constexpr VariableSetter Set = SetX;
  // Same effect as SetX, but with a real already in hand, so there is no RValue conversion and no
  // Target check.
  static void SetReal(const VariableContext& context, ScriptInstance& si, double value) {
    CInstance& i = static_cast<CInstance&>(si);
    i.SetPosition(context.game->data, value, i.y);
  }
};
struct PositionY {
  static constexpr VariableSetter Set = SetY;
  static void SetReal(const VariableContext& context, ScriptInstance& si, double value) {
    CInstance& i = static_cast<CInstance&>(si);
    i.SetPosition(context.game->data, i.x, value);
  }
};
struct Depth {
  static constexpr VariableSetter Set = SetDepth;
  static void SetReal(const VariableContext& context, ScriptInstance& si, double value) {
    // depth is a double field (ReadInPlace lists it with the real members), so the value is stored
    // as is, with no conversion through Store.
    static_cast<CInstance&>(si).depth = value;
    ++context.game->runtime.depth_writes;
  }
};

double AlarmOf(const VariableContext&, CInstance& i, int32_t index) {
  // Reads and writes pass the index through the same IndexIn bound, so reading alarm[k] after
  // writing it reaches the same slot.
  return double(i.alarm[IndexIn(index, CInstance::kAlarmCount)]);
}
bool SetAlarm(const VariableContext& context, ScriptInstance& si, int32_t index, const RValue& value) {
  CInstance* i = Target(context, si);
  if (i) i->SetAlarm(int32_t(IndexIn(index, CInstance::kAlarmCount)), IntOf(value));
  return i != nullptr;
}

// The frame shown while the animation stands still, -1 while it runs.
void GetImageSingle(const VariableContext& context, ScriptInstance& si, int32_t, RValue& out) {
  // Only an image_speed of exactly 0 counts as standing still: image_index 3 with speed 0 reads 3,
  // and any nonzero speed reads -1.
  if (CInstance* i = Target(context, si)) out = RValue(i->image_speed == 0 ? i->image_index : -1);
}
bool SetImageSingle(const VariableContext& context, ScriptInstance& si, int32_t, const RValue& value) {
  CInstance* i = Target(context, si);
  if (!i) return false;
  // Any negative value restarts the animation at speed 1 and leaves image_index alone. Writing 2
  // sets image_index to 2 and image_speed to 0.
  if (value.Real() < 0) {
    i->image_speed = 1;
  } else {
    i->image_index = value.Real();
    i->image_speed = 0;
  }
  return true;
}

// Computed from the game data on each read, so it is a RealRow rather than a field; ReadInPlace
// never matches it because its getter is not a GetField.
double ImageNumberOf(const VariableContext& context, CInstance& i, int32_t) {
  return double(i.ImageNumber(context.game->data));
}

// Edge is one of CInstance's integer box accessors, and its result is widened to a real.
template <int32_t (CInstance::*Edge)() const>
double BoxOf(const VariableContext&, CInstance& i, int32_t) {
  return double((i.*Edge)());
}

// A measure of the instance's sprite times its scale; 0 without a sprite.
template <auto SpriteField, auto Scale>
void GetSpriteMeasure(const VariableContext& context, ScriptInstance& si, int32_t, RValue& out) {
  CInstance* i = Target(context, si);
  if (!i) return;
  const CSprite* sprite = context.game->data.sprites.Get(i->sprite_index);
  // With a sprite 16 wide and image_xscale 2, sprite_width reads 32. An unknown sprite_index gives
  // 0 rather than leaving out unset.
  out = RValue(sprite ? sprite->*SpriteField * i->*Scale : 0);
}

// Braced rows name their getter and setter directly. x, y and depth are braced so that their
// writes go through SetX, SetY and SetDepth instead of a plain store, and the four sprite measures
// have no setter.
constexpr BuiltinVariableSpec kInstanceVariables[] = {
    {"x", Field<&CInstance::x>::Get, SetX},
    {"y", Field<&CInstance::y>::Get, SetY},
    Var<Field<&CInstance::xprevious>>("xprevious"),
    Var<Field<&CInstance::yprevious>>("yprevious"),
    Var<Field<&CInstance::xstart>>("xstart"),
    Var<Field<&CInstance::ystart>>("ystart"),
    Var<Field<&CInstance::hspeed, &CInstance::SetHspeed>>("hspeed"),
    Var<Field<&CInstance::vspeed, &CInstance::SetVspeed>>("vspeed"),
    Var<Field<&CInstance::direction, &CInstance::SetDirection>>("direction"),
    Var<Field<&CInstance::speed, &CInstance::SetSpeed>>("speed"),
    Var<Field<&CInstance::friction>>("friction"),
    Var<Field<&CInstance::gravity>>("gravity"),
    Var<Field<&CInstance::gravity_direction>>("gravity_direction"),
    ReadOnly<Field<&CInstance::object_index>>("object_index"),
    ReadOnly<Field<&CInstance::id>>("id"),
    RealRow<AlarmOf>("alarm", SetAlarm),
    Var<Field<&CInstance::solid>>("solid"),
    Var<Field<&CInstance::visible>>("visible"),
    Var<Field<&CInstance::persistent>>("persistent"),
    {"depth", Field<&CInstance::depth>::Get, SetDepth},
    RealRow<BoxOf<&CInstance::BoxLeft>>("bbox_left"),
    RealRow<BoxOf<&CInstance::BoxRight>>("bbox_right"),
    RealRow<BoxOf<&CInstance::BoxTop>>("bbox_top"),
    RealRow<BoxOf<&CInstance::BoxBottom>>("bbox_bottom"),
    Var<Field<&CInstance::sprite_index, &CInstance::SetSpriteIndex>>("sprite_index"),
    Var<Field<&CInstance::image_index>>("image_index"),
    {"image_single", GetImageSingle, SetImageSingle},
    RealRow<ImageNumberOf>("image_number"),
    {"sprite_width", GetSpriteMeasure<&CSprite::width, &CInstance::image_xscale>, nullptr},
    {"sprite_height", GetSpriteMeasure<&CSprite::height, &CInstance::image_yscale>, nullptr},
    {"sprite_xoffset", GetSpriteMeasure<&CSprite::origin_x, &CInstance::image_xscale>, nullptr},
    {"sprite_yoffset", GetSpriteMeasure<&CSprite::origin_y, &CInstance::image_yscale>, nullptr},
    Var<Field<&CInstance::image_xscale, &CInstance::SetImageXScale>>("image_xscale"),
    Var<Field<&CInstance::image_yscale, &CInstance::SetImageYScale>>("image_yscale"),
    Var<Field<&CInstance::image_angle, &CInstance::SetImageAngle>>("image_angle"),
    Var<Field<&CInstance::image_alpha>>("image_alpha"),
    Var<Field<&CInstance::image_blend>>("image_blend"),
    Var<Field<&CInstance::image_speed>>("image_speed"),
    Var<Field<&CInstance::mask_index, &CInstance::SetMaskIndex>>("mask_index"),
    ReadOnly<Field<&CInstance::path_index>>("path_index"),
    Var<Field<&CInstance::path_position, &CInstance::SetPathPosition>>("path_position"),
    Var<Field<&CInstance::path_positionprevious, &CInstance::SetPathPositionPrevious>>("path_positionprevious"),
    Var<Field<&CInstance::path_speed>>("path_speed"),
    Var<Field<&CInstance::path_scale>>("path_scale"),
    Var<Field<&CInstance::path_orientation>>("path_orientation"),
    Var<Field<&CInstance::path_endaction>>("path_endaction"),
    Var<Field<&CInstance::timeline_index>>("timeline_index"),
    Var<Field<&CInstance::timeline_position>>("timeline_position"),
    Var<Field<&CInstance::timeline_speed>>("timeline_speed"),
    Var<Field<&CInstance::timeline_running>>("timeline_running"),
    Var<Field<&CInstance::timeline_loop>>("timeline_loop"),
};

// Every entry that reads one of these real fields with GetField may be read in place,
// and written in place when it stores the field alone.
template <double CInstance::*... Members>
void ReadInPlace(BuiltinVariableRegistry& registry) {
  // Scans every entry in the registry, not just this file's table, and matches rows by getter
  // address rather than by name.
  for (int32_t id = 0; static_cast<size_t>(id) < registry.Count(); ++id) {
    const BuiltinVariableRegistry::Entry& e = registry.At(id);
    // An entry belongs to a member only if its getter is GetField<member>; the registry is then
    // told the field can be read straight off the instance. The write is set to nullptr, meaning a
    // plain store, only when the setter is Field<member>::Set with no Setter. For example,
    // hspeed's row reads in place, but its Field<hspeed, SetHspeed>::Set differs from
    // Field<hspeed>::Set, so its write is left for WriteInPlace.
    auto mark = [&](double ScriptInstance::* field, VariableGetter reader, VariableSetter plain) {
      if (e.get != reader) return;
      registry.SetRealField(id, CInstance::kHostKind, field);
      if (e.set == plain) registry.SetRealFieldWrite(id, nullptr);
    };
    (mark(static_cast<double ScriptInstance::*>(Members), GetField<Members>, Field<Members>::Set), ...);
  }
}

// Every entry read in place whose setter is one of these accessors' Set takes writes
// of a real through their SetReal.
template <class... Accessors>
void WriteInPlace(BuiltinVariableRegistry& registry) {
  for (int32_t id = 0; static_cast<size_t>(id) < registry.Count(); ++id) {
    const BuiltinVariableRegistry::Entry& e = registry.At(id);
    // For example, hspeed's entry holds Field<hspeed, SetHspeed>::Set, which equals the accessor
    // listed, so a real written to hspeed goes straight to SetHspeed.
    auto mark = [&](VariableSetter set, RealFieldSetter real_set) {
      // Entries without real_field are passed over, so an accessor can only take effect on rows
      // that ReadInPlace has already marked.
      if (e.real_field && e.set == set) registry.SetRealFieldWrite(id, real_set);
    };
    (mark(Accessors::Set, Accessors::SetReal), ...);
  }
}

}  // namespace

void RegisterInstanceVariables(BuiltinVariableRegistry& registry) {
  // Every row is registered at instance scope first; the two passes below only adjust entries that
  // are already in the registry.
  registry.RegisterTable(kInstanceVariables, VariableScope::kInstance);
  // Each member listed must be a double field of CInstance, as the template parameter requires,
  // and its row counts only if the row's getter is GetField of that member.
  ReadInPlace<&CInstance::x, &CInstance::y, &CInstance::xprevious, &CInstance::yprevious, &CInstance::xstart,
              &CInstance::ystart, &CInstance::hspeed, &CInstance::vspeed, &CInstance::direction, &CInstance::speed,
              &CInstance::friction, &CInstance::gravity, &CInstance::gravity_direction, &CInstance::depth,
              &CInstance::image_index, &CInstance::image_speed, &CInstance::image_xscale, &CInstance::image_yscale,
              &CInstance::image_angle, &CInstance::image_alpha, &CInstance::path_position,
              &CInstance::path_positionprevious, &CInstance::path_speed, &CInstance::path_scale,
              &CInstance::path_orientation, &CInstance::timeline_position, &CInstance::timeline_speed>(registry);
  // Must run after ReadInPlace, because it tests the real_field that pass sets. PositionX,
  // PositionY and Depth match the braced x, y and depth rows through SetX, SetY and SetDepth.
  WriteInPlace<PositionX, PositionY, Depth, Field<&CInstance::hspeed, &CInstance::SetHspeed>,
               Field<&CInstance::vspeed, &CInstance::SetVspeed>, Field<&CInstance::direction, &CInstance::SetDirection>,
               Field<&CInstance::speed, &CInstance::SetSpeed>,
               Field<&CInstance::image_xscale, &CInstance::SetImageXScale>,
               Field<&CInstance::image_yscale, &CInstance::SetImageYScale>,
               Field<&CInstance::image_angle, &CInstance::SetImageAngle>,
               Field<&CInstance::path_position, &CInstance::SetPathPosition>,
               Field<&CInstance::path_positionprevious, &CInstance::SetPathPositionPrevious>>(registry);
}

}  // namespace qv
