/*
 * A headless platform for tests: messages, dialog notes, error windows, load-window updates and
 * screen-saver changes are appended to public fields, while answers, the screen size and the
 * error-window outcome come from fields the test sets first. Time always reads zero and sleeping
 * returns at once.
 */
#pragma once
// A platform that records what the runner shows instead of showing it.
#include <string>
#include <vector>

#include "platform/platform.h"

namespace qv::test {

class FakePlatform final : public Platform {
 public:
  bool IsHeadless() const override { return true; }
  void ShowMessage(const std::string&, const std::string& text) override { messages.push_back(text); }
  void GetScreenSize(int& width, int& height) override {
    width = screen_width;
    height = screen_height;
  }
  void ShowLoadWindow(const LoadWindowLayout& layout) override {
    shown_layout = layout;
    load_window_visible = true;
  }
  void UpdateLoadWindow(int full_bar_width, const std::string& label) override {
    progress.push_back({full_bar_width, label});
  }
  void HideLoadWindow() override { load_window_visible = false; }
  // The memo is recorded as it was when the window opened, and only then cleared if
  // clear_error_memo is set; the return tells the caller to abort, true unless the test says
  // otherwise.
  bool ShowErrorWindow(std::string& memo, const std::string& entry, bool) override {
    error_entries.push_back(entry);
    error_memos.push_back(memo);
    if (clear_error_memo) memo.clear();
    return abort_on_error;
  }
  std::optional<std::string> NextAnswer() override {
    // Answers are handed out once each in list order; after the last, every call returns nullopt
    // unless the test resets next_answer or adds more.
    if (next_answer >= answers.size()) return std::nullopt;
    return answers[next_answer++];
  }
  void NoteDialog(const std::string& line) override { dialog_notes.push_back(line); }
  void PumpEvents() override {}
  int64_t MicroTime() override { return 0; }
  void SleepMicros(int64_t) override {}
  LocalDateTime LocalNow() override { return {}; }
  int64_t CalendarMicros() override { return 0; }
  void AllowScreenSaver(bool allowed) override { screen_saver_allowed = allowed; }
  void SetProcessPriority(int) override {}

  struct Progress {
    int width;
    std::string label;
  };
  std::vector<std::string> answers;  // for dialogs, in order
  size_t next_answer = 0;
  std::vector<std::string> dialog_notes;
  std::vector<std::string> messages;
  std::vector<std::string> error_entries;
  std::vector<std::string> error_memos;  // as each window opened
  bool abort_on_error = true;
  bool clear_error_memo = false;  // the player presses Clear before closing the window
  std::vector<Progress> progress;
  LoadWindowLayout shown_layout;
  bool load_window_visible = false;
  bool screen_saver_allowed = true;
  int screen_width = 1024;
  int screen_height = 768;
};

}  // namespace qv::test
