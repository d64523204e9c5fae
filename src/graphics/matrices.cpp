/*
 * Builds 4x4 transforms for left-handed coordinates, with a point treated as the row [x y z 1]
 * multiplied on the left, so translation sits in the bottom row. The vector helpers feed LookAtLH
 * and RotationAxis. MakeViewProjection combines LookAtLH, Scaling and the projection builders into
 * the view and projection for a 2D view rectangle turned by an angle.
 */
#include "graphics/matrices.h"

#include <cmath>

namespace qv {

namespace {

constexpr double kPi = 3.14159265358979323846;

Vector3 Sub(const Vector3& a, const Vector3& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
double Dot(const Vector3& a, const Vector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Vector3 Cross(const Vector3& a, const Vector3& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
Vector3 Normalise(const Vector3& v) {
  double len = std::sqrt(Dot(v, v));
  // A zero vector comes back unchanged instead of being divided by zero.
  if (len == 0) return v;
  return {v.x / len, v.y / len, v.z / len};
}

}  // namespace

// Output j sums v[k] * m[k][j] over the rows, with w taken as 1.
Vector3 TransformPoint(const Vector3& p, const Matrix4& m) {
  double v[4] = {p.x, p.y, p.z, 1};
  double o[4] = {0, 0, 0, 0};
  for (size_t j = 0; j < 4; ++j)
    for (size_t k = 0; k < 4; ++k) o[j] += v[k] * m.m[k][j];
  // With w 0 the perspective divide is skipped.
  if (o[3] == 0) return {o[0], o[1], o[2]};
  return {o[0] / o[3], o[1] / o[3], o[2] / o[3]};
}

// With eye (0,0,-5), at the origin and up (0,1,0), z is (0,0,1), x is (1,0,0), y is (0,1,0), and
// the bottom row is (0,0,5,1), which moves the eye to the origin.
Matrix4 LookAtLH(const Vector3& eye, const Vector3& at, const Vector3& up) {
  Vector3 z = Normalise(Sub(at, eye));
  Vector3 x = Normalise(Cross(up, z));
  Vector3 y = Cross(z, x);
  Matrix4 r;
  r.m = {{{x.x, y.x, z.x, 0}, {x.y, y.y, z.y, 0}, {x.z, y.z, z.z, 0}, {-Dot(x, eye), -Dot(y, eye), -Dot(z, eye), 1}}};
  return r;
}

// Maps x from -w/2..w/2 to -1..1 and z from zn..zf to 0..1; at z = zn the third column gives
// zn/(zf-zn) - zn/(zf-zn) = 0.
Matrix4 OrthoLH(double w, double h, double zn, double zf) {
  Matrix4 r;
  r.m = {{{2 / w, 0, 0, 0}, {0, 2 / h, 0, 0}, {0, 0, 1 / (zf - zn), 0}, {0, 0, zn / (zn - zf), 1}}};
  return r;
}

Matrix4 PerspectiveLH(double w, double h, double zn, double zf) {
  Matrix4 r;
  // The 1 in the third row copies view z into w, which TransformPoint then divides by.
  r.m = {{{2 * zn / w, 0, 0, 0}, {0, 2 * zn / h, 0, 0}, {0, 0, zf / (zf - zn), 1}, {0, 0, zn * zf / (zn - zf), 0}}};
  return r;
}

Matrix4 PerspectiveFovLH(double fov, double aspect, double zn, double zf) {
  // ys is the cotangent of half the field of view; fov pi/2 gives ys 1, and aspect 2 then gives xs
  // 0.5.
  const double ys = 1 / std::tan(fov / 2), xs = ys / aspect;
  Matrix4 r;
  r.m = {{{xs, 0, 0, 0}, {0, ys, 0, 0}, {0, 0, zf / (zf - zn), 1}, {0, 0, -zn * zf / (zf - zn), 0}}};
  return r;
}

Matrix4 Translation(double x, double y, double z) {
  Matrix4 r = Matrix4::Identity();
  r.m[3] = {x, y, z, 1};
  return r;
}

Matrix4 Scaling(double x, double y, double z) {
  Matrix4 r = Matrix4::Identity();
  r.m[0][0] = x;
  r.m[1][1] = y;
  r.m[2][2] = z;
  return r;
}

Matrix4 RotationX(double a) {
  const double c = std::cos(a), s = std::sin(a);
  Matrix4 r;
  r.m = {{{1, 0, 0, 0}, {0, c, s, 0}, {0, -s, c, 0}, {0, 0, 0, 1}}};
  return r;
}

Matrix4 RotationY(double a) {
  const double c = std::cos(a), s = std::sin(a);
  Matrix4 r;
  r.m = {{{c, 0, -s, 0}, {0, 1, 0, 0}, {s, 0, c, 0}, {0, 0, 0, 1}}};
  return r;
}

Matrix4 RotationZ(double a) {
  const double c = std::cos(a), s = std::sin(a);
  Matrix4 r;
  r.m = {{{c, s, 0, 0}, {-s, c, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};
  return r;
}

Matrix4 RotationAxis(const Vector3& axis, double a) {
  const Vector3 v = Normalise(axis);
  const double c = std::cos(a), s = std::sin(a), t = 1 - c;
  Matrix4 r;
  r.m = {{{t * v.x * v.x + c, t * v.x * v.y + s * v.z, t * v.x * v.z - s * v.y, 0},
          {t * v.x * v.y - s * v.z, t * v.y * v.y + c, t * v.y * v.z + s * v.x, 0},
          {t * v.x * v.z + s * v.y, t * v.y * v.z - s * v.x, t * v.z * v.z + c, 0},
          {0, 0, 0, 1}}};
  return r;
}

ViewProjection MakeViewProjection(double x, double y, double w, double h, double angle, bool perspective) {
  // A zero-sized view would make singular matrices.
  if (w == 0) w = 1;
  if (h == 0) h = 1;
  Vector3 centre{x + w / 2, y + h / 2, 0};
  // Degrees to radians, negated; angle 0 gives up (0,1,0).
  double b = -angle * kPi / 180;
  Vector3 up{std::sin(b), std::cos(b), 0};
  ViewProjection vp;
  if (perspective) {
    // The eye sits w in front of the centre with near-plane width 1 at distance 1, so at distance
    // w the view spans x ±w/2 and y ±h/2 to clip ±1; then y is negated.
    vp.view = Multiply(LookAtLH({centre.x, centre.y, -w}, centre, up), Scaling(1, -1, 1));
    vp.projection = PerspectiveLH(1, h / w, 1, 32000);
  } else {
    // The eye is 16000 back, inside the 1 to 32000 range, so z 0 lands near depth 0.5; the
    // negative height flips y.
    vp.view = LookAtLH({centre.x, centre.y, -16000}, centre, up);
    vp.projection = OrthoLH(w, -h, 1, 32000);
  }
  return vp;
}

}  // namespace qv
