#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace dd {

class Animation;
class AudioClip;
class GameObject;
class Text;

// A bonus ticket: the car driving into it grants money, a repair kit or a key once, names
// the grant on the HUD and marks the ticket collected (its netstates_a entry reads exactly
// 1), so that it is gone for good after the next save.
class MTickets : public Behaviour {
 public:
  static constexpr float kCollected = 1.0f;
  static constexpr int kMoney = 50000;
  static constexpr int kKinds = 5;  // 0 money, 1 repair kit, 2 e-key, 3 car key, 4 key card

  Ref<GameObject> gameCamera1, gameCamera2;
  Ref<GameObject> GameGUI;  // the HUD's object; its audio source plays the pickup sound
  std::shared_ptr<const AudioClip> audioClip;
  Ref<GameObject> eventIco;
  int numTicket = 40;
  int typeTicket = 0;
  Ref<Text> ticketText;
  Ref<Animation> ticketText_a;

  void start() override;
  void update() override;
  void onTriggerStay(Collider& other) override;

  // Grants a ticket kind; false (nothing granted) for any other number.
  static bool grant(Engine& engine, int typeTicket);

 private:
  void pickUp();
};

}  // namespace dd
