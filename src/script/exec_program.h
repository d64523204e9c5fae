#pragma once
// The lowered form of one compiled piece of code: its nodes and the table of the
// temporaries it names, each of which gets a fixed slot in the running frame.
#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "script/exec_node.h"
#include "script/global_variables.h"
#include "script/switch_table.h"

namespace qv {

struct RToken;
class BuiltinVariableRegistry;
class FunctionRegistry;

class ExecProgram {
 public:
  // Lowers a compiled tree: a program, or an expression when `expression` is set. With
  // the built-in variables, those that are fields are read in place; with the built-in
  // functions, pure ones are called with their arguments in place and on the real path.
  static std::unique_ptr<ExecProgram> Lower(const RToken& root, bool expression,
                                            const BuiltinVariableRegistry* variables = nullptr,
                                            const FunctionRegistry* functions = nullptr);

  ExecProgram() = default;
  ExecProgram(const ExecProgram&) = delete;  // body_ may point into the program itself
  ExecProgram& operator=(const ExecProgram&) = delete;

  const ExecNode& Root() const { return *root_; }
  // Kept as a number, as every run of the program asks for it.
  int32_t LocalCount() const { return local_count_; }
  // The statements a program runs one after the other: those of its root block, or the
  // root alone; settled at lowering so that a run does not test the root's kind.
  const ExecNode* const* BodyBegin() const { return body_begin_; }
  const ExecNode* const* BodyEnd() const { return body_end_; }
  // A program that is one `return` of a value computed on the real path (which cannot
  // fail, call or change anything) or of an argument: that statement, else nullptr; and
  // how many argument slots the value reads (the highest read plus one), all of them as
  // argument0..argument15.
  const ExecNode* LeafReturn() const { return leaf_return_; }
  int32_t LeafArgumentCount() const { return leaf_argument_count_; }
  // Stamps every node whose names globalvar took none of (those it reads as variables of
  // self) with the globals' generation (ExecNode::clear_generation), so that its sites
  // go on reading self's variables in place. Done when the program runs next after a
  // name was declared, and by the globalvar statement for its own program: nodes the
  // stamp has not reached take the general way meanwhile, so a handler makes no call.
  void ClearSitesFor(const GlobalVariables& globals) const;
  // ClearSitesFor unless it last saw the globals' present generation.
  void ClearSitesIfBehind(const GlobalVariables& globals) const {
    if (sites_generation_ != globals.Generation()) [[unlikely]]
      ClearSitesFor(globals);
  }
  // The slot of a temporary, or -1 when the code never names it as one.
  int32_t LocalSlot(int32_t id) const {
    for (size_t i = 0; i < local_ids_.size(); ++i) {
      if (local_ids_[i] == id) return static_cast<int32_t>(i);
    }
    return -1;
  }

 private:
  friend class Lowering;
  std::deque<ExecNode> nodes_;  // a deque keeps the nodes where they are as it grows
  std::deque<SwitchTable> switch_tables_;
  std::vector<int32_t> local_ids_;
  const ExecNode* root_ = nullptr;
  int32_t local_count_ = 0;
  const ExecNode* const* body_begin_ = nullptr;
  const ExecNode* const* body_end_ = nullptr;
  const ExecNode* leaf_return_ = nullptr;
  int32_t leaf_argument_count_ = 0;
  mutable uint32_t sites_generation_ = 0;
};

}  // namespace qv
