/*
 * Turns a camera's transform and lens settings into the matrices that take world points to camera
 * space, clip space and then screen pixels, and keeps the camera listed in the shared render
 * registry while it is enabled.
 */
#include "engine/render/Camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Engine.h"
#include "engine/render/RenderRegistry.h"

namespace dd {

glm::mat4 Camera::viewMatrix() const {
  const Transform& t = transform();
  glm::mat4 cameraToWorld = glm::translate(glm::mat4(1), t.position()) * glm::mat4_cast(t.rotation());
  return glm::inverse(cameraToWorld);
}

glm::mat4 Camera::projectionMatrix(float aspect) const {
  // Camera space looks along +z; GL's clip space looks along -z, hence the flip.
  const glm::mat4 flipZ = glm::scale(glm::mat4(1), glm::vec3(1, 1, -1));
  if (orthographic) {
    float h = orthographicSize, w = orthographicSize * aspect;
    return glm::ortho(-w, w, -h, h, nearClip, farClip) * flipZ;
  }
  return glm::perspective(glm::radians(fieldOfView), aspect, nearClip, farClip) * flipZ;
}

glm::vec3 Camera::worldToScreen(const glm::vec3& world, glm::vec2 screenSize) const {
  glm::vec2 viewSize = screenSize * glm::vec2(viewport.z, viewport.w);
  glm::vec4 viewPos = viewMatrix() * glm::vec4(world, 1);
  glm::vec4 clip = projectionMatrix(viewSize.x / std::max(viewSize.y, 1.0f)) * viewPos;
  // With perspective, w equals the view depth, so a point level with the camera would divide by
  // zero. Points behind it still give a finite but mirrored pixel, which the negative z returned
  // tells apart.
  glm::vec2 ndc = glm::vec2(clip) / (std::abs(clip.w) > 1e-6f ? clip.w : 1e-6f);
  // A viewport of {0.5, 0, 0.5, 1} on a 1000 pixel wide screen puts ndc x 0 at 500 + 0.5 * 500 =
  // 750.
  glm::vec2 pixel = glm::vec2(viewport.x, viewport.y) * screenSize + (ndc * 0.5f + 0.5f) * viewSize;
  return {pixel, viewPos.z};
}

void Camera::onEnable() { RenderRegistry::add(engine().shared<RenderRegistry>().cameras, this); }
void Camera::onDisable() { RenderRegistry::remove(engine().shared<RenderRegistry>().cameras, this); }

}  // namespace dd
