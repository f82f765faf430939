/*
 * Simulates particles on the CPU, with the list and the emission clock held per system. Each late
 * update first ages, moves and removes the living particles, then, if playing, turns elapsed time
 * into a whole number of new ones for emit(). Stopping therefore ends emission only, and particles
 * already out live on until their lifetime is over.
 */
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/render/Effects.h"
#include "engine/render/RenderRegistry.h"

namespace dd {

namespace {
// xorshift32: a tiny private generator per system.
float nextUnit(uint32_t& s) {
  // The state must not be zero, because xorshift would then return zero for ever. The top 24 bits
  // fit a float exactly, so the result is at least 0 and below 1.
  s ^= s << 13;
  s ^= s >> 17;
  s ^= s << 5;
  return static_cast<float>(s >> 8) / static_cast<float>(1u << 24);
}
}  // namespace

void ParticleSystem::play() { playing_ = true; }
void ParticleSystem::stop() { playing_ = false; }
void ParticleSystem::clear() {
  particles_.clear();
  emitDebt_ = 0;
}
void ParticleSystem::restart() {
  clear();
  time_ = 0;
  playing_ = true;
}

void ParticleSystem::start() {
  // Seeding from the object's id gives different objects different sequences; the | 1u keeps the
  // seed from being zero.
  randomState_ = static_cast<uint32_t>(gameObject().id() * 2654435761u) | 1u;
  if (playOnAwake) play();
}

void ParticleSystem::onEnable() {
  RenderRegistry::add(engine().shared<RenderRegistry>().particles, this);
}
void ParticleSystem::onDisable() {
  RenderRegistry::remove(engine().shared<RenderRegistry>().particles, this);
}

void ParticleSystem::emit(int count) {
  const Transform& t = transform();
  const glm::vec3 origin = worldSpace ? t.position() : glm::vec3(0);
  for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) {
    // A random direction inside a cone of half-angle `spread` around forward (+z).
    float cosA = 1 - nextUnit(randomState_) * (1 - std::cos(spread));
    float sinA = std::sqrt(std::max(0.0f, 1 - cosA * cosA));
    float phi = nextUnit(randomState_) * 6.2831853f;
    glm::vec3 dir{sinA * std::cos(phi), sinA * std::sin(phi), cosA};
    if (worldSpace) dir = t.rotation() * dir;
    particles_.push_back({origin, dir * startSpeed, 0, startLifetime});
  }
}

void ParticleSystem::lateUpdate() {
  const float dt = engine().time().deltaTime();
  for (auto& p : particles_) {
    p.age += dt;
    p.velocity += gravity * dt;
    p.position += p.velocity * dt;
  }
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
  if (!playing_) return;

  time_ += dt;
  if (time_ > duration) {
    if (!loop) {
      playing_ = false;
      return;
    }
    time_ = std::fmod(time_, duration);
  }
  // The fraction is carried over so that low rates still emit: 10 per second at dt 0.016 adds 0.16
  // a frame, so the seventh frame reaches 1.12, emits one and keeps 0.12. Particles refused at
  // maxParticles are not owed later.
  emitDebt_ += rateOverTime * dt;
  const int whole = static_cast<int>(emitDebt_);
  emitDebt_ -= static_cast<float>(whole);
  emit(whole);
}

}  // namespace dd
