/*
 * Writes each kind of data structure as a header number, its counts and value records in a
 * CStream, which StreamToHex turns into hexadecimal text. Reading goes back through ReadText: it
 * decodes the hex, checks the header and runs a reader for that kind. Each value record holds a
 * kind, a real and a length-prefixed string. The part a value does not use is written too. Every
 * reader checks counts and lengths against the bytes that remain before it allocates anything. On
 * damage it throws StreamError, which ReadText turns into kDamaged, and it assigns the content
 * only as its last step.
 */
#include "functions/ds_text.h"

#include <utility>
#include <vector>

#include "base/cstream.h"

namespace qv {

namespace {

constexpr int32_t kStackHeader = 101;
constexpr int32_t kQueueHeader = 201;
constexpr int32_t kListHeader = 301;
constexpr int32_t kMapHeader = 401;
constexpr int32_t kPriorityHeader = 501;
constexpr int32_t kGridHeader = 601;
// Kind, real and string length: the least a value record takes.
constexpr int64_t kMinRecordBytes = 16;

// A record is written as the kind, then the real, then the string, and ReadRecord reads back in
// that same order.
void WriteRecord(CStream& s, int32_t kind, double real, std::string_view text) {
  s.WriteInteger(kind);
  s.WriteReal(real);
  s.WriteString(text);
}

// A value's unused part is the real 0 or the empty string.
void WriteRecord(CStream& s, const RValue& v) { WriteRecord(s, v.Kind(), v.Real(), v.Str()); }
// Grid cells write their own real and string parts, so the unused part of a cell survives a write
// and read.
void WriteRecord(CStream& s, const GridCell& c) { WriteRecord(s, c.value.Kind(), c.RealPart(), c.StringPart()); }

template <class Range>
void WriteRecords(CStream& s, const Range& values) {
  for (const auto& v : values) WriteRecord(s, v);
}

GridCell ReadRecord(CStream& s) {
  int32_t kind = s.ReadInteger();
  // The kind is checked before anything else is read, so a foreign byte pattern fails early.
  if (kind != RValue::kReal && kind != RValue::kString) throw StreamError("unknown value kind");
  double real = s.ReadReal();
  int32_t length = s.ReadInteger();
  // Negative lengths and lengths past the remaining bytes are refused before the view is taken, so
  // the view never reaches past the stream's data.
  if (length < 0 || static_cast<size_t>(length) > s.Remaining()) throw StreamError("string beyond the text");
  std::string_view text(reinterpret_cast<const char*>(s.Data() + s.Position()), static_cast<size_t>(length));
  s.Skip(static_cast<size_t>(length));
  GridCell v;
  if (kind == RValue::kReal) {
    v.value = RValue(real);
    // A real record keeps a non-empty string as its unused part; an empty string leaves the unused
    // part at its default.
    if (length > 0) v.unused = RValue::String(text);
  } else {
    v.value = RValue::String(text);
    v.unused = RValue(real);
  }
  return v;
}

// A count of items of `records` value records each, no more than the bytes left hold.
int32_t ReadCount(const CStream& s, int32_t count, int64_t records) {
  // The product is computed in 64 bits. For example, 1000 map entries (2 records each) need at
  // least 32000 bytes left, or the read throws before any reserve.
  if (count < 0 || count * records * kMinRecordBytes > static_cast<int64_t>(s.Remaining()))
    throw StreamError("count beyond the text");
  return count;
}

// Only grids keep the unused parts.
std::vector<RValue> ReadValues(CStream& s, int32_t count) {
  std::vector<RValue> values;
  // This reserve is bounded because ReadCount has already tied the count to the remaining bytes.
  values.reserve(static_cast<size_t>(count));
  for (int32_t i = 0; i < count; ++i) values.push_back(ReadRecord(s).value);
  return values;
}

CStream Begin(int32_t header) {
  CStream s;
  s.WriteInteger(header);
  return s;
}

// Runs `read` on the stream after the header; `read` builds the content aside and
// assigns it as its last act.
template <class Read>
TextRead ReadText(std::string_view text, int32_t header, Read read) {
  try {
    CStream s;
    HexToStream(text, s);
    // A header of another kind returns kOtherKind without running read, so nothing changes.
    if (s.ReadInteger() != header) return TextRead::kOtherKind;
    read(s);
    return TextRead::kDone;
  } catch (const StreamError&) {
    return TextRead::kDamaged;
  }
}

std::string ItemsText(int32_t header, const ValueArray& items) {
  CStream s = Begin(header);
  s.WriteInteger(static_cast<int32_t>(items.size()));
  WriteRecords(s, items);
  return StreamToHex(s);
}

TextRead ReadItemsText(std::string_view text, int32_t header, ValueArray& items) {
  return ReadText(text, header, [&](CStream& s) {
    int32_t count = ReadCount(s, s.ReadInteger(), 1);
    items = ValueArray(ReadValues(s, count));
  });
}

}  // namespace

std::string StackText(const DsStack& stack) { return ItemsText(kStackHeader, stack.items); }

std::string QueueText(const DsQueue& queue) {
  CStream s = Begin(kQueueHeader);
  // The queue writes end, head and its whole storage, including slots outside head to end, so
  // reading restores the positions exactly.
  s.WriteInteger(queue.End());
  s.WriteInteger(queue.Head());
  s.WriteInteger(static_cast<int32_t>(queue.Storage().size()));
  WriteRecords(s, queue.Storage());
  return StreamToHex(s);
}

std::string ListText(const DsList& list) { return ItemsText(kListHeader, list.items); }

std::string MapText(const DsMap& map) {
  CStream s = Begin(kMapHeader);
  s.WriteInteger(map.Count());
  // All keys are written first and all values after, in two ForEach passes. The reader pairs them
  // by index, so both passes must visit the entries in the same order.
  map.ForEach([&](const DsMap::Entry& e) { WriteRecord(s, e.key); });
  map.ForEach([&](const DsMap::Entry& e) { WriteRecord(s, e.value); });
  return StreamToHex(s);
}

std::string PriorityText(const DsPriority& priority) {
  CStream s = Begin(kPriorityHeader);
  s.WriteInteger(priority.Count());
  // Priorities are written first and values after, matched by index.
  for (int32_t i = 0; i < priority.Count(); ++i) WriteRecord(s, priority.PriorityAt(i));
  for (int32_t i = 0; i < priority.Count(); ++i) WriteRecord(s, priority.ValueAt(i));
  return StreamToHex(s);
}

std::string GridText(const DsGrid& grid) {
  CStream s = Begin(kGridHeader);
  // A grid writes no count: width times height cells follow its size.
  s.WriteInteger(grid.Width());
  s.WriteInteger(grid.Height());
  WriteRecords(s, grid.Cells());
  return StreamToHex(s);
}

TextRead ReadStackText(std::string_view text, DsStack& stack) {
  return ReadItemsText(text, kStackHeader, stack.items);
}

TextRead ReadQueueText(std::string_view text, DsQueue& queue) {
  return ReadText(text, kQueueHeader, [&](CStream& s) {
    int32_t end = s.ReadInteger();
    int32_t head = s.ReadInteger();
    int32_t capacity = ReadCount(s, s.ReadInteger(), 1);
    // Positions must satisfy 0 <= head <= end <= capacity; for example, end 5 with capacity 4
    // throws.
    if (head < 0 || head > end || end > capacity) throw StreamError("queue ends outside its storage");
    queue.Assign(end, head, ReadValues(s, capacity));
  });
}

TextRead ReadListText(std::string_view text, DsList& list) {
  return ReadItemsText(text, kListHeader, list.items);
}

TextRead ReadMapText(std::string_view text, DsMap& map) {
  return ReadText(text, kMapHeader, [&](CStream& s) {
    int32_t count = ReadCount(s, s.ReadInteger(), 2);
    std::vector<RValue> keys = ReadValues(s, count);
    std::vector<RValue> values = ReadValues(s, count);
    std::vector<DsMap::Entry> entries(static_cast<size_t>(count));
    // The i-th key is paired with the i-th value, just as MapText wrote them.
    for (size_t i = 0; i < entries.size(); ++i) entries[i] = {std::move(keys[i]), std::move(values[i])};
    map.Assign(std::move(entries));
  });
}

TextRead ReadPriorityText(std::string_view text, DsPriority& priority) {
  return ReadText(text, kPriorityHeader, [&](CStream& s) {
    int32_t count = ReadCount(s, s.ReadInteger(), 2);
    std::vector<RValue> priorities = ReadValues(s, count);
    // Priorities are read into a local variable first because the order in which function
    // arguments are evaluated is unspecified. Two ReadValues calls as arguments could read the
    // values and priorities in either order.
    priority.Assign(ReadValues(s, count), std::move(priorities));
  });
}

TextRead ReadGridText(std::string_view text, DsGrid& grid) {
  return ReadText(text, kGridHeader, [&](CStream& s) {
    int32_t width = s.ReadInteger();
    int32_t height = s.ReadInteger();
    // The size is checked before the multiply, and the multiply is done in 64 bits.
    if (!DsGrid::ValidSize(width, height)) throw StreamError("grid size not valid");
    int64_t cells = static_cast<int64_t>(width) * height;
    // Each cell needs at least 16 bytes, so a damaged size fails here, before the cell vector is
    // allocated.
    if (cells * kMinRecordBytes > static_cast<int64_t>(s.Remaining())) throw StreamError("cells beyond the text");
    std::vector<GridCell> read(static_cast<size_t>(cells));
    for (GridCell& cell : read) cell = ReadRecord(s);
    grid.Assign(width, height, std::move(read));
  });
}

}  // namespace qv
