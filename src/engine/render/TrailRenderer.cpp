/*
 * Keeps a trail as a queue of aging points, oldest first, and lists the trail in the
 * RenderRegistry while it is enabled. Each late update drops expired points from the front, then
 * may add one at the object's position.
 */
#include "engine/core/Engine.h"
#include "engine/render/Effects.h"
#include "engine/render/RenderRegistry.h"

namespace dd {

void TrailRenderer::onEnable() { RenderRegistry::add(engine().shared<RenderRegistry>().trails, this); }
void TrailRenderer::onDisable() {
  RenderRegistry::remove(engine().shared<RenderRegistry>().trails, this);
}

void TrailRenderer::lateUpdate() {
  const float dt = engine().time().deltaTime();
  for (Point& p : points_) p.age += dt;
  while (!points_.empty() && points_.front().age > time) points_.pop_front();

  if (emitting) {
    const glm::vec3 here = transform().position();
    // The empty test comes first because back() needs a point. When emission resumes, a point is
    // added whatever the distance, with its last field set to mark a new start.
    const bool far = points_.empty() ||
                     glm::distance(points_.back().position, here) >= minVertexDistance;
    if (far || !wasEmitting_)
      points_.push_back({here, transform().up(), 0, !wasEmitting_ || points_.empty()});
  }
  wasEmitting_ = emitting;
}

}  // namespace dd
