#include "content/hud/MapMarker.h"

#include "engine/core/Engine.h"
#include "engine/ui/Graphic.h"
#include "state/MainGameState.h"

namespace dd {

void MapMarker::lateUpdate() {
  // The parked car's marker while walking; the driven car itself while driving.
  GameObject* o = tracked.get();
  if (!o || !o->activeInHierarchy()) o = engine().find("MainCar");
  bool shown = o != nullptr;
  for (Graphic* g : gameObject().getAll<Graphic>()) g->setAlpha(shown ? 1.0f : 0.0f);
  if (!shown) return;
  if (followsPosition) {
    glm::vec3 p = o->transform().position();
    glm::vec2 uv = (glm::vec2(p.x, p.z) - worldMin) / worldSize;
    transform().setLocalPosition({(uv.x - 0.5f) * mapSizeRef.x, (uv.y - 0.5f) * mapSizeRef.y, 0});
  }
  if (GameObject* t = mainGame(engine()).carTarget.get())
    // The arrow points along +x at rest; a car heading north (+z, yaw 0) points up.
    transform().setLocalEulerAngles({0, 0, 90 - t->transform().eulerAngles().y});
}

}  // namespace dd
