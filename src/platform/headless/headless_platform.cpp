#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "base/calendar.h"
#include "platform/audio_device.h"
#include "platform/deferred_render_device.h"
#include "platform/game_window.h"
#include "platform/gl/gl_context.h"
#include "platform/virtual_game_window.h"
#include "platform/platform.h"
#include "platform/process_priority.h"
#include "platform/stop_signals.h"

namespace qv {

namespace {

// Drawing goes to an offscreen GL context, or nowhere when the machine has none. The
// context is made once per process and lives until its end, so that every headless
// game of a process (tests make many) shares it instead of making its own.
std::shared_ptr<RenderDevice> OpenOffscreenDevice() {
  static auto* kept = new std::shared_ptr<GlWindow>();
  std::shared_ptr<GlWindow>& gl = *kept;
  std::string error;
  if (!gl) gl = OpenGlWindow(true, 64, 64, &error);
  if (!gl) {
    std::fprintf(stderr, "qvrun: no offscreen drawing (%s); frames are not drawn\n", error.c_str());
    return nullptr;
  }
  return std::shared_ptr<RenderDevice>(gl, gl->device.get());
}

constexpr int64_t kMicrosPerDay = kMillisecondsPerDay * 1000;

// No window: messages go to standard error, time is virtual.
class HeadlessPlatform final : public Platform {
 public:
  HeadlessPlatform(std::vector<std::string> answers, const LocalDateTime& start, bool draw_every_frame)
      : answers_(std::move(answers)),
        draw_every_frame_(draw_every_frame),
        start_day_(DayNumberOf({start.year, start.month, start.day})),
        start_micros_of_day_((((int64_t(start.hour) * 60 + start.minute) * 60 + start.second) * 1000 +
                              start.millisecond) *
                             1000) {}

  bool IsHeadless() const override { return true; }
  void ShowMessage(const std::string&, const std::string&) override {}
  void GetScreenSize(int& width, int& height) override {
    width = 1024;
    height = 768;
  }
  // Progress is the runner's to print (with --verbose).
  void ShowLoadWindow(const LoadWindowLayout&) override {}
  void UpdateLoadWindow(int, const std::string&) override {}
  void HideLoadWindow() override {}
  bool ShowErrorWindow(std::string&, const std::string& entry, bool allow_ignore) override {
    std::string text;
    for (char c : entry) {
      if (c == '\r') text += '\n';
      else if (c != '\n') text += c;
    }
    std::fprintf(stderr, "___________________________________________\n%s\n", text.c_str());
    std::optional<std::string> answer = NextAnswer();
    const bool ignore = allow_ignore && answer == "ignore";
    NoteDialog(std::string("dialog error [") + (allow_ignore ? "Abort|Ignore" : "Abort") + "|Copy|Clear] -> " +
               (ignore ? "ignore" : "abort") + (answer ? "" : " (default)"));
    return !ignore;
  }
  std::optional<std::string> NextAnswer() override {
    if (next_answer_ >= answers_.size()) return std::nullopt;
    return answers_[next_answer_++];
  }
  void NoteDialog(const std::string& line) override { std::fprintf(stderr, "%s\n", line.c_str()); }
  // Events come only from PostEvent, and from a stop signal.
  void PumpEvents() override {
    if (TakeStopSignal()) PostEvent(InputEvent::Of(InputEventKind::kQuit));
  }
  // The virtual mouse is where the events last put it.
  bool PollEvent(InputEvent& event) override {
    if (!Platform::PollEvent(event)) return false;
    using K = InputEventKind;
    if (event.kind == K::kMouseMove || event.kind == K::kMouseDown || event.kind == K::kMouseUp) {
      DeviceRect client = Window().ClientRect();
      Window().SetMousePosition(client.x + event.x, client.y + event.y);
    }
    return true;
  }
  int64_t MicroTime() override { return now_; }
  // Sound is mixed as the virtual clock moves: a step's wait pulls a step's worth.
  void SleepMicros(int64_t micros) override {
    if (micros <= 0) return;
    now_ += micros;
    audio_.Advance();
  }
  LocalDateTime LocalNow() override {
    int64_t micros = start_micros_of_day_ + now_;
    int64_t day = start_day_ + micros / kMicrosPerDay;
    int64_t millis = micros % kMicrosPerDay / 1000;
    CalendarDate date = DateOfDayNumber(day);
    return {date.year,
            date.month,
            date.day,
            int(millis / 3600000),
            int(millis / 60000 % 60),
            int(millis / 1000 % 60),
            int(millis % 1000),
            WeekdayOf(day)};
  }
  int64_t CalendarMicros() override {
    return (start_day_ - kDayNumberOf1970) * kMicrosPerDay + start_micros_of_day_ + now_;
  }
  void AllowScreenSaver(bool) override {}

  void SetProcessPriority(int level) override { ApplyProcessPriority(level); }

  GameWindow& Window() override {
    if (window_) return *window_;
    DeviceOpener open = OpenOffscreenDevice;
    // Frames nobody reads cost nothing: the device draws them once pixels are asked for.
    if (!draw_every_frame_)
      open = [] { return std::shared_ptr<RenderDevice>(MakeDeferredRenderDevice(OpenOffscreenDevice)); };
    window_ = MakeVirtualGameWindow(std::move(open), [this] { WaitVerticalBlank(); });
    return *window_;
  }

  AudioDevice& Audio() override { return audio_; }

 private:
  // The virtual screen refreshes 60 times a second, from the clock's start.
  void WaitVerticalBlank() {
    constexpr int64_t kRate = 60;
    const int64_t blank = now_ * kRate / 1000000 + 1;  // the number of the next blank
    now_ = (blank * 1000000 + kRate - 1) / kRate;        // its time, rounded up
  }

  std::vector<std::string> answers_;
  bool draw_every_frame_;
  size_t next_answer_ = 0;
  int64_t now_ = 0;
  int64_t start_day_;
  int64_t start_micros_of_day_;
  std::unique_ptr<GameWindow> window_;
  ClockPulledAudio audio_{[this] { return now_; }, true};
};

}  // namespace

std::unique_ptr<Platform> MakeHeadlessPlatform(std::vector<std::string> answers, const LocalDateTime& start_date,
                                               bool draw_every_frame) {
  return std::make_unique<HeadlessPlatform>(std::move(answers), start_date, draw_every_frame);
}

}  // namespace qv
