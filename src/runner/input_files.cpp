/*
 * Sets up the --input and --record files by installing a ScriptedInputRelay as the game's input
 * relay. The relay posts each scripted event to the platform once its step is reached. When
 * recording, it also writes every non-synthetic event the game takes as script lines.
 * ConnectInputFiles settles the seed before re-seeding the random generator, so a recording and
 * its replay start from the same seed.
 */
#include "runner/input_files.h"

#include <fstream>
#include <iterator>
#include <memory>

#include "platform/platform.h"
#include "runner/input_script.h"
#include "runtime/game.h"

namespace qv {

namespace {

class ScriptedInputRelay final : public InputRelay {
 public:
  ScriptedInputRelay(InputScript script, std::unique_ptr<std::ofstream> record)
      : script_(std::move(script)), record_(std::move(record)) {}

  // Posts every event whose step is at or before the current step, which relies on the events
  // being sorted by step; ParseInputScript sorts them.
  void BeforeStep(Platform& platform, int64_t step) override {
    while (next_ < script_.events.size() && script_.events[next_].step <= step) platform.PostEvent(script_.events[next_++].event);
  }

  // While the game waits, jumps ahead to the next scripted step and posts its events; returns
  // false once the script is used up.
  bool WhileWaiting(Platform& platform) override {
    if (next_ >= script_.events.size()) return false;
    BeforeStep(platform, script_.events[next_].step);
    return true;
  }

  // What the game made itself is not input; a replay makes it again.
  void Taken(const InputEvent& event, int64_t step) override {
    if (!record_ || event.synthetic) return;
    for (const std::string& line : writer_.Lines(step, event)) *record_ << line << '\n';
    record_->flush();
  }

 private:
  InputScript script_;
  size_t next_ = 0;
  std::unique_ptr<std::ofstream> record_;
  InputScriptWriter writer_;
};

}  // namespace

bool ConnectInputFiles(Game& game, const std::string& input_file, const std::string& record_file, std::string& error) {
  if (input_file.empty() && record_file.empty()) return true;
  InputScript script;
  if (!input_file.empty()) {
    std::ifstream in(input_file, std::ios::binary);
    if (!in) {
      error = "cannot read " + input_file;
      return false;
    }
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!ParseInputScript(text, input_file, script, error)) return false;
  }
  RunOptions& options = game.options;
  if (script.has_seed && !options.seed_given) {
    options.seed_given = true;
    options.seed = script.seed;
  }
  std::unique_ptr<std::ofstream> record;
  if (!record_file.empty()) {
    record = std::make_unique<std::ofstream>(record_file, std::ios::binary | std::ios::trunc);
    if (!*record) {
      error = "cannot write " + record_file;
      return false;
    }
    // The seed the clock would have given, fixed so that a replay can give it again.
    if (!options.seed_given) {
      options.seed_given = true;
      // Keeps only the low 32 bits of the clock's microseconds, the width SeedRandom gives the
      // generator.
      options.seed = int64_t(uint32_t(uint64_t(game.platform.CalendarMicros())));
    }
    *record << "# qvrun --record: STEP EVENT, replayed by qvrun GAME --input FILE\n"
            << InputScriptWriter::SeedLine(options.seed) << '\n';
    record->flush();
  }
  game.SeedRandom();
  game.input_relay = std::make_unique<ScriptedInputRelay>(std::move(script), std::move(record));
  return true;
}

}  // namespace qv
