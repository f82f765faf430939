/*
 * Builds clips out of keyed tracks and poses a hierarchy of objects from them. Each builder method
 * appends one track and returns the clip, so calls can be chained; keys are sorted by time on the
 * way in, and vector keys are split into one curve per axis. Playback takes two steps: wrapTime
 * folds a running time into the clip's range, then sample evaluates the tracks there and writes
 * the values to the objects. Paths are resolved again at every sample, so no object pointers are
 * kept between frames. Tracks apply in the order they were added, so the later of two on the same
 * property wins.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/MathUtil.h"
#include "engine/ui/Graphic.h"

namespace dd {

Curve makeCurve(const std::vector<std::pair<float, float>>& points, Interpolation interp) {
  std::vector<std::pair<float, float>> sorted = points;
  // Stable, so keys that share a time keep the order the caller gave them.
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  if (interp == Interpolation::Smooth) {
    // Flat tangents: each key is held a moment, and the motion eases between keys.
    std::vector<CurveKey> keys;
    for (auto [t, v] : sorted) keys.push_back({t, v, 0, 0});
    return Curve(keys);
  }
  std::vector<CurveKey> keys;
  for (size_t i = 0; i < sorted.size(); ++i) {
    CurveKey k{sorted[i].first, sorted[i].second, 0, 0};
    // Tangents are the slopes of the neighbouring segments. With keys (0, 0), (2, 6) and (3, 6)
    // the middle key gets 3 going in and 0 going out, which makes the corner. Two keys at one time
    // give 0 instead of a division by zero.
    auto slope = [&](size_t a, size_t b) {
      float dt = sorted[b].first - sorted[a].first;
      return dt > 0 ? (sorted[b].second - sorted[a].second) / dt : 0.0f;
    };
    if (i > 0) k.inTangent = slope(i - 1, i);
    if (i + 1 < sorted.size()) k.outTangent = slope(i, i + 1);
    keys.push_back(k);
  }
  return Curve(keys);
}

// Walks one path segment at a time, each searched from the transform the last one found; a null
// result ends the walk. Empty segments are skipped, so "/a//b" resolves like "a/b".
GameObject* resolveAnimPath(GameObject& root, const std::string& path) {
  Transform* t = &root.transform();
  size_t start = 0;
  while (t && start < path.size()) {
    size_t slash = path.find('/', start);
    if (slash == std::string::npos) slash = path.size();
    if (slash > start) t = t->find(std::string_view(path).substr(start, slash - start));
    start = slash + 1;
  }
  return t ? &t->gameObject() : nullptr;
}

// A negative length becomes 0, which wrapTime answers with time 0.
AnimationClip::AnimationClip(std::string name, float length, WrapMode wrap)
    : name_(std::move(name)), length_(std::max(0.0f, length)), wrap_(wrap) {}

AnimationClip& AnimationClip::vectorTrack(AnimProperty p, const std::string& path,
                                          const std::vector<std::pair<float, glm::vec3>>& keys,
                                          Interpolation interp) {
  AnimationTrack track;
  track.path = path;
  track.property = p;
  for (int axis = 0; axis < 3; ++axis) {
    std::vector<std::pair<float, float>> pts;
    for (auto& [t, v] : keys) pts.emplace_back(t, v[axis]);
    track.curves[axis] = makeCurve(pts, interp);
  }
  tracks_.push_back(std::move(track));
  return *this;
}

AnimationClip& AnimationClip::position(const std::string& path,
                                       const std::vector<std::pair<float, glm::vec3>>& keys,
                                       Interpolation interp) {
  return vectorTrack(AnimProperty::Position, path, keys, interp);
}
AnimationClip& AnimationClip::rotation(const std::string& path,
                                       const std::vector<std::pair<float, glm::vec3>>& keys,
                                       Interpolation interp) {
  return vectorTrack(AnimProperty::Rotation, path, keys, interp);
}
AnimationClip& AnimationClip::scale(const std::string& path,
                                    const std::vector<std::pair<float, glm::vec3>>& keys,
                                    Interpolation interp) {
  return vectorTrack(AnimProperty::Scale, path, keys, interp);
}

AnimationClip& AnimationClip::alpha(const std::string& path,
                                    const std::vector<std::pair<float, float>>& keys,
                                    Interpolation interp) {
  AnimationTrack track;
  track.path = path;
  track.property = AnimProperty::Alpha;
  track.curves[0] = makeCurve(keys, interp);
  tracks_.push_back(std::move(track));
  return *this;
}

AnimationClip& AnimationClip::active(const std::string& path,
                                     const std::vector<std::pair<float, bool>>& keys) {
  AnimationTrack track;
  track.path = path;
  track.property = AnimProperty::Active;
  // Sorted because sample scans the steps in order and keeps the last one that is not after its
  // time.
  track.steps = keys;
  std::stable_sort(track.steps.begin(), track.steps.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  tracks_.push_back(std::move(track));
  return *this;
}

float AnimationClip::wrapTime(float time) const {
  if (length_ <= 0 || !std::isfinite(time)) return 0;
  switch (wrap_) {
    case WrapMode::Loop: {
      // fmod keeps the sign of the time, so negative times are shifted up: with length 2, -0.5
      // becomes 1.5. A time of exactly 2 gives 0, so the end pose is not reached in a loop.
      float t = std::fmod(time, length_);
      return t < 0 ? t + length_ : t;
    }
    case WrapMode::PingPong: {
      // One period is there and back. With length 2, time 3 lies in the second half and gives 4 -
      // 3 = 1.
      float t = std::fmod(std::abs(time), 2 * length_);
      return t > length_ ? 2 * length_ - t : t;
    }
    // Both hold the end here; the clip itself makes no difference between them.
    case WrapMode::Once:
    case WrapMode::ClampForever: break;
  }
  return std::clamp(time, 0.0f, length_);
}

void AnimationClip::sample(GameObject& root, float t) const {
  for (const AnimationTrack& track : tracks_) {
    GameObject* target = resolveAnimPath(root, track.path);
    if (!target) continue;
    Transform& tr = target->transform();
    // Evaluated on demand, since just the vector properties fill all three curves.
    auto vec = [&] {
      return glm::vec3(track.curves[0].evaluate(t), track.curves[1].evaluate(t),
                       track.curves[2].evaluate(t));
    };
    switch (track.property) {
      case AnimProperty::Position: tr.setLocalPosition(vec()); break;
      case AnimProperty::Rotation: tr.setLocalRotation(eulerToQuat(vec())); break;
      case AnimProperty::Scale: tr.setLocalScale(vec()); break;
      case AnimProperty::Alpha: {
        float a = std::clamp(track.curves[0].evaluate(t), 0.0f, 1.0f);
        for (Graphic* g : target->getAll<Graphic>()) g->setAlpha(a);
        break;
      }
      case AnimProperty::Active: {
        // The last key at or before t; before the first key, the first key's value.
        if (track.steps.empty()) break;
        // With keys (1, true) and (3, false), time 0.5 gives true, 2 gives true and 3 gives false.
        bool on = track.steps.front().second;
        for (auto& [keyTime, value] : track.steps)
          if (keyTime <= t) on = value;
        target->setActive(on);
        break;
      }
    }
  }
}

}  // namespace dd
