/*
 * Looks paints up by number and puts them on the garage car, then records the chosen number in the
 * shared state. Both painting methods go through paint(), so a number without a paint is logged
 * and changes neither the car nor the state.
 */
#include "state/colorsGUI.h"

#include "engine/core/Engine.h"
#include "engine/render/MeshRenderer.h"
#include "state/GarageState.h"
#include "state/MainGameState.h"

namespace dd {

bool colorsGUI::hasPaint(int number) const {
  return number >= 0 && number < static_cast<int>(ColorMat.size()) && ColorMat[static_cast<size_t>(number)];
}

MaterialPtr colorsGUI::paint(int number) const {
  if (hasPaint(number)) return ColorMat[static_cast<size_t>(number)];
  engine().log().warn("paint", "no paint number " + std::to_string(number));
  return nullptr;
}

void colorsGUI::ChangeColor(int colornum) {
  MaterialPtr m = paint(colornum);
  if (!m) return;
  if (GameObject* body = garagePart(engine(), "CarColor"))
    if (auto* r = body->get<MeshRenderer>()) r->setSharedMaterial(0, m);
  // Recorded even when no body part or renderer was found to paint.
  mainGame(engine()).carcolornum = colornum;
}

void colorsGUI::ChangeWHColor(int colornum) {
  // Guards both three-entry arrays below, because ChangeTypeOfColor stores its argument unchecked.
  if (wheelcolortype < 0 || wheelcolortype > 2) return;
  MaterialPtr m = paint(colornum);
  if (!m) return;
  // One copy for all four wheels, as the dressing does: the slot stays one draw.
  const size_t slot = kWheelPaintSlots[wheelcolortype];
  // The copy keeps later changes to the wheels' material away from the entry in ColorMat.
  const MaterialPtr copy = std::make_shared<Material>(*m);
  for (const char* name : kWheelMeshNames)
    if (GameObject* wheel = garagePart(engine(), name))
      if (auto* r = wheel->get<MeshRenderer>()) r->setSharedMaterial(slot, copy);
  MainGameState& g = mainGame(engine());
  // Ordered by wheelcolortype like the slots: type 1 paints slot 2 and is recorded in
  // wheelcolornum2.
  int* const owned[3] = {&g.wheelcolornum1, &g.wheelcolornum2, &g.wheelcolornum3};
  *owned[wheelcolortype] = colornum;
}

}  // namespace dd
