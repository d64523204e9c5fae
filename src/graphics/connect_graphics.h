#pragma once
// Starting the graphics of a game: display mode, window, device and textures, and
// the main loop's drawing hooks.
namespace qv {

struct Game;
class FunctionRegistry;

// The "Preparing graphics" step of start-up; false ends the start.
bool PrepareGraphics(Game& game);
// Creates the graphics state over the platform's window (once) and fills the hooks.
void ConnectGraphics(Game& game);
void RegisterGraphicsFunctions(FunctionRegistry& registry);

}  // namespace qv
