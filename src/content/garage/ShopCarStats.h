#pragma once
#include <array>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace dd {

class Image;

// The picked car's bars (top speed, acceleration, grip) in the shop, from the car tables.
class ShopCarStats : public Behaviour {
 public:
  std::array<Ref<Image>, 3> bars;
  void update() override;

 private:
  int shown_ = -1;
};

}  // namespace dd
