#pragma once
#include "engine/core/Component.h"
#include "engine/core/Curve.h"
#include "engine/core/Ref.h"

namespace dd {

class AudioSource;

// The engine sound: looping layers whose volumes follow curves of the rev needle and whose
// pitches follow the revs and the gear, plus turbo, shift, exhaust-shot and skid sounds.
class CarAudioUpd : public Behaviour {
 public:
  static constexpr float kGearPitchDivisor = 17;  // higher gears lower the load layers
  static constexpr float kExhaustShotRevs = 0.72f;
  static constexpr float kExhaustShotVolume = 0.9f;
  static constexpr int kExhaustShotTopGear = 4;

  Ref<AudioSource> asSkid, asTurbo, asTurboOff;
  Ref<AudioSource> asEngine_fidle, asEngine_f1, asEngine_f2, asEngine_off;
  Ref<AudioSource> asExhShoot;
  Ref<AudioSource> GearShift;
  Curve cur_idle, cur_f1, cur_f2, cur_off, turbo_w;  // volumes against the rev needle
  float gearDown = 0;
  float gear_prev = 0, gear_new = 0;
  float prev_torque = 0;  // revs remembered from the last frame on the throttle

  void update() override;

 private:
  void shiftSounds(int gearNum);
  void layerVolumes(bool throttle, bool drift, float rpm);
};

}  // namespace dd
