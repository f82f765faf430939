/*
 * Keeps a list of clips and poses the object from the one being played. A successful play sets
 * both current_ and playing_; lateUpdate advances the time and samples, and drops playing_ once a
 * Once clip has run out. current_ stays, so sample can still pose the object afterwards.
 */
#include "engine/anim/Animation.h"

#include "engine/core/Engine.h"

namespace dd {

void Animation::addClip(AnimationClipPtr clip) {
  if (!clip) return;
  if (defaultClip_.empty()) defaultClip_ = clip->name();
  for (auto& c : clips_)
    if (c->name() == clip->name()) {
      c = std::move(clip);
      return;
    }
  clips_.push_back(std::move(clip));
}

const AnimationClip* Animation::clip(const std::string& name) const {
  for (auto& c : clips_)
    if (c->name() == name) return c.get();
  return nullptr;
}

bool Animation::play() { return play(defaultClip_); }

bool Animation::play(const std::string& name) {
  const AnimationClip* c = clip(name);
  if (!c) {
    engine().log().warn("anim", gameObject().name() + " has no clip '" + name + "' to play");
    return false;
  }
  if (playing_ == c) return true;
  current_ = playing_ = c;
  time_ = 0;
  return true;
}

void Animation::stop() {
  playing_ = nullptr;
  time_ = 0;
}

bool Animation::isPlaying(const std::string& name) const {
  return playing_ && playing_->name() == name;
}

void Animation::sample() {
  if (current_) current_->sample(gameObject(), current_->wrapTime(time_));
}

void Animation::start() {
  // A play call made before start wins over the automatic one.
  if (playAutomatically && !defaultClip_.empty() && !playing_) play();
}

void Animation::lateUpdate() {
  if (!playing_) return;
  time_ += engine().time().deltaTime() * speed;
  const AnimationClip* clip = playing_;
  // Decided before sampling but acted on after it, so the last frame of a Once clip is still
  // posed.
  bool ended = clip->wrapMode() == WrapMode::Once && time_ >= clip->length();
  clip->sample(gameObject(), clip->wrapTime(time_));
  if (ended) playing_ = nullptr;
}

}  // namespace dd
