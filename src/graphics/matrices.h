#pragma once
// Left-handed matrices for row vectors, built the way the device's helper library
// builds them, and the 2D camera of a view.
#include "platform/render_device.h"

namespace qv {

struct Vector3 {
  double x, y, z;
};

Vector3 TransformPoint(const Vector3& p, const Matrix4& m);  // with the division by w
Matrix4 LookAtLH(const Vector3& eye, const Vector3& at, const Vector3& up);
Matrix4 OrthoLH(double width, double height, double near_z, double far_z);
Matrix4 PerspectiveLH(double width, double height, double near_z, double far_z);
// Vertical field of view in radians, width / height as the aspect.
Matrix4 PerspectiveFovLH(double fov, double aspect, double near_z, double far_z);
Matrix4 Translation(double x, double y, double z);
Matrix4 Scaling(double x, double y, double z);
// Angles in radians, turning as the helper library turns them.
Matrix4 RotationX(double angle);
Matrix4 RotationY(double angle);
Matrix4 RotationZ(double angle);
Matrix4 RotationAxis(const Vector3& axis, double angle);

struct ViewProjection {
  Matrix4 view;
  Matrix4 projection;
};
// The camera that shows room rectangle (x, y, w, h) turned by `angle` degrees. The
// perspective camera mirrors y in its view, so that the room's top stays at the top while
// the projection stays the one a game's own camera (d3d_set_projection) is seen through.
ViewProjection MakeViewProjection(double x, double y, double w, double h, double angle, bool perspective);

}  // namespace qv
