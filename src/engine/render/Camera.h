#pragma once
#include <memory>

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace dd {

class RenderTarget;

// Looks along its object's +z. Cameras render by depth, lowest first; one with a target
// texture renders there instead of the screen (the minimap).
class Camera : public Component {
 public:
  float fieldOfView = 60.0f;  // vertical, degrees
  float nearClip = 0.3f;
  float farClip = 1000.0f;
  bool orthographic = false;
  float orthographicSize = 5.0f;  // half the view height in metres
  int depth = 0;
  bool clearSky = true;  // false: clear to clearColor
  bool clearDepthOnly = false;  // keeps what the cameras before it drew (overlays)
  glm::vec4 clearColor{0.2f, 0.25f, 0.3f, 1};
  glm::vec4 viewport{0, 0, 1, 1};  // x, y, w, h as fractions of the screen or target texture
  uint32_t cullingMask = 0xffffffffu;
  std::shared_ptr<RenderTarget> targetTexture;
  // With a target texture: redraw it every this many frames (a map need not follow each one).
  int renderInterval = 1;
  // false: draws without the sun's shadows. The shadow map covers a box around the main view;
  // a map camera seeing past it would show the box's edge.
  bool sunShadows = true;

  glm::mat4 viewMatrix() const;                   // world to camera (z forward)
  glm::mat4 projectionMatrix(float aspect) const;  // to GL clip space
  // Screen pixels (origin bottom-left) of a world point; z is the distance along the view.
  glm::vec3 worldToScreen(const glm::vec3& world, glm::vec2 screenSize) const;

  void onEnable() override;
  void onDisable() override;
};

}  // namespace dd
