#include "runtime/path_following.h"

#include <cmath>

#include "base/numbers.h"
#include "runtime/game.h"

namespace qv {

void StartPath(Game& game, CInstance& inst, int32_t path, bool relative, double speed, double scale,
               double orientation, int32_t endaction) {
  inst.path_index = path;
  if (path < 0) return;
  const ComputedPath* geometry = game.runtime.motion.paths.Get(game.data, path);
  if (!geometry || !(geometry->length > 0)) {
    inst.path_index = -1;
    return;
  }
  inst.path_speed = speed;
  inst.path_position = speed < 0 ? 1 : 0;
  inst.path_positionprevious = inst.path_position;
  inst.path_scale = scale;
  if (scale < 0) {
    inst.path_index = -1;
    return;
  }
  inst.path_orientation = orientation;
  inst.path_endaction = endaction;
  if (!relative) {
    const PathPoint p = PathPointAt(*geometry, inst.path_position);
    inst.SetPosition(game.data, p.x, p.y);
  }
  inst.path_xstart = inst.x;
  inst.path_ystart = inst.y;
}

namespace {

struct Turn {
  double cos, sin, scale;
  // A path offset turned by the orientation and scaled, in room axes.
  void Apply(double qx, double qy, double& ox, double& oy) const {
    ox = (cos * qx + sin * qy) * scale;
    oy = (cos * qy - sin * qx) * scale;
  }
};

// Carries the position past an end of the path according to the end action.
void PassEnd(CInstance& inst, const ComputedPath& path, const Turn& turn) {
  double& pos = inst.path_position;
  switch (inst.path_endaction) {
    case 1:  // restart
      pos += pos < 0 ? 1 : -1;
      break;
    case 2: {  // continue from where the path ended
      const PathPoint a = PathPointAt(path, 0), b = PathPointAt(path, 1);
      double ex, ey;
      turn.Apply(b.x - a.x, b.y - a.y, ex, ey);
      if (pos < 0) {
        inst.path_xstart -= ex;
        inst.path_ystart -= ey;
        pos += 1;
      } else {
        inst.path_xstart += ex;
        inst.path_ystart += ey;
        pos -= 1;
      }
      break;
    }
    case 3:  // reverse
      if (pos < 0) {
        pos = -pos;
        inst.path_speed = std::fabs(inst.path_speed);
      } else {
        pos = 2 - pos;
        inst.path_speed = -std::fabs(inst.path_speed);
      }
      break;
    default:  // stop
      pos = 1;
      inst.path_index = -1;
      break;
  }
}

}  // namespace

const ComputedPath* MovingPath(Game& game, const CInstance& inst) {
  if (inst.path_index < 0 || inst.path_speed == 0) return nullptr;
  const ComputedPath* path = game.runtime.motion.paths.Get(game.data, inst.path_index);
  if (!path || !(path->length > 0)) return nullptr;
  // A path shrunk to nothing has no length to go along: the instance stays, as at speed 0.
  if (inst.path_scale == 0) return nullptr;
  return path;
}

bool PathStep(Game& game, CInstance& inst) {
  const ComputedPath* path = MovingPath(game, inst);
  return path && MoveAlongPath(game, inst, *path, false);
}

bool MoveAlongPath(Game& game, CInstance& inst, const ComputedPath& path, bool unsettled) {
  // Unturned paths are the common case; cos 0 is exactly 1 and sin ±0 is ±0.
  const double r = kPi * inst.path_orientation / 180.0;
  const Turn turn = r == 0 ? Turn{1, r, inst.path_scale} : Turn{std::cos(r), std::sin(r), inst.path_scale};
  const double point_speed = PathPointAt(path, inst.path_position).speed;
  inst.path_position += inst.path_speed * point_speed / (100 * inst.path_scale) / path.length;
  const bool ended = inst.path_position >= 1 || inst.path_position <= 0;
  if (ended) PassEnd(inst, path, turn);
  const PathPoint p = PathPointAt(path, inst.path_position), p0 = PathPointAt(path, 0);
  double ox, oy;
  turn.Apply(p.x - p0.x, p.y - p0.y, ox, oy);
  const double tx = inst.path_xstart + ox, ty = inst.path_ystart + oy;
  // As SetHspeed then SetVspeed: direction and speed stay when the components do.
  const double h = tx - inst.x, v = ty - inst.y;
  if (unsettled || h != inst.hspeed || v != inst.vspeed) inst.SetSpeedComponents(h, v);
  inst.SetSpeed(0);
  inst.SetPosition(game.data, tx, ty);
  return ended;
}

}  // namespace qv
