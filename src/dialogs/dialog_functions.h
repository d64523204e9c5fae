#pragma once
// The dialog functions of the scripts: messages, questions, input boxes, the look of
// the message window, menus, colour, file and folder choosers, the highscore table, the
// game information, splash screens.
namespace qv {

class FunctionRegistry;

void RegisterMessageFunctions(FunctionRegistry& registry);
void RegisterChooserFunctions(FunctionRegistry& registry);
void RegisterHighscoreFunctions(FunctionRegistry& registry);
void RegisterInformationFunctions(FunctionRegistry& registry);
void RegisterSplashFunctions(FunctionRegistry& registry);

inline void RegisterDialogFunctions(FunctionRegistry& registry) {
  RegisterMessageFunctions(registry);
  RegisterChooserFunctions(registry);
  RegisterHighscoreFunctions(registry);
  RegisterInformationFunctions(registry);
  RegisterSplashFunctions(registry);
}

}  // namespace qv
