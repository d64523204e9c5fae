#pragma once
// Starting the graphics of a game: display mode, window, device and textures, and
// the screen the main loop draws to.
namespace qv {

struct Game;
class FunctionRegistry;

// The "Preparing graphics" step of start-up; false ends the start.
bool PrepareGraphics(Game& game);
// Creates the graphics state over the platform's window (once) and sets the game's screen.
void ConnectGraphics(Game& game);
void RegisterGraphicsFunctions(FunctionRegistry& registry);

}  // namespace qv
