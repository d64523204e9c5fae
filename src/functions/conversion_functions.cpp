// Conversions between reals and strings, and between bytes and one-character strings.
#include <new>
#include <string>

#include "functions/function_args.h"
#include "functions/math_string_functions.h"
#include "functions/real_text_parser.h"
#include "functions/text_quick_ways.h"
#include "script/number_text.h"

namespace qv {

namespace {

// A real comes back unchanged. A string goes through ParseRealText, and if the text is rejected
// the error is reported and the result is left as it was.
void Real(CallContext& call) {
  const RValue& x = call.args[0];
  if (x.IsReal()) {
    call.result = x;
    return;
  }
  double value;
  if (ParseRealText(x.Str(), value)) {
    call.result.SetReal(value);
  } else {
    ReportFunctionError(call, "Error in function real().");
  }
}

void String(CallContext& call) { call.result.SetString(ValueToText(call.args[0])); }

// Never reports: whatever cannot be converted gives "ERROR".
std::string FormattedText(double x, int64_t total, int64_t decimals) {
  // FormatFixed builds the fixed-point text with `decimals` places. If it fails, the whole answer
  // is "ERROR".
  std::string text;
  if (!FormatFixed(x, decimals, text)) return "ERROR";
  // `total` is a minimum width, reached by putting spaces in front: 4 characters of text and a
  // total of 7 give 3 leading spaces. A width above kMaxScriptStringLength gives "ERROR" instead
  // of a huge string.
  if (total > static_cast<int64_t>(text.size())) {
    if (static_cast<uint64_t>(total) > kMaxScriptStringLength) return "ERROR";
    text.insert(0, static_cast<size_t>(total) - text.size(), ' ');
  }
  return text;
}

void StringFormat(CallContext& call) {
  const RValue& x = call.args[0];
  // A string argument is returned as it is, and the width and decimals arguments are never read.
  if (x.IsString()) {
    call.result = x;
    return;
  }
  int64_t total = CheckedInt64Arg(call, 1);
  int64_t decimals = CheckedInt64Arg(call, 2);
  try {
    call.result.SetString(FormattedText(x.Real(), total, decimals));
  } catch (const std::bad_alloc&) {
    call.result.SetString("ERROR");
  }
}

void Chr(CallContext& call) {
  // Only the low 8 bits are kept: 321 gives byte 65, and -1 (all ones as uint64) gives 255.
  char byte = static_cast<char>(static_cast<uint64_t>(CheckedInt64Arg(call, 0)) & 0xff);
  SetStringResult(call, std::string_view(&byte, 1));
}

void Ord(CallContext& call) {
  std::string_view s = StringArg(call, 0);
  // The cast to unsigned char makes bytes above 127 give 128 to 255 rather than negative numbers.
  // An empty string gives 0.
  call.result.SetReal(s.empty() ? 0 : static_cast<unsigned char>(s[0]));
}

constexpr FunctionSpec kConversionFunctions[] = {
    {"real", 1, Real, Purity::kNone, &kQuickReal},
    {"string", 1, String, kPureFunction},
    {"string_format", 3, StringFormat, kPureFunction},
    {"chr", 1, Chr, kPureFunction, &kQuickChr},
    {"ord", 1, Ord, kRealFunction, &kQuickOrd},
};

}  // namespace

void RegisterConversionFunctions(FunctionRegistry& registry) { registry.RegisterTable(kConversionFunctions); }

}  // namespace qv
