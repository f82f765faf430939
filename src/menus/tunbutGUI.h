#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace dd {

class GameObject;
class Text;
class colorsGUI;
class wheelsGUI;

// One item button of a tuning panel: a wheel set to preview (type 1), a body paint (2) or a
// wheel paint (3 to 5; the part painted follows the part selector, not the type). It marks
// itself while its item is the car's own.
class tunbutGUI : public Behaviour {
 public:
  enum Type { kWheelSet = 1, kBodyPaint = 2, kWheelPaint1 = 3, kWheelPaint2 = 4, kWheelPaint3 = 5 };

  int tunType = kBodyPaint;
  int tunPartNum = 0;
  int costPart = 0;             // the wheel set's price
  Ref<Text> costPart_t;
  Ref<GameObject> tunowned_go;
  Ref<wheelsGUI> WheelsSC;
  Ref<colorsGUI> ColorsSC;

  // Whether the item is the car's current one.
  bool owned() const;

  void update() override;
  void onPointerClick(const PointerEventData& e) override;
};

}  // namespace dd
