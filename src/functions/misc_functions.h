#pragma once
// Code from text, variables by name, dates, and the process and desktop services.
namespace qv {

class FunctionRegistry;

void RegisterCodeFunctions(FunctionRegistry& registry);
void RegisterDateFunctions(FunctionRegistry& registry);
void RegisterDesktopFunctions(FunctionRegistry& registry);

}  // namespace qv
