/*
 * Keeps a kit window in an SDL window of its own, with its own GL and ImGui contexts, placed to
 * the right of the game window when there is one. Open builds the contexts, lets the kit window
 * arrange itself and creates the window hidden. Take queues the events whose window ID matches.
 * Serve hands that queue to ImGui and the kit, shows or hides the window as the kit window is done
 * or not, and redraws through Draw at a capped rate. Each entry point puts the caller's current GL
 * and ImGui contexts back on return.
 */
#include "platform/sdl/sdl_panel.h"

#include <epoxy/gl.h>
#include <imgui.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>

#include <algorithm>

#include "base/text_encoding.h"
#include "platform/gl/gl_context.h"
#include "platform/gl/gl_functions.h"
#include "platform/sdl/imgui_kit_frame.h"
#include "platform/sdl/sdl_input.h"

namespace qv {

namespace {

// Background colour for the kit's ImGui style; ClearAndDraw gets only its low byte as a grey
// level, so 0xF0 gives 240 / 255, about 0.94.
constexpr KitColour kPanel = 0xF0F0F0;
// Without new input, a shown panel redraws at most once every 30 ms.
constexpr Uint32 kDrawEveryMs = 30;
constexpr int kGapBesideGame = 8;

// Unlisted types give 0, match no panel window, and so go on to the game's input.
Uint32 WindowIdOf(const SDL_Event& e) {
  switch (e.type) {
    case SDL_WINDOWEVENT: return e.window.windowID;
    case SDL_KEYDOWN:
    case SDL_KEYUP: return e.key.windowID;
    case SDL_TEXTINPUT: return e.text.windowID;
    case SDL_TEXTEDITING: return e.edit.windowID;
    case SDL_MOUSEMOTION: return e.motion.windowID;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: return e.button.windowID;
    case SDL_MOUSEWHEEL: return e.wheel.windowID;
    default: return 0;
  }
}

// The ImGui context in use (a modal window's, or none) around the panel's own work.
struct ImGuiKept {
  ImGuiContext* imgui = ImGui::GetCurrentContext();
  ~ImGuiKept() { ImGui::SetCurrentContext(imgui); }
};

// The game's GL context around the panel's drawing.
struct GlKept {
  SDL_Window* window = SDL_GL_GetCurrentWindow();
  SDL_GLContext context = SDL_GL_GetCurrentContext();
  ~GlKept() { MakeGlCurrent(window, context); }
};

// ImGuiKept, the later base, is destroyed first, so the ImGui context is restored before the GL
// one.
struct ContextsKept : GlKept, ImGuiKept {};

}  // namespace

SdlPanel::SdlPanel(KitWindow& window, std::function<void(SdlPanel*)> gone) : window_(window), gone_(std::move(gone)) {}

SdlPanel::~SdlPanel() {
  // The owner is told first, so it routes no more events here while the panel is torn down.
  if (gone_) gone_(this);
  ContextsKept kept;
  // Open may have stopped at any step, so each part is undone only if it was made; the panel's GL
  // context is made current so ImGui's OpenGL backend can free its objects.
  if (imgui_) {
    ImGui::SetCurrentContext(imgui_);
    if (context_) MakeGlCurrent(sdl_window_, context_);
    frame_.reset();
    if (renderer_backend_) ImGui_ImplOpenGL3_Shutdown();
    if (platform_backend_) ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext(imgui_);
    // A context this panel just deleted must not be restored afterwards, so the saved value is
    // dropped; the GL context below gets the same treatment.
    if (kept.imgui == imgui_) kept.imgui = nullptr;
  }
  if (context_) {
    if (kept.context == context_) kept.context = nullptr, kept.window = nullptr;
    SDL_GL_DeleteContext(context_);
  }
  if (sdl_window_) SDL_DestroyWindow(sdl_window_);
}

bool SdlPanel::Open(SDL_Window* game) {
  ContextsKept kept;
  imgui_ = ImGui::CreateContext();
  ImGui::SetCurrentContext(imgui_);
  SetUpKitContext(kPanel);
  // The game's cursor is the game's: the panel never changes it.
  ImGui::GetIO().ConfigFlags |= ImGuiConfigFlags_NoMouseCursorChange;
  frame_ = std::make_unique<ImGuiKitFrame>();
  frame_->LoadFont(KitFont());  // the first font is ImGui's own default
  spec_ = window_.Arrange(*frame_);

  // A negative coordinate asks for centring. Beside a game window at (100, 50) sized 800 × 600,
  // the panel goes to (908, 50) whatever spec_ says.
  int x = spec_.x < 0 ? int(SDL_WINDOWPOS_CENTERED) : spec_.x;
  int y = spec_.y < 0 ? int(SDL_WINDOWPOS_CENTERED) : spec_.y;
  if (game) {
    int gx = 0, gy = 0, gw = 0, gh = 0;
    SDL_GetWindowPosition(game, &gx, &gy);
    SDL_GetWindowSize(game, &gw, &gh);
    x = gx + gw + kGapBesideGame;
    y = gy;
  }
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_SHARE_WITH_CURRENT_CONTEXT, 0);
  // Created hidden; Serve shows it only while the kit window is not done.
  const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN | SDL_WINDOW_ALWAYS_ON_TOP | SDL_WINDOW_SKIP_TASKBAR;
  sdl_window_ = SDL_CreateWindow(spec_.caption.c_str(), x, y, std::max(1, spec_.width), std::max(1, spec_.height),
                                 flags);
  if (!sdl_window_) return false;
  if (!LoadGlFunctions(nullptr)) return false;
  context_ = SDL_GL_CreateContext(sdl_window_);
  if (!context_) return false;
  MakeGlCurrent(sdl_window_, context_);
  SDL_GL_SetSwapInterval(0);  // the game's loop keeps the time, not this window
  platform_backend_ = ImGui_ImplSDL2_InitForOpenGL(sdl_window_, context_);
  renderer_backend_ = platform_backend_ && ImGui_ImplOpenGL3_Init("#version 330 core");
  return renderer_backend_;
}

bool SdlPanel::Take(const SDL_Event& e) {
  // True tells the caller not to hand the event to the game as well; ImGui sees it only at the
  // next Serve, under the panel's context.
  if (!sdl_window_ || WindowIdOf(e) != SDL_GetWindowID(sdl_window_)) return false;
  events_.push_back(e);
  return true;
}

void SdlPanel::Serve() {
  if (!renderer_backend_) return;
  ImGuiKept kept;
  ImGui::SetCurrentContext(imgui_);
  std::vector<SDL_Event> events;
  // Swapped out so that later Takes fill a fresh queue, while the drained list still tells below
  // whether any input came.
  events.swap(events_);
  for (const SDL_Event& e : events) {
    ImGui_ImplSDL2_ProcessEvent(&e);
    if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_CLOSE) window_.Cancel();
    if (e.type == SDL_KEYDOWN) {
      const int32_t key = VirtualKeyOf(e.key.keysym);
      if (key) frame_->AddKey({key, (e.key.keysym.mod & KMOD_ALT) != 0, 0, (e.key.keysym.mod & KMOD_CTRL) != 0});
    } else if (e.type == SDL_TEXTINPUT) {
      for (char c : Utf8ToWindows1252(e.text.text, Unmappable::kDropped)) frame_->AddKey({0, false, c, false});
    }
  }
  const bool visible = !window_.Done();
  if (visible != shown_) {
    shown_ = visible;
    if (visible) SDL_ShowWindow(sdl_window_);
    else SDL_HideWindow(sdl_window_);
  }
  const Uint32 now = SDL_GetTicks();
  // Uint32 subtraction stays right across the tick counter's wrap: with last_draw_ = 1000 and no
  // input, a call at 1020 skips and one at 1030 draws.
  if (!shown_ || (now - last_draw_ < kDrawEveryMs && frame_->Keys().empty() && events.empty())) return;
  last_draw_ = now;
  GlKept game_gl;
  MakeGlCurrent(sdl_window_, context_);
  Draw();
}

void SdlPanel::Draw() {
  // Newly loaded kit fonts need the font atlas texture rebuilt before ImGui can draw with them.
  if (frame_->LoadPendingFonts()) {
    ImGui_ImplOpenGL3_DestroyFontsTexture();
    ImGui_ImplOpenGL3_CreateFontsTexture();
  }
  ImGui_ImplOpenGL3_NewFrame();
  ImGui_ImplSDL2_NewFrame();
  ImGui::NewFrame();
  ImGui::SetNextWindowPos(ImVec2(0, 0));
  ImGui::SetNextWindowSize(ImVec2(float(spec_.width), float(spec_.height)));
  const ImGuiWindowFlags flags = ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoCollapse |
                                 ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoScrollbar |
                                 ImGuiWindowFlags_NoScrollWithMouse | ImGuiWindowFlags_NoTitleBar;
  ImGui::Begin("##panel", nullptr, flags);
  const ImVec2 origin = ImGui::GetCursorScreenPos();
  frame_->SetOrigin(origin.x, origin.y);
  window_.Frame(*frame_);
  ImGui::End();
  ImGui::Render();
  // Cleared only after the kit frame has had them, so keys do not repeat in the next frame.
  frame_->ClearKeys();
  ClearAndDraw(sdl_window_, float(kPanel & 255) / 255.0f);
}

}  // namespace qv
