#pragma once
// The world's and the garage's atmosphere pieces: wind, music, a waterfall, a clock.
#include <glm/glm.hpp>

namespace dd {

class Engine;
class GameObject;

// Wind noise that follows the car's speed ("GameSound" group, everywhere in the scene).
GameObject& buildWind(Engine& engine);
// One of the three music tracks, chosen at random, looping in the "Music" group.
GameObject& buildMusic(Engine& engine);
// A rock cascade with running water falling into a pool; `position` is the pool's centre on
// the ground, and the fall faces +z turned by `yawDeg`.
GameObject& buildWaterfall(Engine& engine, glm::vec3 position, float yawDeg);
// A wall clock with a ticking loop; its face looks along -z turned by `yawDeg`.
GameObject& buildWallClock(Engine& engine, glm::vec3 position, float yawDeg);

}  // namespace dd
