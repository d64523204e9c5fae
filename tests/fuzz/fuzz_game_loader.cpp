// Arbitrary bytes as a game file: the loader must reject them with a message, never crash.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <vector>

#include "base/cstream.h"
#include "platform/platform.h"
#include "resources/game_file_format.h"
#include "runner/game_loader.h"
#include "runner/load_form.h"
#include "runtime/game.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static std::unique_ptr<qv::Platform> platform = qv::MakeHeadlessPlatform();
  qv::Game game(*platform, qv::RunOptions{});
  game.app_title = "fuzz";
  qv::CStream file(std::vector<uint8_t>(data, data + size));
  try {
    if (qv::FindDataHeader(file) == qv::HeaderSearch::kFound) {
      qv::LoadForm load_form(*platform);
      qv::ReadGameData(game, file, load_form);
    }
  } catch (const std::exception&) {
    // The runner turns these into its corrupted-file message.
  }
  return 0;
}
