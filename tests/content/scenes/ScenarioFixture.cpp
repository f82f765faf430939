/*
 * Turns an object's name into a scripted tap that advances the game two frames.
 */
#include "content/scenes/ScenarioFixture.h"

#include "engine/ui/RectTransform.h"

namespace dd::test {

bool ScenarioFixture::tap(const char* objectName) {
  GameObject* o = e().find(objectName);
  if (!o) return false;
  auto* rt = o->get<RectTransform>();
  if (!rt) return false;
  auto corners = rt->worldCorners();
  // Corners 0 and 2 are diagonal, so their mean is the centre.
  tapAt((corners[0] + corners[2]) * 0.5f);
  return true;
}

}  // namespace dd::test
