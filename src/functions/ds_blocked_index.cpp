/*
 * Stores an int32 sequence as a list of blocks plus starts_, where starts_[b] is the position of
 * block b's first element. BlockOf finds a position's block by binary search over those starts.
 * Insert and Erase change one block, split it at twice kBlockSize or merge it with its successor,
 * and then Renumber rebuilds the starts from the changed block onward, so each start equals the
 * sum of the sizes of the blocks before it.
 */
#include "functions/ds_blocked_index.h"

#include <algorithm>

namespace qv {

size_t BlockedIndex::BlockOf(int32_t pos) const {
  // For starts {0, 512, 1024} and pos 700, upper_bound stops at index 2, so the block is 1.
  auto after = std::upper_bound(starts_.begin(), starts_.end(), pos);
  return static_cast<size_t>(after - starts_.begin()) - 1;
}

void BlockedIndex::Renumber(size_t from) {
  for (size_t b = from; b < blocks_.size(); ++b)
    starts_[b] = b == 0 ? 0 : starts_[b - 1] + static_cast<int32_t>(blocks_[b - 1].size());
}

int32_t BlockedIndex::At(int32_t pos) const {
  size_t b = BlockOf(pos);
  return blocks_[b][static_cast<size_t>(pos - starts_[b])];
}

void BlockedIndex::Insert(int32_t pos, int32_t handle) {
  if (blocks_.empty()) {
    blocks_.emplace_back();
    starts_.push_back(0);
  }
  // The end belongs to the last block.
  size_t b = pos == size_ ? blocks_.size() - 1 : BlockOf(pos);
  std::vector<int32_t>& block = blocks_[b];
  block.insert(block.begin() + (pos - starts_[b]), handle);
  ++size_;
  // At 1024 elements the upper 512 move to a new block after b. That block's start is a
  // placeholder until Renumber(b + 1) sets it.
  if (block.size() >= 2 * kBlockSize) {
    std::vector<int32_t> upper(block.begin() + kBlockSize, block.end());
    block.resize(kBlockSize);
    blocks_.insert(blocks_.begin() + static_cast<ptrdiff_t>(b) + 1, std::move(upper));
    starts_.insert(starts_.begin() + static_cast<ptrdiff_t>(b) + 1, 0);
  }
  Renumber(b + 1);
}

void BlockedIndex::Erase(int32_t pos) {
  size_t b = BlockOf(pos);
  std::vector<int32_t>& block = blocks_[b];
  block.erase(block.begin() + (pos - starts_[b]));
  --size_;
  // A small block joins its successor when both fit in one, so blocks stay few.
  if (b + 1 < blocks_.size() && block.size() + blocks_[b + 1].size() <= kBlockSize) {
    block.insert(block.end(), blocks_[b + 1].begin(), blocks_[b + 1].end());
    blocks_.erase(blocks_.begin() + static_cast<ptrdiff_t>(b) + 1);
    starts_.erase(starts_.begin() + static_cast<ptrdiff_t>(b) + 1);
  } else if (block.empty()) {
    blocks_.erase(blocks_.begin() + static_cast<ptrdiff_t>(b));
    starts_.erase(starts_.begin() + static_cast<ptrdiff_t>(b));
  }
  Renumber(b);
}

void BlockedIndex::Clear() {
  blocks_.clear();
  starts_.clear();
  size_ = 0;
}

}  // namespace qv
