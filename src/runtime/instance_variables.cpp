// Built-in variables backed by the fields of the instance an access resolves to.
#include "runtime/builtin_variable_tables.h"
#include "runtime/variable_access.h"

namespace qv {

namespace {

// Each pair works on the CInstance behind the access; outside a game instance reads
// give 0 and writes are refused.
#define QV_INSTANCE_GET(name, expr)                                                  \
  void name(ScriptEngine& engine, ScriptInstance& si, int32_t index, RValue& out) { \
    CInstance* i = AsGameInstance(si);                                              \
    Game* game = GameOf(engine);                                                     \
    if (!i || !game) return;                                                         \
    (void)index;                                                                     \
    out = (expr);                                                                    \
  }

#define QV_INSTANCE_SET(name, body)                                                             \
  bool name(ScriptEngine& engine, ScriptInstance& si, int32_t index, const RValue& value) {    \
    CInstance* i = AsGameInstance(si);                                                         \
    Game* game = GameOf(engine);                                                                \
    if (!i || !game) return false;                                                              \
    (void)index;                                                                                \
    const GameData& data = game->data;                                                          \
    (void)data;                                                                                 \
    body;                                                                                       \
    return true;                                                                                \
  }

RValue R(double v) { return RValue(v); }

QV_INSTANCE_GET(GetX, R(i->x))
QV_INSTANCE_SET(SetX, i->SetPosition(data, value.Real(), i->y))
QV_INSTANCE_GET(GetY, R(i->y))
QV_INSTANCE_SET(SetY, i->SetPosition(data, i->x, value.Real()))
QV_INSTANCE_GET(GetXprevious, R(i->xprevious))
QV_INSTANCE_SET(SetXprevious, i->xprevious = value.Real())
QV_INSTANCE_GET(GetYprevious, R(i->yprevious))
QV_INSTANCE_SET(SetYprevious, i->yprevious = value.Real())
QV_INSTANCE_GET(GetXstart, R(i->xstart))
QV_INSTANCE_SET(SetXstart, i->xstart = value.Real())
QV_INSTANCE_GET(GetYstart, R(i->ystart))
QV_INSTANCE_SET(SetYstart, i->ystart = value.Real())
QV_INSTANCE_GET(GetHspeed, R(i->hspeed))
QV_INSTANCE_SET(SetHspeed, i->SetHspeed(value.Real()))
QV_INSTANCE_GET(GetVspeed, R(i->vspeed))
QV_INSTANCE_SET(SetVspeed, i->SetVspeed(value.Real()))
QV_INSTANCE_GET(GetDirection, R(i->direction))
QV_INSTANCE_SET(SetDirection, i->SetDirection(value.Real()))
QV_INSTANCE_GET(GetSpeed, R(i->speed))
QV_INSTANCE_SET(SetSpeed, i->SetSpeed(value.Real()))
QV_INSTANCE_GET(GetFriction, R(i->friction))
QV_INSTANCE_SET(SetFriction, i->friction = value.Real())
QV_INSTANCE_GET(GetGravity, R(i->gravity))
QV_INSTANCE_SET(SetGravity, i->gravity = value.Real())
QV_INSTANCE_GET(GetGravityDirection, R(i->gravity_direction))
QV_INSTANCE_SET(SetGravityDirection, i->gravity_direction = value.Real())
QV_INSTANCE_GET(GetObjectIndex, R(i->object_index))
QV_INSTANCE_GET(GetId, R(i->id))
QV_INSTANCE_GET(GetAlarm, R(i->alarm[IndexIn(index, CInstance::kAlarmCount)]))
QV_INSTANCE_SET(SetAlarm, i->SetAlarm(int32_t(IndexIn(index, CInstance::kAlarmCount)), IntOf(value)))
QV_INSTANCE_GET(GetSolid, R(i->solid))
QV_INSTANCE_SET(SetSolid, i->solid = BoolOf(value))
QV_INSTANCE_GET(GetVisible, R(i->visible))
QV_INSTANCE_SET(SetVisible, i->visible = BoolOf(value))
QV_INSTANCE_GET(GetPersistent, R(i->persistent))
QV_INSTANCE_SET(SetPersistent, i->persistent = BoolOf(value))
QV_INSTANCE_GET(GetDepth, R(i->depth))
QV_INSTANCE_SET(SetDepth, i->depth = value.Real())
QV_INSTANCE_GET(GetBboxLeft, R(i->bbox_left))
QV_INSTANCE_GET(GetBboxRight, R(i->bbox_right))
QV_INSTANCE_GET(GetBboxTop, R(i->bbox_top))
QV_INSTANCE_GET(GetBboxBottom, R(i->bbox_bottom))
QV_INSTANCE_GET(GetSpriteIndex, R(i->sprite_index))
QV_INSTANCE_SET(SetSpriteIndex, i->SetSpriteIndex(data, IntOf(value)))
QV_INSTANCE_GET(GetImageIndex, R(i->image_index))
QV_INSTANCE_SET(SetImageIndex, i->image_index = value.Real())
QV_INSTANCE_GET(GetImageSingle, R(i->image_speed == 0 ? i->image_index : -1))
QV_INSTANCE_SET(SetImageSingle, {
  if (value.Real() < 0) {
    i->image_speed = 1;
  } else {
    i->image_index = value.Real();
    i->image_speed = 0;
  }
})
QV_INSTANCE_GET(GetImageNumber, R(i->ImageNumber(game->data)))
QV_INSTANCE_GET(GetSpriteWidth, R(game->data.sprites.Exists(i->sprite_index)
                                      ? game->data.sprites.Get(i->sprite_index)->width * i->image_xscale
                                      : 0))
QV_INSTANCE_GET(GetSpriteHeight, R(game->data.sprites.Exists(i->sprite_index)
                                       ? game->data.sprites.Get(i->sprite_index)->height * i->image_yscale
                                       : 0))
QV_INSTANCE_GET(GetSpriteXoffset, R(game->data.sprites.Exists(i->sprite_index)
                                        ? game->data.sprites.Get(i->sprite_index)->origin_x * i->image_xscale
                                        : 0))
QV_INSTANCE_GET(GetSpriteYoffset, R(game->data.sprites.Exists(i->sprite_index)
                                        ? game->data.sprites.Get(i->sprite_index)->origin_y * i->image_yscale
                                        : 0))
QV_INSTANCE_GET(GetImageXscale, R(i->image_xscale))
QV_INSTANCE_SET(SetImageXscale, i->SetImageXScale(data, value.Real()))
QV_INSTANCE_GET(GetImageYscale, R(i->image_yscale))
QV_INSTANCE_SET(SetImageYscale, i->SetImageYScale(data, value.Real()))
QV_INSTANCE_GET(GetImageAngle, R(i->image_angle))
QV_INSTANCE_SET(SetImageAngle, i->SetImageAngle(data, value.Real()))
QV_INSTANCE_GET(GetImageAlpha, R(i->image_alpha))
QV_INSTANCE_SET(SetImageAlpha, i->image_alpha = value.Real())
QV_INSTANCE_GET(GetImageBlend, R(i->image_blend))
QV_INSTANCE_SET(SetImageBlend, i->image_blend = IntOf(value))
QV_INSTANCE_GET(GetImageSpeed, R(i->image_speed))
QV_INSTANCE_SET(SetImageSpeed, i->image_speed = value.Real())
QV_INSTANCE_GET(GetMaskIndex, R(i->mask_index))
QV_INSTANCE_SET(SetMaskIndex, i->SetMaskIndex(data, IntOf(value)))
QV_INSTANCE_GET(GetPathIndex, R(i->path_index))
QV_INSTANCE_GET(GetPathPosition, R(i->path_position))
QV_INSTANCE_SET(SetPathPosition, i->SetPathPosition(value.Real()))
QV_INSTANCE_GET(GetPathPositionPrevious, R(i->path_positionprevious))
QV_INSTANCE_SET(SetPathPositionPrevious, i->SetPathPositionPrevious(value.Real()))
QV_INSTANCE_GET(GetPathSpeed, R(i->path_speed))
QV_INSTANCE_SET(SetPathSpeed, i->path_speed = value.Real())
QV_INSTANCE_GET(GetPathScale, R(i->path_scale))
QV_INSTANCE_SET(SetPathScale, i->path_scale = value.Real())
QV_INSTANCE_GET(GetPathOrientation, R(i->path_orientation))
QV_INSTANCE_SET(SetPathOrientation, i->path_orientation = value.Real())
QV_INSTANCE_GET(GetPathEndaction, R(i->path_endaction))
QV_INSTANCE_SET(SetPathEndaction, i->path_endaction = IntOf(value))
QV_INSTANCE_GET(GetTimelineIndex, R(i->timeline_index))
QV_INSTANCE_SET(SetTimelineIndex, i->timeline_index = IntOf(value))
QV_INSTANCE_GET(GetTimelinePosition, R(i->timeline_position))
QV_INSTANCE_SET(SetTimelinePosition, i->timeline_position = value.Real())
QV_INSTANCE_GET(GetTimelineSpeed, R(i->timeline_speed))
QV_INSTANCE_SET(SetTimelineSpeed, i->timeline_speed = value.Real())
QV_INSTANCE_GET(GetTimelineRunning, R(i->timeline_running))
QV_INSTANCE_SET(SetTimelineRunning, i->timeline_running = BoolOf(value))
QV_INSTANCE_GET(GetTimelineLoop, R(i->timeline_loop))
QV_INSTANCE_SET(SetTimelineLoop, i->timeline_loop = BoolOf(value))

#undef QV_INSTANCE_GET
#undef QV_INSTANCE_SET

constexpr BuiltinVariableSpec kInstanceVariables[] = {
    {"x", GetX, SetX},
    {"y", GetY, SetY},
    {"xprevious", GetXprevious, SetXprevious},
    {"yprevious", GetYprevious, SetYprevious},
    {"xstart", GetXstart, SetXstart},
    {"ystart", GetYstart, SetYstart},
    {"hspeed", GetHspeed, SetHspeed},
    {"vspeed", GetVspeed, SetVspeed},
    {"direction", GetDirection, SetDirection},
    {"speed", GetSpeed, SetSpeed},
    {"friction", GetFriction, SetFriction},
    {"gravity", GetGravity, SetGravity},
    {"gravity_direction", GetGravityDirection, SetGravityDirection},
    {"object_index", GetObjectIndex, nullptr},
    {"id", GetId, nullptr},
    {"alarm", GetAlarm, SetAlarm},
    {"solid", GetSolid, SetSolid},
    {"visible", GetVisible, SetVisible},
    {"persistent", GetPersistent, SetPersistent},
    {"depth", GetDepth, SetDepth},
    {"bbox_left", GetBboxLeft, nullptr},
    {"bbox_right", GetBboxRight, nullptr},
    {"bbox_top", GetBboxTop, nullptr},
    {"bbox_bottom", GetBboxBottom, nullptr},
    {"sprite_index", GetSpriteIndex, SetSpriteIndex},
    {"image_index", GetImageIndex, SetImageIndex},
    {"image_single", GetImageSingle, SetImageSingle},
    {"image_number", GetImageNumber, nullptr},
    {"sprite_width", GetSpriteWidth, nullptr},
    {"sprite_height", GetSpriteHeight, nullptr},
    {"sprite_xoffset", GetSpriteXoffset, nullptr},
    {"sprite_yoffset", GetSpriteYoffset, nullptr},
    {"image_xscale", GetImageXscale, SetImageXscale},
    {"image_yscale", GetImageYscale, SetImageYscale},
    {"image_angle", GetImageAngle, SetImageAngle},
    {"image_alpha", GetImageAlpha, SetImageAlpha},
    {"image_blend", GetImageBlend, SetImageBlend},
    {"image_speed", GetImageSpeed, SetImageSpeed},
    {"mask_index", GetMaskIndex, SetMaskIndex},
    {"path_index", GetPathIndex, nullptr},
    {"path_position", GetPathPosition, SetPathPosition},
    {"path_positionprevious", GetPathPositionPrevious, SetPathPositionPrevious},
    {"path_speed", GetPathSpeed, SetPathSpeed},
    {"path_scale", GetPathScale, SetPathScale},
    {"path_orientation", GetPathOrientation, SetPathOrientation},
    {"path_endaction", GetPathEndaction, SetPathEndaction},
    {"timeline_index", GetTimelineIndex, SetTimelineIndex},
    {"timeline_position", GetTimelinePosition, SetTimelinePosition},
    {"timeline_speed", GetTimelineSpeed, SetTimelineSpeed},
    {"timeline_running", GetTimelineRunning, SetTimelineRunning},
    {"timeline_loop", GetTimelineLoop, SetTimelineLoop},
};

}  // namespace

void RegisterInstanceVariables(BuiltinVariableRegistry& registry) { registry.RegisterTable(kInstanceVariables); }

}  // namespace qv
