#pragma once
// An error in a project folder, located by file and line.
#include <stdexcept>
#include <string>
#include <vector>

namespace qv {

// "FILE:LINE:COLUMN: MESSAGE", leaving out a line or column of 0.
inline std::string Located(const std::string& file, int line, int column, const std::string& message) {
  std::string where = file;
  if (line > 0) where += ":" + std::to_string(line);
  if (line > 0 && column > 0) where += ":" + std::to_string(column);
  return where + ": " + message;
}

class PackError : public std::runtime_error {
 public:
  PackError(const std::string& file, int line, const std::string& message)
      : std::runtime_error(Located(file, line, 0, message)) {}
  // Every problem of a project, one located line each.
  explicit PackError(const std::vector<std::string>& lines) : std::runtime_error(Joined(lines)) {}

 private:
  static std::string Joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& line : lines) out += (out.empty() ? "" : "\n") + line;
    return out;
  }
};

}  // namespace qv
