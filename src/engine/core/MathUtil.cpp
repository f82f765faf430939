#include "engine/core/MathUtil.h"

#include <cmath>

namespace dd {

glm::quat eulerToQuat(const glm::vec3& eulerDeg) {
  glm::vec3 r = glm::radians(eulerDeg);
  glm::quat qx = glm::angleAxis(r.x, kRight);
  glm::quat qy = glm::angleAxis(r.y, kUp);
  glm::quat qz = glm::angleAxis(r.z, kForward);
  return qy * qx * qz;
}

float wrapAngle360(float deg) {
  float w = std::fmod(deg, 360.0f);
  if (w < 0) w += 360.0f;
  if (w >= 360.0f) w -= 360.0f;  // fmod of a tiny negative can round up to 360
  return w;
}

float wrapAngle180(float deg) {
  float w = wrapAngle360(deg);
  return w > 180.0f ? w - 360.0f : w;
}

float deltaAngle(float a, float b) { return wrapAngle180(b - a); }

glm::vec3 quatToEuler(const glm::quat& q) {
  // With R = Ry Rx Rz: forward = (cx sy, -sx, cx cy); right.y = sz cx; up.y = cz cx.
  glm::mat3 m = glm::mat3_cast(glm::normalize(q));
  glm::vec3 right = m[0];
  glm::vec3 up = m[1];
  glm::vec3 fwd = m[2];
  float sx = glm::clamp(-fwd.y, -1.0f, 1.0f);
  float x = std::asin(sx);
  float y;
  float z;
  if (std::abs(sx) < 0.99999f) {
    y = std::atan2(fwd.x, fwd.z);
    z = std::atan2(right.y, up.y);
  } else {
    // Looking straight up or down: yaw and roll share one axis; put it all in yaw.
    z = 0;
    y = std::atan2(-right.z, right.x);
  }
  return {wrapAngle360(glm::degrees(x)), wrapAngle360(glm::degrees(y)),
          wrapAngle360(glm::degrees(z))};
}

}  // namespace dd
