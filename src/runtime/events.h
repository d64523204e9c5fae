#pragma once
// Running events: finding an object's event (or an ancestor's) and running its actions
// with the event context that scripts and error messages see.
#include <cstdint>

namespace qv {

struct Game;
class CInstance;
struct TimeLineMoment;
struct IndexedHandler;

void PerformEvent(Game& game, CInstance* self, CInstance* other, int32_t kind, int32_t number);
void PerformEventOf(Game& game, CInstance* self, CInstance* other, int32_t object, int32_t kind, int32_t number);
// The event of `self`'s object as the index found it when built, without looking it up;
// the caller has checked that the index and `self`'s object are still the ones it used.
// A handler without compiled actions is looked up as PerformEvent does.
void PerformIndexedEvent(Game& game, CInstance* self, const IndexedHandler& handler, int32_t kind, int32_t number);
// The same through the action list, whatever the event's actions are.
void PerformIndexedEventInGeneral(Game& game, CInstance* self, const IndexedHandler& handler, int32_t kind,
                                  int32_t number);
// Every unmarked instance, in instance-list order.
void PerformEventAll(Game& game, int32_t kind, int32_t number);
void RunMoment(Game& game, CInstance* self, CInstance* other, int32_t timeline, const TimeLineMoment& moment);

}  // namespace qv
