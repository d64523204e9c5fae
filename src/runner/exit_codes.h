#pragma once
// The exit codes of qvrun and qvpack alike.

namespace qv {

inline constexpr int kExitOk = 0;
inline constexpr int kExitFailed = 1;          // the game, the project or a file of theirs failed
inline constexpr int kExitBadCommandLine = 2;  // an unknown option, a bad value, a path that cannot work

}  // namespace qv
