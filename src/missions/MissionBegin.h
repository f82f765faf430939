#pragma once
namespace dd {

class Engine;

// The steps a mission's start shares, whether the car was opened with a key or its lock was
// cracked.
namespace mission {

// The parked car goes and the player's car is put away: the camera target is kept for the
// way back, the parked car and any earlier mission car are removed, the start message shows
// and the countdown's wreck shortcut is armed again.
void takeParkedCar(Engine& engine);
// The drive begins: engine sounds back on, the time limit of the car's park number, the
// destination placed for this car, the drivable copy spawned, phase 2.
void beginDrive(Engine& engine);

}  // namespace mission
}  // namespace dd
