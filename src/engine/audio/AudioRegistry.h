#pragma once
#include <cstdint>
#include <vector>

namespace dd {

class AudioSource;
class AudioListener;

// Where the audio components of one engine meet its audio system (engine shared state):
// sources and listeners enter when they wake and leave when removed.
struct AudioRegistry {
  std::vector<AudioSource*> sources;      // creation order
  // The sources with something to start or play, the only ones the system visits each frame
  // (a city holds thousands that are silent); in creation order once sorted.
  std::vector<AudioSource*> busy;
  bool busySorted = true;
  uint64_t nextSerial = 0;
  std::vector<AudioListener*> listeners;  // the first active one hears
  // Device voices that no source plays any more (stopped, removed); the system frees them.
  std::vector<uint32_t> releasedVoices;
};

}  // namespace dd
