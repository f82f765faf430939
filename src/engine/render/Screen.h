#pragma once

namespace dd {

// The window's size in screen pixels (origin bottom-left), as the presentation last saw it.
// One per engine (engine.shared<Screen>()); the null back end reports the --size value.
struct Screen {
  int width = 1280;
  int height = 720;
};

}  // namespace dd
