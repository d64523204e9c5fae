#pragma once
// An error in a project folder, located by file and line.
#include <stdexcept>
#include <string>

namespace qv {

class PackError : public std::runtime_error {
 public:
  PackError(const std::string& file, int line, const std::string& message)
      : std::runtime_error(Format(file, line, message)) {}

 private:
  static std::string Format(const std::string& file, int line, const std::string& message) {
    return line > 0 ? file + ":" + std::to_string(line) + ": " + message : file + ": " + message;
  }
};

}  // namespace qv
