#pragma once
// The general function library: arithmetic, randomness, conversions, strings, data
// structures, files and the built-in constants, registered in one call.
namespace qv {

class ConstantTable;
class FunctionRegistry;

void RegisterFunctionLibrary(FunctionRegistry& functions, ConstantTable& constants);

}  // namespace qv
