#pragma once
// The graphics subsystem's function tables, one per file.
namespace qv {

class FunctionRegistry;

void RegisterDrawFunctions(FunctionRegistry& registry);
void RegisterColourFunctions(FunctionRegistry& registry);
void RegisterSpriteDrawFunctions(FunctionRegistry& registry);
void RegisterTextureFunctions(FunctionRegistry& registry);
void RegisterDisplayFunctions(FunctionRegistry& registry);
void RegisterWindowFunctions(FunctionRegistry& registry);
void RegisterViewFunctions(FunctionRegistry& registry);
void RegisterTileFunctions(FunctionRegistry& registry);
void RegisterDrawActions(FunctionRegistry& registry);
void RegisterMotionDrawFunctions(FunctionRegistry& registry);
void RegisterTextFunctions(FunctionRegistry& registry);
void RegisterTextActions(FunctionRegistry& registry);

}  // namespace qv
