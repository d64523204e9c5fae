// One piece of code run for instance after instance (a pass of events over a room):
// the frame outlives the runs, and only what differs between them is set for each.
#include <type_traits>

#include "script/ccode.h"
#include "script/exec_frame.h"
#include "script/exec_program.h"
#include "script/script_engine.h"

namespace qv {

void ScriptEngine::ExecuteEach(const CCode& code, const ExecProgram& program, InstanceFeed& feed) {
  ScriptInstance* self = feed.Next(true);
  if (!self) return;
  const uintptr_t base = reinterpret_cast<uintptr_t>(__builtin_frame_address(0));
  const int32_t local_count = program.LocalCount();
  const ExecNode* const* const begin = program.BodyBegin();
  const ExecNode* const* const end = program.BodyEnd();
  program.ClearSitesIfBehind(globals_);
  ExecFrame frame(*this, code, *self, *self, nullptr);
  // Receives what statements leave; nothing reads it back, so one serves every run.
  RValue result;
  auto runs = [&](auto with_locals) {
    while (self) {
      errors_.ClearFlag();
      // As EnterExecution: the outermost run settles the stack's base (code the feed
      // ran in between may have settled another).
      if (call_depth_ == 0) [[likely]]
        SetStackBase(base);
      if (!EnterNestedExecution(code, 0)) [[unlikely]] {
        self = feed.Next(false);
        continue;
      }
      int status = kExecOk;
      {
        struct Leave {
          ScriptEngine& engine;
          ~Leave() { engine.LeaveExecution(); }
        } leave{*this};
        frame.self = self;
        frame.other = self;
        frame.world = world_;
        frame.self_locals = nullptr;
        auto body = [&] {
          for (const ExecNode* const* at = begin; at != end; ++at) {
            const ExecNode& statement = **at;
            if ((status = statement.exec(frame, statement, result)) != kExecOk) break;
          }
        };
        if constexpr (decltype(with_locals)::value) {
          LocalSlots locals(local_count);
          frame.locals = locals.Data();
          body();
        } else {
          body();
        }
        // Temporaries made by name belong to the run that made them.
        if (frame.extra_locals) [[unlikely]]
          frame.extra_locals.reset();
      }
      self = feed.Next(status != kExecError);
    }
  };
  if (local_count == 0)
    runs(std::false_type{});
  else
    runs(std::true_type{});
}

}  // namespace qv
