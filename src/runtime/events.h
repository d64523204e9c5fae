#pragma once
// Running events: finding an object's event (or an ancestor's) and running its actions
// with the event context that scripts and error messages see.
#include <cstdint>

namespace qv {

struct Game;
class CInstance;
struct TimeLineMoment;

void PerformEvent(Game& game, CInstance* self, CInstance* other, int32_t kind, int32_t number);
void PerformEventOf(Game& game, CInstance* self, CInstance* other, int32_t object, int32_t kind, int32_t number);
// Every unmarked instance, in instance-list order.
void PerformEventAll(Game& game, int32_t kind, int32_t number);
void RunMoment(Game& game, CInstance* self, CInstance* other, int32_t timeline, const TimeLineMoment& moment);

}  // namespace qv
