#pragma once
// Models: recorded 3D drawing commands, their text file, and replaying them.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "graphics/d3d_state.h"

namespace qv {

struct GraphicsState;

inline constexpr int32_t kModelFileVersion = 100;

// The file: version, count, then one command a line (kind and ten values with four
// decimals), lines ended by CR LF, numbers always with "." whatever the locale.
std::string EncodeModelText(const Model3D& model);
// Appends the commands read to `model`; false at the first thing that is not a number
// where one is due, or a version other than 100 (nothing is read then). Kinds outside
// 0 … 15 are read and dropped.
bool DecodeModelText(std::string_view text, Model3D& model);

int32_t CreateModel(D3dState& d);
Model3D* FindModel(D3dState& d, int32_t index);
void DestroyModel(D3dState& d, int32_t index);

// Replays the model's commands moved by (x, y, z), its shapes and primitives with `texture`.
void DrawModel(GraphicsState& g, const Model3D& model, double x, double y, double z, int32_t texture);

}  // namespace qv
