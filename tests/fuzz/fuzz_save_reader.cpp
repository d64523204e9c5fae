// Arbitrary bytes as a saved game: the reader must refuse them or read them whole,
// never crash nor ask for more memory than the bytes describe.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "base/cstream.h"
#include "resources/game_data.h"
#include "runtime/save_file.h"

namespace {

// The shape of the game case saves/save_and_load, whose saves are the seeds: game id
// 4242, two objects and two rooms.
const qv::GameData& FuzzGame() {
  static qv::GameData* data = [] {
    auto* d = new qv::GameData();
    d->game_id = 4242;
    d->objects.Add("obj_box", std::make_unique<qv::CObject>());
    d->objects.Add("obj_ctrl", std::make_unique<qv::CObject>());
    d->rooms.Add("r_a", std::make_unique<qv::CRoom>());
    d->rooms.Add("r_b", std::make_unique<qv::CRoom>());
    return d;
  }();
  return *data;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  qv::CStream file(std::vector<uint8_t>(data, data + size));
  qv::SavedGame saved;
  qv::ReadSavedGame(FuzzGame(), file, saved);
  return 0;
}
