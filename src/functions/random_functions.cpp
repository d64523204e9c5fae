// Type tests and the random functions.
#include <cmath>

#include "functions/function_args.h"
#include "functions/math_string_functions.h"
#include "runtime/game.h"

namespace qv {

namespace {

// Without a game (a bare engine) there is no generator and the results stay 0.
RandomGenerator* Generator(CallContext& call) {
  // With a game the result points at its own generator, so every random call in that game draws
  // from one shared sequence and one shared seed.
  Game* game = call.game;
  return game ? &game->random : nullptr;
}

// floor(x) as a 64-bit integer; beyond that range the conversion faults.
int64_t FloorToInt64(double x) { return RoundToInt64(std::floor(x)); }

// Only the kind of argument 0 is tested, never its value; the answer is stored as the real 1 or 0.
void IsReal(CallContext& call) { call.result.SetReal(call.args[0].IsReal() ? 1 : 0); }
void IsString(CallContext& call) { call.result.SetReal(call.args[0].IsString() ? 1 : 0); }

void Random(CallContext& call) {
  // The product of NextReal() and argument 0 passes through FaultUnlessFinite before it is stored.
  if (RandomGenerator* g = Generator(call)) call.result.SetReal(FaultUnlessFinite(g->NextReal() * RealArg(call, 0)));
}

void RandomRange(CallContext& call) {
  double low = RealArg(call, 0);
  // The span is computed and checked before the generator is looked up, so an overflowing
  // difference faults even in a bare engine; a negative span is allowed, e.g. random_range(10, 4)
  // scales -6 from 10.
  double span = FaultUnlessFinite(RealArg(call, 1) - low);
  if (RandomGenerator* g = Generator(call)) call.result.SetReal(FaultUnlessFinite(low + g->NextReal() * span));
}

void IRandom(CallContext& call) {
  // Doubles below 2^63 end far enough below it that the + 1 cannot overflow.
  int64_t n = FloorToInt64(RealArg(call, 0));
  // The + 1 takes floor(x) itself into the range: irandom(3.7) has n = 3 and calls NextBelow(4).
  if (RandomGenerator* g = Generator(call)) call.result.SetReal(static_cast<double>(g->NextBelow(n + 1)));
}

void IRandomRange(CallContext& call) {
  int64_t low = FloorToInt64(RealArg(call, 0));
  int64_t high = FloorToInt64(RealArg(call, 1));
  int64_t n;
  // n = high - low + 1 counts the whole numbers from low to high, e.g. irandom_range(2, 5) gives n
  // = 4 and then low + NextBelow(4); an overflow in either step throws.
  if (__builtin_sub_overflow(high, low, &n) || __builtin_add_overflow(n, 1, &n)) ThrowNotAnInteger();
  if (RandomGenerator* g = Generator(call)) call.result.SetReal(static_cast<double>(low + g->NextBelow(n)));
}

void RandomSetSeed(CallContext& call) {
  // Only the low 32 bits of the integer are kept: 2^32 + 5 becomes 5, and -1 becomes 0xFFFFFFFF.
  auto seed = static_cast<uint32_t>(static_cast<uint64_t>(CheckedInt64Arg(call, 0)));
  if (RandomGenerator* g = Generator(call)) g->SetSeed(seed);
}

void RandomGetSeed(CallContext& call) {
  // Reading the seed back as a signed 32-bit value gives -1 for a seed set from -1.
  if (RandomGenerator* g = Generator(call)) call.result.SetReal(static_cast<int32_t>(g->Seed()));
}

void Randomize(CallContext& call) {
  // Reseeding goes through the game, so in a bare engine this does nothing.
  if (Game* game = call.game) game->SeedRandom();
}

void Choose(CallContext& call) {
  RandomGenerator* g = Generator(call);
  if (call.argc == 0 || !g) return;
  // Copies the whole value at index NextBelow(argc), whether string or real.
  call.result = call.args[g->NextBelow(call.argc)];
}

// Each entry gives the script name, the argument count and the handler; choose takes any number of
// arguments.
constexpr FunctionSpec kRandomFunctions[] = {
    {"is_real", 1, IsReal, kRealFunction},
    {"is_string", 1, IsString, kRealFunction},
    {"random", 1, Random},
    {"random_range", 2, RandomRange},
    {"irandom", 1, IRandom},
    {"irandom_range", 2, IRandomRange},
    {"random_set_seed", 1, RandomSetSeed},
    {"random_get_seed", 0, RandomGetSeed},
    {"randomize", 0, Randomize},
    {"choose", kAnyArgumentCount, Choose},
};

}  // namespace

void RegisterRandomFunctions(FunctionRegistry& registry) { registry.RegisterTable(kRandomFunctions); }

}  // namespace qv
