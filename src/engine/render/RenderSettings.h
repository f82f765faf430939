#pragma once
#include <algorithm>

#include <glm/glm.hpp>

namespace dd {

// Scene-wide look and quality, set by content and the settings menu. One per engine
// (engine.shared<RenderSettings>()).
struct RenderSettings {
  glm::vec3 ambient{0.35f, 0.38f, 0.45f};
  glm::vec3 skyTop{0.25f, 0.45f, 0.8f};
  glm::vec3 skyHorizon{0.75f, 0.82f, 0.9f};
  bool fog = true;
  glm::vec3 fogColor{0.72f, 0.78f, 0.86f};
  float fogStart = 300;
  float fogEnd = 1500;  // ties to the view distance
  float resolutionScale = 1.0f;  // 0.4, 0.7 or 1.0 from the quality presets
  // The frame's budget lowers the 3D view's scale below the preset's while it is on
  // (DynamicResolution); dynamicScale is where it stands.
  bool dynamicResolution = true;
  float dynamicScale = 1.0f;
  bool ambientOcclusion = false;
  bool shadows = true;
  float shadowDistance = 150;

  // The scale the 3D view is drawn at.
  float viewScale() const { return dynamicResolution ? std::min(resolutionScale, dynamicScale) : resolutionScale; }
};

}  // namespace dd
