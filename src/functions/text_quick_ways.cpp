// Quick ways of string built-ins: strings read where they stand (a temporary, an
// argument, a variable of self or a constant), positions and counts from the real path,
// one-byte results shared rather than made. Anything else, an argument of another kind
// included, is left to the built-in's handler, which reports what there is to report.
#include "functions/text_quick_ways.h"

#include "functions/real_text_parser.h"
#include "functions/text_positions.h"
#include "script/script_engine.h"

namespace qv {

namespace {

// A string argument where it stands; nullptr for anything else. Read after the other
// arguments' reals, though nothing on the real path moves a variable.
[[gnu::always_inline]] inline const RValue* TextInPlace(ExecFrame& f, const ExecNode& a) {
  const RValue* v;
  if (a.eval == EvalLocal) {
    const RVariable& local = f.locals[a.slot];
    if (local.id == 0) return nullptr;
    v = &local.value;
  } else if (a.eval == EvalArgument) {
    v = &f.Argument(a.slot);
  } else if (a.eval == EvalConstant) {
    v = &a.value;
  } else if (a.eval == EvalUnqualified) {
    v = f.HintedUnqualified(a);
    if (!v) return nullptr;
  } else {
    return nullptr;
  }
  return v->IsString() ? v : nullptr;
}

// A real argument rounded to a whole number; false when it has no real path, is not a
// real or is beyond 64 bits (the handler then faults as it should).
[[gnu::always_inline]] inline bool WholeArgument(ExecFrame& f, const ExecNode& a, int64_t& out) {
  double x;
  if (a.eval == EvalLocal) {
    const RVariable& local = f.locals[a.slot];
    if (local.id == 0 || !local.value.IsReal()) return false;
    x = local.value.Real();
  } else if (a.eval == EvalConstant) {
    if (!a.value.IsReal()) return false;
    x = a.value.Real();
  } else {
    if (!a.real) return false;
    RealResult r = a.real(f, a);
    if (!r.known) return false;
    x = r.value;
  }
  return TryRoundToInt64(x, out);
}

template <class Text>
[[gnu::always_inline]] inline const RValue* TextResult(ExecFrame& f, Text text, RValue& scratch) {
  if (text.size() <= ShortTexts::kLongest) return &f.engine.ShortText(text);
  scratch.SetString(text);
  return &scratch;
}

// The quick way of a string result: `Quick` finds it, or gives up having changed nothing.
template <bool (*Quick)(ExecFrame&, const ExecNode&, std::string_view&)>
const RValue* TextEval(ExecFrame& f, const ExecNode& n, RValue& scratch) {
  if (!n.real_path_missed) [[likely]] {
    std::string_view text;
    if (Quick(f, n, text)) [[likely]]
      return TextResult(f, text, scratch);
    n.real_path_missed = true;
  }
  return CallBuiltinGeneral(f, n, scratch);
}

// The quick way of a real result; `Quick` gives up having changed nothing.
template <bool (*Quick)(ExecFrame&, const ExecNode&, double&)>
RealResult NumberReal(ExecFrame& f, const ExecNode& n) {
  if (n.real_path_missed) return kUnknownReal;
  double result;
  if (Quick(f, n, result)) [[likely]]
    return {result, true};
  n.real_path_missed = true;
  return kUnknownReal;
}
template <bool (*Quick)(ExecFrame&, const ExecNode&, double&)>
const RValue* NumberEval(ExecFrame& f, const ExecNode& n, RValue& scratch) {
  RealResult r = NumberReal<Quick>(f, n);
  if (r.known) [[likely]] {
    scratch.SetReal(r.value);
    return &scratch;
  }
  return CallBuiltinGeneral(f, n, scratch);
}

bool CharAt(ExecFrame& f, const ExecNode& n, std::string_view& out) {
  int64_t at;
  if (!WholeArgument(f, *n.list[1], at)) return false;
  const RValue* s = TextInPlace(f, *n.list[0]);
  if (!s) return false;
  out = CopyOf(s->Str(), at, 1);
  return true;
}

bool Copy(ExecFrame& f, const ExecNode& n, std::string_view& out) {
  int64_t start, count;
  if (!WholeArgument(f, *n.list[1], start) || !WholeArgument(f, *n.list[2], count)) return false;
  const RValue* s = TextInPlace(f, *n.list[0]);
  if (!s) return false;
  out = CopyOf(s->Str(), start, count);
  return true;
}

bool ByteText(ExecFrame& f, const ExecNode& n, std::string_view& out) {
  int64_t code;
  if (!WholeArgument(f, *n.list[0], code)) return false;
  // One of the 256 shared texts, which stay where they are.
  char byte = static_cast<char>(static_cast<uint64_t>(code) & 0xff);
  out = f.engine.ShortText(std::string_view(&byte, 1)).Str();
  return true;
}

bool Length(ExecFrame& f, const ExecNode& n, double& out) {
  const RValue* s = TextInPlace(f, *n.list[0]);
  if (!s) return false;
  out = static_cast<double>(s->Str().size());
  return true;
}

bool Position(ExecFrame& f, const ExecNode& n, double& out) {
  const RValue* pattern = TextInPlace(f, *n.list[0]);
  const RValue* s = TextInPlace(f, *n.list[1]);
  if (!pattern || !s) return false;
  out = static_cast<double>(FirstPosition(pattern->Str(), s->Str()));
  return true;
}

const RValue* CharAtEval(ExecFrame& f, const ExecNode& n, RValue& scratch) { return TextEval<CharAt>(f, n, scratch); }

// The first byte of a string in place, or of string_char_at's byte found without making it.
bool FirstByte(ExecFrame& f, const ExecNode& n, double& out) {
  const ExecNode& a = *n.list[0];
  std::string_view text;
  if (a.eval == CharAtEval) {
    if (a.real_path_missed || !CharAt(f, a, text)) return false;
  } else if (const RValue* s = TextInPlace(f, a)) {
    text = s->Str();
  } else {
    return false;
  }
  out = text.empty() ? 0 : static_cast<unsigned char>(text[0]);
  return true;
}

// A real passes through; a string in place that reads as a number gives it.
bool RealOf(ExecFrame& f, const ExecNode& n, double& out) {
  const ExecNode& a = *n.list[0];
  if (a.eval == EvalLocal) {
    const RVariable& local = f.locals[a.slot];
    if (local.id != 0 && local.value.IsReal()) {
      out = local.value.Real();
      return true;
    }
  }
  const RValue* s = TextInPlace(f, a);
  return s && ParseRealText(s->Str(), out);
}

constexpr QuickForms TextForms(int32_t argc, EvalHandler eval) { return {argc, eval, nullptr, true}; }
template <bool (*Quick)(ExecFrame&, const ExecNode&, double&)>
constexpr QuickForms NumberForms(int32_t argc) {
  return {argc, NumberEval<Quick>, NumberReal<Quick>, true};
}

}  // namespace

const QuickForms kQuickStringLength = NumberForms<Length>(1);
const QuickForms kQuickStringPos = NumberForms<Position>(2);
const QuickForms kQuickStringCopy = TextForms(3, TextEval<Copy>);
const QuickForms kQuickStringCharAt = TextForms(2, CharAtEval);
const QuickForms kQuickOrd = NumberForms<FirstByte>(1);
const QuickForms kQuickChr = TextForms(1, TextEval<ByteText>);
const QuickForms kQuickReal = NumberForms<RealOf>(1);

}  // namespace qv
