#pragma once
// The OpenGL functions the devices and the window kit call reach the driver through
// libepoxy, opened when the first GL context is made: a run without one never loads it
// (nor binds its thousands of symbols at start). A new GL call fails to link until its
// name is added to the list in gl_functions.cpp.
#include <string>

namespace qv {

// True once every listed function can be called (before any GL call); false, with the
// reason in `error` when given, when the library or a function is missing.
bool LoadGlFunctions(std::string* error);

}  // namespace qv
