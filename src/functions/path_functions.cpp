// Paths read and changed while the game runs. Every change is to the stored points and
// settings; the line that movement follows is computed again from them when next used.
#include <algorithm>

#include "functions/path_transforms.h"
#include "functions/resource_function_tables.h"
#include "runtime/computed_path.h"
#include "runtime/resource_call.h"

namespace qv {

namespace {

// Member pointer that points the generic resource helpers at the paths table.
constexpr auto kPaths = &GameData::paths;

template <class F>
void WithPath(CallContext& c, F body) {
  WithResource<kPaths>(c, body);
}

template <class F>
void ChangePath(CallContext& c, F body) {
  ChangeResource<kPaths>(c, body);
}

void GetLength(CallContext& c) {
  WithRuntime(c, [](RuntimeCall& rc) {
    const ComputedPath* path = rc.game.runtime.motion.paths.Get(rc.game.data, rc.ClampedInt(0));
    // Length comes from the computed path; a number with no path gives -1.
    rc.Return(path ? path->length : -1);
  });
}
// Any stored kind other than 1 reads as 0.
void GetKind(CallContext& c) { WithPath(c, [](RuntimeCall& rc, CPath& p) { rc.Return(p.kind == 1 ? 1 : 0); }); }
void GetClosed(CallContext& c) { WithPath(c, [](RuntimeCall& rc, CPath& p) { rc.Return(p.closed ? 1 : 0); }); }
void GetPrecision(CallContext& c) { WithPath(c, [](RuntimeCall& rc, CPath& p) { rc.Return(p.precision); }); }
void GetNumber(CallContext& c) { WithPath(c, [](RuntimeCall& rc, CPath& p) { rc.Return(double(p.points.size())); }); }

// A stored point; a number outside the points reads as (0, 0) at speed 1.
template <double PathPoint::*kField, int kOutside>
void GetPoint(CallContext& c) {
  WithPath(c, [](RuntimeCall& rc, CPath& p) {
    int32_t n = rc.ClampedInt(1);
    // With 3 points, index 3 or -1 returns kOutside: 0 for x and y, 1 for speed.
    rc.Return(n >= 0 && size_t(n) < p.points.size() ? p.points[size_t(n)].*kField : kOutside);
  });
}

// A place along the computed line, at a position from 0 to 1.
template <double PathPoint::*kField>
void GetAt(CallContext& c) {
  WithRuntime(c, [](RuntimeCall& rc) {
    const ComputedPath* path = rc.game.runtime.motion.paths.Get(rc.game.data, rc.ClampedInt(0));
    // The position is argument 1; a missing path gives -1 for x, y and speed alike.
    rc.Return(path ? PathPointAt(*path, rc.Real(1)).*kField : -1);
  });
}

void SetKind(CallContext& c) {
  ChangePath(c, [](RuntimeCall& rc, CPath& p) {
    int32_t kind = rc.ClampedInt(1);
    // Any kind other than 1, such as 2 or -1, is stored as 0.
    p.kind = kind == 1 ? 1 : 0;
  });
}
void SetClosed(CallContext& c) {
  ChangePath(c, [](RuntimeCall& rc, CPath& p) {
    p.closed = rc.Truth(1);
  });
}
void SetPrecision(CallContext& c) {
  ChangePath(c, [](RuntimeCall& rc, CPath& p) {
    // 12 is stored as 8 and -3 as 0.
    p.precision = std::clamp(rc.ClampedInt(1), 0, 8);
  });
}

void Add(CallContext& c) {
  WithRuntime(c, [](RuntimeCall& rc) {
    auto path = std::make_unique<CPath>();
    path->kind = 0;
    path->closed = false;
    // The new path starts with no points.
    AddResource<kPaths>(rc, "path", std::move(path));
  });
}

void Duplicate(CallContext& c) {
  WithRuntime(c, [](RuntimeCall& rc) {
    DuplicateResource<kPaths>(rc, "path", "Trying to duplicate non-existing path.");
  });
}

void Assign(CallContext& c) {
  WithRuntime(c, [](RuntimeCall& rc) { AssignResource<kPaths>(rc, "Error assigning a path."); });
}

void Append(CallContext& c) {
  WithRuntime(c, [](RuntimeCall& rc) {
    CPath* target = rc.game.data.paths.Get(rc.ClampedInt(0));
    const CPath* source = rc.game.data.paths.Get(rc.ClampedInt(1));
    // Both paths are looked up before either check, so a missing target is reported first when
    // both are missing.
    if (!target) return ReportResourceError(rc, "Appending to non-existing path.");
    if (!source) return ReportResourceError(rc, "Appending a non-existing path.");
    // A path appended to itself reads its points before any is added.
    std::vector<PathPoint> added = source->points;
    // Inserting into target->points can reallocate it; when source and target are the same path,
    // the copy keeps the read valid, and 3 points become 6.
    target->points.insert(target->points.end(), added.begin(), added.end());
  });
}

void Delete(CallContext& c) {
  WithRuntime(c, [](RuntimeCall& rc) { DeleteResource<kPaths>(rc, "Trying to delete non-existing path."); });
}

// Reads x, y and speed from three consecutive arguments: 1 to 3 for AddPoint, 2 to 4 for insert
// and change.
PathPoint PointFrom(const RuntimeCall& rc, int first) { return {rc.Real(first), rc.Real(first + 1), rc.Real(first + 2)}; }

void AddPoint(CallContext& c) {
  ChangePath(c, [](RuntimeCall& rc, CPath& p) {
    p.points.push_back(PointFrom(rc, 1));
  });
}
void InsertPoint(CallContext& c) {
  ChangePath(c, [](RuntimeCall& rc, CPath& p) {
    int32_t n = rc.ClampedInt(1);
    // An index equal to the point count appends; any other index out of range changes nothing and
    // reports no error.
    if (n >= 0 && size_t(n) <= p.points.size()) p.points.insert(p.points.begin() + n, PointFrom(rc, 2));
  });
}
void ChangePoint(CallContext& c) {
  ChangePath(c, [](RuntimeCall& rc, CPath& p) {
    int32_t n = rc.ClampedInt(1);
    // An index out of range is ignored without an error.
    if (n >= 0 && size_t(n) < p.points.size()) p.points[size_t(n)] = PointFrom(rc, 2);
  });
}
void DeletePoint(CallContext& c) {
  ChangePath(c, [](RuntimeCall& rc, CPath& p) {
    int32_t n = rc.ClampedInt(1);
    // An index out of range is ignored without an error.
    if (n >= 0 && size_t(n) < p.points.size()) p.points.erase(p.points.begin() + n);
  });
}

// A change of all points at once: body(rc, points).
template <class F>
void Transform(CallContext& c, F body) {
  // Goes through ChangePath like the other changes, so a missing path is handled the same way.
  ChangePath(c, [&](RuntimeCall& rc, CPath& p) { body(rc, p.points); });
}

void ClearPoints(CallContext& c) { Transform(c, [](RuntimeCall&, std::vector<PathPoint>& p) { p.clear(); }); }
void Reverse(CallContext& c) {
  Transform(c, [](RuntimeCall&, std::vector<PathPoint>& p) { std::reverse(p.begin(), p.end()); });
}
void Mirror(CallContext& c) { Transform(c, [](RuntimeCall&, std::vector<PathPoint>& p) { MirrorPath(p); }); }
void Flip(CallContext& c) { Transform(c, [](RuntimeCall&, std::vector<PathPoint>& p) { FlipPath(p); }); }
void Rotate(CallContext& c) {
  Transform(c, [](RuntimeCall& rc, std::vector<PathPoint>& p) { RotatePath(p, rc.Real(1)); });
}
void Scale(CallContext& c) {
  Transform(c, [](RuntimeCall& rc, std::vector<PathPoint>& p) { ScalePath(p, rc.Real(1), rc.Real(2)); });
}
void Shift(CallContext& c) {
  Transform(c, [](RuntimeCall& rc, std::vector<PathPoint>& p) { ShiftPath(p, rc.Real(1), rc.Real(2)); });
}

constexpr FunctionSpec kPathFunctions[] = {
    {"path_exists", 1, ResourceExists<kPaths>},
    {"path_get_name", 1, ResourceName<kPaths>},
    {"path_name", 1, ResourceName<kPaths>},
    {"path_get_length", 1, GetLength},
    {"path_get_kind", 1, GetKind},
    {"path_get_closed", 1, GetClosed},
    {"path_get_precision", 1, GetPrecision},
    {"path_get_number", 1, GetNumber},
    {"path_get_point_x", 2, GetPoint<&PathPoint::x, 0>},
    {"path_get_point_y", 2, GetPoint<&PathPoint::y, 0>},
    {"path_get_point_speed", 2, GetPoint<&PathPoint::speed, 1>},
    {"path_get_x", 2, GetAt<&PathPoint::x>},
    {"path_get_y", 2, GetAt<&PathPoint::y>},
    {"path_get_speed", 2, GetAt<&PathPoint::speed>},
    {"path_set_kind", 2, SetKind},
    {"path_set_closed", 2, SetClosed},
    {"path_set_precision", 2, SetPrecision},
    {"path_add", 0, Add},
    {"path_duplicate", 1, Duplicate},
    {"path_assign", 2, Assign},
    {"path_append", 2, Append},
    {"path_delete", 1, Delete},
    {"path_add_point", 4, AddPoint},
    {"path_insert_point", 5, InsertPoint},
    {"path_change_point", 5, ChangePoint},
    {"path_delete_point", 2, DeletePoint},
    {"path_clear_points", 1, ClearPoints},
    {"path_reverse", 1, Reverse},
    {"path_mirror", 1, Mirror},
    {"path_flip", 1, Flip},
    {"path_rotate", 2, Rotate},
    {"path_scale", 3, Scale},
    {"path_shift", 3, Shift},
};

}  // namespace

void RegisterPathResourceFunctions(FunctionRegistry& registry) { registry.RegisterTable(kPathFunctions); }

}  // namespace qv
