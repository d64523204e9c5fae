// Handlers of array elements of temporaries and of unqualified user variables (and
// of those variables themselves), whose instance is known before running: only the
// subscripts are computed.
#include "script/exec_frame.h"
#include "script/exec_handlers.h"

namespace qv {

namespace {

const RValue* LocalElement(ExecFrame& f, const ExecNode& n, int32_t index) {
  const RVariable& v = f.Local(n);
  return v.id != 0 ? CVariableList::ElementOf(v, index) : nullptr;
}

RealResult RealOf(const RValue* v) {
  if (!v || !v->IsReal()) return kUnknownReal;
  return {v->Real(), true};
}

}  // namespace

const RValue* EvalLocalElement(ExecFrame& f, const ExecNode& n, RValue& scratch) {
  int32_t index;
  if (!f.IndexOf(n, index)) return nullptr;
  const RValue* element = LocalElement(f, n, index);
  return element ? element : f.Missing(n, index, scratch, n.pos);
}

RealResult RealLocalElement(ExecFrame& f, const ExecNode& n) {
  int32_t index;
  return f.IndexOf<true>(n, index) ? RealOf(LocalElement(f, n, index)) : kUnknownReal;
}

// Copied, as a call later in the same expression may change or move it.
const RValue* EvalUnqualifiedElement(ExecFrame& f, const ExecNode& n, RValue& scratch) {
  int32_t index;
  if (!f.IndexOf(n, index)) return nullptr;
  const RValue* element = f.FindUnqualified(n, index);
  if (!element) [[unlikely]]
    return f.Missing(n, index, scratch, n.pos);
  scratch = *element;
  return &scratch;
}

RealResult RealUnqualifiedElement(ExecFrame& f, const ExecNode& n) {
  int32_t index;
  return f.IndexOf<true>(n, index) ? RealOf(f.FindUnqualified(n, index)) : kUnknownReal;
}

int ExecAssignLocalElement(ExecFrame& f, const ExecNode& n, RValue& result) {
  int32_t index;
  if (!f.IndexOf(*n.a, index) || !f.EvalInto(*n.b, result)) return kExecError;
  RVariable& v = f.Local(*n.a);
  v.id = n.a->id;
  CVariableList::GrowTo(v, index) = result;
  return kExecOk;
}

int ExecAssignUnqualified(ExecFrame& f, const ExecNode& n, RValue& result) {
  int32_t index;
  if (!f.IndexOf(*n.a, index) || !f.EvalInto(*n.b, result)) return kExecError;
  // Where it goes is decided after the value, which may declare globals.
  f.UnqualifiedElement(*n.a, index) = result;
  return kExecOk;
}

}  // namespace qv
