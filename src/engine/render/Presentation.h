#pragma once

namespace dd {

class Engine;

// Adds the presentation system: a window with the GL renderer when `windowed` and one can be
// opened, else (or when that fails, with one log line) the null renderer.
void installPresentation(Engine& engine, bool windowed);

}  // namespace dd
