#pragma once
// City parameters: road cross-sections, district grids, spot counts and spacings. One comment per
// value; the generator reads nothing but these and the seed.
#include <cstddef>

#include <glm/glm.hpp>

#include "content/city/CityData.h"
#include "content/city/RoadGraph.h"
#include "state/GameConstants.h"

namespace dd::city::tuning {

// ---------------------------------------------------------------- roads
// lanes per direction, lane width, parking strip, sidewalk, cruise speed (m/s), main road
inline RoadProfile profile(RoadKind kind) {
  switch (kind) {
    case RoadKind::Street: return {2, 3.5f, 2.5f, 5.0f, 22, true};        // downtown, 4 lanes
    case RoadKind::Boulevard: return {4, 3.5f, 0.0f, 6.0f, 32, true};     // 8 lanes
    case RoadKind::Ring: return {3, 4.0f, 0.0f, 0.0f, 48, true};          // 6 lanes, R 450
    case RoadKind::Highway: return {3, 4.0f, 0.0f, 0.0f, 58, true};       // 6 lanes
    case RoadKind::Link: return {3, 3.75f, 0.0f, 3.0f, 34, true};         // to the ring
    case RoadKind::PortRoad: return {2, 4.0f, 0.0f, 4.0f, 30, true};      // trucks
    case RoadKind::SuburbStreet: return {1, 3.5f, 2.5f, 3.0f, 18, false}; // 2 lanes
  }
  return {};
}

// ---------------------------------------------------------------- fixed places
// The spawn, the two destinations and the count of mission places are the whole game's
// (state/GameConstants.h); the districts below are laid out around them.

// ---------------------------------------------------------------- districts
// Downtown: a grid whose x line 0 runs 5.25 m east of the spawn, so that the spawn stands
// in the second southbound lane of the boulevard; the spawn lies mid-block between z lines.
inline constexpr glm::vec2 kCentreOrigin{2476.25f, -1667};
inline constexpr float kCentrePitchM = 160;    // street to street
inline constexpr int kCentreHalfCells = 8;     // lines -8..8 each way
inline constexpr int kBoulevardEvery = 4;      // every 4th line is a boulevard
inline constexpr float kRingHalfM = 1450;      // ring road half-size around the centre
inline constexpr float kRingCornerM = 450;     // ring corner radius

// Port: its z line 0 runs through the first destination.
inline constexpr glm::vec2 kPortOrigin{-10900, -5183.7f};
inline constexpr float kPortPitchM = 250;
inline constexpr int kPortCellsX = 8, kPortCellsZMin = -4, kPortCellsZMax = 4;
inline constexpr float kQuayX = -11050;        // the sea lies west of this

// Suburbs: their z line 0 runs through the second destination.
inline constexpr glm::vec2 kSuburbOrigin{4700, 7635};
inline constexpr float kSuburbPitchM = 150;
inline constexpr int kSuburbCellsX = 14, kSuburbCellsZMin = -6, kSuburbCellsZMax = 6;
inline constexpr int kSuburbCollectorEvery = 4;  // every 4th line has four lanes

// Industrial estate, closed until a level.
inline constexpr glm::vec2 kIndustrialOrigin{-4200, -2200};
inline constexpr float kIndustrialPitchM = 250;
inline constexpr int kIndustrialCellsX = 8, kIndustrialCellsZ = 6;
inline constexpr int kIndustrialLevel = 5;

// Speedway: a huge open lot with ramps east of the ring, closed until a level.
inline constexpr glm::vec2 kSpeedwayMin{4700, -3300}, kSpeedwayMax{5900, -1800};
inline constexpr int kSpeedwayLevel = 10;

// The river the west highway crosses on a bridge.
inline constexpr float kRiverMinX = -5600, kRiverMaxX = -5480;

// The land (the sea lies west of the quay).
inline constexpr glm::vec2 kLandMin{kQuayX, -6700}, kLandMax{7600, 9100};

// ---------------------------------------------------------------- landmarks
// A few buildings per district a player can steer by, each on a block of its own (grid
// cell i, j of its district's grid, as the blocks are laid); the block's ordinary buildings
// are still drawn from the random sequence and then left out, so the rest of the city stays.
struct LandmarkSpot {
  int grid;            // 0 centre, 1 port, 2 industrial, 3 suburb (Layout's order)
  int i, j;
  BuildingKind kind;
  glm::vec2 sizeM;     // footprint, x by z; 0: the block less a margin
  float heightM;       // walls (a tower's top, a stadium's rim)
};
inline constexpr LandmarkSpot kLandmarks[] = {
    {0, 0, -3, BuildingKind::GlassTower, {56, 56}, 238},  // beside the spawn's boulevard
    {0, 2, 1, BuildingKind::Church, {28, 62}, 15},
    {0, -2, -1, BuildingKind::Station, {0, 58}, 13},
    {0, 5, -2, BuildingKind::Stadium, {0, 0}, 19},
    {1, 0, 1, BuildingKind::Hall, {0, 52}, 11},           // the ferry terminal by the quay
    {1, 3, 0, BuildingKind::GlassTower, {44, 44}, 120},  // the harbour office
    {2, 2, 3, BuildingKind::Station, {0, 56}, 12},        // the freight station
    {3, 3, 1, BuildingKind::Church, {26, 56}, 13},
    {3, 7, -2, BuildingKind::Stadium, {0, 0}, 15},
};
inline constexpr float kLandmarkMarginM = 8;  // from the block's kerb

// ---------------------------------------------------------------- dressing
inline constexpr float kLampSpacingM = 40;      // street lamps along main roads
inline constexpr float kTreeSpacingM = 18;      // trees along boulevards and in parks
inline constexpr float kPalmShoreM = 600;       // palms grow this far in from the sea
inline constexpr int kCentrePropsPerBlock = 3;  // knock-over props on sidewalks

// Street furniture and greenery (laid after the spots, clear of them).
inline constexpr float kSidewalkY = 0.15f;          // top of the kerbed blocks
inline constexpr float kKerbInsetM = 0.6f;          // furniture stands this far in from the kerb
inline constexpr float kFurnitureSpotClearM = 2.5f; // from any spot the game sends a car to
inline constexpr float kFurnitureRoadClearM = 0.3f; // from the edge of any carriageway
inline constexpr float kStopLineM = 0.4f;           // depth of a stop line, behind the stop box
inline constexpr float kZebraGapM = 0.3f;           // between the stop line and the zebra
inline constexpr float kZebraDepthM = 2.4f;         // along the road; it ends at the crossing
inline constexpr float kZebraStripeM = 0.5f;        // stripes and gaps across the road
inline constexpr float kSignBeforeStopM = 5;        // a street sign this far before the line
inline constexpr float kBusStopShare = 0.25f;       // of downtown streets get a bus shelter
inline constexpr glm::vec3 kBusShelterM{4.5f, 2.5f, 1.6f};  // along the kerb, up, deep
inline constexpr float kParkBushInsetM = 2.5f;      // bushes in from a park's kerb
inline constexpr float kBushClumpEveryM = 14;       // along a park's edge
inline constexpr float kHedgeRunM = 60;             // hedges along the ring road
inline constexpr float kHedgeEndGapM = 40;          // none near the ring's junctions
inline constexpr float kHedgePieceM = 6;            // a run follows the curve in pieces
inline constexpr float kHedgeFromKerbM = 4;

// The land between the districts.
inline constexpr float kHillMaxM = 55;              // the highest a hill may rise
inline constexpr float kHillNoiseFrom = 0.58f, kHillNoiseTo = 0.88f;  // of the hills' noise, 0..1
inline constexpr float kHillRampM = 220;            // from flat ground to a hill's full height
inline constexpr float kRoadVergeM = 12;            // flat beyond a road's kerb
inline constexpr float kDistrictVergeM = 40;        // flat round a district
inline constexpr float kRiverVergeM = 30;
inline constexpr float kCoastFlatM = 300;           // the coast stays low
inline constexpr float kSiteVergeM = 15;            // flat round what is built in the country
inline constexpr float kStationFirstM = 1500, kStationEveryM = 3000;  // along a highway
inline constexpr glm::vec2 kStationSizeM{60, 30};   // forecourt along the road, deep
inline constexpr float kHamletEveryM = 900;         // along the corridors
inline constexpr float kHouseSpacingM = 24, kHouseSetbackM = 22, kHouseRowM = 30;
inline constexpr float kHouseClearM = 4;            // from roads, districts and each other
inline constexpr float kHouseStepBackM = 45;        // further back where a district's edge is near
inline constexpr float kBillboardEveryM = 900, kBillboardFromKerbM = 14;
inline constexpr float kFarmPitchM = 420;           // farms are tried on this lattice
inline constexpr float kFarmShare = 0.75f;          // of the open plain's tries that farm
inline constexpr float kFarmClearM = 25;            // a farm's fence from roads and the rest
inline constexpr float kFarmYardM = 60;             // the yard with the buildings
inline constexpr float kFieldMarginM = 3;           // grass between fields and at the fence
inline constexpr float kFencedNearRoadM = 250;      // farms whose fence is this near a road have one
inline constexpr float kWoodsNoiseFrom = 0.79f;     // woods where their noise is above this
inline constexpr float kWoodSpacingM = 22;
inline constexpr float kWoodClearM = 22;            // from flat ground (roads, sites)
inline constexpr float kRoadsideTreeEveryM = 30;    // tried along the corridors, each side
inline constexpr float kRoadsideTreeShare = 0.35f;  // of the tries that grow a tree
inline constexpr float kWoodNearRoadM = 70;         // woodland trees this near a road get a near version
inline constexpr float kBeachFromPortM = 150, kBeachWidthM = 45;
inline constexpr float kPierEveryM = 2500, kPierLengthM = 110, kPierWidthM = 5;

// ---------------------------------------------------------------- traffic
inline constexpr float kRouteNodeSpacingM = 40;   // fast nodes on straights
inline constexpr float kRouteSlowBeforeM = 18;    // a slow node this far before a corner
inline constexpr float kParkingSpacingM = 18;     // parking spots along kerbs
inline constexpr int kParkingInfillEvery = 4;     // and one between them in every fourth gap

// ---------------------------------------------------------------- missions and events
inline constexpr int kRareSpots = 5;          // of the mission places, rare car spots
inline constexpr int kMissionCarKinds = 20;   // ordinary mission cars are car numbers 1..20
inline constexpr int kFirstRareCar = 107;     // rare cars are 107 on, one per rare spot
inline constexpr float kMissionSpacingM = 110;  // between mission places, and from the rest
inline constexpr float kDestinationRespawnM = 30;  // a finished delivery's car, down the road
inline constexpr float kGoodSpeedMs = 33;     // a good player's average over a delivery
inline constexpr float kTimerSlackS = 25;     // leaving the spot, traffic, the last metres
inline constexpr int kEventSpots = 10;
inline constexpr float kEventSpeedMs = 35;    // events are a little tighter
inline constexpr float kEventSlackS = 20;     // and their slack is smaller
inline constexpr float kEventSpacingM = 300;  // between event starts, and from the rest
inline constexpr float kEventMinRoadM = 1500, kEventMaxRoadM = 5000;  // start to finish by road
inline constexpr int kEventDestinationTries = 60;  // random kerbs tried for a finish
inline constexpr float kEventDestinationSpacingM = 60;  // a finish from everything taken
inline constexpr float kEventRespawnBackM = 20;  // the car comes back this far behind the finish

// ---------------------------------------------------------------- zones, radars, tickets
inline constexpr int kNetZones = 20;          // indices 0..19
inline constexpr int kRadars = 12;            // indices 20..31
inline constexpr int kFirstTicketIndex = 40;  // tickets 40..99, clear of the daily 0..30
inline constexpr int kTickets = 60;

inline constexpr float kNetZoneSpacingM = 250;  // between zones, and from the rest
inline constexpr glm::vec3 kNetZoneBoxM{4, 4, 9};  // around a kerb spot, x across

// A radar stands mid-way along a long fast road, where it runs straight.
inline constexpr float kRadarMinRoadM = 150;    // shortest road that gets one
inline constexpr float kRadarSpacingM = 700;    // between radars
inline constexpr float kRadarStraightM = 60;    // the road is compared this far either side
inline constexpr float kRadarStraightCos = 0.995f;  // ... and may turn no more than ~6 degrees
inline constexpr float kRadarBoxMarginM = 6;    // boxes are the road's width plus this
inline constexpr float kRadarBoxHeightM = 8;
inline constexpr float kRadarApproachM = 200;   // length of the approach box
inline constexpr float kRadarPhotoM = 8;        // length of the photo box
inline constexpr float kRadarHighwayKmh = 180, kRadarRingKmh = 150, kRadarLinkKmh = 130;
inline constexpr float kRadarTownKmh = 120;     // boulevards

// Tickets lie on sidewalk corners, plaza and park middles and highway shoulders.
inline constexpr float kTicketSpacingM = 140;   // between tickets
inline constexpr float kTicketClearanceM = 12;  // from every other spot
inline constexpr float kTicketCornerInsetM = 2;  // from a block's corner, each way
inline constexpr float kTicketBlockShare = 0.3f;  // share of the free block spots used
inline constexpr float kTicketHeightM = 1;      // above the ground
inline constexpr size_t kShoulderTicketFirst = 80, kShoulderTicketEvery = 160;  // highway points
inline constexpr float kShoulderLanes = 2.5f;   // out from the centre line, in lane widths
inline constexpr int kTicketKinds[] = {0, 0, 0, 0, 1, 1, 2, 2, 3, 3, 4};  // money most often

// ---------------------------------------------------------------- garage doors and enemies
inline constexpr int kDoorTries = 400;          // random buildings tried for each door
inline constexpr float kDoorMaxRoadM = 30;      // the door's face lies this near a road
inline constexpr float kDoorSpacingM = 40;      // from every other spot
inline constexpr glm::vec2 kGarageDoorM{5, 4};  // width, height
inline constexpr glm::vec2 kHouseDoorM{3.5f, 3};
inline constexpr glm::vec3 kEnemyZoneBoxM{140, 10, 140};  // around its crossing, on the ground
inline constexpr float kEnemyWaitM = 45;        // enemy cars wait this far from the crossing
inline constexpr float kEnemyMaxSpeedMs = 32;   // their chase speed cap

// ---------------------------------------------------------------- scene objects and view
// Everything here is a share of the camera's far clip, so the look follows the view
// distance that the settings choose. The fog is whole at the far clip; the skyline ring
// stands in the last haze, beyond the farthest real chunk, and is dark enough to show.
inline constexpr float kViewDistanceM = 1400;   // far clip of the world camera by default
inline constexpr float kFogStartShare = 0.3f;   // crisp streets up to here, then haze
inline constexpr float kFogEndShare = 1.0f;     // whole at the far clip
inline constexpr float kChunkDrawShare = 0.8f;  // chunks draw while this near
inline constexpr float kSkylineShare = 0.92f;   // the backdrop ring's radius
inline constexpr float kMarkingsDrawM = 450;    // lane lines and lamp heads vanish past this
inline constexpr float kDetailDrawM = 300;      // props, signal heads, barriers, doors
inline constexpr float kNearChunkM = 220;       // past this a chunk draws its far version
inline constexpr float kRoofPropDrawM = 220;    // water tanks and masts on the roofs
inline constexpr float kBuildingDetailDrawM = 160;  // shopfronts, parapets, roof plant
inline constexpr float kSunPitchDeg = 56;       // high enough to light the downtown canyons
inline constexpr float kSunYawDeg = 35;         // it shines toward +z turned this far to +x
inline constexpr float kShadowDistanceM = 160;  // the sun's shadow covers this much of the view

// Trigger boxes (x across, y up, z along the pose's yaw), metres.
inline constexpr glm::vec3 kRouteNodeBoxM{1.5f, 3, 3};  // narrower than a lane: no neighbour
inline constexpr glm::vec3 kParkingBoxM{2.4f, 2, 5};
inline constexpr glm::vec3 kTicketBoxM{3, 3, 3};
inline constexpr glm::vec3 kDestinationBoxM{16, 5, 16};  // a mission's delivery zone
inline constexpr glm::vec3 kDoorTriggerM{8, 4, 8};      // in front of a garage door
inline constexpr float kPropMassKg = 12;                // knocked flying by any car

// Street furniture stands apart from the walls: lamp posts and signal poles are props that a
// car knocks over, tree trunks round posts it glances off.
inline constexpr float kLampPostHeightM = 8;
inline constexpr float kLampPostWidthM = 0.24f;
inline constexpr float kLampHeadOverRoadM = 0.5f;   // the head hangs over the kerb
inline constexpr float kLampPostMassKg = 120;       // falls to a car, hardly slows it
inline constexpr float kSignalPoleRadiusM = 0.1f;
inline constexpr float kSignalPoleHeightM = 4.2f;
inline constexpr float kSignalPoleMassKg = 90;      // with its head; falls like a lamp post
inline constexpr float kTrunkRadiusM = 0.18f;
inline constexpr float kTrunkShare = 0.35f;         // of a tree's height, below its crown
inline constexpr float kTrunkFriction = 0.2f;       // bark on paint: a car scrapes along it
inline constexpr glm::vec4 kStreetMetal{0.35f, 0.36f, 0.38f, 1};  // posts, poles, railings

}  // namespace dd::city::tuning
