#pragma once
// The elements of one variable's array beyond its plain value: rows of any length
// (each row as long as its highest written column), all cells in one block. A row is a
// run of cells with room to grow; a row that outgrows its room moves to the end of
// the block, and the block is packed again once more of it is left behind than used.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "script/rvalue.h"

namespace qv {

class ElementRows {
 public:
  ElementRows() = default;
  ElementRows(const ElementRows& other) : block_(CopyOf(other.block_.get())) {}
  ElementRows(ElementRows&&) noexcept = default;
  ElementRows& operator=(const ElementRows& other) {
    if (this != &other) block_ = CopyOf(other.block_.get());
    return *this;
  }
  ElementRows& operator=(ElementRows&&) noexcept = default;
  ~ElementRows() = default;

  size_t RowCount() const { return block_ ? block_->spans.size() : 0; }
  size_t RowLength(size_t row) const { return block_->spans[row].length; }
  // The cells of a row, RowLength of them.
  const RValue* Row(size_t row) const { return block_->cells.data() + block_->spans[row].start; }

  // The cell, or nullptr where no row reaches.
  [[gnu::always_inline]] const RValue* Find(size_t row, size_t column) const {
    if (!block_) return nullptr;
    // Row 0, the whole of a one-dimensional array, without looking at its span.
    if (row == 0) return column < block_->first_length ? block_->first_row + column : nullptr;
    if (row < block_->row_count) {
      const Span& s = block_->row_spans[row];
      if (column < s.length) return block_->row_cells + s.start + column;
    }
    return nullptr;
  }
  // The cell, with its row made and lengthened to reach it (new cells hold the real 0).
  // Growing may move every cell.
  RValue& Reach(size_t row, size_t column) {
    if (const RValue* cell = Find(row, column)) return *const_cast<RValue*>(cell);
    return ReachSlow(row, column);
  }
  // Adds a row of `length` real zeros after the others and returns its cells (for loading).
  RValue* AppendRow(size_t length);

 private:
  // 16 bytes, so that finding a row takes a shift rather than a division.
  struct Span {
    uint32_t start = 0;
    uint32_t length = 0;
    uint32_t room = 0;
    uint32_t unused_padding = 0;
  };
  static_assert(sizeof(Span) == 16);
  // Only variables used as arrays have one, so that a plain variable stays small.
  struct Block {
    std::vector<Span> spans;
    std::vector<RValue> cells;
    // Cells no row uses any more (left behind by rows that moved); they hold the real 0.
    size_t unused = 0;
    // Row 0's cells and length, and where the spans and cells are, kept up to date by
    // every change of the spans or cells: a read then loads no vector's ends.
    RValue* first_row = nullptr;
    size_t first_length = 0;
    const Span* row_spans = nullptr;
    size_t row_count = 0;
    RValue* row_cells = nullptr;
  };
  static std::unique_ptr<Block> CopyOf(const Block* block);
  // Sets the block's row 0 and its spans' and cells' places again after either changed.
  static void Mark(Block& b);
  Block& Made();
  RValue& ReachSlow(size_t row, size_t column);
  void Pack();

  std::unique_ptr<Block> block_;
};

}  // namespace qv
