#pragma once

namespace dd {

class Engine;
class GameObject;

// The persistent "MainGame" object: the shared state's component, the save, the car
// catalogue (every car template dressed for the world with its score zone and foot switch,
// the paints, the wheels) and the run's record with its "run" state dump. Made by the
// intro; any scene started on its own (--scene N) makes it too, once, and loads the save.
GameObject& ensureMainGame(Engine& engine);

}  // namespace dd
