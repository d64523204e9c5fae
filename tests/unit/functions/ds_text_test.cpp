/*
 * Checks the hex text each data structure is written to and read from. TextBuilder writes
 * integers, reals and strings through a CStream and turns the stream into hex, so expected texts
 * are built from the same primitives; a value record is a kind integer, a real and a string. Tests
 * check exact bytes, round trips that must keep storage details, and damaged or foreign texts,
 * which must report kDamaged or kOtherKind and leave the target as it was.
 */
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>

#include "base/cstream.h"
#include "functions/ds_text.h"

using namespace qv;

namespace {

// Hex text of 32-bit integers and whole value records.
struct TextBuilder {
  CStream s;
  // Each method returns the builder, so a whole text is built in one chain.
  TextBuilder& Int(int32_t v) {
    s.WriteInteger(v);
    return *this;
  }
  TextBuilder& Ints(std::initializer_list<int32_t> vs) {
    for (int32_t v : vs) s.WriteInteger(v);
    return *this;
  }
  TextBuilder& Record(int32_t kind, double real, std::string_view text) {
    s.WriteInteger(kind);
    s.WriteReal(real);
    s.WriteString(text);
    return *this;
  }
  // Real records holding 0 to n - 1 with empty strings; Records(0) adds nothing.
  TextBuilder& Records(int n) {
    for (int i = 0; i < n; ++i) Record(0, i, "");
    return *this;
  }
  std::string Hex() const { return StreamToHex(s); }
};

// Taking the builder by value lets a temporary chain be passed straight in.
std::string H(TextBuilder b) { return b.Hex(); }

// Each kind's writer and reader on one container that already holds something.
struct Kind {
  const char* name;
  // write and read capture the same container, so a read can be checked by writing it out again.
  std::function<std::string()> write;
  std::function<TextRead(std::string_view)> read;
};

}  // namespace

TEST(DsText, WritesTheFormatsBytes) {
  // Fixed literals pin the bytes, so a format change fails here even if the writer and reader
  // change together.
  EXPECT_EQ(StackText(DsStack{}), "6500000000000000");
  DsList list;
  list.items.push_back(RValue(1));
  EXPECT_EQ(ListText(list), "2D010000" "01000000" "00000000" "000000000000F03F" "00000000");
  DsQueue queue;
  queue.Enqueue(RValue::String("hi"));
  // The integers after the header are end 1, head 0 and 16 storage slots, and 16 records follow:
  // "hi" and fifteen empty real records.
  EXPECT_EQ(QueueText(queue), H(TextBuilder().Ints({201, 1, 0, 16}).Record(1, 0, "hi").Records(0).Record(0, 0, "")
                                    .Record(0, 0, "").Record(0, 0, "").Record(0, 0, "").Record(0, 0, "")
                                    .Record(0, 0, "").Record(0, 0, "").Record(0, 0, "").Record(0, 0, "")
                                    .Record(0, 0, "").Record(0, 0, "").Record(0, 0, "").Record(0, 0, "")
                                    .Record(0, 0, "").Record(0, 0, "")));
  DsGrid grid(2, 1);
  CombineValue(Combine::kSet, grid.At(0, 0), RValue(7));
  CombineValue(Combine::kSet, grid.At(1, 0), RValue::String("s"));
  CombineValue(Combine::kSet, grid.At(1, 0), RValue(3));
  CombineValue(Combine::kSet, grid.At(0, 0), RValue::String("t"));
  // Each cell keeps the part of its earlier kind.
  EXPECT_EQ(GridText(grid), H(TextBuilder().Ints({601, 2, 1}).Record(1, 7, "t").Record(0, 3, "s")));
}

TEST(DsText, QueueStorageKeepsStaleSlotsThroughCompactionAndReadsBack) {
  DsQueue queue;
  for (int i = 0; i < 40; ++i) queue.Enqueue(RValue(i));
  for (int i = 0; i < 21; ++i) queue.Dequeue();
  // Head 21 > 16 and > 40 div 2: the 19 items moved to the front, the old ones stayed.
  EXPECT_EQ(queue.Head(), 0);
  EXPECT_EQ(queue.End(), 19);
  // Storage keeps its size through compaction.
  EXPECT_EQ(queue.Storage().size(), 48u);
  // Slot 19 still holds the old item 19; the moved items 21 to 39 fill slots 0 to 18.
  EXPECT_EQ(queue.Storage()[19].Real(), 19);
  std::string text = QueueText(queue);
  DsQueue again;
  ASSERT_EQ(ReadQueueText(text, again), TextRead::kDone);
  // Reading back keeps the stale slots, so the text written again is identical.
  EXPECT_EQ(QueueText(again), text);
  EXPECT_EQ(again.Dequeue().Real(), 21);
}

TEST(DsText, EveryKindReadsBackWhatItWrote) {
  DsMap map;
  map.Add(RValue::String("b"), RValue(1), 1e-8);
  map.Add(RValue(2), RValue::String("x"), 1e-8);
  std::string text = MapText(map);
  DsMap map2;
  ASSERT_EQ(ReadMapText(text, map2), TextRead::kDone);
  EXPECT_EQ(MapText(map2), text);
  // The real key 2 comes first although "b" was added before it.
  EXPECT_EQ(map2.At(0).key.Real(), 2);

  DsPriority priority;
  priority.Add(RValue::String("v"), RValue(3));
  priority.Add(RValue(4), RValue(-1));
  text = PriorityText(priority);
  DsPriority priority2;
  ASSERT_EQ(ReadPriorityText(text, priority2), TextRead::kDone);
  EXPECT_EQ(PriorityText(priority2), text);
  // The least priority, -1, is at position 1.
  EXPECT_EQ(priority2.MinPosition(1e-8), 1);

  DsStack stack;
  // The embedded NUL must survive, so string lengths cannot stop at a zero byte.
  stack.items.push_back(RValue::String(std::string("a\0b", 3)));
  text = StackText(stack);
  DsStack stack2;
  ASSERT_EQ(ReadStackText(text, stack2), TextRead::kDone);
  EXPECT_EQ(stack2.items[0].Str(), std::string_view("a\0b", 3));
  // Lower-case digits read as well.
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  EXPECT_EQ(ReadStackText(text, stack2), TextRead::kDone);
}

TEST(DsText, DamagedTextsChangeNothing) {
  DsStack stack;
  stack.items.push_back(RValue(1));
  DsQueue queue;
  queue.Enqueue(RValue(2));
  DsList list;
  list.items.push_back(RValue(3));
  DsMap map;
  map.Add(RValue(4), RValue(5), 1e-8);
  DsPriority priority;
  priority.Add(RValue(6), RValue(7));
  DsGrid grid(1, 1);
  Kind kinds[] = {
      {"stack", [&] { return StackText(stack); }, [&](std::string_view t) { return ReadStackText(t, stack); }},
      {"queue", [&] { return QueueText(queue); }, [&](std::string_view t) { return ReadQueueText(t, queue); }},
      {"list", [&] { return ListText(list); }, [&](std::string_view t) { return ReadListText(t, list); }},
      {"map", [&] { return MapText(map); }, [&](std::string_view t) { return ReadMapText(t, map); }},
      {"priority", [&] { return PriorityText(priority); }, [&](std::string_view t) { return ReadPriorityText(t, priority); }},
      {"grid", [&] { return GridText(grid); }, [&](std::string_view t) { return ReadGridText(t, grid); }},
  };
  // The header each kind's text starts with, in the same order as kinds.
  const int32_t headers[] = {101, 201, 301, 401, 501, 601};
  for (size_t k = 0; k < std::size(kinds); ++k) {
    int32_t h = headers[k];
    // Counts are the last integers before the records; one record follows.
    std::vector<int32_t> fine = k == 1 ? std::vector<int32_t>{h, 1, 0, 1} : k == 5 ? std::vector<int32_t>{h, 1, 1}
                                                                                   : std::vector<int32_t>{h, 1};
    auto with_counts = [&](std::vector<int32_t> counts) {
      TextBuilder b;
      for (int32_t c : counts) b.Int(c);
      return b;
    };
    std::vector<std::string> damaged = {
        "",
        "6",
        H(TextBuilder().Int(h)),
        std::string(H(with_counts(fine).Records(2)).replace(0, 2, "G0")),
        H(with_counts(fine)),                                              // the record is missing
        H(with_counts(fine).Int(0).Int(0)),                                // the record is cut short
        H(with_counts(fine).Record(2, 0, "")),                             // no such kind
        H(with_counts(fine).Int(1).Int(0).Int(0).Int(-1)),                 // negative string length
        H(with_counts(fine).Int(1).Int(0).Int(0).Int(100).Int(0)),         // string beyond the text
    };
    if (k == 1) {
      damaged.push_back(H(TextBuilder().Ints({h, 1, 0, -1})));
      damaged.push_back(H(TextBuilder().Ints({h, 2, 0, 1}).Records(1)));   // end beyond the storage
      damaged.push_back(H(TextBuilder().Ints({h, 0, 1, 1}).Records(1)));   // head beyond the end
      damaged.push_back(H(TextBuilder().Ints({h, 1, -1, 1}).Records(1)));  // negative head
      // Storage of INT32_MAX slots with one record present.
      damaged.push_back(H(TextBuilder().Ints({h, 1, 0, 0x7fffffff}).Records(1)));
    } else if (k == 5) {
      damaged.push_back(H(TextBuilder().Ints({h, -1, 1})));
      damaged.push_back(H(TextBuilder().Ints({h, 1, -1})));
      // 65536 * 65536 = 2^32 cells.
      damaged.push_back(H(TextBuilder().Ints({h, 65536, 65536}).Records(1)));  // 2^32 cells
      damaged.push_back(H(TextBuilder().Ints({h, 46341, 46341}).Records(1)));  // just over 2^31 - 1
      // A million cells with one record.
      damaged.push_back(H(TextBuilder().Ints({h, 1000, 1000}).Records(1)));
    } else {
      damaged.push_back(H(TextBuilder().Ints({h, -1})));
      // A count of INT32_MAX with one record present.
      damaged.push_back(H(TextBuilder().Ints({h, 0x7fffffff}).Records(1)));
      // Maps and priority queues hold two records per entry.
      if (k == 3 || k == 4) damaged.push_back(H(TextBuilder().Ints({h, 1}).Records(1)));
    }
    // Written before any damaged read and compared after each one, so a partial read that changed
    // anything shows up.
    std::string before = kinds[k].write();
    for (const std::string& text : damaged) {
      EXPECT_EQ(kinds[k].read(text), TextRead::kDamaged) << kinds[k].name << " read " << text;
      EXPECT_EQ(kinds[k].write(), before) << kinds[k].name << " changed by " << text;
    }
    // Another kind's text is ignored.
    EXPECT_EQ(kinds[k].read(kinds[(k + 1) % std::size(kinds)].write()), TextRead::kOtherKind);
    EXPECT_EQ(kinds[k].write(), before);
  }
}
