#pragma once
#include <vector>

namespace dd {

// The cars the shop has a button for: every car a player can unlock.
struct ShopCar {
  enum Kind { kOnSale, kMission, kRare };
  int number;
  Kind kind;
};
const std::vector<ShopCar>& shopCars();

// The wheel sets the wheels panel offers, cheap to dear.
struct WheelOffer {
  int wheel;
  int price;
};
const std::vector<WheelOffer>& wheelOffers();

// Bars of the selected car, each 0..1 against the best car of the catalogue.
struct CarBars {
  float topSpeed;
  float acceleration;
  float grip;
};
CarBars carBars(int number);

}  // namespace dd
