// Reads arbitrary bytes as the text form of each data-structure kind, once as the text
// itself and once written out as hexadecimal (so the records are reached). Nothing may
// crash; what reads must write a text that reads back to the same text, and the
// container must go on working.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "base/cstream.h"
#include "functions/ds_sort.h"
#include "functions/ds_text.h"

namespace {

using namespace qv;

constexpr double kPrecision = 1e-8;

// Reads the text into a fresh container; when it reads, its text must read again to
// the same text. Returns whether it read.
template <class T, class Read, class Write>
bool ReadsBack(std::string_view text, T& container, Read read, Write write) {
  if (read(text, container) != TextRead::kDone) return false;
  std::string written = write(container);
  T again = container;
  if (read(written, again) != TextRead::kDone || write(again) != written) std::abort();
  return true;
}

void Exercise(DsQueue& q) {
  q.Enqueue(RValue(1));
  while (q.Size() > 0) q.Dequeue();
  q.Dequeue();
}

void Exercise(DsMap& m) {
  std::vector<RValue> keys = {RValue(0), RValue::String("a"), RValue(1e-9)};
  if (m.Count() > 0) keys.push_back(m.At(m.Count() / 2).key);
  for (const RValue& k : keys) {
    m.Previous(k, kPrecision);
    m.Next(k, kPrecision);
    m.Add(k, k, kPrecision);
    m.Find(k, kPrecision);
    m.Delete(k, kPrecision);
  }
  // Keys read out of order need not be found again; the loop is bounded.
  for (int32_t i = m.Count(); i > 0; --i) {
    RValue first = m.At(0).key;
    m.Delete(first, kPrecision);
  }
}

void Exercise(DsPriority& p) {
  p.Add(RValue(0), RValue::String("p"));
  while (p.Count() > 0) {
    int32_t pos = p.Count() % 2 ? p.MinPosition(kPrecision) : p.MaxPosition(kPrecision);
    if (pos < 0 || pos >= p.Count()) std::abort();
    p.Remove(pos);
  }
}

void Exercise(DsGrid& g) {
  try {
    g.Statistics(g.Region(0, 0, g.Width(), g.Height()));
    g.CombineGridRegion(Combine::kAdd, g, 0, 0, g.Width(), g.Height(), 1, 1);
  } catch (const ScriptFault&) {
    // Reals that overflow end a game the way arithmetic does.
  }
}

void ReadAll(std::string_view text) {
  DsStack stack;
  ReadsBack(text, stack, ReadStackText, StackText);
  DsQueue queue;
  if (ReadsBack(text, queue, ReadQueueText, QueueText)) Exercise(queue);
  DsList list;
  if (ReadsBack(text, list, ReadListText, ListText)) SortValues(list.items, list.items.size() % 2, kPrecision);
  DsMap map;
  if (ReadsBack(text, map, ReadMapText, MapText)) Exercise(map);
  DsPriority priority;
  if (ReadsBack(text, priority, ReadPriorityText, PriorityText)) Exercise(priority);
  DsGrid grid(0, 0);
  if (ReadsBack(text, grid, ReadGridText, GridText)) Exercise(grid);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ReadAll(std::string_view(reinterpret_cast<const char*>(data), size));
  ReadAll(StreamToHex(CStream(std::vector<uint8_t>(data, data + size))));
  return 0;
}
