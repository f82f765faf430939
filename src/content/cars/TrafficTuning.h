#pragma once
// How the city's other cars move: traffic at a city pace, parked cars as dead weight, enemy
// cars fast enough to stay with a player at speed. One comment per value; m/s unless named.
#include <glm/glm.hpp>

namespace dd::traffic_tuning {

// ---------------------------------------------------------------- traffic
// The push (2 x motorTorque, 138 kN) pulls hard from rest; the strong drag is what holds the
// cruise and stops the car within about a car length (speed / drag) once the push goes.
inline constexpr float kMassKg = 1500;
inline constexpr float kDragPerS = 4;          // stops from cruise in ~3.5 m
inline constexpr float kAngularDragPerS = 6;   // a knocked car stops spinning soon
inline constexpr float kCruiseMs = 14;         // after a fast node: ~29 km/h shown, a city pace
inline constexpr float kSlowMs = 7;            // after a slow node: corners and crossings
inline constexpr float kMotorTorque = 69000;   // the push per unit, as the drivers are set up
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
inline constexpr float kParkedMassKg = 1400;
inline constexpr float kParkedDragPerS = 0.5f;

// ---------------------------------------------------------------- enemy cars
inline constexpr float kEnemyMassKg = 1400;
inline constexpr float kEnemyMaxSpeedMs = 32;  // 67 km/h shown; the city's places may differ
inline constexpr float kEnemyMotorTorque = 500;  // per metre to the player
inline constexpr float kEnemySensorM = 3;      // side sensors reach this far beside the body
inline constexpr int kEnemyCarNumber = 88;     // the body they wear, in their own paint

}  // namespace dd::traffic_tuning
