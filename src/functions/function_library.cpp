/*
 * Registers the general library's constants and functions by calling each group's registration in
 * a fixed sequence, so one call readies every built-in function listed here.
 */
#include "functions/function_library.h"

#include "functions/builtin_constants.h"
#include "functions/data_structure_functions.h"
#include "functions/file_functions.h"
#include "functions/math_string_functions.h"
#include "functions/misc_functions.h"
#include "functions/resource_function_tables.h"

namespace qv {

// Constants come first. Reordering the function groups changes the sequence of registration, which
// math_string_functions.h relies on for stable function ids.
void RegisterFunctionLibrary(FunctionRegistry& functions, ConstantTable& constants) {
  RegisterBuiltinConstants(constants);
  RegisterRandomFunctions(functions);
  RegisterArithmeticFunctions(functions);
  RegisterGeometryFunctions(functions);
  RegisterConversionFunctions(functions);
  RegisterStringFunctions(functions);
  RegisterFileLibrary(functions);
  RegisterCodeFunctions(functions);
  RegisterDateFunctions(functions);
  RegisterDesktopFunctions(functions);
  RegisterResourceFunctions(functions);
  RegisterDataStructureFunctions(functions);
}

}  // namespace qv
