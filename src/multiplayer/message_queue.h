#pragma once
// Messages received from other players, kept until read: at most 4000, each with a read
// flag, taken oldest first per sender.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "multiplayer/wire_message.h"
#include "script/rvalue.h"

namespace qv {

struct QueuedMessage {
  int32_t player = 0;  // the sender
  int32_t id = 0;
  RValue value;
  bool read = false;
};

class MessageQueue {
 public:
  static constexpr size_t kCapacity = 4000;

  // When full, read entries are dropped first; false when it is still full (the message is lost).
  bool Append(QueuedMessage message);
  // The first unread message of `sender` (0: anyone; negative: no one), marked read.
  const QueuedMessage* Take(int64_t sender);
  size_t CountUnread(int64_t sender) const;
  // Marks the sender's messages read, then drops every read one.
  void Clear(int64_t sender);

  size_t Size() const { return entries_.size(); }

 private:
  static bool Matches(const QueuedMessage& m, int64_t sender) {
    return !m.read && sender >= 0 && (sender == 0 || sender == m.player);
  }
  void Compact();

  std::vector<QueuedMessage> entries_;
  size_t first_unread_ = 0;
};

// Values every player shares by index, 0 to 1,000,000; an entry never written is the real 0.
class SharedData {
 public:
  static bool InRange(int64_t index) { return index >= 0 && index <= kMaxSharedIndex; }
  // Grows the table to index + 1 first, as reading does too. `index` must be in range.
  RValue& At(int64_t index);

 private:
  std::vector<RValue> values_;
};

}  // namespace qv
