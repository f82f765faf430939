#pragma once
// What the settings change and the safe values they fall back to, shared by the settings
// panel and the scenes that apply the stored settings as they start.
#include "world/hud/SteerSize.h"

namespace dd {

class Engine;

namespace settings {

inline constexpr int kLow = 0, kMiddle = 1, kHigh = 2;  // `graph_quality`
inline constexpr float kResolutionScale[3] = {0.4f, 0.7f, 1.0f};

// The view distance's slider range, metres; a stored distance outside it is used clamped.
inline constexpr float kMinViewM = 400, kMaxViewM = 2000;
// The volume sliders' range, decibels: silent to normal.
inline constexpr float kMinVolumeDb = -80, kMaxVolumeDb = 0;
// The steering control's size, times its layout size (the world sizes it the same way).
inline constexpr float kMinSteerSize = SteerSize::kMin, kMaxSteerSize = SteerSize::kMax;

// A stored preset the game knows, or high (with one log line) for one it does not; the
// stored number itself stays until the player picks a preset.
int usablePreset(Engine& engine, int stored);
// A stored volume within the sliders' range (NaN: normal, with one log line).
float usableVolumeDb(Engine& engine, const char* name, float stored);

// Applies `graph_quality`, the three volumes and `ssao` of the shared state to the renderer
// and the mixer.
void applyStored(Engine& engine);
void applyPreset(Engine& engine, int preset);

}  // namespace settings
}  // namespace dd
