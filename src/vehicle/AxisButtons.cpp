/*
 * Turns presses on a HUD button into the driving state shared through MainGameState: pointer down
 * writes the value for the button's type and pointer up takes it back. The highlight is worked out
 * apart from that in each update, from the press or from the matching keys, which here affect only
 * the picture.
 */
#include "vehicle/AxisButtons.h"

#include "engine/core/Engine.h"
#include "engine/core/MathUtil.h"
#include "engine/ui/Image.h"
#include "state/MainGameState.h"
#include "vehicle/GameKeys.h"

namespace dd {

namespace {
// The keys that do what a button of this type does: its highlight shows them too.
bool keyHeldFor(const Input& in, int typeAxis) {
  switch (typeAxis) {
    case AxisButtons::kThrottle: return keys::held(in, keys::kForward);
    case AxisButtons::kBrake: return keys::held(in, keys::kBack);
    case AxisButtons::kHandbrake: return keys::held(in, keys::kHandbrake);
    case AxisButtons::kSteerLeft: return keys::held(in, keys::kLeft);
    case AxisButtons::kSteerRight: return keys::held(in, keys::kRight);
    default: return false;
  }
}
}  // namespace

void AxisButtons::onPointerDown(const PointerEventData&) {
  MainGameState& g = mainGame(engine());
  switch (typeAxis) {
    case kThrottle: g.accel = true; break;
    case kBrake: g.brake = true; break;
    case kHandbrake: g.handbrake = true; break;
    case kSteerLeft: g.steerside = -1; break;
    case kSteerRight: g.steerside = 1; break;
    default: break;
  }
  // Set for an unknown type too: such a button lights up but drives nothing.
  pressed = true;
}

void AxisButtons::onPointerUp(const PointerEventData&) {
  MainGameState& g = mainGame(engine());
  switch (typeAxis) {
    case kThrottle: g.accel = false; break;
    case kBrake: g.brake = false; break;
    case kHandbrake: g.handbrake = false; break;
    // The released value keeps the side's sign: -1 falls to -0.01 here, and 1 to 0.01 for the
    // right button.
    case kSteerLeft: g.steerside = -kReleasedSteer; break;
    case kSteerRight: g.steerside = kReleasedSteer; break;
    default: break;
  }
  pressed = false;
}

void AxisButtons::update() {
  // Without a highlight image only the fade is skipped; presses still drive.
  if (!button_anim) return;
  const float dt = engine().time().deltaTime();
  const float alpha = button_anim->alpha();
  const bool lit = pressed || keyHeldFor(engine().input(), typeAxis);
  // Eases from the present opacity, so a press during a fade-out carries on from there without a
  // jump.
  button_anim->setAlpha(lit ? easeToward(alpha, 1, kFadeInRate, dt) : easeToward(alpha, 0, kFadeOutRate, dt));
}

}  // namespace dd
