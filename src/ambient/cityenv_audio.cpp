/*
 * Scales the wind each frame by speed: `carSpeed` 250 gives volume 0.5.
 */
#include "ambient/cityenv_audio.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "state/MainGameState.h"

namespace dd {

void cityenv_audio::update() {
  if (AudioSource* wind = asWind.get()) wind->setVolume(mainGame(engine()).carSpeed / kFullWindCarSpeed);
}

}  // namespace dd
