/*
 * Grows, moves and packs the rows of one array's single cell block, and after every change
 * refreshes the cached pointers that the inline Find reads. ReachSlow may move a row to the
 * block's end, and Pack rebuilds the block once too many cells are left behind.
 */
#include "script/element_rows.h"

#include <algorithm>
#include <utility>

namespace qv {

std::unique_ptr<ElementRows::Block> ElementRows::CopyOf(const Block* block) {
  if (!block) return nullptr;
  auto copy = std::make_unique<Block>(*block);
  // The copied vectors own their own storage, so the cached pointers must be set again to point
  // into the copy rather than the source.
  Mark(*copy);
  return copy;
}

void ElementRows::Mark(Block& b) {
  b.first_row = b.spans.empty() ? nullptr : b.cells.data() + b.spans[0].start;
  b.first_length = b.spans.empty() ? 0 : b.spans[0].length;
  b.row_spans = b.spans.data();
  b.row_count = b.spans.size();
  b.row_cells = b.cells.data();
}

ElementRows::Block& ElementRows::Made() {
  if (!block_) block_ = std::make_unique<Block>();
  return *block_;
}

RValue* ElementRows::AppendRow(size_t length) {
  Block& b = Made();
  const size_t start = b.cells.size();
  b.cells.resize(start + length);
  b.spans.push_back(Span{static_cast<uint32_t>(start), static_cast<uint32_t>(length), static_cast<uint32_t>(length), 0});
  Mark(b);
  return b.cells.data() + start;
}

RValue& ElementRows::ReachSlow(size_t row, size_t column) {
  Block& b = Made();
  // New rows are empty, with no room, at the end of the block.
  if (row >= b.spans.size()) b.spans.resize(row + 1, Span{static_cast<uint32_t>(b.cells.size()), 0, 0, 0});
  const size_t needed = column + 1;
  Span& s = b.spans[row];
  if (needed > s.room) {
    // Room for twice the row, so that a row written column by column moves seldom.
    const size_t room = std::max<size_t>({needed, size_t(s.room) * 2, 4});
    // A row ending at the block's end grows in place; any other row is swapped into a fresh run at
    // the end. For example, a row with room 4 written at column 6 gets room max(7, 8, 4) = 8.
    if (s.start + s.room == b.cells.size()) {
      b.cells.resize(s.start + room);
    } else {
      const size_t start = b.cells.size();
      b.cells.resize(start + room);
      for (size_t i = 0; i < s.length; ++i) swap(b.cells[start + i], b.cells[s.start + i]);
      b.unused += s.room;
      s.start = static_cast<uint32_t>(start);
    }
    s.room = static_cast<uint32_t>(room);
  }
  s.length = std::max(s.length, static_cast<uint32_t>(needed));
  // The floor of 64 keeps small blocks from being packed after every move.
  if (b.unused > 64 && b.unused > b.cells.size() / 2) Pack();
  Mark(b);
  return b.cells[b.spans[row].start + column];
}

void ElementRows::Pack() {
  Block& b = *block_;
  size_t used = 0;
  for (const Span& s : b.spans) used += s.length;
  std::vector<RValue> packed(used);
  size_t at = 0;
  for (Span& s : b.spans) {
    for (size_t i = 0; i < s.length; ++i) swap(packed[at + i], b.cells[s.start + i]);
    s.start = static_cast<uint32_t>(at);
    s.room = s.length;
    at += s.length;
  }
  b.cells = std::move(packed);
  b.unused = 0;
}

}  // namespace qv
