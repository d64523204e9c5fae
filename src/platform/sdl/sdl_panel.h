#pragma once
// A window of the kit beside the game window (the debug window): its own SDL window, GL
// context and ImGui context, served between the game's steps. The platform hands it
// the system events of its window.
#include <SDL.h>

#include <functional>
#include <memory>
#include <vector>

#include "platform/window_kit.h"

struct ImGuiContext;

namespace qv {

class ImGuiKitFrame;

class SdlPanel final : public KitPanel {
 public:
  // `gone` is called when the panel is destroyed.
  SdlPanel(KitWindow& window, std::function<void(SdlPanel*)> gone);
  ~SdlPanel() override;
  SdlPanel(const SdlPanel&) = delete;
  SdlPanel& operator=(const SdlPanel&) = delete;

  // Makes the window, beside `game` when there is one; false when it cannot be made.
  bool Open(SDL_Window* game);
  // Keeps the event for the next Serve when it belongs to this window.
  bool Take(const SDL_Event& e);
  void Serve() override;

 private:
  void Draw();

  KitWindow& window_;
  std::function<void(SdlPanel*)> gone_;
  SDL_Window* sdl_window_ = nullptr;
  SDL_GLContext context_ = nullptr;
  ImGuiContext* imgui_ = nullptr;
  bool platform_backend_ = false, renderer_backend_ = false;
  std::unique_ptr<ImGuiKitFrame> frame_;
  KitWindowSpec spec_;
  std::vector<SDL_Event> events_;
  bool shown_ = false;
  Uint32 last_draw_ = 0;
};

}  // namespace qv
