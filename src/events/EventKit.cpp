/*
 * Shared steps for spots, zones and radars: recognising the car, playing sounds and captions,
 * turning icons and running cooldowns. A cooldown has two halves that work on the same array entry
 * and flag: startCooldown() checks the index and sets up the flag and markers, then tickCooldown()
 * counts down frame by frame. The caller owns the flag and keeps the entry in the shared game
 * state.
 */
#include "events/EventKit.h"

#include "engine/anim/Animation.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "events/DailyCheck.h"
#include "state/MainGameState.h"
#include "world/Show.h"
#include "world/hud/GameGUI.h"

namespace dd::events {

bool isCarCollider(const Collider& other) { return other.gameObject().name() == "collider"; }

void playOnHud(const Ref<GameGUI>& hud, const std::shared_ptr<const AudioClip>& clip) {
  GameGUI* h = hud.get();
  playOnHud(h ? &h->gameObject() : nullptr, clip);
}

void playOnHud(GameObject* hudObject, const std::shared_ptr<const AudioClip>& clip) {
  AudioSource* source = hudObject ? hudObject->get<AudioSource>() : nullptr;
  if (!source) return;
  source->setClip(clip);
  source->play();
}

void playClip(const Ref<Animation>& animation, const char* clip) {
  if (Animation* a = animation.get()) {
    // The object is switched on before playing, and the rewind makes a caption that is still
    // running start over.
    a->gameObject().setActive(true);
    a->rewind();
    a->play(clip);
  }
}

void setBar(const Ref<GameObject>& bar, float fraction) {
  if (GameObject* b = bar.get()) b->transform().setLocalScale({fraction, 1, 1});
}

void faceCamera(Engine& engine, const Ref<GameObject>& icon, const Ref<GameObject>& camera1,
                const Ref<GameObject>& camera2) {
  GameObject* i = icon.get();
  GameObject* cam = (mainGame(engine).CameraType == 1 ? camera1 : camera2).get();
  // A hidden icon is skipped, as nobody would see it turn.
  if (!i || !cam || !i->activeInHierarchy()) return;
  i->transform().lookAt(cam->transform().position(), {0, -1, 0});
}

bool startCooldown(Behaviour& self, const std::vector<float>& entries, int index, const char* what,
                   bool& cooling, const Ref<GameObject>& marker1, const Ref<GameObject>& marker2) {
  // This check has to come before the entry is read below; a caller that gets false should leave
  // its entry alone.
  if (!DailyCheck::usableIndex(self.engine(), index, entries, what)) {
    show(marker1, false);
    show(marker2, false);
    self.gameObject().setActive(false);
    return false;
  }
  if (entries[size_t(index)] >= kReadyBelow) {
    cooling = true;
    show(marker1, false);
    show(marker2, false);
  }
  return true;
}

void tickCooldown(float& entry, float dt, bool& cooling, const Ref<GameObject>& marker1,
                  const Ref<GameObject>& marker2) {
  // The entry is not clamped: 0.11 less a frame of 0.02 leaves 0.09, and the next call finds it
  // ready. An entry zeroed by the daily check is likewise noticed on the next call. Once ready,
  // the lines below repeat on each call.
  if (entry >= kReadyBelow) {
    entry -= dt;
    return;
  }
  cooling = false;
  show(marker1, true);
  show(marker2, true);
}

}  // namespace dd::events
