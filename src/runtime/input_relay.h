#pragma once
// What stands between the platform's input channel and the game when input is scripted
// (--input) or recorded (--record). Steps are counted from 1 as the main loop runs them.
#include <cstdint>

namespace qv {

class Platform;
struct InputEvent;

class InputRelay {
 public:
  virtual ~InputRelay() = default;
  // Posts the scripted events of `step`, just before it runs.
  virtual void BeforeStep(Platform& platform, int64_t step) = 0;
  // A function waits for input that only the script can give (headless): posts the next
  // scripted step's events now. False when the script holds no more.
  virtual bool WhileWaiting(Platform& platform) = 0;
  // Every event the game takes from the channel, with the first step that sees it.
  virtual void Taken(const InputEvent& event, int64_t step) = 0;
};

}  // namespace qv
