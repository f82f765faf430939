#include "engine/core/Random.h"

namespace dd {

int Random::range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  std::uniform_int_distribution<int> dist(minInclusive, maxExclusive - 1);
  return dist(gen_);
}

float Random::range(float min, float max) {
  if (max <= min) return min;
  return min + (max - min) * value();
}

float Random::value() {
  // 24 bits give every representable step of a float in [0, 1].
  return static_cast<float>(gen_() >> 40) / static_cast<float>((1u << 24) - 1);
}

}  // namespace dd
