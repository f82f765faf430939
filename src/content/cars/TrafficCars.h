#pragma once
#include "engine/core/Engine.h"

namespace dd {

class TrafficList;

// The city's other cars, cheap to run and to draw: one shared mesh per body (paint, glass,
// trim and lamps in slots of one mesh), shared materials, one wheel mesh for all, a far
// version past traffic_tuning::kNearDrawM, and no interior, driver or effects.
//
// Traffic car k (0..58): "TrafficCar" with TrafficCar, a solid body tagged "collisionTraf"
// (TrafficColl), a front sensor (TrafficLOS), brake lamps and TrafficAudio.
Template trafficCarTemplate(int k);
// Parked car k (0..58): "ParkedCar", a body that sleeps until hit, with ParkingCar.
Template parkedCarTemplate(int k);
// An enemy car: tag "enemyCar", wheel colliders, two side sensors, EnemyCar set to chase.
Template enemyCarTemplate(float maxSpeedMs);
// The catalogue car whose body traffic template k wears.
int trafficCarNumber(int k);
// Fills the traffic and parked lists with the 59 templates each.
void fillTrafficLists(TrafficList& list);

}  // namespace dd
