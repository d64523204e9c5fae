#include <cstdio>

#include "platform/platform.h"
#include "platform/process_priority.h"

namespace qv {

namespace {

// No window: messages and loading progress go to standard error, time is virtual.
class HeadlessPlatform final : public Platform {
 public:
  bool IsHeadless() const override { return true; }
  void ShowMessage(const std::string&, const std::string&) override {}
  void GetScreenSize(int& width, int& height) override {
    width = 1024;
    height = 768;
  }
  void ShowLoadWindow(const LoadWindowLayout& layout) override { label_visible_ = layout.label_visible; }
  void UpdateLoadWindow(int, const std::string& label) override {
    if (label != last_label_) std::fprintf(stderr, "%s\n", label.c_str());
    last_label_ = label;
  }
  void HideLoadWindow() override {}
  bool PumpEvents() override { return true; }
  int64_t MicroTime() override { return now_; }
  void SleepMicros(int64_t micros) override {
    if (micros > 0) now_ += micros;
  }

  void SetProcessPriority(int level) override { ApplyProcessPriority(level); }

 private:
  int64_t now_ = 0;
  bool label_visible_ = false;
  std::string last_label_;
};

}  // namespace

std::unique_ptr<Platform> MakeHeadlessPlatform() { return std::make_unique<HeadlessPlatform>(); }

}  // namespace qv
