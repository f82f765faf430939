/*
 * Keeps a single heading, yawDeg, which time, the stick and drags all change, and writes it to the
 * disc, the owned car and the shop's car so that they turn together.
 */
#include "menus/GarageTurntable.h"

#include "engine/core/Engine.h"
#include "engine/core/MathUtil.h"
#include "menus/MainGameParts.h"
#include "state/GarageState.h"
#include "state/carshopGUI.h"

namespace dd {

// Dragging right lowers the heading: 40 pixels take off 10 degrees.
void GarageTurntable::dragBy(float pixels) { yawDeg -= pixels * kDegPerPixel; }

void GarageTurntable::onDrag(const PointerEventData& e) { dragBy(e.delta.x); }

void GarageTurntable::update() {
  Engine& e = engine();
  const float dt = e.time().unscaledDeltaTime();
  yawDeg += (kDegPerS + e.input().axis("RightStickX") * kStickDegPerS) * dt;
  place(table.get());
  place(garageState(e).car.get());
  if (auto* shop = onMainGame<carshopGUI>(e)) place(shop->spowncarShop.get());
}

void GarageTurntable::place(GameObject* o) {
  if (!o) return;
  glm::vec3 euler = o->transform().eulerAngles();
  euler.y = yawDeg;
  o->transform().setEulerAngles(euler);
}

}  // namespace dd
