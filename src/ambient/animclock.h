#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace dd {

class TextMesh;

// A clock face that always reads one minute to midnight, its seconds running and wrapping.
class animclock : public Behaviour {
 public:
  Ref<TextMesh> clock_text;
  float mainTimer = 0;  // seconds since creation

  // The face for a timer value: "23:59:00" .. "23:59:59".
  static std::string faceFor(float timerS);

  void update() override;
};

}  // namespace dd
