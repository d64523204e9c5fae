#pragma once
// SIGINT and SIGTERM end a run as the system's quit request does: the handler only notes
// the signal, and a backend's PumpEvents turns it into a kQuit event, so the game ends
// through its normal end (game end events, files removed). A second signal that comes
// before the run has ended stops the process at once, for a game stuck in a loop.
namespace qv {

// Installs the handlers. Call it before a backend is made, so SDL keeps its own away.
void CatchStopSignals();
// True once, after the first stop signal.
bool TakeStopSignal();

}  // namespace qv
