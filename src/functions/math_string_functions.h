#pragma once
// Arithmetic, randomness, conversions and strings: one registration per group, called
// in this order so that the function ids stay the same from run to run.

namespace qv {

class FunctionRegistry;

// is_real, is_string and the random functions.
void RegisterRandomFunctions(FunctionRegistry& registry);
// abs to median.
void RegisterArithmeticFunctions(FunctionRegistry& registry);
// point_distance, point_direction, lengthdir_x, lengthdir_y.
void RegisterGeometryFunctions(FunctionRegistry& registry);
// real, string, string_format, chr, ord.
void RegisterConversionFunctions(FunctionRegistry& registry);
// string_length to string_count.
void RegisterStringFunctions(FunctionRegistry& registry);

}  // namespace qv
