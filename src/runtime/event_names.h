#pragma once
// Names of events, keys and resources as error messages and the debug window show them.
#include <cstdint>
#include <string>

namespace qv {

struct GameData;

std::string KeyName(int32_t key);
std::string EventName(const GameData& data, int32_t kind, int32_t number);

}  // namespace qv
