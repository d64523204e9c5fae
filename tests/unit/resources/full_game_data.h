#pragma once
// A game that uses every section and every kind of record, for round trips.
#include <string>

#include "resources/game_data.h"

namespace qv::test {

// Built-in function ids the fixture's actions resolve to.
int32_t FakeBuiltinFunction(const std::string& name);

// Derived fields (sprite boxes, stretch scales, script file code) are filled in as
// reading would fill them.
GameData MakeFullGameData();

TBitmap32 PatternImage(int32_t width, int32_t height, uint32_t seed);

}  // namespace qv::test
