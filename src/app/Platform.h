#pragma once

namespace dd {

class Engine;

// Adds the platform systems (physics, presentation, UI dispatch, audio) to an engine.
// `windowed` asks for a real window and sound device; false gives the null back ends.
void installPlatform(Engine& engine, bool windowed);

// Whether a window can be opened here (a display is set).
bool displayAvailable();

}  // namespace dd
