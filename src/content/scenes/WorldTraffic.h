#pragma once
#include "content/city/CityData.h"
#include "content/city/CityObjects.h"

namespace dd {

class Engine;

// The city's other cars as the world runs them: the template lists on "TRAFFIC", the route
// and node components on the city's routes, the crossing lights, the parking spots, the
// enemy cars on their places with the zone that wakes them (it rides on the driven car),
// and the layers the cars' sensors see.
void dressTraffic(Engine& engine, const city::CityData& city, const city::CityObjects& objects);

}  // namespace dd
