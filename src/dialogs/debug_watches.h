#pragma once
// The debug window's watch list: expressions with the text of their last value.
#include <cstddef>
#include <string>
#include <vector>

namespace qv {

struct Game;

struct DebugWatch {
  std::string expression;
  std::string value;
};

class DebugWatchList {
 public:
  const std::vector<DebugWatch>& Watches() const { return watches_; }
  // An empty expression adds nothing.
  void Add(const std::string& expression);
  // Indexes outside the list change nothing.
  void Change(size_t index, const std::string& expression);
  void Delete(size_t index);
  void Clear() { watches_.clear(); }
  // One watch per line (CR LF, LF or CR), in order, after the ones there are.
  void AddLines(const std::string& text);
  // Every expression on a line of its own.
  std::string Lines() const;
  void Evaluate(Game& game);

 private:
  std::vector<DebugWatch> watches_;
};

}  // namespace qv
