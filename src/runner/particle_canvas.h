#pragma once
// The particle engine plugged into the game: its stage of the main loop, its drawing
// through the graphics, and the depths at which the room drawing draws its systems.
namespace qv {

struct Game;

// Once the script engine is connected, and again once graphics are prepared.
void ConnectParticles(Game& game);

}  // namespace qv
