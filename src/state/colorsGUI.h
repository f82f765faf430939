#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Material.h"

namespace dd {

// The paints, on "MainGame", indexed by paint number (body and the three wheel paints),
// and the painting of the car on show in the garage. The content fills the list.
class colorsGUI : public Behaviour {
 public:
  static constexpr int kPaintCount = 50;
  // Wheel material slots of the three wheel paints, by wheelcolortype.
  static constexpr size_t kWheelPaintSlots[3] = {0, 2, 5};

  std::vector<MaterialPtr> ColorMat = std::vector<MaterialPtr>(kPaintCount);
  int wheelcolortype = 0;  // wheel part painted next: 0 slot 0, 1 slot 2, 2 slot 5

  bool hasPaint(int number) const;
  // Paint `number`, or null (with one tagged log line) when the list has none there.
  MaterialPtr paint(int number) const;

  void ChangeTypeOfColor(int wheeltype) { wheelcolortype = wheeltype; }
  // The body of the car on show wears paint colornum (the shared material itself).
  void ChangeColor(int colornum);
  // The wheel part chosen by wheelcolortype wears a copy of paint colornum on all four.
  void ChangeWHColor(int colornum);
};

}  // namespace dd
