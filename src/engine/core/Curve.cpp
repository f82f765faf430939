/*
 * Builds keyframed curves and evaluates them; the constructor sorts the keys by time, which the
 * binary search in evaluate relies on.
 */
#include "engine/core/Curve.h"

#include <algorithm>

namespace dd {

Curve::Curve(std::vector<CurveKey> keys) : keys_(std::move(keys)) {
  std::sort(keys_.begin(), keys_.end(),
            [](const CurveKey& a, const CurveKey& b) { return a.time < b.time; });
}

Curve Curve::smooth(const std::vector<std::pair<float, float>>& points) {
  std::vector<CurveKey> keys;
  for (size_t i = 0; i < points.size(); ++i) {
    float slope = 0;
    if (points.size() > 1) {
      // Each slope runs between the neighbours, and an end point stands in for its missing one.
      // For (0,0), (1,2), (2,2) the slopes are 2, 1 and 0.
      size_t a = i == 0 ? 0 : i - 1;
      size_t b = i + 1 == points.size() ? i : i + 1;
      float dt = points[b].first - points[a].first;
      slope = dt > 0 ? (points[b].second - points[a].second) / dt : 0;
    }
    keys.push_back({points[i].first, points[i].second, slope, slope});
  }
  return Curve(std::move(keys));
}

Curve Curve::linear(float t0, float v0, float t1, float v1) {
  float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0;
  return Curve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

float Curve::evaluate(float time) const {
  if (keys_.empty()) return 0;
  if (time <= keys_.front().time) return keys_.front().value;
  if (time >= keys_.back().time) return keys_.back().value;
  // The checks above leave time strictly inside the range, so both a later key and one before it
  // exist.
  auto upper = std::upper_bound(keys_.begin(), keys_.end(), time,
                                [](float t, const CurveKey& k) { return t < k.time; });
  const CurveKey& k1 = *upper;
  const CurveKey& k0 = *(upper - 1);
  float dt = k1.time - k0.time;
  if (dt <= 0) return k1.value;
  float t = (time - k0.time) / dt;
  float t2 = t * t;
  float t3 = t2 * t;
  float h00 = 2 * t3 - 3 * t2 + 1;
  float h10 = t3 - 2 * t2 + t;
  float h01 = -2 * t3 + 3 * t2;
  float h11 = t3 - t2;
  // Tangents are per unit of time while t runs 0 to 1, hence the factor dt.
  return h00 * k0.value + h10 * dt * k0.outTangent + h01 * k1.value + h11 * dt * k1.inTangent;
}

}  // namespace dd
