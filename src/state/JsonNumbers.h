#pragma once
#include <cmath>

namespace dd {

// JSON has no NaN or infinities and the JSON library writes all three as null, which would
// hide what a save or the state really holds. The game's dumps spell them as the strings
// "NaN", "Infinity" and "-Infinity" instead; this rewrites every such number in `j`.
template <class Json>
void spellNonFinite(Json& j) {
  if (j.is_number_float()) {
    double v = j.template get<double>();
    if (std::isnan(v)) j = "NaN";
    else if (std::isinf(v)) j = v > 0 ? "Infinity" : "-Infinity";
  } else if (j.is_structured()) {
    for (auto& child : j) spellNonFinite(child);
  }
}

}  // namespace dd
