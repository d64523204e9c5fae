#pragma once
// qvpack's subcommands. Each takes the arguments after its name and returns the exit
// code: 0 done, 1 the game or project failed, 2 a bad command line.

namespace qv {

int NewCommand(int argc, char** argv);     // qvpack new DIR
int InfoCommand(int argc, char** argv);    // qvpack info GAME
int UnpackCommand(int argc, char** argv);  // qvpack unpack GAME -o DIR

}  // namespace qv
