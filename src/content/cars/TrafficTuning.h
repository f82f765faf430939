#pragma once
// How the city's other cars move: traffic at a city pace, parked cars as dead weight, enemy
// cars fast enough to stay with a player at speed. One comment per value; m/s unless named.
#include <glm/glm.hpp>

namespace dd::traffic_tuning {

// ---------------------------------------------------------------- traffic
// As heavy as the player's cars (6-9.6 t), so a touch moves neither like a toy. The push
// (2 x motorTorque) pulls hard from rest; the strong drag is what holds the cruise and stops
// the car within about a car length (speed / drag) once the push goes.
inline constexpr float kMassKg = 6000;
inline constexpr float kDragPerS = 3;          // stops from cruise in under 5 m
inline constexpr float kAngularDragPerS = 6;   // a knocked car stops spinning soon
inline constexpr float kCruiseMs = 14;         // after a fast node: ~29 km/h shown, a city pace
inline constexpr float kSlowMs = 7;            // after a slow node: corners and crossings
inline constexpr float kMotorTorque = 150000;  // 300 kN: 50 m/s2 from rest, ~17 m/s at most
inline constexpr float kTurnPower = 5;         // heading catch-up rate
inline constexpr float kBodyFriction = 0;      // it slides on its box: the push and drag rule
inline constexpr float kSensorLengthM = 9;     // the front sensor: about two car lengths
inline constexpr float kSensorWidthM = 1.5f;   // narrower than a lane: the next lane is clear
inline constexpr float kNearDrawM = 60;        // past this the far version is drawn
inline constexpr float kFarDrawM = 400;        // and nothing beyond (the volume is smaller)
inline constexpr float kSoundMinM = 6;         // engine and tyres full up to here ...
inline constexpr float kSoundMaxM = 40;        // ... and faded out by here
inline constexpr float kEngineVolume = 0.35f;
inline constexpr float kNoiseVolume = 0.2f;

// ---------------------------------------------------------------- parked cars
// Their own class's weight, like the player's car of the same body.
inline constexpr float kParkedDragPerS = 0.5f;

// ---------------------------------------------------------------- enemy cars
// Their own class's weight and wheels, so its springs carry them as they carry the player.
inline constexpr float kEnemyMaxSpeedMs = 32;  // 67 km/h shown; the city's places may differ
inline constexpr float kEnemyMotorTorque = 500;  // per metre to the player
inline constexpr float kEnemySensorM = 3;      // side sensors reach this far beside the body
inline constexpr int kEnemyCarNumber = 88;     // the body they wear, in their own paint

}  // namespace dd::traffic_tuning
