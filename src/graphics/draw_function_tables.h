/*
 * Declares one registration entry point per graphics source file; each adds that file's
 * script-callable functions to the FunctionRegistry passed by reference. FunctionRegistry is only
 * forward-declared here, so code that merely calls these entry points needs no more than this
 * header.
 */
#pragma once
// The graphics subsystem's function tables, one per file.
namespace qv {

class FunctionRegistry;

// Defined in draw_functions.cpp, where it hands the whole kDrawFunctions table of names, argument
// counts and handlers to RegisterTable.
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
// Sprites and backgrounds read, made, changed and deleted while the game runs.
void RegisterSpriteResourceFunctions(FunctionRegistry& registry);
void RegisterBackgroundResourceFunctions(FunctionRegistry& registry);
void RegisterSurfaceFunctions(FunctionRegistry& registry);
void RegisterTransitionFunctions(FunctionRegistry& registry);
void RegisterTextFunctions(FunctionRegistry& registry);
void RegisterTextActions(FunctionRegistry& registry);
void RegisterD3dFunctions(FunctionRegistry& registry);
void RegisterD3dModelFunctions(FunctionRegistry& registry);

}  // namespace qv
