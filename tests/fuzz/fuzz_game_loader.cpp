// Arbitrary bytes as a game file: the loader must reject them with a message, never crash.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <vector>

#include "platform/platform.h"
#include "runner/game.h"
#include "runner/game_format.h"
#include "runner/game_loader.h"
#include "runner/stream/cstream.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static std::unique_ptr<qv::Platform> platform = qv::MakeHeadlessPlatform();
  qv::Game game(*platform, qv::RunOptions{});
  game.app_title = "fuzz";
  qv::CStream file(std::vector<uint8_t>(data, data + size));
  try {
    if (qv::FindDataHeader(file) == qv::HeaderSearch::kFound) qv::ReadGameData(game, file);
  } catch (const std::exception&) {
    // The runner turns these into its corrupted-file message.
  }
  return 0;
}
