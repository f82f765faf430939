#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace dd {

class AudioClip;
class AudioSource;

// The repair button: spends one repair kit to bring the car's condition back to 100.
class Repair : public Behaviour {
 public:
  std::shared_ptr<const AudioClip> a_repair;
  Ref<AudioSource> snd_repair;

  void onPointerClick(const PointerEventData& e) override;
  void Click();
};

}  // namespace dd
