// Arithmetic: rounding, powers and logarithms, trigonometry, and the extremes, mean
// and median of their arguments.
#include <cmath>
#include <numbers>

#include "functions/function_args.h"
#include "functions/math_string_functions.h"
#include "script/exec_quick.h"

namespace qv {

namespace {

// A whole number that must fit 32 bits; beyond that the conversion faults.
double AsInt32(double whole) {
  if (!(whole >= -2147483648.0 && whole <= 2147483647.0)) ThrowNotAnInteger();
  return whole;
}

// For the functions that catch faults: a result that is not finite means the
// operation was undefined or overflowed, which they report and turn into 0.
void ResultOrError(CallContext& call, double result, const char* message) {
  if (std::isfinite(result)) {
    call.result.SetReal(result);
  } else {
    ReportFunctionError(call, message);
  }
}

// A logarithm of a number that is 0 or negative is undefined.
template <typename Log>
void Logarithm(CallContext& call, Log log, const char* message) {
  double x = RealArg(call, 0);
  ResultOrError(call, x > 0 ? log(x) : NAN, message);
}

double AbsOf(double x) { return std::fabs(x); }
double RoundOf(double x) { return static_cast<double>(RoundToInt64(x)); }
double FloorOf(double x) { return AsInt32(std::floor(x)); }
double CeilOf(double x) { return AsInt32(std::ceil(x)); }
double SignOf(double x) { return x <= -1e-13 ? -1 : x >= 1e-13 ? 1 : 0; }

void Frac(CallContext& call) {
  double x = RealArg(call, 0);
  call.result.SetReal(x - std::trunc(x));
}

void Sqrt(CallContext& call) {
  double x = RealArg(call, 0);
  ResultOrError(call, x < 0 ? NAN : std::sqrt(x), "Cannot apply sqrt to negative number.");
}

// What reports is left to the handler.
bool SqrtQuick(Game*, const double* args, double& result) {
  if (!(args[0] >= 0)) return false;
  result = std::sqrt(args[0]);
  return std::isfinite(result);
}

double SqrOf(double x) { return FaultUnlessFinite(x * x); }

void Exp(CallContext& call) { ResultOrError(call, std::exp(RealArg(call, 0)), "Error in function exp()."); }
void Ln(CallContext& call) { Logarithm(call, [](double x) { return std::log(x); }, "Error in function ln()."); }
void Log2(CallContext& call) { Logarithm(call, [](double x) { return std::log2(x); }, "Error in function log2()."); }
void Log10(CallContext& call) { Logarithm(call, [](double x) { return std::log10(x); }, "Error in function log10()."); }

void LogN(CallContext& call) {
  double base = RealArg(call, 0), x = RealArg(call, 1);
  double result = NAN;
  // Base 1 divides by a zero logarithm.
  if (base > 0 && x > 0 && base != 1) result = std::log2(x) / std::log2(base);
  ResultOrError(call, result, "Error in function logn().");
}

void Power(CallContext& call) {
  ResultOrError(call, std::pow(RealArg(call, 0), RealArg(call, 1)), "Error in function power().");
}

double SinOf(double x) { return FaultUnlessFinite(std::sin(x)); }
double CosOf(double x) { return FaultUnlessFinite(std::cos(x)); }
void Tan(CallContext& call) { call.result.SetReal(FaultUnlessFinite(std::tan(RealArg(call, 0)))); }

void ArcSin(CallContext& call) { ResultOrError(call, std::asin(RealArg(call, 0)), "Error in function arcsin()."); }
void ArcCos(CallContext& call) { ResultOrError(call, std::acos(RealArg(call, 0)), "Error in function arccos()."); }
void ArcTan(CallContext& call) { ResultOrError(call, std::atan(RealArg(call, 0)), "Error in function arctan()."); }
void ArcTan2(CallContext& call) {
  ResultOrError(call, std::atan2(RealArg(call, 0), RealArg(call, 1)), "Error in function arctan2().");
}

void DegToRad(CallContext& call) {
  call.result.SetReal(FaultUnlessFinite(RealArg(call, 0) * (std::numbers::pi / 180)));
}
void RadToDeg(CallContext& call) {
  call.result.SetReal(FaultUnlessFinite(RealArg(call, 0) * (180 / std::numbers::pi)));
}

// The first argument, replaced by each later one that is smaller (or, for the
// maximum, larger): by the real part while the choice is a real, by the bytes of the
// string part while it is a string. Ties keep the earlier argument.
template <bool kLargest>
void Extreme(CallContext& call) {
  if (call.argc == 0) return;
  const RValue* choice = &call.args[0];
  auto beats = [](auto a, auto b) { return kLargest ? a > b : a < b; };
  for (int i = 1; i < call.argc; ++i) {
    const RValue& arg = call.args[i];
    if (choice->IsReal() && beats(arg.Real(), choice->Real())) choice = &arg;
    if (choice->IsString() && beats(arg.Str(), choice->Str())) choice = &arg;
  }
  call.result = *choice;
}

// Two reals, as Extreme chooses between them.
template <bool kLargest>
double ExtremeOf(double a, double b) {
  return (kLargest ? b > a : b < a) ? b : a;
}

void Mean(CallContext& call) {
  if (call.argc == 0) return;
  double sum = 0;
  for (int i = 0; i < call.argc; ++i) sum = FaultUnlessFinite(sum + RealArg(call, i));
  call.result.SetReal(sum / call.argc);
}

// The first argument with fewer than half of the arguments below it and at least half
// at or below it: the lower middle value for an even count.
void Median(CallContext& call) {
  double half = call.argc / 2.0;
  for (int i = 0; i < call.argc; ++i) {
    double v = RealArg(call, i);
    int below = 0, at_or_below = 0;
    for (int j = 0; j < call.argc; ++j) {
      double w = RealArg(call, j);
      below += w < v;
      at_or_below += w <= v;
    }
    if (below < half && at_or_below >= half) {
      call.result = call.args[i];
      return;
    }
  }
}

constexpr FunctionSpec kArithmeticFunctions[] = {
    {"abs", 1, RealsHandler<1, AbsOf>, kRealFunction, &kQuickReals<1, AbsOf>},
    {"round", 1, RealsHandler<1, RoundOf>, kRealFunction, &kQuickReals<1, RoundOf>},
    {"floor", 1, RealsHandler<1, FloorOf>, kRealFunction, &kQuickReals<1, FloorOf>},
    {"ceil", 1, RealsHandler<1, CeilOf>, kRealFunction, &kQuickReals<1, CeilOf>},
    {"sign", 1, RealsHandler<1, SignOf>, kRealFunction, &kQuickReals<1, SignOf>},
    {"frac", 1, Frac, kRealFunction},
    {"sqrt", 1, Sqrt, Purity::kNone, &kQuickRead<1, SqrtQuick>},
    {"sqr", 1, RealsHandler<1, SqrOf>, kRealFunction, &kQuickReals<1, SqrOf>},
    {"exp", 1, Exp},
    {"ln", 1, Ln},
    {"log2", 1, Log2},
    {"log10", 1, Log10},
    {"logn", 2, LogN},
    {"power", 2, Power},
    {"sin", 1, RealsHandler<1, SinOf>, kRealFunction, &kQuickReals<1, SinOf>},
    {"cos", 1, RealsHandler<1, CosOf>, kRealFunction, &kQuickReals<1, CosOf>},
    {"tan", 1, Tan, kRealFunction},
    {"arcsin", 1, ArcSin},
    {"arccos", 1, ArcCos},
    {"arctan", 1, ArcTan},
    {"arctan2", 2, ArcTan2},
    {"degtorad", 1, DegToRad, kRealFunction},
    {"radtodeg", 1, RadToDeg, kRealFunction},
    // Of two reals, the common call, quickly.
    {"min", kAnyArgumentCount, Extreme<false>, kRealFunction, &kQuickReals<2, ExtremeOf<false>>},
    {"max", kAnyArgumentCount, Extreme<true>, kRealFunction, &kQuickReals<2, ExtremeOf<true>>},
    {"min3", 3, Extreme<false>, kRealFunction},
    {"max3", 3, Extreme<true>, kRealFunction},
    {"mean", kAnyArgumentCount, Mean, kRealFunction},
    {"median", kAnyArgumentCount, Median, kPureFunction},
};

}  // namespace

void RegisterArithmeticFunctions(FunctionRegistry& registry) { registry.RegisterTable(kArithmeticFunctions); }

}  // namespace qv
