/*
 * Draws one number when created and starts that clip once; nothing here changes the track
 * afterwards.
 */
#include "ambient/RandomMusic.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"

namespace dd {

void RandomMusic::awake() {
  // Drawn before the player check, so the random sequence advances alike with or without a player.
  MusicRand = engine().random().range(0, 3);
  AudioSource* player = MusicMain.get();
  if (!player) return;
  const std::shared_ptr<const AudioClip>* tracks[3] = {&Music1, &Music2, &Music3};
  player->setClip(*tracks[MusicRand]);
  player->play();
}

}  // namespace dd
