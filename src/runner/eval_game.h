#pragma once
// `--eval` and `--script`: code run on one instance in an empty game.
#include <iosfwd>

namespace qv {

struct EvalOptions;
class Platform;
struct RunOptions;

int RunCodeInEmptyGame(EvalOptions options, Platform& platform, const RunOptions& run, std::ostream& out,
                       std::ostream& err);

}  // namespace qv
