/*
 * Sets the pitch and volume of the car's sound layers from the revs, gear, drift and throttle in
 * the shared state. An upshift is found by comparing with gear_prev and falling revs by comparing
 * with prev_torque, so both must survive from frame to frame. Sources that are not set are
 * skipped.
 */
#include "vehicle/CarAudioUpd.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "state/MainGameState.h"
#include "vehicle/GameKeys.h"

namespace dd {

namespace {
void setVolume(const Ref<AudioSource>& s, float v) {
  if (s) s->setVolume(v);
}
void setPitch(const Ref<AudioSource>& s, float p) {
  if (s) s->setPitch(p);
}
void play(const Ref<AudioSource>& s) {
  if (s) s->play();
}
}  // namespace

void CarAudioUpd::update() {
  Engine& e = engine();
  const MainGameState& g = mainGame(e);
  const float rpm = g.rpmTorque;

  shiftSounds(g.gearNum);
  gearDown = static_cast<float>(g.gearNum) / kGearPitchDivisor;

  // At a driftScore of 3 the pitch is 0.83 and the volume 0.8; the volume rises above zero only
  // past a score of 0.6.
  setPitch(asSkid, g.driftScore / 9 + 0.5f);
  setVolume(asSkid, g.driftScore / 3 - 0.2f);

  setPitch(asEngine_fidle, rpm + 1);
  // In gear 4 at 0.5 revs this gives 0.5 + 0.7 - 4/17, about 0.96.
  setPitch(asEngine_f1, rpm + 0.7f - gearDown);
  setPitch(asEngine_f2, rpm + 0.7f - gearDown);
  setPitch(asEngine_off, rpm + 0.5f);
  setPitch(asTurbo, rpm + 0.7f);

  const bool shots = rpm > kExhaustShotRevs && g.gearNum <= kExhaustShotTopGear;
  setVolume(asExhShoot, shots ? kExhaustShotVolume : 0);

  layerVolumes(keys::held(e.input(), keys::kForward) || g.accel, g.drift, rpm);
}

// Only an upshift is heard; a downshift just updates gear_prev, so that the next upshift is
// noticed.
void CarAudioUpd::shiftSounds(int gearNum) {
  gear_new = static_cast<float>(gearNum);
  if (gear_prev < gear_new) {
    play(GearShift);
    play(asTurboOff);
    gear_prev = gear_new;
  } else if (gear_prev > gear_new) {
    gear_prev = gear_new;
  }
}

void CarAudioUpd::layerVolumes(bool throttle, bool drift, float rpm) {
  if (!throttle) {
    setVolume(asEngine_f1, 0);
    setVolume(asEngine_f2, 0);
    setVolume(asTurbo, 0);
    setVolume(asEngine_fidle, cur_idle.evaluate(rpm));
    setVolume(asEngine_off, cur_off.evaluate(rpm));
    return;
  }
  if (drift || rpm > prev_torque) {
    setVolume(asEngine_fidle, cur_idle.evaluate(rpm));
    setVolume(asEngine_f1, cur_f1.evaluate(rpm));
    setVolume(asEngine_f2, cur_f2.evaluate(rpm));
    setVolume(asTurbo, turbo_w.evaluate(rpm));
    setVolume(asEngine_off, 0);
  } else {
    // Revs falling on the throttle (a shift): the overrun layer speaks until they rise.
    setVolume(asEngine_f1, 0);
    setVolume(asEngine_f2, 0);
    setVolume(asTurbo, 0);
    setVolume(asEngine_off, cur_off.evaluate(rpm));
  }
  prev_torque = rpm;
}

}  // namespace dd
