#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace dd {

class GameObject;
class Text;
struct Sprite;

// One car button of the shop list. Unlocked, it shows the car's picture and price and picks
// the car on a click; locked, it keeps its locked look (and says how to unlock it) and
// ignores clicks. The owned car's button carries the "owned" mark.
class cshopbutGUI : public Behaviour {
 public:
  int NumCar = 0;
  int costCar = 0;
  Ref<GameObject> imageIco;           // shown when unlocked
  std::shared_ptr<Sprite> ImageCar_s;  // the car's picture
  Ref<Text> costCar_t;
  Ref<GameObject> carowned_go;
  Ref<GameObject> lockedHint;          // how to unlock it, shown while locked
  int OpenedCar = 0;                   // the unlock entry, read when enabled
  int carColor_num = 0;                // paint and wheels a bought car starts with
  int carWheel_num = 0;

  void onEnable() override;
  void onPointerClick(const PointerEventData& e) override;
};

}  // namespace dd
