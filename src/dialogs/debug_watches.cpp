/*
 * Keeps the watch expressions with their last value texts, which Evaluate refills each update.
 */
#include "dialogs/debug_watches.h"

#include "dialogs/debug_evaluation.h"

namespace qv {

void DebugWatchList::Add(const std::string& expression) {
  // Change, unlike Add, accepts an empty expression.
  if (!expression.empty()) watches_.push_back({expression, ""});
}

void DebugWatchList::Change(size_t index, const std::string& expression) {
  if (index < watches_.size()) watches_[index] = {expression, ""};
}

void DebugWatchList::Delete(size_t index) {
  if (index < watches_.size()) watches_.erase(watches_.begin() + std::ptrdiff_t(index));
}

void DebugWatchList::AddLines(const std::string& text) {
  std::string line;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c != '\r' && c != '\n') {
      line += c;
      continue;
    }
    // CR LF counts as one break. In "a\r\n\r\nb" the empty middle line becomes an empty watch;
    // only a final empty line is dropped.
    if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    watches_.push_back({line, ""});
    line.clear();
  }
  if (!line.empty()) watches_.push_back({line, ""});
}

std::string DebugWatchList::Lines() const {
  std::string text;
  for (const DebugWatch& w : watches_) text += w.expression + "\r\n";
  return text;
}

void DebugWatchList::Evaluate(Game& game) {
  // Code in a watch may report an error, and a window may change the list meanwhile.
  for (size_t i = 0; i < watches_.size(); ++i) {
    // Copied, and the index rechecked below, because evaluation may change the list.
    const std::string expression = watches_[i].expression;
    std::string value = DebugWatchValue(game, expression);
    if (i < watches_.size()) watches_[i].value = std::move(value);
  }
}

}  // namespace qv
