#pragma once
// The keyboard beside the touch controls: each driving action has a letter and an arrow, and
// the HUD's buttons have a key each. One list, so that the car, the walker, the on-screen
// controls and the help all read the same keys.
#include "engine/core/Input.h"

namespace dd::keys {

inline constexpr const char* kForward[] = {"w", "up"};    // throttle; walk forward
inline constexpr const char* kBack[] = {"s", "down"};     // brake and reverse; walk back
inline constexpr const char* kHandbrake[] = {"space"};
inline constexpr const char* kLeft[] = {"a", "left"};     // steer or step left
inline constexpr const char* kRight[] = {"d", "right"};   // steer or step right

inline constexpr const char* kPause = "escape";
inline constexpr const char* kMap = "m";
inline constexpr const char* kView = "c";
inline constexpr const char* kOutOrIn = "f";
inline constexpr const char* kResetCar = "r";

template <size_t N>
bool held(const Input& in, const char* const (&names)[N]) {
  for (const char* n : names)
    if (in.key(n)) return true;
  return false;
}

}  // namespace dd::keys
