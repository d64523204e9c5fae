/*
 * Keeps the scripts' 3D models in slots of D3dState, converts their command lists to and from
 * text, and replays them through the drawing functions. A freed slot is reused by the next create,
 * and an index stays usable until its slot is destroyed. The text holds the version, the count,
 * then one line per command with its kind and every value to four decimals; reading checks the
 * version and each number and drops commands of unknown kind. DrawModel offsets each command by
 * the given position and routes it by kind to primitive, vertex or shape drawing.
 */
#include "graphics/d3d_models.h"

#include <cctype>
#include <charconv>
#include <cmath>

#include "base/numbers.h"
#include "graphics/colour.h"
#include "graphics/d3d_drawing.h"
#include "graphics/graphics_state.h"

namespace qv {

namespace {

constexpr int32_t kLastModelKind = 15;

void AppendFixed(std::string& out, double value) {
  char buffer[400];
  // Writes four decimals, and a conversion error writes 0.0000; for example −0.00001 is written as
  // 0.0000 without its sign.
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 4);
  if (ec != std::errc()) {
    out += "0.0000";
    return;
  }
  const bool negative = buffer[0] == '-';
  const std::string_view number(buffer + negative, size_t(end - buffer) - negative);
  // What rounds to zero is written without a sign.
  if (negative && number.find_first_not_of("0.") != std::string_view::npos) out += '-';
  out += number;
}

// Numbers separated by white space (line ends included); the rest of a command's line
// after its eleventh number is skipped.
class ModelTextReader {
 public:
  explicit ModelTextReader(std::string_view text) : text_(text) {}

  // Reads one word delimited by white space. A leading + is accepted, and the rest must parse in
  // full as a finite double; on failure the position stays before the word.
  std::optional<double> Number() {
    while (pos_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[pos_]))) ++pos_;
    size_t end = pos_;
    while (end < text_.size() && !std::isspace(static_cast<unsigned char>(text_[end]))) ++end;
    std::string_view word = text_.substr(pos_, end - pos_);
    if (!word.empty() && word[0] == '+') word.remove_prefix(1);
    double value = 0;
    auto [stop, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (word.empty() || ec != std::errc() || stop != word.data() + word.size() || !std::isfinite(value))
      return std::nullopt;
    pos_ = end;
    return value;
  }

  void SkipLine() {
    while (pos_ < text_.size() && text_[pos_] != '\n') ++pos_;
    if (pos_ < text_.size()) ++pos_;
  }

 private:
  std::string_view text_;
  size_t pos_ = 0;
};

NormalVertex ModelVertex(GraphicsState& g, const ModelCommand& c, double x, double y, double z) {
  const auto& v = c.values;
  double n[3] = {0, 0, 0}, uv[2] = {0, 0};
  size_t next = 3;
  // For example, kind 9 gives 7 with all three groups (position 0–2, normal 3–5, texture 6–7,
  // colour 8, alpha 9), and kind 3 gives 1 with colour at 3 and alpha at 4.
  const int32_t k = c.kind - 2;  // bit 0: colour, bit 1: texture, bit 2: normal
  if (k & 4) n[0] = v[next], n[1] = v[next + 1], n[2] = v[next + 2], next += 3;
  if (k & 2) uv[0] = v[next], uv[1] = v[next + 1], next += 2;
  uint32_t colour = g.draw.colour;
  if (k & 1) colour = ToDeviceColour(ColourArgument(v[next]), v[next + 1]);
  // Only the position is offset by the model's placement.
  return LitVertex(v[0] + x, v[1] + y, v[2] + z, n[0], n[1], n[2], colour, uv[0], uv[1]);
}

}  // namespace

std::string EncodeModelText(const Model3D& model) {
  // Lines end in CR LF; the header holds the version and the command count.
  std::string out = std::to_string(kModelFileVersion) + "\r\n" + std::to_string(model.commands.size()) + "\r\n";
  for (const ModelCommand& c : model.commands) {
    out += std::to_string(c.kind);
    // Every value slot is written whether the kind uses it or not, so every line has the same
    // number of fields.
    for (double v : c.values) {
      out += ' ';
      AppendFixed(out, v);
    }
    out += "\r\n";
  }
  return out;
}

bool DecodeModelText(std::string_view text, Model3D& model) {
  ModelTextReader in(text);
  std::optional<double> version = in.Number();
  if (!version || *version != kModelFileVersion) return false;
  in.SkipLine();
  std::optional<double> count = in.Number();
  if (!count) return false;
  in.SkipLine();
  // count is a double from the text: zero or a negative count reads no commands, and 2.5 reads
  // three, since i takes 0, 1 and 2.
  for (double i = 0; i < *count; ++i) {
    ModelCommand c;
    std::optional<double> kind = in.Number();
    if (!kind) return false;
    for (double& v : c.values) {
      std::optional<double> value = in.Number();
      // A bad or missing number fails the whole decode, keeping the commands already appended.
      if (!value) return false;
      v = *value;
    }
    in.SkipLine();
    // The kind is rounded only after its values are read, so a command of unknown kind still
    // consumes its line before being dropped.
    c.kind = RoundSaturate(*kind);
    if (c.kind >= 0 && c.kind <= kLastModelKind) model.commands.push_back(c);
  }
  return true;
}

// The first free slot is reused: with slots 0 and 2 in use and 1 freed, the next create returns 1.
int32_t CreateModel(D3dState& d) {
  size_t i = 0;
  while (i < d.models.size() && d.models[i]) ++i;
  if (i == d.models.size()) d.models.emplace_back();
  d.models[i].emplace();
  return int32_t(i);
}

Model3D* FindModel(D3dState& d, int32_t index) {
  if (index < 0 || size_t(index) >= d.models.size() || !d.models[size_t(index)]) return nullptr;
  return &*d.models[size_t(index)];
}

void DestroyModel(D3dState& d, int32_t index) {
  if (FindModel(d, index)) d.models[size_t(index)].reset();
}

void DrawModel(GraphicsState& g, const Model3D& model, double x, double y, double z, int32_t texture) {
  for (const ModelCommand& c : model.commands) {
    const auto& v = c.values;
    // The corners and repeat are built for every command, though only shapes use them, and the
    // model's texture is applied to every shape.
    const Corners3D corners{v[0] + x, v[1] + y, v[2] + z, v[3] + x, v[4] + y, v[5] + z};
    const TextureRepeat repeat{texture, v[6], v[7]};
    switch (c.kind) {
      // Kind 0 keeps its primitive kind in v[0], rounded here.
      case 0: BeginLitPrimitive(g, RoundSaturate(v[0]), texture); break;
      case 1: EndLitPrimitive(g); break;
      case 10: DrawBlock(g, corners, repeat); break;
      // `closed` is v[8] ≥ 0.5, matching the 0 or 1 that Record stores, and the steps come from
      // v[9].
      case 11: DrawCylinder(g, corners, repeat, v[8] >= 0.5, RoundSaturate(v[9])); break;
      case 12: DrawCone(g, corners, repeat, v[8] >= 0.5, RoundSaturate(v[9])); break;
      case 13: DrawEllipsoid(g, corners, repeat, RoundSaturate(v[8])); break;
      case 14: DrawWall(g, corners, repeat); break;
      case 15: DrawFloor(g, corners, repeat); break;
      default:
        // Kinds 2 to 9 are vertices; any other kind draws nothing.
        if (c.kind >= 2 && c.kind <= 9) AddLitVertex(g, ModelVertex(g, c, x, y, z));
        break;
    }
  }
}

}  // namespace qv
