/*
 * Formats a float in fixed notation, never with an exponent, and falls back to "0" if the
 * conversion fails.
 */
#include "world/hud/HudText.h"

#include <charconv>

namespace dd {

std::string plainNumber(float value) {
  char buffer[64];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
  if (ec != std::errc()) return "0";
  return std::string(buffer, end);
}

}  // namespace dd
