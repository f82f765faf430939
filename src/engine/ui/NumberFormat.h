#pragma once
#include <string>

namespace dd {

// The "n0" format of the game's numbers: grouped by thousands with ",", no decimals,
// rounded half away from zero ("1,234,568"; "-2" for -1.5). Zero is "0", never "-0".
std::string formatN0(double value);

}  // namespace dd
