#pragma once
// --input and --record: scripted input fed to the game before the steps it belongs to,
// and every input event of the run written in the same text.
#include <string>

namespace qv {

struct Game;

// Either file name may be empty. The input file's seed is used when --seed was not
// given; a recording fixes the seed it writes. False with a message naming the file
// (and the line) when the input cannot be read or is malformed, or the record file
// cannot be written: then nothing may run.
bool ConnectInputFiles(Game& game, const std::string& input_file, const std::string& record_file, std::string& error);

}  // namespace qv
