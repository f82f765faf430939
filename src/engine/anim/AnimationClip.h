#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Curve.h"

namespace dd {

class GameObject;

enum class AnimProperty {
  Position,  // local position (a UI element's anchored position), x y z
  Rotation,  // local Euler angles in degrees, x y z
  Scale,     // local scale, x y z
  Alpha,     // colour alpha of every UI graphic on the target
  Active     // the target's active flag, stepped
};

enum class WrapMode {
  Once,          // plays to the end, holds the last pose and stops
  Loop,          // starts over
  PingPong,      // runs back and forth
  ClampForever,  // holds the last pose and keeps playing
};

enum class Interpolation { Linear, Smooth };

// One animated property of one object below the animated root. The path names children
// from the root down, separated by '/'; empty is the root itself.
struct AnimationTrack {
  std::string path;
  AnimProperty property = AnimProperty::Position;
  Curve curves[3];                           // x y z; Alpha uses the first
  std::vector<std::pair<float, bool>> steps;  // Active keys
};

class AnimationClip {
 public:
  AnimationClip(std::string name, float length, WrapMode wrap = WrapMode::Once);

  const std::string& name() const { return name_; }
  float length() const { return length_; }
  WrapMode wrapMode() const { return wrap_; }
  void setWrapMode(WrapMode w) { wrap_ = w; }
  const std::vector<AnimationTrack>& tracks() const { return tracks_; }

  // Keys as (time, value). Linear keys meet in corners; smooth ones ease through.
  AnimationClip& position(const std::string& path, const std::vector<std::pair<float, glm::vec3>>& keys,
                          Interpolation interp = Interpolation::Linear);
  AnimationClip& rotation(const std::string& path, const std::vector<std::pair<float, glm::vec3>>& keys,
                          Interpolation interp = Interpolation::Linear);
  AnimationClip& scale(const std::string& path, const std::vector<std::pair<float, glm::vec3>>& keys,
                       Interpolation interp = Interpolation::Linear);
  AnimationClip& alpha(const std::string& path, const std::vector<std::pair<float, float>>& keys,
                       Interpolation interp = Interpolation::Linear);
  AnimationClip& active(const std::string& path, const std::vector<std::pair<float, bool>>& keys);

  // The clip's own time for a playing time, after wrapping.
  float wrapTime(float time) const;
  // Poses the objects below root as the clip has them at this (already wrapped) time.
  // Tracks whose path names no object are skipped.
  void sample(GameObject& root, float clipTime) const;

 private:
  AnimationClip& vectorTrack(AnimProperty p, const std::string& path,
                             const std::vector<std::pair<float, glm::vec3>>& keys, Interpolation interp);
  std::string name_;
  float length_;
  WrapMode wrap_;
  std::vector<AnimationTrack> tracks_;
};

using AnimationClipPtr = std::shared_ptr<AnimationClip>;

// Curve through the points, straight between them or eased.
Curve makeCurve(const std::vector<std::pair<float, float>>& points, Interpolation interp);
// The object a clip path names below root, or null.
GameObject* resolveAnimPath(GameObject& root, const std::string& path);

}  // namespace dd
