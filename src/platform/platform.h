#pragma once
// The one narrow interface between the runner and the operating system. Two backends
// implement it: sdl/ (windows, real time) and headless/ (no window, virtual time).
#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/bitmap32.h"
#include "platform/input_event.h"
#include "platform/joystick_reading.h"


namespace qv {

class AudioDevice;
class GameWindow;
class KitPanel;
class KitWindow;

// What the loading window shows, fully laid out by the runner; the backend only paints it.
struct LoadWindowLayout {
  int client_width = 332;
  int client_height = 92;
  int left = 0;  // screen position
  int top = 0;
  TBitmap32 image;                      // background picture, client size
  std::optional<TBitmap32> empty_bar;   // nullopt: a neutral default bar
  std::optional<TBitmap32> full_bar;
  bool bars_visible = true;
  bool stretch_full_bar = true;
  bool label_visible = false;
  int bar_left = 24;
  int bar_top = 72;
  int empty_bar_width = 289;
  int bar_height = 16;
  bool transparent = false;             // colour key = bottom-left pixel of the image
  uint32_t transparent_colour = 0;
  int translucency = 255;
};

// A moment of local time as a calendar shows it.
struct LocalDateTime {
  int year = 2000;  // 1 to 9999
  int month = 1;    // 1 to 12
  int day = 1;
  int hour = 0;
  int minute = 0;
  int second = 0;
  int millisecond = 0;
  int weekday = 7;  // 1 = Sunday to 7 = Saturday
};

class Platform {
 public:
  Platform();
  virtual ~Platform();

  virtual bool IsHeadless() const = 0;
  // Modal message box with one OK button.
  virtual void ShowMessage(const std::string& caption, const std::string& text) = 0;
  virtual void GetScreenSize(int& width, int& height) = 0;

  virtual void ShowLoadWindow(const LoadWindowLayout& layout) = 0;
  virtual void UpdateLoadWindow(int full_bar_width, const std::string& label) = 0;
  virtual void HideLoadWindow() = 0;

  // The error window: `memo` holds every entry of the run, `entry` the newest; the
  // window's Clear empties `memo` itself, so later entries start a fresh list. True
  // when the player asked to abort (closing the window counts as abort).
  virtual bool ShowErrorWindow(std::string& memo, const std::string& entry, bool allow_ignore) = 0;

  // Runs a modal window of the window kit (platform/window_kit.h) until it is done: the
  // system's windows keep being served, the game does not step. False, with nothing
  // shown, where there is no screen: there dialogs take NextAnswer and tell NoteDialog.
  virtual bool RunModal(KitWindow& window);
  // Opens a window of the kit that stays beside the game window (platform/window_kit.h);
  // the window must outlive it. Null where there is no screen.
  virtual std::unique_ptr<KitPanel> OpenPanel(KitWindow& window);
  // The next answer of the list given for dialogs; nullopt when it has run out.
  virtual std::optional<std::string> NextAnswer();
  // One line telling what a dialog showed and which answer it took.
  virtual void NoteDialog(const std::string& line);
  // The one input channel. PumpEvents moves what the system reported into the queue
  // and lets the windows repaint; PollEvent takes the oldest queued event.
  virtual void PumpEvents() = 0;
  virtual bool PollEvent(InputEvent& event);
  // Queues an event as if the system had reported it (scripted input, tests).
  void PostEvent(InputEvent event) { events_.push_back(std::move(event)); }
  // Whether the game window has the focus, as of the focus events polled so far.
  bool WindowActive() const { return window_active_; }
  // Whether the key (a virtual-key code) is down now. By default: as the key events
  // polled so far left it.
  virtual bool KeyDirect(int32_t key);
  // The NumLock toggle. Setting it never reaches the system's keyboard or other programs.
  virtual bool NumLock() { return numlock_; }
  virtual void SetNumLock(bool on) { numlock_ = on; }
  // Joystick `number` (from 1) now; false when there is none. By default a joystick
  // exists from its first polled event on, and reads as its events left it.
  virtual bool ReadJoystick(int32_t number, JoystickReading& reading);

  // Microseconds from an arbitrary start; the headless clock moves only when advanced.
  virtual int64_t MicroTime() = 0;
  // Waits to the microsecond; system events keep being queued meanwhile.
  virtual void SleepMicros(int64_t micros) = 0;
  // The local date and time now; the headless date is virtual and moves with its clock.
  virtual LocalDateTime LocalNow() = 0;
  // Microseconds since 1 January 1970 by the calendar clock: the seed of a random
  // generator the game did not seed, so desktop runs differ and headless runs repeat.
  virtual int64_t CalendarMicros() = 0;
  // Whether the screen saver and display power saving may start while the game runs.
  virtual void AllowScreenSaver(bool allowed) = 0;

  // -3 idle up to 3 highest, 0 normal; only the nice value changes (never real-time
  // scheduling), and a refusal by the system is ignored.
  virtual void SetProcessPriority(int level) = 0;

  // The clipboard's text, in UTF-8. By default a clipboard of this process alone.
  virtual bool HasClipboardText() { return clipboard_.has_value(); }
  virtual std::string ClipboardText() { return clipboard_.value_or(""); }
  virtual void SetClipboardText(const std::string& utf8) { clipboard_ = utf8; }
  // Opens a web page or document in the desktop's program for it; false when that
  // cannot be started. By default (no desktop) nothing opens and the answer is true.
  virtual bool OpenDocument(const std::string&) { return true; }

  // The game window and its drawing device (platform/game_window.h); opened by the
  // display code when the game prepares its graphics. The default is a window that
  // exists nowhere and draws nothing.
  virtual GameWindow& Window();
  // The sound output (platform/audio_device.h). The default opens but never calls back:
  // the sound goes nowhere.
  virtual AudioDevice& Audio();

 private:
  std::unique_ptr<GameWindow> default_window_;
  std::unique_ptr<AudioDevice> default_audio_;
  void Track(const InputEvent& event);

  std::deque<InputEvent> events_;
  std::optional<std::string> clipboard_;
  bool window_active_ = true;
  bool numlock_ = false;
  std::array<bool, 256> keys_down_{};
  std::vector<JoystickReading> joysticks_;  // [number - 1], as their events left them
};

// `answers` answer dialogs in order (the error window's "abort" or "ignore", a button
// number, a text, a menu index, a file name, "cancel"); when they run out, each dialog
// takes its default. Dialogs are noted on standard error. The virtual date starts at `start_date` (its
// weekday is ignored); by default 1 January 2000, 00:00:00. Frames are drawn only once
// something reads pixels, unless `draw_every_frame`.
std::unique_ptr<Platform> MakeHeadlessPlatform(std::vector<std::string> answers = {},
                                               const LocalDateTime& start_date = {}, bool draw_every_frame = false);
// Falls back to nullptr when no display can be opened.
std::unique_ptr<Platform> MakeSdlPlatform(std::string* error);

}  // namespace qv
