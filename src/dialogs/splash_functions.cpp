// Splash screens: their settings, and pictures, texts, videos and web pages shown.
#include <string>

#include "base/text_encoding.h"
#include "dialogs/dialog_functions.h"
#include "dialogs/dialog_state.h"
#include "dialogs/dialog_window.h"
#include "dialogs/splash_form.h"
#include "platform/game_window.h"
#include "platform/host_files.h"
#include "platform/host_paths.h"
#include "runtime/runtime_call.h"

namespace qv {

namespace {

// Names longer than 126 characters are refused before the file is looked for, and the call reports
// the video as not found.
constexpr size_t kLongestVideoName = 126;

// Settings live in the game's dialog state, so a change made by one call holds for every later
// splash.
SplashSettings& Settings(const RuntimeCall& rc) { return DialogsOf(rc.game).splash; }
std::string Text(const RuntimeCall& rc, int i) { return std::string(StringArg(rc.call, i)); }
// Any value of 1 or above counts as on; 0 and negative values count as off.
bool On(const RuntimeCall& rc, int i) { return rc.ClampedInt(i) >= 1; }
void Fail(const RuntimeCall& rc, const char* message) { rc.call.engine.ReportError(message, false); }

// Only a main-mode splash that is not full screen covers the game window. Its rectangle is the
// window's client area as the platform reports it.
std::optional<KitRect> OverGame(Game& game) {
  const SplashSettings& s = DialogsOf(game).splash;
  if (!s.main || s.full_screen) return std::nullopt;
  const DeviceRect r = game.platform.Window().ClientRect();
  return KitRect{float(r.x), float(r.y), float(r.width), float(r.height)};
}

// The splash is always waited for: the kit's windows are modal. Without a screen its
// line is noted and its delay passes on the clock.
void RunSplash(Game& game, SplashContent content, int64_t delay_ms) {
  Platform& platform = game.platform;
  SplashForm form(DialogsOf(game).splash, std::move(content), OverGame(game), platform, delay_ms);
  // Without a window, the form is still placed on the platform's screen size so that Describe can
  // report the shown size.
  if (!platform.RunModal(form)) {
    int32_t width = 0, height = 0;
    platform.GetScreenSize(width, height);
    form.Place({float(width), float(height)});
    platform.NoteDialog(form.Describe());
    // The delay is slept off in microseconds: 2000 ms sleeps 2000000.
    if (delay_ms > 0) platform.SleepMicros(delay_ms * 1000);
  }
  // Input is cleared after every splash, whether or not it was shown.
  game.runtime.input.Clear();
}

bool ShowImage(const RuntimeCall& rc, const std::string& name, int64_t delay_ms) {
  const std::string path = HostPath(name);
  const auto read_picture = DialogsOf(rc.game).read_picture;
  // If the dialog state has no picture reader, no image can be shown, and the call fails as if the
  // file were not found.
  if (!HostFileExists(path) || !read_picture) return false;
  SplashContent content{"image", name, read_picture(path), {}, nullptr, false, nullptr};
  // A file that exists but does not read as a picture fails in the same way.
  if (!content.image) return false;
  RunSplash(rc.game, std::move(content), delay_ms);
  return true;
}

bool ShowText(const RuntimeCall& rc, const std::string& name, int64_t delay_ms) {
  const std::optional<std::string> bytes = HostReadFile(HostPath(name));
  if (!bytes) return false;
  // Any file that can be read is shown; only a failed read makes the call fail.
  RunSplash(rc.game, {"text", name, std::nullopt, ReadRichText(*bytes), nullptr, false, nullptr}, delay_ms);
  return true;
}

// Without a screen a video ends at once, looping or not.
bool ShowVideo(const RuntimeCall& rc, const std::string& name, bool loop) {
  const std::string path = HostPath(name);
  if (name.size() > kLongestVideoName || !HostFileExists(path)) return false;
  // A video that cannot be opened fails like a missing one.
  SplashContent content{"video", name, std::nullopt, {}, OpenVideo(path), loop, nullptr};
  if (!content.video) return false;
  // Sound is attached only when the dialog state has a video_sound maker. The form's Arrange
  // starts it.
  if (const auto video_sound = DialogsOf(rc.game).video_sound) content.sound = video_sound(rc.game, path);
  // Videos get no delay. They end at their own end, on Escape with the stop key, or at the close
  // button.
  RunSplash(rc.game, std::move(content), 0);
  return true;
}

// Web pages open in the user's browser; a target starting with "-" would read as an
// option of the desktop's opener.
bool OpenPage(Game& game, const std::string& url) {
  // The note is written before the checks, so a refused or failed opening is noted too.
  game.platform.NoteDialog("splash web " + QuotedForNote(url));
  // An empty URL is refused. The URL is converted from Windows-1252 to UTF-8 before it goes to the
  // opener.
  return !url.empty() && url[0] != '-' && game.platform.OpenDocument(Windows1252ToUtf8(url));
}

void ShowWeb(const RuntimeCall& rc, const std::string& url) {
  // Secure mode and any failure to open both give the same message box rather than a script error.
  if (rc.game.runtime.secure_mode || !OpenPage(rc.game, url))
    rc.game.platform.ShowMessage(rc.game.app_title, "Failed to display the webpage");
  rc.game.runtime.input.Clear();
}

void ImageOrFail(const RuntimeCall& rc, const std::string& name, int64_t delay_ms) {
  if (!ShowImage(rc, name, delay_ms)) Fail(rc, "Image file not found.");
}
void TextOrFail(const RuntimeCall& rc, const std::string& name, int64_t delay_ms) {
  if (!ShowText(rc, name, delay_ms)) Fail(rc, "Text file not found.");
}
void VideoOrFail(const RuntimeCall& rc, const std::string& name, bool loop) {
  if (!ShowVideo(rc, name, loop)) Fail(rc, "Video file not found (or name too long).");
}

// show_image, show_video, show_text: full screen, or over the game window.
void SetWhere(const RuntimeCall& rc, int full_argument) {
  // Any positive argument means full screen; anything else puts the splash over the game window.
  // After this call, main is always the opposite of full_screen.
  Settings(rc).full_screen = rc.ClampedInt(full_argument) > 0;
  Settings(rc).main = !Settings(rc).full_screen;
}

// One handler per flag through a pointer to member: SetFlag<&SplashSettings::border> writes border
// from argument 0, as On reads it.
template <bool SplashSettings::*Flag>
void SetFlag(CallContext& call) {
  WithRuntime(call, [](RuntimeCall& rc) { Settings(rc).*Flag = On(rc, 0); });
}

void SetCaption(CallContext& call) {
  WithRuntime(call, [](RuntimeCall& rc) { Settings(rc).caption = Text(rc, 0); });
}
void SetSize(CallContext& call) {
  WithRuntime(call, [](RuntimeCall& rc) {
    Settings(rc).width = rc.ClampedInt(0);
    Settings(rc).height = rc.ClampedInt(1);
  });
}
void SetPosition(CallContext& call) {
  WithRuntime(call, [](RuntimeCall& rc) {
    Settings(rc).x = rc.ClampedInt(0);
    Settings(rc).y = rc.ClampedInt(1);
  });
}
void SetColour(CallContext& call) {
  // Only the low 24 bits are kept, so 0x1FF0000 is stored as 0xFF0000.
  WithRuntime(call, [](RuntimeCall& rc) { Settings(rc).colour = KitColour(rc.ClampedInt(0)) & 0xFFFFFF; });
}
void SetScale(CallContext& call) {
  // The real is stored as given; 0 or less means fit, as FitSplashContent reads it.
  WithRuntime(call, [](RuntimeCall& rc) { Settings(rc).scale = rc.Real(0); });
}

void SplashShowImage(CallContext& call) {
  // The second argument is the delay in milliseconds; 0 or less means there is no timer.
  WithRuntime(call, [](RuntimeCall& rc) { ImageOrFail(rc, Text(rc, 0), rc.ClampedInt(1)); });
}
void SplashShowText(CallContext& call) {
  WithRuntime(call, [](RuntimeCall& rc) { TextOrFail(rc, Text(rc, 0), rc.ClampedInt(1)); });
}
void SplashShowVideo(CallContext& call) {
  WithRuntime(call, [](RuntimeCall& rc) { VideoOrFail(rc, Text(rc, 0), On(rc, 1)); });
}
void SplashShowWeb(CallContext& call) {
  WithRuntime(call, [](RuntimeCall& rc) { ShowWeb(rc, Text(rc, 0)); });
}
void ShowImageFunction(CallContext& call) {
  WithRuntime(call, [](RuntimeCall& rc) {
    SetWhere(rc, 1);
    ImageOrFail(rc, Text(rc, 0), rc.ClampedInt(2));
  });
}
void ShowVideoFunction(CallContext& call) {
  WithRuntime(call, [](RuntimeCall& rc) {
    SetWhere(rc, 1);
    VideoOrFail(rc, Text(rc, 0), rc.ClampedInt(2) > 0);
  });
}
void ShowTextFunction(CallContext& call) {
  WithRuntime(call, [](RuntimeCall& rc) {
    SetWhere(rc, 1);
    // show_text also sets the splash colour, which stays set for later splashes.
    Settings(rc).colour = KitColour(rc.ClampedInt(2)) & 0xFFFFFF;
    TextOrFail(rc, Text(rc, 0), rc.ClampedInt(3));
  });
}
void ActionSplashVideo(CallContext& call) {
  WithRuntime(call, [](RuntimeCall& rc) { VideoOrFail(rc, Text(rc, 0), rc.ClampedInt(1) > 0); });
}
void ActionSplashImage(CallContext& call) {
  // The action forms pass a delay of 0, so these splashes run with no timer.
  WithRuntime(call, [](RuntimeCall& rc) { ImageOrFail(rc, Text(rc, 0), 0); });
}
void ActionSplashText(CallContext& call) {
  WithRuntime(call, [](RuntimeCall& rc) { TextOrFail(rc, Text(rc, 0), 0); });
}
void ActionSplashWeb(CallContext& call) {
  WithRuntime(call, [](RuntimeCall& rc) {
    const std::string url = Text(rc, 0);
    // A second argument of 0 or less behaves like splash_show_web, with its message box. Above 0,
    // secure mode and failures become script errors instead.
    if (rc.ClampedInt(1) <= 0) {
      ShowWeb(rc, url);
    } else if (rc.game.runtime.secure_mode) {
      Fail(rc, "In secure mode you cannot open webpages.");
    } else {
      if (!OpenPage(rc.game, url)) Fail(rc, "Failed to open the webpage.");
      rc.game.runtime.input.Clear();
    }
  });
}
void ActionSplashSettings(CallContext& call) {
  WithRuntime(call, [](RuntimeCall& rc) {
    SplashSettings& s = Settings(rc);
    s.caption = Text(rc, 0);
    const int32_t where = rc.ClampedInt(1);
    // Any other value leaves the splash's placement unchanged. A value of 1 means a window of its
    // own, neither main nor full screen.
    if (where == 0 || where == 1 || where == 2) {
      s.main = where == 0;
      s.full_screen = where == 2;
    }
    // These three arguments are inverted: 0 turns the close button, stop key and stop mouse on,
    // and any other value turns them off.
    s.close_button = rc.ClampedInt(2) == 0;
    s.stop_key = rc.ClampedInt(3) == 0;
    s.stop_mouse = rc.ClampedInt(4) == 0;
  });
}

// Each entry gives the name, the argument count and the handler. action_show_video shares
// show_video's handler and argument count.
constexpr FunctionSpec kSplashFunctions[] = {
    {"splash_set_caption", 1, SetCaption},
    {"splash_set_fullscreen", 1, SetFlag<&SplashSettings::full_screen>},
    {"splash_set_border", 1, SetFlag<&SplashSettings::border>},
    {"splash_set_top", 1, SetFlag<&SplashSettings::top>},
    {"splash_set_main", 1, SetFlag<&SplashSettings::main>},
    {"splash_set_cursor", 1, SetFlag<&SplashSettings::cursor>},
    {"splash_set_interrupt", 1, SetFlag<&SplashSettings::interrupt>},
    {"splash_set_stop_key", 1, SetFlag<&SplashSettings::stop_key>},
    {"splash_set_stop_mouse", 1, SetFlag<&SplashSettings::stop_mouse>},
    {"splash_set_close_button", 1, SetFlag<&SplashSettings::close_button>},
    {"splash_set_adapt", 1, SetFlag<&SplashSettings::adapt>},
    {"splash_set_size", 2, SetSize},
    {"splash_set_position", 2, SetPosition},
    {"splash_set_color", 1, SetColour},
    {"splash_set_scale", 1, SetScale},
    {"splash_show_video", 2, SplashShowVideo},
    {"splash_show_image", 2, SplashShowImage},
    {"splash_show_text", 2, SplashShowText},
    {"splash_show_web", 2, SplashShowWeb},
    {"show_image", 3, ShowImageFunction},
    {"show_video", 3, ShowVideoFunction},
    {"show_text", 4, ShowTextFunction},
    {"action_show_video", 3, ShowVideoFunction},
    {"action_splash_video", 2, ActionSplashVideo},
    {"action_splash_image", 1, ActionSplashImage},
    {"action_splash_text", 1, ActionSplashText},
    {"action_splash_web", 2, ActionSplashWeb},
    {"action_splash_settings", 5, ActionSplashSettings},
};

}  // namespace

void RegisterSplashFunctions(FunctionRegistry& registry) { registry.RegisterTable(kSplashFunctions); }

}  // namespace qv
