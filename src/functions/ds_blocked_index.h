#pragma once
// A sequence of int32 handles addressed by position, kept in blocks so that inserting
// or removing in the middle moves one block, not the whole sequence.
#include <cstdint>
#include <span>
#include <vector>

namespace qv {

class BlockedIndex {
 public:
  int32_t Size() const { return size_; }
  int32_t At(int32_t pos) const;
  void Insert(int32_t pos, int32_t handle);
  void Erase(int32_t pos);
  void Clear();

  // For searches that go block by block: the blocks in order and where each starts.
  size_t BlockCount() const { return blocks_.size(); }
  std::span<const int32_t> Block(size_t b) const { return blocks_[b]; }
  int32_t BlockStart(size_t b) const { return starts_[b]; }

 private:
  static constexpr size_t kBlockSize = 512;
  size_t BlockOf(int32_t pos) const;
  void Renumber(size_t from);

  std::vector<std::vector<int32_t>> blocks_;
  std::vector<int32_t> starts_;
  int32_t size_ = 0;
};

}  // namespace qv
