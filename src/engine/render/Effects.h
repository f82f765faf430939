#pragma once
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/render/Material.h"

namespace dd {

// Simulated on the CPU in lateUpdate (so headless runs see the same state), drawn as
// camera-facing quads.
class ParticleSystem : public Behaviour {
 public:
  float rateOverTime = 10;  // particles per second while playing
  float startLifetime = 1;
  float startSpeed = 1;
  float startSize = 0.5f;
  float endSize = 1.5f;
  glm::vec4 startColor{1};
  glm::vec4 endColor{1, 1, 1, 0};
  glm::vec3 gravity{0};
  float spread = 0.3f;      // random direction cone, radians
  bool worldSpace = true;
  bool loop = true;
  float duration = 5;
  bool playOnAwake = true;
  int maxParticles = 500;
  MaterialPtr material;

  void play();
  void stop();             // stops emitting; live particles fade out
  void clear();
  void restart();          // time back to 0, playing
  bool isPlaying() const { return playing_; }
  float time() const { return time_; }  // playback time
  void setTime(float t) { time_ = t; }
  size_t particleCount() const { return particles_.size(); }

  struct Particle {
    glm::vec3 position, velocity;
    float age, lifetime;
  };
  const std::vector<Particle>& particles() const { return particles_; }

  void start() override;
  void lateUpdate() override;
  void onEnable() override;
  void onDisable() override;

 private:
  void emit(int count);

  std::vector<Particle> particles_;
  bool playing_ = false;
  float time_ = 0;
  float emitDebt_ = 0;
  uint32_t randomState_ = 0;  // own generator, so effects never shift the game's random draws
};

// A ribbon left behind its object while emitting (skid marks).
class TrailRenderer : public Behaviour {
 public:
  bool emitting = true;
  float time = 5;           // seconds a point lives
  float width = 0.25f;
  float minVertexDistance = 0.2f;
  glm::vec4 color{0.05f, 0.05f, 0.05f, 0.8f};
  MaterialPtr material;

  struct Point {
    glm::vec3 position;
    glm::vec3 normal;
    float age;
    bool breakBefore;  // emitting was off before this point
  };
  const std::deque<Point>& points() const { return points_; }
  void clear() { points_.clear(); }

  void lateUpdate() override;
  void onEnable() override;
  void onDisable() override;

 private:
  std::deque<Point> points_;
  bool wasEmitting_ = false;
};

// Text floating in the world, facing its object's -z.
class TextMesh : public Component {
 public:
  std::string text;
  float characterSize = 0.5f;  // metres per line
  glm::vec4 color{1};

  void onEnable() override;
  void onDisable() override;
};

}  // namespace dd
