/*
 * Enters the listener in the engine's shared registry on waking and removes it on destruction, so
 * no dangling pointer stays behind.
 */
#include "engine/audio/AudioListener.h"

#include <algorithm>

#include "engine/audio/AudioRegistry.h"
#include "engine/core/Engine.h"

namespace dd {

void AudioListener::awake() { engine().shared<AudioRegistry>().listeners.push_back(this); }

void AudioListener::onDestroy() {
  auto& list = engine().shared<AudioRegistry>().listeners;
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

}  // namespace dd
