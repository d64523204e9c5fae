/*
 * Splits a command line into arguments the way a Windows program's startup code does.
 * SplitWindowsCommandLine skips leading blanks and reads the program name with ReadProgram. It
 * then passes the index where that stopped to ReadArguments, which skips blanks and calls
 * ReadArgument for each remaining argument. SplitWindowsArguments goes straight to ReadArguments.
 * Every reader returns the index of the first character it did not use, so the next step resumes
 * exactly there.
 */
#include "functions/windows_command_line.h"

namespace qv {

namespace {

bool Blank(char c) { return c == ' ' || c == '\t'; }

// The program's name: no backslash rules, quotes only group.
size_t ReadProgram(std::string_view line, size_t at, std::string& out) {
  bool quoted = false;
  for (; at < line.size(); ++at) {
    char c = line[at];
    if (c == '"') {
      quoted = !quoted;
    } else if (Blank(c) && !quoted) {
      break;
    } else {
      out += c;
    }
  }
  return at;
}

size_t ReadArgument(std::string_view line, size_t at, std::string& out) {
  bool quoted = false;
  while (at < line.size()) {
    char c = line[at];
    if (Blank(c) && !quoted) break;
    // A run of backslashes is counted before deciding. For three backslashes then a quote, 3/2
    // gives one backslash, and the odd count makes the quote literal text. For four, two
    // backslashes are kept and the quote is left for the next pass, where it toggles quoting.
    if (c == '\\') {
      size_t count = 0;
      while (at < line.size() && line[at] == '\\') ++count, ++at;
      if (at < line.size() && line[at] == '"') {
        out.append(count / 2, '\\');
        if (count % 2 == 1) {
          out += '"';
          ++at;
        }
      } else {
        out.append(count, '\\');
      }
      continue;
    }
    if (c == '"') {
      // Inside quotes, a doubled quote gives one literal quote and quoting stays on; outside
      // quotes the same pair opens and closes quoting and adds nothing.
      if (quoted && at + 1 < line.size() && line[at + 1] == '"') {
        out += '"';
        at += 2;
        continue;
      }
      quoted = !quoted;
      ++at;
      continue;
    }
    out += c;
    ++at;
  }
  return at;
}

void ReadArguments(std::string_view line, size_t at, std::vector<std::string>& args) {
  for (;;) {
    while (at < line.size() && Blank(line[at])) ++at;
    // Trailing blanks end the list without adding an empty argument.
    if (at == line.size()) return;
    args.emplace_back();
    at = ReadArgument(line, at, args.back());
  }
}

}  // namespace

std::vector<std::string> SplitWindowsCommandLine(std::string_view line) {
  std::vector<std::string> args;
  size_t at = 0;
  while (at < line.size() && Blank(line[at])) ++at;
  // An empty or all-blank line gives an empty list rather than one empty program name.
  if (at == line.size()) return args;
  args.emplace_back();
  ReadArguments(line, ReadProgram(line, at, args.back()), args);
  return args;
}

std::vector<std::string> SplitWindowsArguments(std::string_view arguments) {
  std::vector<std::string> args;
  ReadArguments(arguments, 0, args);
  return args;
}

}  // namespace qv
