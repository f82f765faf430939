#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace dd {

class Text;

// The test track's stand-in for the HUD: the rev needle follows the gear's rev percentage
// (which the engine sound reads), and a line of text shows speed, gear and drift.
class TrackTelemetry : public Behaviour {
 public:
  static constexpr float kNeedleRate = 8;  // how fast the needle follows, per second

  Ref<Text> readout;

  void update() override;
};

// The test track's view button: near and far chase views, as the HUD's own button does.
class TrackViewButton : public Behaviour {
 public:
  void onPointerClick(const PointerEventData& e) override;
};

}  // namespace dd
