#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/System.h"
#include "engine/render/gl/GLRenderer.h"

struct SDL_Window;
union SDL_Event;

namespace dd {

// The desktop presentation: an SDL2 window with an OpenGL 3.3 core context. Its events
// become keys and pointers (the mouse is pointer 0, touch fingers 1..; window pixels with
// the origin bottom-left), game controllers become pad buttons and axes (plugged in or out
// at any time), closing it quits, and every frame is drawn by the GL renderer.
class WindowSystem final : public System {
 public:
  // Null with the reason in error when no window or context can be had.
  static std::unique_ptr<WindowSystem> open(Engine& engine, std::string& error);
  ~WindowSystem() override;

  void beginFrame(Engine& engine) override;
  void render(Engine& engine) override;
  bool screenshot(const std::string& path) override;
  // The current picture as RGBA8, bottom row first (drawn again off-screen).
  bool capture(std::vector<uint8_t>& rgba, int& width, int& height);

  GLRenderer& renderer() { return *renderer_; }

 private:
  WindowSystem() = default;
  void handleEvent(Engine& engine, const SDL_Event& e);
  int fingerPointer(int64_t fingerId, bool add);
  void padEvent(Engine& engine, const SDL_Event& e);

  Engine* engine_ = nullptr;
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  std::unique_ptr<GLRenderer> renderer_;
  std::map<int64_t, int> fingers_;  // SDL finger id -> pointer id
  std::map<int, void*> pads_;       // SDL joystick instance id -> open game controller
  bool vsync_ = false;
  bool framePending_ = false;  // drawn into the back buffer, shown at the next render
};

// SDL's key name in the engine's spelling: "w", "space", "left", "lshift", "f1", ...
std::string engineKeyName(int sdlKeycode);
// SDL's game controller button and axis in the engine's pad names ("pad_a", "pad_lx"); empty
// for one the game does not use.
std::string enginePadButtonName(int sdlButton);
std::string enginePadAxisName(int sdlAxis);

}  // namespace dd
