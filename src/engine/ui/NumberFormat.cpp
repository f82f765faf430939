/*
 * Rounds a double to a whole number and groups its digits by thousands.
 */
#include "engine/ui/NumberFormat.h"

#include <cmath>
#include <cstdio>

namespace dd {

std::string formatN0(double value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  double rounded = std::round(value);  // half away from zero
  // Catches negative zero too, which -0.4 rounds to.
  if (rounded == 0) return "0";
  char digits[400];
  std::snprintf(digits, sizeof digits, "%.0f", std::fabs(rounded));
  std::string plain(digits);
  std::string out = rounded < 0 ? "-" : "";
  for (size_t i = 0; i < plain.size(); ++i) {
    // A comma goes before a digit when a multiple of three remain: "1234567" gets them at i = 1
    // and 4.
    if (i > 0 && (plain.size() - i) % 3 == 0) out += ',';
    out += plain[i];
  }
  return out;
}

}  // namespace dd
