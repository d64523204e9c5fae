/*
 * Runs a KitWindow as a modal ImGui dialog until it reports Done. When the game window is full
 * screen and visible, the dialog is drawn in the game's own GL context over its last presented
 * frame. Otherwise it gets a hidden, always-on-top SDL window with its own GL 3.3 core context,
 * shown once ImGui has started. Each pass waits up to 16 ms for events, gives keyboard events to
 * ImGui and the kit frame whichever window they belong to, handles the dialog window's own events,
 * then builds, renders and shows one frame. Afterwards it restores the previous GL context and
 * cursor and drops text left by the closing key.
 */
#include "platform/sdl/sdl_modal_loop.h"

#include <SDL.h>
#include <epoxy/gl.h>
#include <imgui.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>

#include <algorithm>
#include <memory>

#include "base/text_encoding.h"
#include "platform/gl/gl_context.h"
#include "platform/gl/gl_functions.h"
#include "platform/gl/gl_render_device.h"
#include "platform/sdl/imgui_kit_frame.h"
#include "platform/sdl/sdl_game_window.h"
#include "platform/sdl/sdl_input.h"

namespace qv {

namespace {

constexpr KitColour kPanel = 0xF0F0F0;

// Where the modal window draws: its own window and context, or the game's.
struct Surface {
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  bool own = false;
  GlWindow* game_gl = nullptr;  // drawing over the game: its window and device

  // Only a window created here is destroyed, because over the game the window and context belong
  // to the game. The context goes before its window.
  ~Surface() {
    if (!own) return;
    if (context) SDL_GL_DeleteContext(context);
    if (window) SDL_DestroyWindow(window);
  }
};

KitSize DesktopSize(SDL_Window* near) {
  SDL_DisplayMode mode{};
  // A negative display index from SDL falls back to display 0.
  int display = near ? std::max(0, SDL_GetWindowDisplayIndex(near)) : 0;
  // If the display mode cannot be read, 1024 x 768 is assumed.
  if (SDL_GetDesktopDisplayMode(display, &mode) != 0) return {1024, 768};
  return {float(mode.w), float(mode.h)};
}

bool OpenOwnWindow(Surface& s, const KitWindowSpec& spec, SDL_Window* game_window) {
  const int display = game_window ? std::max(0, SDL_GetWindowDisplayIndex(game_window)) : 0;
  // The window is created hidden; RunSdlModal shows it only after ImGui has started.
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN | SDL_WINDOW_ALWAYS_ON_TOP;
  if (!spec.border) flags |= SDL_WINDOW_BORDERLESS;
  // A window that closes on focus loss becomes a popup kept off the taskbar.
  if (spec.close_on_focus_loss) flags |= SDL_WINDOW_POPUP_MENU | SDL_WINDOW_SKIP_TASKBAR;
  // A negative x or y centres the window on the game window's display, or on display 0 when there
  // is no game window.
  const int x = spec.x < 0 ? int(SDL_WINDOWPOS_CENTERED_DISPLAY(display)) : spec.x;
  const int y = spec.y < 0 ? int(SDL_WINDOWPOS_CENTERED_DISPLAY(display)) : spec.y;
  // GL 3.3 core matches the "#version 330 core" that ImGuiSession::Start asks for. The new context
  // does not share objects with whatever context is current.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_SHARE_WITH_CURRENT_CONTEXT, 0);
  // This is set before anything is created, so the Surface destructor removes a half-made window
  // or context when a later step fails.
  s.own = true;
  // Sizes below 1 are raised to 1.
  s.window = SDL_CreateWindow(spec.caption.c_str(), x, y, std::max(1, spec.width), std::max(1, spec.height), flags);
  if (!s.window) return false;
  if (!LoadGlFunctions(nullptr)) return false;
  s.context = SDL_GL_CreateContext(s.window);
  if (!s.context) return false;
  MakeGlCurrent(s.window, s.context);
  // Swaps wait for vertical sync.
  SDL_GL_SetSwapInterval(1);
  // The own window applies the alpha as window opacity; over the game, RunSdlModal gives the alpha
  // to ImGui's style instead.
  if (spec.alpha < 1) SDL_SetWindowOpacity(s.window, std::max(0.0f, spec.alpha));
  return true;
}

// The GL state the game's device keeps, around drawing of our own in its context.
struct GameGlState {
  GLint draw_fb = 0, read_fb = 0;
  GLint viewport[4] = {};
  GLfloat clear[4] = {};
  GameGlState() {
    // These values are captured here and restored by the destructor, so drawing ImGui in the
    // game's context leaves its framebuffer bindings, viewport and clear colour as its device had
    // them.
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &draw_fb);
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &read_fb);
    glGetIntegerv(GL_VIEWPORT, viewport);
    glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
  }
  ~GameGlState() {
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, GLuint(draw_fb));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, GLuint(read_fb));
    glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
    glClearColor(clear[0], clear[1], clear[2], clear[3]);
  }
};

void Show(const Surface& s) {
  if (s.game_gl) {
    GameGlState kept;
    // The hook draws ImGui's latest draw data over the re-presented game frame before the swap. It
    // is removed again so the game's own later presents do not draw it.
    s.game_gl->before_swap = [] { ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData()); };
    // Over the game's last frame; before its first, over black.
    if (!PresentLastFrameAgain(*s.game_gl->device)) ClearAndDraw(s.window, 0);
    s.game_gl->before_swap = nullptr;
    return;
  }
  // The own window is cleared with a grey whose level is kPanel's low byte: 0xF0 = 240, so 240 /
  // 255 ≈ 0.94.
  ClearAndDraw(s.window, float(kPanel & 255) / 255.0f);
}

void RepaintGame(GlWindow* game, const Surface& s) {
  // While the dialog has its own window and the game's is exposed, this shows the game's last
  // frame again in the game's context. It then makes the dialog's context current again for the
  // next ImGui frame.
  if (!game || !game->device) return;
  MakeGlCurrent(game->window, game->context);
  PresentLastFrameAgain(*game->device);
  MakeGlCurrent(s.window, s.context);
}

// The ImGui context of one modal run, with its back ends.
class ImGuiSession {
 public:
  ImGuiSession() {
    IMGUI_CHECKVERSION();
    context_ = ImGui::CreateContext();
    SetUpKitContext(kPanel);
  }
  bool Start(SDL_Window* window, SDL_GLContext context) {
    // The renderer starts only if the platform back end did, and both need the surface's context
    // current. The flags let the destructor shut down only what started, in reverse order, before
    // the context is destroyed.
    platform_ = ImGui_ImplSDL2_InitForOpenGL(window, context);
    renderer_ = platform_ && ImGui_ImplOpenGL3_Init("#version 330 core");
    return renderer_;
  }
  ~ImGuiSession() {
    if (renderer_) ImGui_ImplOpenGL3_Shutdown();
    if (platform_) ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext(context_);
  }

 private:
  ImGuiContext* context_ = nullptr;
  bool platform_ = false, renderer_ = false;
};

struct CursorKept {
  // The cursor and its visibility are read at construction and put back on destruction, after the
  // ImGui back ends, which may change them, have shut down.
  SDL_Cursor* cursor = SDL_GetCursor();
  int shown = SDL_ShowCursor(SDL_QUERY);
  ~CursorKept() {
    if (cursor) SDL_SetCursor(cursor);
    SDL_ShowCursor(shown);
  }
};

void AddTypedKeys(const SDL_Event& e, ImGuiKitFrame& frame) {
  // Key-downs become virtual keys carrying the Alt state, and key-ups are ignored. Text becomes
  // one entry per Windows-1252 character with key 0, and unmappable characters are dropped.
  if (e.type == SDL_KEYDOWN) {
    int32_t key = VirtualKeyOf(e.key.keysym);
    if (key) frame.AddKey({key, (e.key.keysym.mod & KMOD_ALT) != 0, 0});
  } else if (e.type == SDL_TEXTINPUT) {
    for (char c : Utf8ToWindows1252(e.text.text, Unmappable::kDropped)) frame.AddKey({0, false, c});
  }
}

bool IsKeyboardEvent(Uint32 type) {
  // These events are routed by type, not by window id.
  return type == SDL_KEYDOWN || type == SDL_KEYUP || type == SDL_TEXTINPUT || type == SDL_TEXTEDITING;
}

Uint32 WindowIdOf(const SDL_Event& e) {
  switch (e.type) {
    case SDL_WINDOWEVENT: return e.window.windowID;
    case SDL_MOUSEMOTION: return e.motion.windowID;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: return e.button.windowID;
    case SDL_MOUSEWHEEL: return e.wheel.windowID;
    default: return 0;
  }
}

// The character typed by the key that closed the window comes after its key-down: it
// must not type into what comes next.
void DropTextOfClosingKey() {
  // Pumping first brings pending input into the queue. Only text events at the front are removed;
  // the first other event ends the loop and stays queued.
  SDL_PumpEvents();
  SDL_Event e;
  while (SDL_PeepEvents(&e, 1, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1 &&
         (e.type == SDL_TEXTINPUT || e.type == SDL_TEXTEDITING))
    SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT);
}

}  // namespace

bool RunSdlModal(KitWindow& window, const SdlModalHost& host) {
  // The current window and context are kept so every return can make them current again.
  GlWindow* game_gl = host.game ? host.game->Gl() : nullptr;
  SDL_Window* kept_window = SDL_GL_GetCurrentWindow();
  SDL_GLContext kept_context = SDL_GL_GetCurrentContext();
  // Drawing over the game needs it full screen and visible; otherwise the dialog opens its own
  // window.
  const bool over_game = game_gl && host.game->FullScreen() && host.game->Visible();

  CursorKept cursor;
  bool shown = false;
  {
    // Destroyed in reverse: the frame's textures and the back ends' objects go while
    // the surface's context still exists.
    Surface surface;
    ImGuiSession session;
    auto frame = std::make_unique<ImGuiKitFrame>();
    // The screen is the desktop of the game's display, or the game window's size when drawing over
    // the game, so Arrange lays out against what the dialog will cover.
    KitSize screen = DesktopSize(game_gl ? game_gl->window : nullptr);
    if (over_game) {
      int w = 0, h = 0;
      SDL_GetWindowSize(game_gl->window, &w, &h);
      screen = {float(w), float(h)};
    }
    frame->SetScreen(screen);
    frame->LoadFont(KitFont());  // the first font is ImGui's own default
    // Arrange runs before the surface exists, because its spec sets the own window's position,
    // size, border and alpha.
    const KitWindowSpec spec = window.Arrange(*frame);
    if (over_game) {
      surface.window = game_gl->window;
      surface.context = game_gl->context;
      surface.game_gl = game_gl;
      MakeGlCurrent(surface.window, surface.context);
    } else if (!OpenOwnWindow(surface, spec, game_gl ? game_gl->window : nullptr)) {
      // The frame goes first, as on normal exit. The session started no back ends, so its
      // destructor only destroys the ImGui context, and the surface removes what was half made.
      frame.reset();
      MakeGlCurrent(kept_window, kept_context);
      return false;
    }
    // If the back ends fail to start, no loop runs and false is returned after cleanup.
    if (session.Start(surface.window, surface.context)) {
      shown = true;
      // Over the game there is no window opacity, so the alpha, clamped to 0 to 1, goes to ImGui's
      // style.
      ImGui::GetStyle().Alpha = over_game ? std::clamp(spec.alpha, 0.0f, 1.0f) : 1.0f;
      const float width = float(spec.width), height = float(spec.height);
      // Drawn over the game, the window stands where it would on the screen.
      float left = 0, top = 0;
      if (over_game) {
        // A negative position centres the dialog: a screen 1920 wide and a width of 400 give left
        // 760.
        left = spec.x < 0 ? (screen.width - width) / 2 : float(spec.x);
        top = spec.y < 0 ? (screen.height - height) / 2 : float(spec.y);
      }
      // An own window already has the system's border, so a title bar is drawn only over the game.
      const bool title_bar = over_game && spec.border;
      if (surface.own) {
        SDL_ShowWindow(surface.window);
        SDL_RaiseWindow(surface.window);
      }
      const Uint32 own_id = SDL_GetWindowID(surface.window);
      const Uint32 game_id = game_gl ? SDL_GetWindowID(game_gl->window) : 0;
      bool had_focus = false;
      ImGuiWindowFlags flags = ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoCollapse |
                               ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoScrollbar |
                               ImGuiWindowFlags_NoScrollWithMouse;
      if (!title_bar) flags |= ImGuiWindowFlags_NoTitleBar;
      // ImGui shows only the part before "##", so without a title bar the label is empty.
      const std::string title = (title_bar ? spec.caption : std::string()) + "##kit";
      while (!window.Done()) {
        SDL_Event e;
        // Waiting at most 16 ms keeps frames and the stop-signal check running when no events
        // arrive.
        bool any = SDL_WaitEventTimeout(&e, 16) != 0;
        while (any) {
          const Uint32 id = WindowIdOf(e);
          // Quit tells the host, then cancels the dialog.
          if (e.type == SDL_QUIT) {
            if (host.quit) host.quit();
            window.Cancel();
          } else if (IsKeyboardEvent(e.type)) {
            // The modal window owns the keyboard, whichever window has the focus.
            ImGui_ImplSDL2_ProcessEvent(&e);
            AddTypedKeys(e, *frame);
          } else if (id == own_id) {
            ImGui_ImplSDL2_ProcessEvent(&e);
            if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_CLOSE) window.Cancel();
            if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) had_focus = true;
            // Focus loss closes the dialog only after its window has had focus once, so a window
            // that opens without focus is not closed before gaining it.
            if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_FOCUS_LOST && had_focus &&
                spec.close_on_focus_loss)
              window.Cancel();
          } else if (id == game_id && e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_EXPOSED) {
            RepaintGame(game_gl, surface);
          }
          // Keys typed ahead stay queued for what comes after this window.
          any = !window.Done() && SDL_PollEvent(&e) != 0;
        }
        if (host.stop_signal && host.stop_signal()) window.Cancel();
        if (window.Done()) break;
        // Fonts loaded since the last frame need a rebuilt font texture before ImGui can draw with
        // them.
        if (frame->LoadPendingFonts()) {
          ImGui_ImplOpenGL3_DestroyFontsTexture();
          ImGui_ImplOpenGL3_CreateFontsTexture();
        }
        ImGui_ImplOpenGL3_NewFrame();
        ImGui_ImplSDL2_NewFrame();
        ImGui::NewFrame();
        const float bar = title_bar ? ImGui::GetFrameHeight() : 0;
        // The title bar sits above the spec's rectangle: with a bar 19 high, the window starts at
        // top - 19 and is 19 taller, so the content area keeps the spec's place and size.
        ImGui::SetNextWindowPos(ImVec2(left, top - bar));
        ImGui::SetNextWindowSize(ImVec2(width, height + bar));
        ImGui::Begin(title.c_str(), nullptr, flags);
        // The kit frame draws relative to the content area's top-left corner.
        const ImVec2 origin = ImGui::GetCursorScreenPos();
        frame->SetOrigin(origin.x, origin.y);
        window.Frame(*frame);
        ImGui::End();
        ImGui::Render();
        // Keys are cleared after the frame that saw them, so each typed key reaches one Frame
        // call.
        frame->ClearKeys();
        Show(surface);
      }
    }
    // The frame's GL objects belong to the surface's context, so that context is made current
    // before the frame is destroyed.
    MakeGlCurrent(surface.window, surface.context);
    frame.reset();
  }
  MakeGlCurrent(kept_window, kept_context);
  DropTextOfClosingKey();
  // True whenever the back ends started, however the dialog ended.
  return shown;
}

}  // namespace qv
