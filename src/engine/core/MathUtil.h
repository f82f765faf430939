#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace dd {

// Conventions: x right, y up, z forward, metres. Euler angles (x, y, z) in degrees with
// rotation = Ry(y) * Rx(x) * Rz(z): +y turns forward toward +x, +x tilts forward downward.
glm::quat eulerToQuat(const glm::vec3& eulerDeg);
// Read back in [0, 360) for every axis.
glm::vec3 quatToEuler(const glm::quat& q);
// Wraps an angle in degrees into [0, 360).
float wrapAngle360(float deg);
// Wraps an angle in degrees into (-180, 180].
float wrapAngle180(float deg);
// Signed smallest difference b - a in degrees, in (-180, 180].
float deltaAngle(float a, float b);

// value += (target - value) * clamp(rate * dt, 0, 1)
inline float easeToward(float value, float target, float rate, float dt) {
  return value + (target - value) * glm::clamp(rate * dt, 0.0f, 1.0f);
}
inline glm::vec3 easeToward(const glm::vec3& value, const glm::vec3& target, float rate,
                            float dt) {
  return value + (target - value) * glm::clamp(rate * dt, 0.0f, 1.0f);
}

inline constexpr glm::vec3 kForward{0, 0, 1};
inline constexpr glm::vec3 kRight{1, 0, 0};
inline constexpr glm::vec3 kUp{0, 1, 0};

}  // namespace dd
