#pragma once
// Indices that one part of the game data holds into another, checked once both
// parts are read: the run-time code follows them without looking again.
#include <cstdint>
#include <vector>

namespace qv {

class CObject;
class CRoom;
struct GameData;
template <class T>
class ResourceArray;

// Every instance placed in a room names an existing object.
bool RoomInstancesNameObjects(const ResourceArray<CRoom>& rooms, const ResourceArray<CObject>& objects);
// No object is its own ancestor (walking parents would never end).
bool ObjectParentsAcyclic(const ResourceArray<CObject>& objects);
// Not empty, and every entry names an existing room.
bool RoomOrderValid(const std::vector<int32_t>& order, const ResourceArray<CRoom>& rooms);

// All of the above, for data assembled in memory (the section readers check as they go).
bool ValidateCrossReferences(const GameData& data);

}  // namespace qv
