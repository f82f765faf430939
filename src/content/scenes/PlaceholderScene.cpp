/*
 * Builds a scene with one object that spins and moves on input, and publishes its counters and
 * pose as the "placeholder" state dump.
 */
#include "content/scenes/PlaceholderScene.h"

#include "engine/core/Engine.h"
#include "engine/core/MathUtil.h"

namespace dd {

namespace {

// Turns slowly and counts frames; keys w/a/s/d move it so that replayed input shows.
class PlaceholderSpinner : public Behaviour {
 public:
  void update() override {
    Engine& e = engine();
    float dt = e.time().deltaTime();
    transform().rotate({0, 45 * dt, 0});
    glm::vec3 move{e.input().axis("Horizontal"), 0, e.input().axis("Vertical")};
    // World space keeps the direction fixed while the object turns; in its own space a held key
    // would send it round in a curve.
    transform().translate(move * 5.0f * dt, Space::World);
    if (e.input().keyDown("space")) ++jumps;
    ++frames;
  }
  int frames = 0;
  int jumps = 0;
};

}  // namespace

SceneDef placeholderScene(int buildIndex) {
  SceneDef def;
  // The index keeps the names apart: 7 gives "placeholder7".
  def.name = "placeholder" + std::to_string(buildIndex);
  def.build = [](Engine& engine, std::any&) {
    GameObject& o = engine.create("Placeholder");
    auto& spinner = o.add<PlaceholderSpinner>();
    Ref<PlaceholderSpinner> ref(spinner);
    engine.addStateDump("placeholder", [ref]() -> nlohmann::json {
      // The dump may be asked for after the object is gone; the reference then tests false and the
      // entry is null.
      if (!ref) return nullptr;
      glm::vec3 p = ref->transform().position();
      return {{"frames", ref->frames},
              {"jumps", ref->jumps},
              {"position", {p.x, p.y, p.z}},
              {"yaw", ref->transform().eulerAngles().y}};
    });
  };
  return def;
}

}  // namespace dd
