/*
 * Implements RenderDevice on an OpenGL 3.3 core context. Draws go to an offscreen back buffer, or
 * to a texture target, through one shader program that imitates the device's fixed pipeline:
 * per-vertex lighting, flat shading, alpha test and linear fog. Draw and DrawNormal queue vertices
 * into a batch, and Flush sends the batch as one draw call. A change of primitive family, texture,
 * vertex type, states, transform, viewport or target flushes first, and so does a full batch.
 * SetStates only records states, which reach GL at the next draw through SyncStates. Present blits
 * the back buffer into the window's default framebuffer and calls the presenter's swap.
 */
#include "platform/gl/gl_render_device.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <unordered_map>

#include "platform/gl/blend_mapping.h"

namespace qv {

namespace {

// The device puts pixel centres on whole coordinates, GL on halves. Shifting by a hair
// less than half a pixel also makes GL's fill rule act as the device's top-left rule:
// an edge through pixel centres includes them on the left and top and not on the right
// and bottom. Texture coordinates are moved back by the same hair where they are sampled.
constexpr double kPixelEpsilon = 1.0 / 256.0;
// The shift that moves a device pixel centre onto GL's: 0.5 - 1/256 = 0.49609375 of a pixel.
constexpr double kPixelShift = 0.5 - kPixelEpsilon;

// Vertex stage: the device's combined transform, the y flip, the half-pixel shift and the depth
// remap, plus per-vertex diffuse lighting; a smooth and a flat copy of the colour both go out so
// the fragment stage can choose.
constexpr const char* kVertexShader = R"(#version 330 core
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec4 a_colour;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec3 a_normal;
uniform mat4 u_matrix;
uniform mat4 u_world;
uniform mat3 u_normal_matrix;
uniform vec4 u_eye_column;
uniform vec2 u_shift;
uniform bool u_lighting;
uniform int u_light_count;
uniform vec4 u_light_place[8];
uniform vec3 u_light_colour[8];
uniform vec3 u_light_reach[8];
out vec4 v_colour;
flat out vec4 v_flat_colour;
out vec2 v_uv;
out float v_eye_z;

// The device lights each vertex in world space: diffuse only, no ambient or specular
// term, normals used as transformed (not renormalised).
vec3 Light(vec3 position, vec3 normal) {
  vec3 sum = vec3(0.0);
  for (int i = 0; i < u_light_count; ++i) {
    vec3 to_light;
    float weight = 1.0;
    if (u_light_place[i].w == 0.0) {
      float len = length(u_light_place[i].xyz);
      to_light = len > 0.0 ? -u_light_place[i].xyz / len : vec3(0.0);
    } else {
      vec3 d = u_light_place[i].xyz - position;
      float dist = length(d);
      if (dist > u_light_reach[i].x) continue;
      to_light = dist > 0.0 ? d / dist : vec3(0.0);
      float a = u_light_reach[i].y + u_light_reach[i].z * dist;
      weight = a > 0.0 ? 1.0 / a : 1.0;
    }
    sum += u_light_colour[i] * max(dot(normal, to_light), 0.0) * weight;
  }
  return sum;
}

void main() {
  vec4 p = u_matrix * vec4(a_position, 1.0);
  v_eye_z = dot(vec4(a_position, 1.0), u_eye_column);
  // Rows are stored top first, so the device's downward y needs no flip at read-back.
  p.y = -p.y;
  p.xy += u_shift * p.w;
  // The device clips depth to 0..1, GL to -1..1.
  p.z = 2.0 * p.z - p.w;
  gl_Position = p;
  gl_PointSize = 1.0;
  vec4 colour = a_colour;
  if (u_lighting) {
    vec3 world = (u_world * vec4(a_position, 1.0)).xyz;
    colour.rgb = clamp(a_colour.rgb * Light(world, u_normal_matrix * a_normal), 0.0, 1.0);
  }
  v_colour = colour;
  v_flat_colour = colour;
  v_uv = a_uv;
}
)";

// Fragment stage: the texture is sampled with its coordinate pulled back by u_epsilon of its
// screen-space change and modulated by the vertex colour or not; then come the alpha test and
// linear fog by eye depth, which reaches full fog colour at the range's end.
constexpr const char* kFragmentShader = R"(#version 330 core
uniform sampler2D u_texture;
uniform bool u_textured;
uniform bool u_modulate;
uniform bool u_flat;
uniform bool u_alpha_test;
uniform bool u_fog;
uniform vec3 u_fog_colour;
uniform vec2 u_fog_range;
uniform float u_epsilon;
in vec4 v_colour;
flat in vec4 v_flat_colour;
in vec2 v_uv;
in float v_eye_z;
out vec4 o_colour;
void main() {
  // Without a texture the stage reads white.
  vec2 uv = v_uv - (dFdx(v_uv) + dFdy(v_uv)) * u_epsilon;
  vec4 t = u_textured ? texture(u_texture, uv) : vec4(1.0);
  vec4 c = u_flat ? v_flat_colour : v_colour;
  o_colour = u_modulate ? t * c : t;
  if (u_alpha_test && o_colour.a * 255.0 < 0.5) discard;
  if (u_fog) {
    float span = u_fog_range.y - u_fog_range.x;
    float f = span != 0.0 ? clamp((u_fog_range.y - v_eye_z) / span, 0.0, 1.0) : (v_eye_z < u_fog_range.y ? 1.0 : 0.0);
    o_colour.rgb = mix(u_fog_colour, o_colour.rgb, f);
  }
}
)";

// Covers every GenericFactor; the return after the switch catches any other value.
GLenum GlFactor(GenericFactor f) {
  switch (f) {
    case GenericFactor::kZero: return GL_ZERO;
    case GenericFactor::kOne: return GL_ONE;
    case GenericFactor::kSrcColour: return GL_SRC_COLOR;
    case GenericFactor::kInvSrcColour: return GL_ONE_MINUS_SRC_COLOR;
    case GenericFactor::kSrcAlpha: return GL_SRC_ALPHA;
    case GenericFactor::kInvSrcAlpha: return GL_ONE_MINUS_SRC_ALPHA;
    case GenericFactor::kDestAlpha: return GL_DST_ALPHA;
    case GenericFactor::kInvDestAlpha: return GL_ONE_MINUS_DST_ALPHA;
    case GenericFactor::kDestColour: return GL_DST_COLOR;
    case GenericFactor::kInvDestColour: return GL_ONE_MINUS_DST_COLOR;
    case GenericFactor::kSrcAlphaSat: return GL_SRC_ALPHA_SATURATE;
  }
  return GL_ONE;
}

// Returns 0 when compilation fails, after deleting the shader; the log is not read.
GLuint CompileShader(GLenum kind, const char* source) {
  GLuint s = glCreateShader(kind);
  glShaderSource(s, 1, &source, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    glDeleteShader(s);
    return 0;
  }
  return s;
}

// Batches hold one kind of list; strips and fans are unrolled into lists. Mesa's
// software pipeline spends more than linear time on the vertices of one draw, so a
// batch is drawn once it holds this many (measured best on text: a quarter less time
// than unbounded batches).
constexpr size_t kMostBatchVertices = 1536;

// kNone means no batch has been opened yet; each other kind maps to one GL primitive: points,
// lines or indexed triangles.
enum class BatchKind { kNone, kPoints, kLines, kTriangles };

// Line strips join line lists, and every triangle kind joins triangle lists, because Append
// unrolls them.
BatchKind BatchOf(PrimitiveKind kind) {
  switch (kind) {
    case PrimitiveKind::kPointList: return BatchKind::kPoints;
    case PrimitiveKind::kLineList:
    case PrimitiveKind::kLineStrip: return BatchKind::kLines;
    default: return BatchKind::kTriangles;
  }
}

class GlRenderDevice final : public RenderDevice {
 public:
  // The presenter's callbacks may be empty (an offscreen window); Present checks each before
  // calling it.
  explicit GlRenderDevice(GlPresenter presenter) : presenter_(std::move(presenter)) {}

  // Needs its GL context current, since every name it owns is deleted through that context.
  ~GlRenderDevice() override {
    for (auto& [id, name] : textures_) glDeleteTextures(1, &name);
    DeleteBackBuffer();
    if (target_fbo_) glDeleteFramebuffers(1, &target_fbo_);
    if (copy_fbo_) glDeleteFramebuffers(1, &copy_fbo_);
    if (target_depth_) glDeleteRenderbuffers(1, &target_depth_);
    if (program_) glDeleteProgram(program_);
    if (buffer_) glDeleteBuffers(1, &buffer_);
    if (index_buffer_) glDeleteBuffers(1, &index_buffer_);
    if (normal_buffer_) glDeleteBuffers(1, &normal_buffer_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (normal_vao_) glDeleteVertexArrays(1, &normal_vao_);
    if (sampler_) glDeleteSamplers(1, &sampler_);
  }

  // Builds the program, the two vertex layouts and the shared objects; it must run with the
  // context current and before any other call. It returns false on a compile or link failure, or
  // on any GL error left at the end.
  bool Init() {
    GLuint vs = CompileShader(GL_VERTEX_SHADER, kVertexShader);
    GLuint fs = CompileShader(GL_FRAGMENT_SHADER, kFragmentShader);
    if (!vs || !fs) return false;
    program_ = glCreateProgram();
    glAttachShader(program_, vs);
    glAttachShader(program_, fs);
    glLinkProgram(program_);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (!ok) return false;
    glUseProgram(program_);
    u_matrix_ = glGetUniformLocation(program_, "u_matrix");
    u_shift_ = glGetUniformLocation(program_, "u_shift");
    u_textured_ = glGetUniformLocation(program_, "u_textured");
    u_modulate_ = glGetUniformLocation(program_, "u_modulate");
    // Locations are stored beside their names in UniformName order; a uniform the linker dropped
    // gets -1, and GL ignores uploads to -1.
    for (auto& [name, location] : uniforms_) location = glGetUniformLocation(program_, name);
    // The sampler reads unit 0, the only unit this device binds textures to.
    glUniform1i(glGetUniformLocation(program_, "u_texture"), 0);
    glUniform1f(glGetUniformLocation(program_, "u_epsilon"), float(kPixelEpsilon));

    glGenVertexArrays(1, &vao_);
    glBindVertexArray(vao_);
    glGenBuffers(1, &buffer_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    glGenBuffers(1, &index_buffer_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, index_buffer_);
    // vao_ describes DeviceVertex: position, colour and texture coordinate, with no normal array.
    const GLsizei stride = sizeof(DeviceVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(DeviceVertex, x)));
    // The colour's bytes in memory are blue, green, red, alpha.
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<void*>(offsetof(DeviceVertex, colour)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(DeviceVertex, u)));
    // Without a normal array the normal reads (0, 0, 0): lighting leaves such vertices dark.
    glVertexAttrib3f(3, 0, 0, 0);

    // normal_vao_ reads NormalVertex, which adds a normal at location 3; the element buffer
    // binding belongs to each vertex array, so it is bound again here.
    glGenVertexArrays(1, &normal_vao_);
    glBindVertexArray(normal_vao_);
    glGenBuffers(1, &normal_buffer_);
    glBindBuffer(GL_ARRAY_BUFFER, normal_buffer_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, index_buffer_);
    const GLsizei normal_stride = sizeof(NormalVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, normal_stride, reinterpret_cast<void*>(offsetof(NormalVertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE, normal_stride,
                          reinterpret_cast<void*>(offsetof(NormalVertex, colour)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, normal_stride, reinterpret_cast<void*>(offsetof(NormalVertex, u)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 3, GL_FLOAT, GL_FALSE, normal_stride, reinterpret_cast<void*>(offsetof(NormalVertex, nx)));
    // vao_ is left bound as the default for plain draws.
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    // LEQUAL lets a surface drawn again at the same depth pass the depth test.
    glDepthFunc(GL_LEQUAL);

    glGenSamplers(1, &sampler_);
    // A sampler object overrides each texture's own filter and wrap settings, so ApplyStates sets
    // them once for all textures.
    glBindSampler(0, sampler_);
    glActiveTexture(GL_TEXTURE0);
    glEnable(GL_PROGRAM_POINT_SIZE);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    // The largest texture side the driver allows; CreateTexture refuses anything bigger.
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &max_texture_size_);
    // One framebuffer for a texture target and one for reading a texture back; their attachments
    // change with each use.
    glGenFramebuffers(1, &target_fbo_);
    glGenFramebuffers(1, &copy_fbo_);
    // Each transform stays the identity until SetTransform replaces it.
    for (auto& m : transforms_) m = Matrix4::Identity();
    return glGetError() == GL_NO_ERROR;
  }

  bool Renders() const override { return true; }

  // Makes a new back buffer of at least 1 × 1, cleared to black with depth 1, and applies states
  // and viewport to it again; queued draws go to the old buffer first.
  bool Reset(int32_t width, int32_t height) override {
    Flush();
    // The verdict is this reset's alone, also after a failed one.
    for (int i = 0; i < 16 && glGetError() != GL_NO_ERROR; ++i) {
    }
    DeleteBackBuffer();
    width_ = std::max(1, width);
    height_ = std::max(1, height);
    glGenFramebuffers(1, &fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    // The back buffer has no alpha channel: destination alpha reads as 1, as on the device.
    glGenRenderbuffers(1, &colour_);
    glBindRenderbuffer(GL_RENDERBUFFER, colour_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGB8, width_, height_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width_, height_);
    // Depth is attached only when the last SetRenderTarget to the back buffer asked for it; the
    // depth buffer is made either way, so it can be attached later.
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, back_depth_ ? depth_ : 0);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) return false;
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 1);
    glClearDepth(1.0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // A texture that was the target stays the target.
    glBindFramebuffer(GL_FRAMEBUFFER, CurrentFbo());
    ApplyStates();
    ApplyViewport();
    // The matrices are uploaded again before the next draw.
    matrix_dirty_ = true;
    return glGetError() == GL_NO_ERROR;
  }

  int32_t BackBufferWidth() const override { return width_; }
  int32_t BackBufferHeight() const override { return height_; }

  void SetStates(const RenderStates& states) override {
    // Applied at the next draw: a state set and set back between two draws (a shape's
    // texture repeat) then leaves the batch whole.
    states_ = states;
  }
  const RenderStates& States() const override { return states_; }

  // kind indexes transforms_, and UploadMatrix reads 0 as world, 1 as view and 2 as projection;
  // queued vertices are drawn under the old matrix first.
  void SetTransform(TransformKind kind, const Matrix4& m) override {
    Flush();
    transforms_[size_t(kind)] = m;
    matrix_dirty_ = true;
  }

  // The viewport size also sets the pixel shift, so ApplyViewport marks the matrix uniforms stale.
  void SetViewport(const DeviceRect& r) override {
    Flush();
    viewport_ = r;
    ApplyViewport();
  }
  DeviceRect Viewport() const override { return viewport_; }

  // colour is 0xAARRGGBB: 0x80FF0000 clears to red with alpha 128 / 255. The scissor limits the
  // clear to the viewport and is switched off again afterwards.
  void Clear(uint32_t colour) override {
    Flush();
    glBindFramebuffer(GL_FRAMEBUFFER, CurrentFbo());
    glEnable(GL_SCISSOR_TEST);
    glScissor(viewport_.x, viewport_.y, std::max(0, viewport_.width), std::max(0, viewport_.height));
    glClearColor(float((colour >> 16) & 255) / 255.0f, float((colour >> 8) & 255) / 255.0f,
                 float(colour & 255) / 255.0f, float(colour >> 24) / 255.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
  }

  // Empty or null input is ignored; otherwise the vertices join the current batch, which
  // StartBatch may flush first.
  void Draw(PrimitiveKind kind, const DeviceVertex* v, int32_t count, DeviceTexture texture) override {
    if (count <= 0 || !v) return;
    StartBatch(kind, texture, false, pending_.size());
    Append(pending_, kind, v, count);
  }

  // As Draw, but into the queue that carries normals, so lighting has normals to use.
  void DrawNormal(PrimitiveKind kind, const NormalVertex* v, int32_t count, DeviceTexture texture) override {
    if (count <= 0 || !v) return;
    StartBatch(kind, texture, true, pending_normal_.size());
    Append(pending_normal_, kind, v, count);
  }

  // The depth write mask is switched on first, because glClear honours it.
  void ClearDepth() override {
    Flush();
    glBindFramebuffer(GL_FRAMEBUFFER, CurrentFbo());
    glEnable(GL_SCISSOR_TEST);
    glScissor(viewport_.x, viewport_.y, std::max(0, viewport_.width), std::max(0, viewport_.height));
    glDepthMask(GL_TRUE);
    glClearDepth(1.0);
    glClear(GL_DEPTH_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
  }

  // At most kMostActiveLights lights are used and the rest are ignored. A point light sends its
  // position with w = 1, a directional light its direction with w = 0, and the shader negates that
  // direction to point towards the light. Unused slots are uploaded as zeros.
  void SetLights(const std::vector<DeviceLight>& lights) override {
    Flush();
    const size_t n = std::min(lights.size(), kMostActiveLights);
    float place[4 * kMostActiveLights] = {}, colour[3 * kMostActiveLights] = {}, reach[3 * kMostActiveLights] = {};
    for (size_t i = 0; i < n; ++i) {
      const DeviceLight& l = lights[i];
      const float w = l.point ? 1.0f : 0.0f;
      const float xyz[3] = {l.point ? l.x : l.dx, l.point ? l.y : l.dy, l.point ? l.z : l.dz};
      std::copy(xyz, xyz + 3, place + 4 * i);
      place[4 * i + 3] = w;
      colour[3 * i] = l.red, colour[3 * i + 1] = l.green, colour[3 * i + 2] = l.blue;
      reach[3 * i] = l.range, reach[3 * i + 1] = l.attenuation0, reach[3 * i + 2] = l.attenuation1;
    }
    glUniform1i(Uniform(kLightCount), GLint(n));
    glUniform4fv(Uniform(kLightPlace), GLsizei(kMostActiveLights), place);
    glUniform3fv(Uniform(kLightColour), GLsizei(kMostActiveLights), colour);
    glUniform3fv(Uniform(kLightReach), GLsizei(kMostActiveLights), reach);
  }

  // Decides whether the vertices about to be appended may join the queued ones. pending is the
  // queue's size before them, so one call's vertices can take a batch past kMostBatchVertices:
  // with 1500 queued, 100 more make 1600, and the next call flushes.
  void StartBatch(PrimitiveKind kind, DeviceTexture texture, bool normals, size_t pending) {
    SyncStates();
    BatchKind batch = BatchOf(kind);
    GLuint name = TextureName(texture);
    if (batch != batch_ || name != batch_texture_ || normals != batch_normals_ || pending >= kMostBatchVertices) {
      Flush();
      batch_ = batch;
      batch_texture_ = name;
      batch_normals_ = normals;
    }
  }

  // Unrolls every kind into its batch's list kind. A line list drops a last unpaired vertex; a
  // strip of n vertices becomes n - 1 segments, so 4 vertices queue 6.
  template <class Vertex>
  void Append(std::vector<Vertex>& pending, PrimitiveKind kind, const Vertex* v, int32_t count) {
    switch (kind) {
      case PrimitiveKind::kPointList:
        pending.insert(pending.end(), v, v + count);
        break;
      case PrimitiveKind::kLineList:
        pending.insert(pending.end(), v, v + (count / 2) * 2);
        break;
      case PrimitiveKind::kLineStrip:
        for (int32_t i = 0; i + 1 < count; ++i) pending.insert(pending.end(), {v[i], v[i + 1]});
        break;
      default:
        AddTriangles(pending, kind, v, count);
        break;
    }
  }

  // Triangles are drawn indexed: each corner is sent and shaded once, however many
  // triangles share it (a quad's fan is 4 corners, not 6).
  template <class Vertex>
  void AddTriangles(std::vector<Vertex>& pending, PrimitiveKind kind, const Vertex* v, int32_t count) {
    // A list drops any corners past a multiple of 3; fewer than 3 corners draw nothing.
    if (kind == PrimitiveKind::kTriangleList) count = (count / 3) * 3;
    if (count < 3) return;
    // Indices count from the start of the whole queue, so several draws share one index list.
    const uint32_t base = uint32_t(pending.size());
    pending.insert(pending.end(), v, v + count);
    const uint32_t n = uint32_t(count);
    switch (kind) {
      case PrimitiveKind::kTriangleList:
        for (uint32_t i = 0; i < n; ++i) pending_indices_.push_back(base + i);
        break;
      case PrimitiveKind::kTriangleStrip:
        // Odd triangles swap two corners so every triangle keeps the strip's winding;
        // the first corner stays first, since flat shading takes its colour.
        for (uint32_t i = 0; i + 2 < n; ++i) {
          // For 5 corners this gives (0, 1, 2), (1, 3, 2) and (2, 3, 4).
          if (i % 2 == 0) pending_indices_.insert(pending_indices_.end(), {base + i, base + i + 1, base + i + 2});
          else pending_indices_.insert(pending_indices_.end(), {base + i, base + i + 2, base + i + 1});
        }
        break;
      default:  // a fan
        // The device starts each fan triangle at its outer corner, so flat shading takes
        // that corner's colour; rotating the corners keeps the winding. Only then: the
        // rasteriser's rounding follows the corner order, and smooth pictures stay as they were.
        for (uint32_t i = 1; i + 1 < n; ++i) {
          // With 4 corners, flat shading gives (1, 2, 0) and (2, 3, 0), smooth gives (0, 1, 2) and
          // (0, 2, 3); applied_ matches the states here because StartBatch has synced them.
          if (applied_.flat_shading) pending_indices_.insert(pending_indices_.end(), {base + i, base + i + 1, base});
          else pending_indices_.insert(pending_indices_.end(), {base, base + i, base + i + 1});
        }
        break;
    }
  }

  // Makes an uninitialised RGBA texture with a single level, so it samples without mipmaps. Ids
  // count up from 1 and are not reused; a bad size or a GL error gives kNoDeviceTexture.
  DeviceTexture CreateTexture(int32_t width, int32_t height) override {
    if (width < 1 || height < 1 || width > max_texture_size_ || height > max_texture_size_) return kNoDeviceTexture;
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_BGRA, GL_UNSIGNED_BYTE, nullptr);
    if (glGetError() != GL_NO_ERROR) {
      glDeleteTextures(1, &name);
      return kNoDeviceTexture;
    }
    DeviceTexture id = ++last_texture_;
    textures_[id] = name;
    texture_sizes_[id] = {width, height};
    return id;
  }

  // Writes only the top-left width × height of the texture, and refuses a region larger than the
  // texture. Draws queued with this texture are sent first, so they sample the old pixels.
  bool UploadTexture(DeviceTexture t, int32_t width, int32_t height, const uint32_t* pixels) override {
    auto it = textures_.find(t);
    if (it == textures_.end() || !pixels) return false;
    auto [tw, th] = texture_sizes_[t];
    if (width < 1 || height < 1 || width > tw || height > th) return false;
    if (it->second == batch_texture_) Flush();
    glBindTexture(GL_TEXTURE_2D, it->second);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width, height, GL_BGRA, GL_UNSIGNED_BYTE, pixels);
    return glGetError() == GL_NO_ERROR;
  }

  // An unknown id is ignored. When the texture is the current target, drawing returns to the back
  // buffer and keeps the back buffer's depth choice.
  void FreeTexture(DeviceTexture t) override {
    auto it = textures_.find(t);
    if (it == textures_.end()) return;
    if (it->second == batch_texture_ || t == target_) Flush();
    if (t == target_) SetRenderTarget(kNoDeviceTexture, back_depth_);
    glDeleteTextures(1, &it->second);
    textures_.erase(it);
    texture_sizes_.erase(t);
  }

  // Reads the back buffer whatever the current target is; rows come out top first, as drawn,
  // because the vertex stage flipped y.
  bool ReadPixels(const DeviceRect& r, std::vector<uint32_t>& out) override {
    if (r.width < 1 || r.height < 1 || r.x < 0 || r.y < 0 || r.x + r.width > width_ || r.y + r.height > height_)
      return false;
    FinishDrawing();
    out.assign(size_t(r.width) * size_t(r.height), 0);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
    glReadPixels(r.x, r.y, r.width, r.height, GL_BGRA, GL_UNSIGNED_BYTE, out.data());
    // Binding GL_FRAMEBUFFER sets both the read and draw bindings back to the current target.
    glBindFramebuffer(GL_FRAMEBUFFER, CurrentFbo());
    return glGetError() == GL_NO_ERROR;
  }

  // Repeats the last Present with the same rectangles and colour; false before the first Present.
  bool PresentAgain() {
    if (!presented_) return false;
    Present(last_source_, last_target_, last_colour_);
    return true;
  }

  // The texture path reuses one framebuffer, attaching the texture and, when asked, the shared
  // target depth buffer. target_ changes only on success. back_depth_ changes only when the back
  // buffer is chosen.
  bool SetRenderTarget(DeviceTexture target, bool depth) override {
    Flush();
    if (target == kNoDeviceTexture) {
      target_ = kNoDeviceTexture;
      back_depth_ = depth;
      glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
      glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth ? depth_ : 0);
      return glGetError() == GL_NO_ERROR;
    }
    GLuint name = TextureName(target);
    if (!name || (depth && !GrowTargetDepth(texture_sizes_[target]))) return false;
    glBindFramebuffer(GL_FRAMEBUFFER, target_fbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, name, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth ? target_depth_ : 0);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
      glBindFramebuffer(GL_FRAMEBUFFER, CurrentFbo());
      return false;
    }
    target_ = target;
    return true;
  }

  DeviceTexture RenderTarget() const override { return target_; }

  // Asks GL for the current target's depth attachment, and binds that framebuffer on the way.
  bool DepthAttached() const override {
    GLint type = GL_NONE;
    glBindFramebuffer(GL_FRAMEBUFFER, CurrentFbo());
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE,
                                          &type);
    return type != GL_NONE;
  }

  // dest's rectangle is checked here and source's in ReadTexturePixels; source and dest may be the
  // same texture.
  bool CopyTexture(DeviceTexture dest, int32_t x, int32_t y, DeviceTexture source, const DeviceRect& r) override {
    GLuint to = TextureName(dest);
    if (!to || !TextureName(source) || !InsideTexture(dest, {x, y, r.width, r.height})) return false;
    // A texture cannot be read while written; a copy within one goes through memory.
    std::vector<uint32_t> pixels;
    if (!ReadTexturePixels(source, r, pixels)) return false;
    if (to == batch_texture_) Flush();
    glBindTexture(GL_TEXTURE_2D, to);
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, r.width, r.height, GL_BGRA, GL_UNSIGNED_BYTE, pixels.data());
    return glGetError() == GL_NO_ERROR;
  }

  // The texture is attached to copy_fbo_ only for this read and detached afterwards.
  bool ReadTexturePixels(DeviceTexture t, const DeviceRect& r, std::vector<uint32_t>& out) override {
    GLuint name = TextureName(t);
    if (!name || !InsideTexture(t, r)) return false;
    FinishDrawing();
    out.assign(size_t(r.width) * size_t(r.height), 0);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, copy_fbo_);
    glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, name, 0);
    glReadPixels(r.x, r.y, r.width, r.height, GL_BGRA, GL_UNSIGNED_BYTE, out.data());
    glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, 0, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, CurrentFbo());
    return glGetError() == GL_NO_ERROR;
  }

  int32_t MaxTextureSize() const override { return max_texture_size_; }

  // The arguments are stored first so PresentAgain can repeat them. window_colour holds red in its
  // lowest byte, so 0x00FF0000 fills the window around the picture with blue. With no drawable
  // size (an offscreen window), nothing is shown.
  void Present(const DeviceRect& source, const DeviceRect& target, int32_t window_colour) override {
    presented_ = true;
    last_source_ = source;
    last_target_ = target;
    last_colour_ = window_colour;
    Flush();
    int32_t ww = 0, wh = 0;
    if (presenter_.drawable_size) presenter_.drawable_size(ww, wh);
    if (ww > 0 && wh > 0) {
      glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
      glDisable(GL_SCISSOR_TEST);
      glViewport(0, 0, ww, wh);
      glClearColor(float(window_colour & 255) / 255.0f, float((window_colour >> 8) & 255) / 255.0f,
                   float((window_colour >> 16) & 255) / 255.0f, 1.0f);
      glClear(GL_COLOR_BUFFER_BIT);
      glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
      // Equal sizes copy pixel for pixel, and scaled copies filter linearly. The destination's y
      // runs from top to bottom: with wh = 600 and a target at y 0, height 600, it goes from 600
      // down to 0, which turns the top-first rows upright.
      const bool same_size = source.width == target.width && source.height == target.height;
      // Window rows count from the bottom; ours from the top.
      glBlitFramebuffer(source.x, source.y, source.x + source.width, source.y + source.height, target.x,
                        wh - target.y, target.x + target.width, wh - target.y - target.height, GL_COLOR_BUFFER_BIT,
                        same_size ? GL_NEAREST : GL_LINEAR);
      if (presenter_.swap) presenter_.swap();
    }
    glBindFramebuffer(GL_FRAMEBUFFER, CurrentFbo());
    // Present moved the GL viewport to cover the window, so the device's own viewport is restored.
    ApplyViewport();
  }

  int64_t DrawCalls() const override { return draw_calls_; }

 private:
  GLuint TextureName(DeviceTexture t) const {
    auto it = textures_.find(t);
    return it == textures_.end() ? 0 : it->second;
  }

  // Draws go to target_fbo_ while a texture is the target, and to the back buffer otherwise.
  GLuint CurrentFbo() const { return target_ == kNoDeviceTexture ? fbo_ : target_fbo_; }

  // Written as x <= size - width so that no sum can overflow: in a 256-wide texture, x 200 with
  // width 64 fails because 200 > 192.
  bool InsideTexture(DeviceTexture t, const DeviceRect& r) const {
    auto it = texture_sizes_.find(t);
    if (it == texture_sizes_.end()) return false;
    return r.width >= 1 && r.height >= 1 && r.x >= 0 && r.y >= 0 && r.x <= it->second.first - r.width &&
           r.y <= it->second.second - r.height;
  }

  // Texture targets share one depth buffer, as large as the largest of them so far.
  bool GrowTargetDepth(std::pair<int32_t, int32_t> size) {
    // The buffer only grows: after 512 × 128 and then 128 × 512 it is 512 × 512, and it stays that
    // size. A failed allocation keeps the recorded size.
    if (size.first <= target_depth_size_.first && size.second <= target_depth_size_.second) return true;
    const std::pair<int32_t, int32_t> grown{std::max(size.first, target_depth_size_.first),
                                            std::max(size.second, target_depth_size_.second)};
    if (!target_depth_) glGenRenderbuffers(1, &target_depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, target_depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, grown.first, grown.second);
    if (glGetError() != GL_NO_ERROR) return false;
    target_depth_size_ = grown;
    return true;
  }

  // Names are zeroed, so a second call deletes nothing.
  void DeleteBackBuffer() {
    if (fbo_) glDeleteFramebuffers(1, &fbo_);
    if (colour_) glDeleteRenderbuffers(1, &colour_);
    if (depth_) glDeleteRenderbuffers(1, &depth_);
    fbo_ = colour_ = depth_ = 0;
  }

  // The states asked for, once the triangles queued under the earlier ones are drawn.
  void SyncStates() {
    // Nothing is flushed while the states are unchanged, which keeps batches together.
    if (states_ == applied_) return;
    Flush();
    ApplyStates();
  }

  void ApplyStates() {
    // applied_ is what the fan indexing in AddTriangles reads.
    applied_ = states_;
    if (states_.alpha_blend) glEnable(GL_BLEND);
    else glDisable(GL_BLEND);
    if (states_.depth_test) glEnable(GL_DEPTH_TEST);
    else glDisable(GL_DEPTH_TEST);
    // The device's screen y runs down, so its counter-clockwise is GL's clockwise.
    if (states_.cull_ccw) glEnable(GL_CULL_FACE);
    else glDisable(GL_CULL_FACE);
    // GL's front faces are counter-clockwise by default, so culling back faces removes the
    // device's counter-clockwise triangles.
    glCullFace(GL_BACK);
    glUniform1i(Uniform(kLighting), states_.lighting ? 1 : 0);
    glUniform1i(Uniform(kFlat), states_.flat_shading ? 1 : 0);
    // Flat shading takes the colour of a triangle's first corner, as the device does. The
    // convention is set only then: it moves the software rasteriser's edges by a hair.
    glProvokingVertex(states_.flat_shading ? GL_FIRST_VERTEX_CONVENTION : GL_LAST_VERTEX_CONVENTION);
    glUniform1i(Uniform(kAlphaTest), states_.alpha_test ? 1 : 0);
    glUniform1i(Uniform(kFog), states_.fog ? 1 : 0);
    glUniform3f(Uniform(kFogColour), float((states_.fog_colour >> 16) & 255) / 255.0f,
                float((states_.fog_colour >> 8) & 255) / 255.0f, float(states_.fog_colour & 255) / 255.0f);
    glUniform2f(Uniform(kFogRange), states_.fog_start, states_.fog_end);
    // The device's "both" blend values set both factors at once, which is why the pair is mapped
    // together.
    auto [src, dst] = MapBlendFactors(states_.source_blend, states_.destination_blend);
    glBlendFunc(GlFactor(src), GlFactor(dst));
    GLint filter = states_.linear_filter ? GL_LINEAR : GL_NEAREST;
    glSamplerParameteri(sampler_, GL_TEXTURE_MIN_FILTER, filter);
    glSamplerParameteri(sampler_, GL_TEXTURE_MAG_FILTER, filter);
    GLint wrap = states_.wrap ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glSamplerParameteri(sampler_, GL_TEXTURE_WRAP_S, wrap);
    glSamplerParameteri(sampler_, GL_TEXTURE_WRAP_T, wrap);
    glUniform1i(u_modulate_, states_.modulate ? 1 : 0);
  }

  void ApplyViewport() {
    glViewport(viewport_.x, viewport_.y, std::max(0, viewport_.width), std::max(0, viewport_.height));
    matrix_dirty_ = true;
  }

  // The device multiplies row vectors, so a vertex passes through world, then view, then
  // projection, and the product is w × v × p.
  void UploadMatrix() {
    const Matrix4& w = transforms_[0];
    const Matrix4& v = transforms_[1];
    const Matrix4& p = transforms_[2];
    Matrix4 all = Multiply(Multiply(w, v), p);
    // Row-major data read as column-major is the transpose, so GL's M × v is p × M.
    float data[16];
    for (size_t i = 0; i < 4; ++i)
      for (size_t j = 0; j < 4; ++j) data[i * 4 + j] = float(all.m[i][j]);
    glUniformMatrix4fv(u_matrix_, 1, GL_FALSE, data);
    for (size_t i = 0; i < 4; ++i)
      for (size_t j = 0; j < 4; ++j) data[i * 4 + j] = float(w.m[i][j]);
    glUniformMatrix4fv(Uniform(kWorld), 1, GL_FALSE, data);
    // The third column of world × view gives a vertex's eye-space z as one dot product, which the
    // fog uses.
    const Matrix4 eye = Multiply(w, v);
    glUniform4f(Uniform(kEyeColumn), float(eye.m[0][2]), float(eye.m[1][2]), float(eye.m[2][2]), float(eye.m[3][2]));
    float normal[9];
    NormalMatrix(w, normal);
    glUniformMatrix3fv(Uniform(kNormalMatrix), 1, GL_FALSE, normal);
    // The shift is in clip units, two to a viewport width: a 640-pixel viewport gives 2 ×
    // 0.49609375 / 640 ≈ 0.00155, about half a pixel. The shader multiplies it by w so that it
    // survives the perspective divide.
    double vw = std::max(1, viewport_.width), vh = std::max(1, viewport_.height);
    glUniform2f(u_shift_, float(2.0 * kPixelShift / vw), float(2.0 * kPixelShift / vh));
    matrix_dirty_ = false;
  }

  // Sends the current batch as one draw. The count comes from the queue that matches the batch's
  // vertex type; the other queue is empty, because a change of type flushes. Texture name 0 means
  // untextured. All three queues are emptied, so a second call draws nothing.
  void Flush() {
    const size_t count = batch_normals_ ? pending_normal_.size() : pending_.size();
    if (count == 0) return;
    glBindFramebuffer(GL_FRAMEBUFFER, CurrentFbo());
    if (matrix_dirty_) UploadMatrix();
    glUniform1i(u_textured_, batch_texture_ ? 1 : 0);
    glBindTexture(GL_TEXTURE_2D, batch_texture_);
    if (batch_normals_) {
      glBindVertexArray(normal_vao_);
      glBindBuffer(GL_ARRAY_BUFFER, normal_buffer_);
      FillBuffer(normal_capacity_, pending_normal_.size() * sizeof(NormalVertex), pending_normal_.data());
    } else {
      glBindVertexArray(vao_);
      glBindBuffer(GL_ARRAY_BUFFER, buffer_);
      FillBuffer(buffer_capacity_, pending_.size() * sizeof(DeviceVertex), pending_.data());
    }
    if (batch_ == BatchKind::kTriangles) {
      const size_t index_bytes = pending_indices_.size() * sizeof(uint32_t);
      // Grows to at least double, as FillBuffer does: with 4096 bytes held and 5000 needed, it
      // becomes 8192.
      if (index_bytes > index_capacity_) index_capacity_ = std::max(index_bytes, index_capacity_ * 2);
      glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(index_capacity_), nullptr, GL_STREAM_DRAW);
      glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, GLsizeiptr(index_bytes), pending_indices_.data());
      glDrawElements(GL_TRIANGLES, GLsizei(pending_indices_.size()), GL_UNSIGNED_INT, nullptr);
    } else {
      // Points and lines are drawn straight from the vertex queue, without indices.
      glDrawArrays(batch_ == BatchKind::kPoints ? GL_POINTS : GL_LINES, 0, GLsizei(count));
    }
    ++draw_calls_;
    pending_.clear();
    pending_normal_.clear();
    pending_indices_.clear();
  }

  // Before pixels are read back: a software driver that draws on threads of its own may
  // hand back a texture's pixels from before the last draws into it.
  void FinishDrawing() {
    Flush();
    glFinish();
  }

  // capacity is in bytes and only grows; the buffer is reallocated at that size each time, and the
  // data is written at its start.
  static void FillBuffer(size_t& capacity, size_t bytes, const void* data) {
    // Orphaning keeps the driver from waiting on the previous draw.
    if (bytes > capacity) capacity = std::max(bytes, capacity * 2);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(capacity), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(bytes), data);
  }

  // Normals go through the inverse transpose of the world matrix's upper 3 × 3, stored
  // so that GL's column reading gives back the row-vector product.
  static void NormalMatrix(const Matrix4& w, float (&out)[9]) {
    const auto& m = w.m;
    const double c00 = m[1][1] * m[2][2] - m[1][2] * m[2][1], c01 = m[1][2] * m[2][0] - m[1][0] * m[2][2],
                 c02 = m[1][0] * m[2][1] - m[1][1] * m[2][0];
    const double det = m[0][0] * c00 + m[0][1] * c01 + m[0][2] * c02;
    // A singular or non-finite world matrix gives identity normals, since indices 0, 4 and 8 are
    // the diagonal.
    if (det == 0 || !std::isfinite(det)) {
      for (size_t i = 0; i < 9; ++i) out[i] = (i % 4 == 0) ? 1.0f : 0.0f;
      return;
    }
    // Cofactors over the determinant: the inverse transpose itself.
    const double cof[3][3] = {
        {c00, c01, c02},
        {m[0][2] * m[2][1] - m[0][1] * m[2][2], m[0][0] * m[2][2] - m[0][2] * m[2][0], m[0][1] * m[2][0] - m[0][0] * m[2][1]},
        {m[0][1] * m[1][2] - m[0][2] * m[1][1], m[0][2] * m[1][0] - m[0][0] * m[1][2], m[0][0] * m[1][1] - m[0][1] * m[1][0]}};
    for (size_t i = 0; i < 3; ++i)
      for (size_t j = 0; j < 3; ++j) out[i * 3 + j] = float(cof[i][j] / det);
  }

  // Indexes uniforms_; the order must match the names listed there, and kUniformCount is their
  // number.
  enum UniformName : size_t {
    kWorld, kNormalMatrix, kEyeColumn, kLighting, kLightCount, kLightPlace, kLightColour, kLightReach,
    kFlat, kAlphaTest, kFog, kFogColour, kFogRange, kUniformCount
  };
  GLint Uniform(UniformName n) const { return uniforms_[n].second; }

  GlPresenter presenter_;
  // Set by the first Present; PresentAgain depends on it.
  bool presented_ = false;
  DeviceRect last_source_, last_target_;
  int32_t last_colour_ = 0;
    // fbo_, colour_ and depth_ make up the back buffer, and each Reset makes them again.
    GLuint program_ = 0, vao_ = 0, buffer_ = 0, index_buffer_ = 0, sampler_ = 0, fbo_ = 0, colour_ = 0, depth_ = 0;
  GLuint target_fbo_ = 0, copy_fbo_ = 0;  // a texture as the target; a texture being read
  GLuint target_depth_ = 0;               // the depth buffer of texture targets
  // The size of target_depth_'s storage; 0 × 0 until a texture target asks for depth.
  std::pair<int32_t, int32_t> target_depth_size_{0, 0};
  DeviceTexture target_ = kNoDeviceTexture;
  bool back_depth_ = true;  // the back buffer's depth buffer is attached
  GLint max_texture_size_ = 0;
  GLint u_matrix_ = -1, u_shift_ = -1, u_textured_ = -1, u_modulate_ = -1;
  // Bytes of storage in the vertex and index buffers, grown by FillBuffer and Flush.
  size_t buffer_capacity_ = 0, index_capacity_ = 0;
  int32_t width_ = 0, height_ = 0;
  // states_ is what was asked for and applied_ is what GL holds; they differ between SetStates and
  // the next draw.
  RenderStates states_, applied_;
  DeviceRect viewport_;
  std::array<Matrix4, 3> transforms_;
  bool matrix_dirty_ = true;
  // Maps device ids to GL names, and to the sizes the textures were created with.
  std::unordered_map<DeviceTexture, GLuint> textures_;
  std::unordered_map<DeviceTexture, std::pair<int32_t, int32_t>> texture_sizes_;
  DeviceTexture last_texture_ = 0;
  std::vector<DeviceVertex> pending_;
  std::vector<NormalVertex> pending_normal_;
  std::vector<uint32_t> pending_indices_;  // of triangle batches
  // The open batch's primitive family, vertex type and texture, which StartBatch compares against
  // each new draw.
  BatchKind batch_ = BatchKind::kNone;
  bool batch_normals_ = false;
  GLuint normal_vao_ = 0, normal_buffer_ = 0;
  size_t normal_capacity_ = 0;
  std::array<std::pair<const char*, GLint>, kUniformCount> uniforms_ = {{
      {"u_world", -1}, {"u_normal_matrix", -1}, {"u_eye_column", -1}, {"u_lighting", -1}, {"u_light_count", -1},
      {"u_light_place", -1}, {"u_light_colour", -1}, {"u_light_reach", -1}, {"u_flat", -1}, {"u_alpha_test", -1},
      {"u_fog", -1}, {"u_fog_colour", -1}, {"u_fog_range", -1}}};
  GLuint batch_texture_ = 0;
  // Counts one for each Flush that drew; DrawCalls reports it.
  int64_t draw_calls_ = 0;
};

}  // namespace

// Only a GL device can repeat its frame; any other device, or one that has not presented yet,
// gives false.
bool PresentLastFrameAgain(RenderDevice& device) {
  auto* gl = dynamic_cast<GlRenderDevice*>(&device);
  return gl && gl->PresentAgain();
}

// Init needs the context current, as OpenGlWindow leaves it; null when a shader, the link or the
// setup fails.
std::unique_ptr<RenderDevice> MakeGlRenderDevice(GlPresenter presenter) {
  auto device = std::make_unique<GlRenderDevice>(std::move(presenter));
  if (!device->Init()) return nullptr;
  return device;
}

}  // namespace qv
