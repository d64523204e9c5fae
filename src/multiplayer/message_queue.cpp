/*
 * Keeps received messages in one vector in arrival order. first_unread_ marks a prefix that holds
 * only read entries, so Take, CountUnread and Clear can start scanning after it. Compact removes
 * read entries, and it runs only when Append finds the queue full or Clear is called.
 */
#include "multiplayer/message_queue.h"

#include <algorithm>

namespace qv {

bool MessageQueue::Append(QueuedMessage message) {
  // Read entries are dropped only when the queue is full. Reallocation on append, or removal by
  // Clear, can invalidate a pointer returned by Take.
  if (entries_.size() >= kCapacity) Compact();
  if (entries_.size() >= kCapacity) return false;
  message.read = false;
  entries_.push_back(std::move(message));
  return true;
}

const QueuedMessage* MessageQueue::Take(int64_t sender) {
  QueuedMessage* found = nullptr;
  for (size_t i = first_unread_; i < entries_.size(); ++i) {
    if (Matches(entries_[i], sender)) {
      found = &entries_[i];
      found->read = true;
      break;
    }
  }
  while (first_unread_ < entries_.size() && entries_[first_unread_].read) ++first_unread_;
  return found;
}

size_t MessageQueue::CountUnread(int64_t sender) const {
  return static_cast<size_t>(std::count_if(entries_.begin() + static_cast<ptrdiff_t>(first_unread_), entries_.end(),
                                           [&](const QueuedMessage& m) { return Matches(m, sender); }));
}

void MessageQueue::Clear(int64_t sender) {
  for (size_t i = first_unread_; i < entries_.size(); ++i) {
    if (Matches(entries_[i], sender)) entries_[i].read = true;
  }
  Compact();
}

void MessageQueue::Compact() {
  std::erase_if(entries_, [](const QueuedMessage& m) { return m.read; });
  // After the read entries are removed, every remaining entry is unread, so the prefix is empty.
  first_unread_ = 0;
}

RValue& SharedData::At(int64_t index) {
  const size_t at = static_cast<size_t>(index);
  // Grows to index + 1 default values: index 5 on an empty table gives six entries.
  if (values_.size() <= at) values_.resize(at + 1);
  return values_[at];
}

}  // namespace qv
