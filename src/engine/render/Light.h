#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace dd {

// A directional light shining along its object's +z (the sun), or a point light.
class Light : public Component {
 public:
  enum class Type { Directional, Point };
  Type type = Type::Directional;
  glm::vec3 color{1, 0.97f, 0.9f};
  float intensity = 1.0f;
  float range = 10.0f;  // point lights
  bool shadows = true;  // directional only

  void onEnable() override;
  void onDisable() override;
};

}  // namespace dd
