#include "platform/deferred_render_device.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <type_traits>
#include <unordered_map>
#include <variant>
#include <vector>

namespace qv {

namespace {

// A game that never clears its whole screen keeps adding to the log; past this it is
// cheaper to draw for real than to keep the calls.
constexpr size_t kMostLoggedBytes = size_t(64) << 20;

using Pixels = std::shared_ptr<const std::vector<uint32_t>>;

struct KeptTexture {
  int32_t width = 0, height = 0;
  Pixels pixels;        // width × height; null while nothing was uploaded
  Pixels start_pixels;  // the pixels when the log began, if uploaded since
  uint64_t created_in = 0, uploaded_in = 0;  // log generations
};

struct StatesCall {
  RenderStates states;
};
struct TransformCall {
  TransformKind kind;
  Matrix4 m;
};
struct ViewportCall {
  DeviceRect r;
};
struct ClearCall {
  uint32_t colour;
};
struct ClearDepthCall {};
// `repeats` draws of `count` vertices each, one after another in the pool: the same
// draw made again straight after the last joins it instead of taking a call of its own.
struct DrawCall {
  PrimitiveKind kind;
  bool normal;
  int32_t count;
  size_t first;  // in the vertex pool of its kind
  DeviceTexture texture;
  int32_t repeats = 1;
};
struct LightsCall {
  std::vector<DeviceLight> lights;
};
struct CreateCall {
  DeviceTexture id;
  int32_t width, height;
};
struct UploadCall {
  DeviceTexture id;
  int32_t width, height;  // the whole texture's
  Pixels pixels;
};
struct FreeCall {
  DeviceTexture id;
};
struct BackDepthCall {
  bool depth;
};
struct PresentCall {
  DeviceRect source, target;
  int32_t window_colour;
};
// Pixels drawing may have reached: drawing stays inside the viewport.
struct TouchedBox {
  int64_t left = 0, top = 0, right = 0, bottom = 0;  // right and bottom exclusive
  bool Empty() const { return left >= right || top >= bottom; }
  bool Holds(const TouchedBox& b) const {
    return b.Empty() || (left <= b.left && top <= b.top && right >= b.right && bottom >= b.bottom);
  }
  void Add(const TouchedBox& b) {
    if (b.Empty()) return;
    if (Empty()) {
      *this = b;
      return;
    }
    left = std::min(left, b.left), top = std::min(top, b.top);
    right = std::max(right, b.right), bottom = std::max(bottom, b.bottom);
  }
};

// The logged draws' vertices, one after another. Cleared, it keeps its room for the
// next frame's; a sprite's four corners go in as one fixed-size copy.
template <class Vertex>
class VertexPool {
 public:
  size_t Size() const { return used_; }
  const Vertex* At(size_t i) const { return store_.data() + i; }
  void Clear() { used_ = 0; }
  void Append(const Vertex* v, int32_t count) {
    const size_t n = size_t(count);
    if (store_.size() - used_ < n) Grow(n);
    Vertex* to = store_.data() + used_;
    if (n == 4) std::memcpy(to, v, 4 * sizeof(Vertex));
    else std::memcpy(to, v, n * sizeof(Vertex));
    used_ += n;
  }

 private:
  void Grow(size_t n) { store_.resize(std::max(store_.size() * 2, used_ + n)); }

  std::vector<Vertex> store_;
  size_t used_ = 0;
};

using LoggedCall = std::variant<StatesCall, TransformCall, ViewportCall, ClearCall, ClearDepthCall, DrawCall,
                                LightsCall, CreateCall, UploadCall, FreeCall, BackDepthCall, PresentCall>;

// What the device was when the log began: a fresh back buffer, filled with one colour
// when a clear began it.
struct LogStart {
  int32_t width = 0, height = 0;  // 0 before the first reset
  bool back_depth = true;
  RenderStates states;
  std::array<Matrix4, 3> transforms{Matrix4::Identity(), Matrix4::Identity(), Matrix4::Identity()};
  DeviceRect viewport;
  std::vector<DeviceLight> lights;
  std::optional<std::pair<DeviceRect, uint32_t>> fill;  // the clear's viewport and colour
};

class DeferredRenderDevice final : public RenderDevice {
 public:
  explicit DeferredRenderDevice(RealDeviceOpener open) : open_(std::move(open)) {}

  ~DeferredRenderDevice() override {
    if (!real_) return;
    for (auto& [ours, theirs] : real_ids_) real_->FreeTexture(theirs);
  }

  bool Renders() const override { return Real().Renders(); }

  bool Reset(int32_t width, int32_t height) override {
    if (real_) return real_->Reset(width, height);
    now_.width = std::max(1, width);
    now_.height = std::max(1, height);
    now_.fill.reset();
    colour_touched_ = depth_touched_ = {};
    colour_clean_ = true;
    Truncate();
    return true;
  }
  int32_t BackBufferWidth() const override { return real_ ? real_->BackBufferWidth() : now_.width; }
  int32_t BackBufferHeight() const override { return real_ ? real_->BackBufferHeight() : now_.height; }

  void SetStates(const RenderStates& states) override {
    if (real_) return real_->SetStates(states);
    now_.states = states;
    Log(StatesCall{states});
  }
  const RenderStates& States() const override { return real_ ? real_->States() : now_.states; }
  void SetTransform(TransformKind kind, const Matrix4& m) override {
    if (real_) return real_->SetTransform(kind, m);
    now_.transforms[size_t(kind)] = m;
    Log(TransformCall{kind, m});
  }
  void SetViewport(const DeviceRect& r) override {
    if (real_) return real_->SetViewport(r);
    now_.viewport = r;
    Log(ViewportCall{r});
  }
  DeviceRect Viewport() const override { return real_ ? real_->Viewport() : now_.viewport; }

  void Clear(uint32_t colour) override {
    if (real_) return real_->Clear(colour);
    Log(ClearCall{colour});
    const TouchedBox cleared = ViewportBox();
    // Everything drawn since the reset lies under this clear: the rest is still black.
    colour_clean_ = cleared.Holds(colour_touched_);
    colour_touched_.Add(cleared);
    if (!colour_clean_) return;
    now_.fill = {now_.viewport, colour};
    TruncateIfClean();
  }
  void ClearDepth() override {
    if (real_) return real_->ClearDepth();
    Log(ClearDepthCall{});
    if (!ViewportBox().Holds(depth_touched_)) return;
    depth_touched_ = {};
    TruncateIfClean();
  }
  void Draw(PrimitiveKind kind, const DeviceVertex* v, int32_t count, DeviceTexture texture) override {
    if (real_) return real_->Draw(kind, v, count, RealId(texture));
    LogDraw(kind, v, count, texture, vertices_);
  }
  void DrawNormal(PrimitiveKind kind, const NormalVertex* v, int32_t count, DeviceTexture texture) override {
    if (real_) return real_->DrawNormal(kind, v, count, RealId(texture));
    LogDraw(kind, v, count, texture, normal_vertices_);
  }
  void SetLights(const std::vector<DeviceLight>& lights) override {
    if (real_) return real_->SetLights(lights);
    now_.lights = lights;
    Log(LightsCall{lights});
  }

  DeviceTexture CreateTexture(int32_t width, int32_t height) override {
    if (real_) {
      DeviceTexture theirs = real_->CreateTexture(width, height);
      return theirs == kNoDeviceTexture ? kNoDeviceTexture : Remember(theirs);
    }
    if (width < 1 || height < 1 || width > kMaxPictureSide || height > kMaxPictureSide) return kNoDeviceTexture;
    DeviceTexture id = ++last_id_;
    KeptTexture& t = textures_[id];
    t.width = width;
    t.height = height;
    t.created_in = generation_;
    Log(CreateCall{id, width, height});
    return id;
  }
  int32_t MaxTextureSize() const override { return Real().MaxTextureSize(); }
  bool UploadTexture(DeviceTexture id, int32_t width, int32_t height, const uint32_t* pixels) override {
    if (real_) return real_->UploadTexture(RealId(id), width, height, pixels);
    auto it = textures_.find(id);
    if (it == textures_.end() || !pixels) return false;
    KeptTexture& t = it->second;
    if (width < 1 || height < 1 || width > t.width || height > t.height) return false;
    auto whole = std::make_shared<std::vector<uint32_t>>();
    if (t.pixels) *whole = *t.pixels;
    else whole->assign(size_t(t.width) * size_t(t.height), 0);
    for (int32_t row = 0; row < height; ++row)
      std::memcpy(whole->data() + size_t(row) * size_t(t.width), pixels + size_t(row) * size_t(width),
                  sizeof(uint32_t) * size_t(width));
    if (t.uploaded_in != generation_ && t.created_in != generation_) {
      t.start_pixels = t.pixels;
      t.uploaded_in = generation_;
    }
    t.pixels = whole;
    Log(UploadCall{id, t.width, t.height, t.pixels});
    Grown(sizeof(uint32_t) * whole->size());
    return true;
  }
  void FreeTexture(DeviceTexture id) override {
    if (real_) {
      auto it = real_ids_.find(id);
      if (it == real_ids_.end()) return;
      real_->FreeTexture(it->second);
      real_ids_.erase(it);
      return;
    }
    auto it = textures_.find(id);
    if (it == textures_.end()) return;
    // The log may still draw with it: it is made again when the log is replayed.
    if (it->second.created_in != generation_) freed_.emplace_back(id, std::move(it->second));
    textures_.erase(it);
    Log(FreeCall{id});
  }

  bool ReadPixels(const DeviceRect& r, std::vector<uint32_t>& out) override { return Real().ReadPixels(r, out); }

  bool SetRenderTarget(DeviceTexture target, bool depth) override {
    if (!real_ && target == kNoDeviceTexture) {
      now_.back_depth = depth;
      Log(BackDepthCall{depth});
      return true;
    }
    return Real().SetRenderTarget(RealId(target), depth);
  }
  DeviceTexture RenderTarget() const override {
    if (!real_) return kNoDeviceTexture;
    DeviceTexture theirs = real_->RenderTarget();
    for (auto& [ours, real] : real_ids_)
      if (real == theirs) return ours;
    return kNoDeviceTexture;
  }
  bool DepthAttached() const override { return real_ ? real_->DepthAttached() : now_.back_depth; }
  bool CopyTexture(DeviceTexture dest, int32_t x, int32_t y, DeviceTexture source, const DeviceRect& r) override {
    return Real().CopyTexture(RealId(dest), x, y, RealId(source), r);
  }
  bool ReadTexturePixels(DeviceTexture id, const DeviceRect& r, std::vector<uint32_t>& out) override {
    return Real().ReadTexturePixels(RealId(id), r, out);
  }
  void Present(const DeviceRect& source, const DeviceRect& target, int32_t window_colour) override {
    if (real_) return real_->Present(source, target, window_colour);
    Log(PresentCall{source, target, window_colour});
    Grown(0);
  }
  int64_t DrawCalls() const override { return Real().DrawCalls(); }

 private:
  template <class Call>
  void Log(Call call) {
    log_.emplace_back(std::move(call));
    logged_bytes_ += sizeof(LoggedCall);
  }

  TouchedBox ViewportBox() const {
    const DeviceRect& v = now_.viewport;
    return {std::max<int64_t>(v.x, 0), std::max<int64_t>(v.y, 0), std::min<int64_t>(int64_t(v.x) + v.width, now_.width),
            std::min<int64_t>(int64_t(v.y) + v.height, now_.height)};
  }

  template <class Vertex>
  void LogDraw(PrimitiveKind kind, const Vertex* v, int32_t count, DeviceTexture texture, VertexPool<Vertex>& pool) {
    if (count <= 0 || !v) return;
    constexpr bool normal = std::is_same_v<Vertex, NormalVertex>;
    // Nothing was logged since the last draw, so the states, viewport and touched boxes
    // are as that draw left them; the bytes are counted as for a call of its own.
    if (DrawCall* last = log_.empty() ? nullptr : std::get_if<DrawCall>(&log_.back());
        last && last->kind == kind && last->normal == normal && last->count == count && last->texture == texture &&
        last->repeats < INT32_MAX) {
      ++last->repeats;
      pool.Append(v, count);
      logged_bytes_ += sizeof(LoggedCall);
      return Grown(sizeof(Vertex) * size_t(count));
    }
    Log(DrawCall{kind, normal, count, pool.Size(), texture});
    pool.Append(v, count);
    colour_clean_ = false;
    const TouchedBox box = ViewportBox();
    colour_touched_.Add(box);
    if (now_.back_depth && now_.states.depth_test) depth_touched_.Add(box);
    Grown(sizeof(Vertex) * size_t(count));
  }

  // Only once the call is whole in the log: replaying may follow.
  void Grown(size_t bytes) {
    logged_bytes_ += bytes;
    if (logged_bytes_ > kMostLoggedBytes) Materialise();
  }

  void TruncateIfClean() {
    if (colour_clean_ && depth_touched_.Empty()) Truncate();
  }

  // The back buffer's every pixel is now known from `now_` alone.
  void Truncate() {
    start_ = now_;
    log_.clear();
    vertices_.Clear();
    normal_vertices_.Clear();
    freed_.clear();
    logged_bytes_ = 0;
    ++generation_;
  }

  RenderDevice& Real() const {
    if (!real_) const_cast<DeferredRenderDevice*>(this)->Materialise();
    return *real_;
  }

  DeviceTexture RealId(DeviceTexture ours) const {
    auto it = real_ids_.find(ours);
    return it == real_ids_.end() ? kNoDeviceTexture : it->second;
  }
  DeviceTexture Remember(DeviceTexture theirs) {
    DeviceTexture ours = ++last_id_;
    real_ids_[ours] = theirs;
    return ours;
  }

  void Materialise() {
    if (open_) real_ = open_();
    open_ = nullptr;
    if (!real_) real_ = MakeNullRenderDevice();
    RenderDevice& d = *real_;
    if (start_.width > 0) d.Reset(start_.width, start_.height);
    d.SetRenderTarget(kNoDeviceTexture, start_.back_depth);
    d.SetStates(start_.states);
    for (size_t i = 0; i < start_.transforms.size(); ++i) d.SetTransform(TransformKind(i), start_.transforms[i]);
    d.SetLights(start_.lights);
    if (start_.fill) {
      d.SetViewport(start_.fill->first);
      d.Clear(start_.fill->second);
    }
    d.SetViewport(start_.viewport);
    auto make = [&](DeviceTexture id, const KeptTexture& t, const Pixels& pixels) {
      DeviceTexture theirs = d.CreateTexture(t.width, t.height);
      if (theirs != kNoDeviceTexture && pixels) d.UploadTexture(theirs, t.width, t.height, pixels->data());
      real_ids_[id] = theirs;
    };
    for (auto& [id, t] : textures_)
      if (t.created_in != generation_) make(id, t, t.uploaded_in == generation_ ? t.start_pixels : t.pixels);
    for (auto& [id, t] : freed_) make(id, t, t.uploaded_in == generation_ ? t.start_pixels : t.pixels);
    for (const LoggedCall& call : log_) std::visit([&](const auto& c) { Replay(d, c); }, call);
    log_.clear();
    log_.shrink_to_fit();
    vertices_ = {};
    normal_vertices_ = {};
    textures_.clear();
    freed_.clear();
    // Ids that died in the log are forgotten; those alive now keep their pairing.
    std::erase_if(real_ids_, [](const auto& pair) { return pair.second == kNoDeviceTexture; });
  }

  void Replay(RenderDevice& d, const StatesCall& c) { d.SetStates(c.states); }
  void Replay(RenderDevice& d, const TransformCall& c) { d.SetTransform(c.kind, c.m); }
  void Replay(RenderDevice& d, const ViewportCall& c) { d.SetViewport(c.r); }
  void Replay(RenderDevice& d, const ClearCall& c) { d.Clear(c.colour); }
  void Replay(RenderDevice& d, const ClearDepthCall&) { d.ClearDepth(); }
  void Replay(RenderDevice& d, const DrawCall& c) {
    const DeviceTexture texture = RealId(c.texture);
    for (size_t i = 0, at = c.first; i < size_t(c.repeats); ++i, at += size_t(c.count)) {
      if (c.normal) d.DrawNormal(c.kind, normal_vertices_.At(at), c.count, texture);
      else d.Draw(c.kind, vertices_.At(at), c.count, texture);
    }
  }
  void Replay(RenderDevice& d, const LightsCall& c) { d.SetLights(c.lights); }
  void Replay(RenderDevice& d, const CreateCall& c) { real_ids_[c.id] = d.CreateTexture(c.width, c.height); }
  void Replay(RenderDevice& d, const UploadCall& c) {
    d.UploadTexture(RealId(c.id), c.width, c.height, c.pixels->data());
  }
  void Replay(RenderDevice& d, const FreeCall& c) {
    d.FreeTexture(RealId(c.id));
    real_ids_.erase(c.id);
  }
  void Replay(RenderDevice& d, const BackDepthCall& c) { d.SetRenderTarget(kNoDeviceTexture, c.depth); }
  void Replay(RenderDevice& d, const PresentCall& c) { d.Present(c.source, c.target, c.window_colour); }

  RealDeviceOpener open_;
  std::shared_ptr<RenderDevice> real_;
  std::unordered_map<DeviceTexture, DeviceTexture> real_ids_;  // ours to the real device's

  LogStart now_, start_;
  // Since the last reset; depth only where drawing wrote it since a clear covered it all.
  TouchedBox colour_touched_, depth_touched_;
  bool colour_clean_ = false;  // the last change of colour was a clear over all that was touched
  std::vector<LoggedCall> log_;
  VertexPool<DeviceVertex> vertices_;
  VertexPool<NormalVertex> normal_vertices_;
  size_t logged_bytes_ = 0;
  uint64_t generation_ = 1;  // counts the log's beginnings
  std::unordered_map<DeviceTexture, KeptTexture> textures_;
  std::vector<std::pair<DeviceTexture, KeptTexture>> freed_;  // alive when the log began, freed since
  DeviceTexture last_id_ = 0;
};

}  // namespace

std::unique_ptr<RenderDevice> MakeDeferredRenderDevice(RealDeviceOpener open) {
  return std::make_unique<DeferredRenderDevice>(std::move(open));
}

}  // namespace qv
