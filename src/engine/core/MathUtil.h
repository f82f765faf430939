#pragma once
#include <cmath>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace dd {

inline constexpr float kPi = 3.14159265358979f;
inline constexpr float kDegPerRad = 180 / kPi;
inline constexpr float kRadPerDeg = kPi / 180;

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

// Heading of a direction on the ground, degrees: +z is 0, +x is 90. Height is ignored.
inline float yawOf(const glm::vec3& direction) {
  return std::atan2(direction.x, direction.z) * kDegPerRad;
}
// The unit direction on the ground a heading in degrees points along.
inline glm::vec3 dirOfYaw(float yawDeg) {
  return {std::sin(yawDeg * kRadPerDeg), 0, std::cos(yawDeg * kRadPerDeg)};
}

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
