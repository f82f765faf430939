#pragma once
#include <cstdint>
#include <random>

namespace dd {

// The one engine random generator, seedable from the command line so that runs repeat.
class Random {
 public:
  explicit Random(uint64_t seed = 1) : gen_(seed) {}
  void seed(uint64_t s) { gen_.seed(s); }

  // Integer in [minInclusive, maxExclusive); returns min when the range is empty.
  int range(int minInclusive, int maxExclusive);
  // Float in [min, max], both included.
  float range(float min, float max);
  // Float in [0, 1].
  float value();

 private:
  std::mt19937_64 gen_;
};

}  // namespace dd
