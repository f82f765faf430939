#pragma once
#include <vector>

#include "state/GameConstants.h"

namespace dd {

// The proportions of one body style, in metres, for a car facing +z with its wheelbase
// centred on the origin.
struct BodyShape {
  int typeBody;        // 0 low coupe, 1 saloon, 2 estate or SUV, 3 van or pick-up
  bool openBed;        // type 3 only: a pick-up with an open load bed instead of a van box
  float lengthM;
  float widthM;
  float roofM;         // roof height above the ground
  float beltM;         // where the glass starts (the shoulder line)
  float sillM;         // underside of the body
  float wheelbaseM;
  float noseDrop;      // how far the bonnet falls toward the nose, fraction of belt height
  float cabinStart;    // windscreen base, fraction of the length from the nose
  float roofStart;     // windscreen top
  float roofEnd;       // rear window top (1 for a box that runs to the tail)
  float cabinEnd;      // rear window base
  float tailDrop;      // boot-lid fall, fraction of belt height
};

// One car of the catalogue.
struct CarSpec {
  int number = 0;
  int carClass = 0;    // row of carClasses()
  BodyShape shape{};
  float powerScale = 1;  // times the class push force
  float gripScale = 1;   // times the class front grip and rear stiffness curve
  int paint = 0;         // paint the template wears (index of the paint list)
  int trimPaint = 0;     // bumpers and mirrors
  int wheel = 0;         // wheel model the template wears
  int exhaustCount = 2;
  int price = 0;         // shop price; 0 for a car that is never sold
};


// Every car number 1..155; a number outside logs nothing and reads as the starter.
const CarSpec& carSpec(int number);
// Shop price of a sellable number (1..154), 0 otherwise.
int carShopPrice(int number);
// The car with the highest top speed.
int fastestCarNumber();

}  // namespace dd
