#pragma once
#include <memory>
#include <vector>

#include "engine/render/Mesh.h"

namespace dd {

inline constexpr int kWheelCount = 250;
// Material slots of every wheel mesh.
enum WheelSlot {
  kWheelPaint1 = 0,  // spokes and face (first wheel paint)
  kWheelTyre = 1,
  kWheelPaint2 = 2,  // barrel and pockets between the spokes (second wheel paint)
  kWheelDisc = 3,    // brake disc behind the spokes
  kWheelBolts = 4,   // hub and bolts
  kWheelPaint3 = 5,  // outer lip and centre cap (third wheel paint)
  kWheelSlotCount = 6,
};

// Wheel model n (0..249): a tyre of radius 1 and width 1 around the x axis, with a rim of
// its own spoke count, style and dish, drawn on both faces so that one mesh serves either
// side of the car. Built on first use and shared.
std::shared_ptr<Mesh> wheelMesh(int number);

}  // namespace dd
