#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <vector>

#include "base/text_encoding.h"
#include "platform/child_process.h"
#include "platform/error_window.h"
#include "platform/game_window.h"
#include "platform/gl/gl_context.h"
#include "platform/platform.h"
#include "platform/process_priority.h"
#include "platform/sdl/sdl_audio_device.h"
#include "platform/sdl/sdl_game_window.h"
#include "platform/sdl/sdl_input.h"
#include "platform/sdl/sdl_modal_loop.h"
#include "platform/sdl/sdl_panel.h"
#include "platform/stop_signals.h"
#include "platform/system_fonts.h"

namespace qv {

namespace {

SDL_Texture* MakeTexture(SDL_Renderer* renderer, const TBitmap32& image) {
  if (image.width <= 0 || image.height <= 0) return nullptr;
  SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, image.width,
                                     image.height);
  if (!t) return nullptr;
  SDL_UpdateTexture(t, nullptr, image.pixels.data(), image.width * 4);
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  return t;
}

class SdlPlatform final : public Platform {
 public:
  ~SdlPlatform() override {
    audio_.Close();
    HideLoadWindow();
    window_.reset();
    input_.CloseJoysticks();
    SDL_Quit();
  }

  bool IsHeadless() const override { return false; }

  void ShowMessage(const std::string& caption, const std::string& text) override {
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, caption.c_str(), text.c_str(), load_window_);
  }

  void GetScreenSize(int& width, int& height) override {
    SDL_DisplayMode mode;
    if (SDL_GetDesktopDisplayMode(0, &mode) == 0) {
      width = mode.w;
      height = mode.h;
    } else {
      width = 1024;
      height = 768;
    }
  }

  void ShowLoadWindow(const LoadWindowLayout& layout) override {
    HideLoadWindow();
    layout_ = layout;
    load_window_ = SDL_CreateWindow("Loading", layout.left, layout.top, layout.client_width, layout.client_height,
                                    SDL_WINDOW_BORDERLESS | SDL_WINDOW_SKIP_TASKBAR);
    if (!load_window_) return;
    input_.IgnoreWindow(SDL_GetWindowID(load_window_));
    if (layout.translucency < 255) SDL_SetWindowOpacity(load_window_, float(layout.translucency) / 255.0f);
    // A software renderer: an accelerated one would own a GL context of its own, and
    // destroying it later would leave the game window's context not current.
    renderer_ = SDL_CreateRenderer(load_window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) return;
    image_ = MakeTexture(renderer_, layout.image);
    if (layout.empty_bar) empty_bar_ = MakeTexture(renderer_, *layout.empty_bar);
    if (layout.full_bar) full_bar_ = MakeTexture(renderer_, *layout.full_bar);
    Paint();
  }

  void UpdateLoadWindow(int full_bar_width, const std::string& label) override {
    full_width_ = full_bar_width;
    if (load_window_ && layout_.label_visible) SDL_SetWindowTitle(load_window_, label.c_str());
    Paint();
  }

  void HideLoadWindow() override {
    // Destroying a window on X11 can leave no GL context current; the game window's
    // context must stay current for the drawing that follows.
    SDL_Window* gl_window = SDL_GL_GetCurrentWindow();
    SDL_GLContext gl_context = SDL_GL_GetCurrentContext();
    for (SDL_Texture** t : {&image_, &empty_bar_, &full_bar_})
      if (*t) SDL_DestroyTexture(*t), *t = nullptr;
    if (renderer_) SDL_DestroyRenderer(renderer_), renderer_ = nullptr;
    if (load_window_) SDL_DestroyWindow(load_window_), load_window_ = nullptr;
    MakeGlCurrent(gl_window, gl_context);
  }

  // Where no window can be made for the error window, the system's message box stands in.
  static bool ShowErrorMessageBox(std::string& memo, bool allow_ignore) {
    enum { kAbort = 1, kIgnore, kCopy, kClear };
    for (;;) {
      std::vector<SDL_MessageBoxButtonData> buttons = {{SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, kAbort, "Abort"}};
      if (allow_ignore) buttons.push_back({0, kIgnore, "Ignore"});
      buttons.push_back({0, kCopy, "Copy"});
      buttons.push_back({0, kClear, "Clear"});
      const std::string text = Windows1252ToUtf8(memo);
      SDL_MessageBoxData box{SDL_MESSAGEBOX_ERROR, nullptr, "Error Messages", text.c_str(), int(buttons.size()),
                             buttons.data(), nullptr};
      int pressed = kAbort;
      if (SDL_ShowMessageBox(&box, &pressed) != 0) return true;
      if (pressed == kCopy) SDL_SetClipboardText(text.c_str());
      else if (pressed == kClear) memo.clear();
      else return pressed != kIgnore;
    }
  }

  static KitFont MemoFont() {
    SystemFontFace face = FindSystemFont("Courier New", false, false);
    return {face.path, face.index, 12};
  }

  bool ShowErrorWindow(std::string& memo, const std::string&, bool allow_ignore) override {
    ErrorWindow window(memo, allow_ignore, MemoFont());
    if (RunModal(window)) return window.AbortRequested();
    return ShowErrorMessageBox(memo, allow_ignore);
  }

  bool RunModal(KitWindow& window) override {
    if (in_modal_) return false;
    in_modal_ = true;
    SdlModalHost host;
    host.game = window_.get();
    host.quit = [this] { PostEvent(InputEvent::Of(InputEventKind::kQuit)); };
    host.stop_signal = [this] {
      if (!TakeStopSignal()) return false;
      PostEvent(InputEvent::Of(InputEventKind::kQuit));
      stopping_ = true;
      return true;
    };
    const bool shown = RunSdlModal(window, host);
    in_modal_ = false;
    return shown;
  }

  void NoteDialog(const std::string& line) override { std::fprintf(stderr, "%s\n", line.c_str()); }

  std::unique_ptr<KitPanel> OpenPanel(KitWindow& window) override {
    auto panel = std::make_unique<SdlPanel>(window, [this](SdlPanel* gone) { std::erase(panels_, gone); });
    GlWindow* game = window_ ? window_->Gl() : nullptr;
    if (!panel->Open(game ? game->window : nullptr)) return nullptr;
    panels_.push_back(panel.get());
    return panel;
  }

  void PumpEvents() override {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      if (std::any_of(panels_.begin(), panels_.end(), [&](SdlPanel* p) { return p->Take(e); })) continue;
      translated_.clear();
      input_.Translate(e, translated_);
      for (InputEvent& event : translated_) PostEvent(std::move(event));
    }
    if (TakeStopSignal()) {
      PostEvent(InputEvent::Of(InputEventKind::kQuit));
      stopping_ = true;
    }
    audio_.Advance();
  }

  int64_t MicroTime() override {
    return int64_t(SDL_GetPerformanceCounter() * 1000000.0 / double(SDL_GetPerformanceFrequency()));
  }

  // A sleep would overshoot by up to a scheduler tick, so the last millisecond is spent
  // polling the clock, collecting events on the way. Long waits sleep in slices, so
  // that a stop signal ends them.
  void SleepMicros(int64_t micros) override {
    if (micros <= 0) return;
    constexpr int64_t kSliceMicros = 20000;
    const int64_t start = MicroTime(), end = start + micros;
    for (;;) {
      PumpEvents();
      if (stopping_) return;
      int64_t now = MicroTime();
      if (now < start || now >= end) return;
      if (end - now >= 2000) SDL_Delay(Uint32(std::min(end - now - 1000, kSliceMicros) / 1000));
    }
  }

  void AllowScreenSaver(bool allowed) override {
    if (allowed) SDL_EnableScreenSaver();
    else SDL_DisableScreenSaver();
  }

  LocalDateTime LocalNow() override {
    int64_t micros = CalendarMicros();
    std::time_t seconds = std::time_t(micros / 1000000);
    std::tm tm{};
    if (!localtime_r(&seconds, &tm)) return {};
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, std::min(tm.tm_sec, 59),
            int(micros / 1000 % 1000), tm.tm_wday + 1};
  }

  int64_t CalendarMicros() override {
    using namespace std::chrono;
    return duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
  }

  void SetProcessPriority(int level) override { ApplyProcessPriority(level); }

  bool HasClipboardText() override { return SDL_HasClipboardText() == SDL_TRUE; }
  std::string ClipboardText() override {
    char* text = SDL_GetClipboardText();
    std::string out = text ? text : "";
    SDL_free(text);
    return out;
  }
  void SetClipboardText(const std::string& utf8) override { SDL_SetClipboardText(utf8.c_str()); }
  bool OpenDocument(const std::string& target) override {
    CollectEndedProcesses(opened_documents_);
    int64_t pid = OpenWithDesktop(target);
    if (pid < 0) return false;
    opened_documents_.push_back(pid);
    return true;
  }

  // Only the modifier state tells the left and right Shift, Control and Alt apart.
  bool KeyDirect(int32_t key) override {
    constexpr SDL_Keymod kSided[] = {KMOD_LSHIFT, KMOD_RSHIFT, KMOD_LCTRL, KMOD_RCTRL, KMOD_LALT, KMOD_RALT};
    if (key >= 160 && key <= 165) return (SDL_GetModState() & kSided[key - 160]) != 0;
    return Platform::KeyDirect(key);
  }
  bool NumLock() override { return (SDL_GetModState() & KMOD_NUM) != 0; }
  // SDL's own idea of the toggle only; the keyboard's light and other programs are not touched.
  void SetNumLock(bool on) override {
    SDL_Keymod mod = SDL_GetModState();
    SDL_SetModState(on ? SDL_Keymod(mod | KMOD_NUM) : SDL_Keymod(mod & ~KMOD_NUM));
  }
  bool ReadJoystick(int32_t number, JoystickReading& reading) override { return input_.ReadJoystick(number, reading); }

  GameWindow& Window() override {
    if (!window_) window_ = MakeSdlGameWindow();
    return *window_;
  }

  AudioDevice& Audio() override { return audio_; }

 private:
  void Paint() {
    if (!renderer_) return;
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    if (image_) SDL_RenderCopy(renderer_, image_, nullptr, nullptr);
    if (layout_.bars_visible) {
      SDL_Rect empty{layout_.bar_left, layout_.bar_top, layout_.empty_bar_width, layout_.bar_height};
      DrawBar(empty_bar_, empty, {90, 90, 90, 255}, true);
      SDL_Rect full{layout_.bar_left, layout_.bar_top, full_width_, layout_.bar_height};
      DrawBar(full_bar_, full, {40, 110, 220, 255}, layout_.stretch_full_bar);
    }
    SDL_RenderPresent(renderer_);
  }

  void DrawBar(SDL_Texture* texture, SDL_Rect rect, SDL_Color fallback, bool stretch) {
    if (rect.w <= 0) return;
    if (!texture) {
      SDL_SetRenderDrawColor(renderer_, fallback.r, fallback.g, fallback.b, fallback.a);
      SDL_RenderFillRect(renderer_, &rect);
      return;
    }
    if (stretch) {
      SDL_RenderCopy(renderer_, texture, nullptr, &rect);
      return;
    }
    int w = 0, h = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
    SDL_Rect src{0, 0, std::min(w, rect.w), std::min(h, rect.h)};
    SDL_Rect dst{rect.x, rect.y, src.w, src.h};
    SDL_RenderCopy(renderer_, texture, &src, &dst);
  }

  SDL_Window* load_window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* image_ = nullptr;
  SDL_Texture* empty_bar_ = nullptr;
  SDL_Texture* full_bar_ = nullptr;
  LoadWindowLayout layout_;
  int full_width_ = 0;
  SdlInput input_;
  std::vector<InputEvent> translated_;
  std::vector<int64_t> opened_documents_;  // desktop openers not yet collected
  std::unique_ptr<SdlGameWindow> window_;
  bool stopping_ = false;  // a stop signal came: waits end at once
  bool in_modal_ = false;
  std::vector<SdlPanel*> panels_;  // open panels, served by their owners; told their events here
  SdlAudioDevice audio_{[this] { return MicroTime(); }};
};

}  // namespace

std::unique_ptr<Platform> MakeSdlPlatform(std::string* error) {
  // Window surfaces (the loading window) must not be drawn through a GL context of
  // SDL's own: it would take the place of the game window's context.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  // The close button is the game's to handle: it must not also end the program.
  SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
  // Stop signals are caught by stop_signals.h, whose event ends the game properly.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_TIMER | SDL_INIT_EVENTS) != 0) {
    if (error) *error = SDL_GetError();
    return nullptr;
  }
  // With no window system SDL falls back to drivers that show nothing; a window nobody
  // sees is no display, unless the user picked such a driver by name.
  const char* driver = SDL_GetCurrentVideoDriver();
  const std::string chosen = driver ? driver : "";
  if ((chosen == "offscreen" || chosen == "dummy") && !std::getenv("SDL_VIDEODRIVER")) {
    SDL_Quit();
    if (error) *error = "no window system found";
    return nullptr;
  }
  // Without joysticks the game still runs.
  SDL_InitSubSystem(SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER);
  return std::make_unique<SdlPlatform>();
}

}  // namespace qv
