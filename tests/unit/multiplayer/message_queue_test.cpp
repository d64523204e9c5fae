/*
 * Tests MessageQueue and SharedData. MessageQueue takes messages per sender in arrival order, with
 * sender 0 taking from anyone and negative or unknown senders matching nothing. Clear marks one
 * sender's messages read and compacts them away, and the queue holds at most 4000 unread messages.
 * SharedData accepts indexes 0 to 1000000 and reads zero where nothing was written.
 */
#include <gtest/gtest.h>

#include "multiplayer/message_queue.h"

using namespace qv;

namespace {

// The id is also stored as the message's value, so each take can be checked by its id alone.
QueuedMessage From(int32_t player, int32_t id) { return {player, id, RValue(double(id)), false}; }

}  // namespace

TEST(MessageQueue, TakesOldestFirstPerSender) {
  MessageQueue q;
  q.Append(From(2, 1));
  q.Append(From(3, 2));
  q.Append(From(2, 3));
  EXPECT_EQ(q.CountUnread(0), 3u);
  EXPECT_EQ(q.CountUnread(2), 2u);
  EXPECT_EQ(q.Take(3)->id, 2);
  EXPECT_EQ(q.Take(0)->id, 1);
  EXPECT_EQ(q.Take(0)->id, 3) << "two takes from anyone give two messages in arrival order";
  EXPECT_EQ(q.Take(0), nullptr);
  EXPECT_EQ(q.CountUnread(0), 0u);
}

TEST(MessageQueue, NegativeOrUnknownSendersMatchNothing) {
  MessageQueue q;
  q.Append(From(2, 1));
  EXPECT_EQ(q.Take(-1), nullptr);
  EXPECT_EQ(q.Take(5), nullptr);
  EXPECT_EQ(q.CountUnread(-2), 0u);
  q.Clear(-1);
  EXPECT_EQ(q.CountUnread(0), 1u);
}

TEST(MessageQueue, ClearMarksOneSenderReadAndCompacts) {
  MessageQueue q;
  // Odd ids 1, 3 and 5 come from sender 3, and even ids 0, 2 and 4 from sender 2. Take(0) reads 0,
  // and Clear(3) marks 1, 3 and 5 read. Compaction leaves 2 and 4, a size of 2.
  for (int i = 0; i < 6; ++i) q.Append(From(i % 2 ? 3 : 2, i));
  q.Take(0);
  q.Clear(3);
  EXPECT_EQ(q.Size(), 2u) << "read entries are gone";
  EXPECT_EQ(q.Take(0)->id, 2);
  EXPECT_EQ(q.Take(0)->id, 4);
}

TEST(MessageQueue, HoldsFourThousandAndMakesRoomFromReadOnes) {
  MessageQueue q;
  for (int i = 0; i < 4000; ++i) ASSERT_TRUE(q.Append(From(2, i)));
  EXPECT_FALSE(q.Append(From(2, 4000))) << "full of unread messages: the new one is lost";
  EXPECT_EQ(q.Take(0)->id, 0);
  EXPECT_EQ(q.Take(0)->id, 1);
  // The two read messages are compacted away before appending, giving 3998 + 1 = 3999.
  EXPECT_TRUE(q.Append(From(2, 4001)));
  EXPECT_EQ(q.Size(), 3999u) << "compacted, then appended";
  EXPECT_EQ(q.Take(0)->id, 2);
  EXPECT_EQ(q.CountUnread(0), 3998u);
}

TEST(SharedData, GrowsOnFirstUseAndNeverWrittenIsZero) {
  SharedData data;
  EXPECT_TRUE(SharedData::InRange(0));
  EXPECT_TRUE(SharedData::InRange(1000000));
  EXPECT_FALSE(SharedData::InRange(1000001));
  EXPECT_FALSE(SharedData::InRange(-1));
  data.At(10) = RValue::String("x");
  EXPECT_EQ(data.At(10).Str(), "x");
  // Index 9 was never written, yet it reads as a real number, just like the never-touched index
  // 1000000.
  EXPECT_TRUE(data.At(9).IsReal());
  EXPECT_EQ(data.At(1000000).Real(), 0);
}
