#pragma once
#include <vector>

namespace dd {

// A keyframed curve: cubic Hermite between keys, clamped to the end values outside them.
struct CurveKey {
  float time = 0;
  float value = 0;
  float inTangent = 0;
  float outTangent = 0;
};

class Curve {
 public:
  Curve() = default;
  explicit Curve(std::vector<CurveKey> keys);
  // Keys at the given points with tangents that make a smooth curve through them.
  static Curve smooth(const std::vector<std::pair<float, float>>& points);
  static Curve linear(float t0, float v0, float t1, float v1);

  float evaluate(float time) const;
  const std::vector<CurveKey>& keys() const { return keys_; }
  bool empty() const { return keys_.empty(); }

 private:
  std::vector<CurveKey> keys_;
};

}  // namespace dd
