#pragma once
// Event names of project files ("step", "keyboard.left", "other.user3") to the
// stored (type, number) pairs.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace qv {

struct EventId {
  int32_t type;
  int32_t number;
};

// Resolves object and trigger names for collision and trigger events; -1 when unknown.
using NameLookup = std::function<int32_t(const std::string&)>;

// nullopt with `error` set when the name is not an event.
std::optional<EventId> ParseEventName(const std::string& name, const NameLookup& object_index,
                                      const NameLookup& trigger_index, std::string& error);
// A key as written in project files: a letter, digit, key name or code number; -1 unknown.
int32_t ParseKeyName(const std::string& name);

// The inverse, for writing projects: a key's name, else its number.
std::string ProjectKeyName(int32_t key);
// Names of objects and triggers by index; "" names the event by the index itself.
using IndexName = std::function<std::string(int32_t)>;
// The project's name of a stored event, as ParseEventName reads it back.
std::string ProjectEventName(EventId id, const IndexName& object_name, const IndexName& trigger_name);

}  // namespace qv
