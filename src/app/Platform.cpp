#include "app/Platform.h"

#include <cstdlib>

#include "engine/core/Engine.h"

namespace dd {

void installPlatform(Engine& engine, bool windowed) {
  (void)engine;
  (void)windowed;
}

bool displayAvailable() {
  const char* x = std::getenv("DISPLAY");
  const char* w = std::getenv("WAYLAND_DISPLAY");
  return (x && *x) || (w && *w);
}

}  // namespace dd
