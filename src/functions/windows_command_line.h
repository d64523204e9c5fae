#pragma once
// A command line as a Windows program splits it into its arguments, for starting
// programs here with an argument list instead of a shell.
#include <string>
#include <string_view>
#include <vector>

namespace qv {

// The first argument, the program, is everything up to the first blank, or between
// quotes when it starts with one. The others are split at blanks outside quotes; a
// quote toggles quoting, "" inside quotes is one quote, 2n backslashes before a quote
// give n backslashes, 2n+1 give n and a literal quote, and backslashes before anything
// else stay as they are.
std::vector<std::string> SplitWindowsCommandLine(std::string_view line);
// The arguments alone, every one by the rules of those after the program.
std::vector<std::string> SplitWindowsArguments(std::string_view arguments);

}  // namespace qv
