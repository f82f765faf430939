#pragma once
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "content/city/Autopilot.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace dd {

namespace city {
struct CityData;
}

// --autopilot: a driver that follows the roads takes the driven car's controls, touring
// between the fixed places of the city and planning again whenever it arrives or is stuck;
// on a mission or a package delivery it drives to that run's destination and waits there.
// It keeps a record of how it drove for the "autopilot" section of the state dump.
class AutopilotDriver : public Behaviour {
 public:
  static constexpr float kPedalOn = 0.25f;        // pedal share that counts as pressed
  static constexpr float kReverseMaxS = 2.5f;     // backing out when stuck, at most this long
  static constexpr float kReverseMinS = 0.8f;     // and at least this long
  static constexpr float kReverseAlignedDeg = 15; // done once the nose is this near the lane
  static constexpr float kCarHalfWidthM = 0.95f;  // beyond the kerb by this: over it
  static constexpr size_t kIncidentsKept = 40;    // the record lists this many incidents
  static constexpr size_t kRoadKinds = 7;          // city::RoadKind's values
  // Keeping its distance: what it looks for ahead along the lane (traffic, parked and enemy
  // cars, the stop line of a red light), how hard it means to brake for it and how far
  // behind it comes to a stop.
  static constexpr float kFollowBrakeMs2 = 6;
  static constexpr float kFollowGapM = 5;
  static constexpr float kCarGapM = 7;            // behind a car, further than at a stop line
  static constexpr float kLookRadiusM = 0.9f;     // the sweep ahead: a little under half a car
  static constexpr float kLookMinM = 150;         // it looks at least this far ahead, further
  static constexpr float kLookMaxM = 400;         // with speed (stopping distance and a margin)
  static constexpr float kLookMarginM = 40;
  static constexpr float kClearM = 1e6f;          // nothing ahead
  static constexpr float kLookStepM = 24;         // the sweep follows the lane's bends in pieces
  static constexpr float kLookHeightM = 0.8f;     // at bonnet height
  static constexpr float kNoseM = 2.3f;           // from the car's centre
  // Minding cars whose way crosses its own (cross traffic where no light holds it, a car
  // pulling out): one that would pass within this distance in the next seconds is let by.
  static constexpr float kCrossingM = 3.2f;
  static constexpr float kCrossingAheadS = 4;
  static constexpr float kCrossingWithinM = 90;
  static constexpr float kMovingMs = 1;           // slower than this, a car stands
  static constexpr float kHeldBelowMs = 0.6f;     // slower than this with nothing to gain: hold
  static constexpr float kPatienceS = 10;         // held this long by a car (not a light): round it
  static constexpr float kLookAgainS = 2;         // with no lane free, it looks again after this
  static constexpr float kGoRoundS = 8;           // in the lane beside for at least this long
  static constexpr float kTurnOutGapM = 1.5f;     // turning out, it keeps its nose this far off
  static constexpr float kTurnOutLookM = 15;      // what its nose points at this near
  static constexpr float kTurnOutMs = 6;          // and no faster than this until it is
  static constexpr float kTurnedOutM = 1;         // this near the lane it goes to
  static constexpr float kAcrossM = 0.3f;         // further than this from a lane taken: crossing
  static constexpr float kTurnOutRoomM = 10;      // closer than this it first backs up ...
  static constexpr float kBackUpS = 3;            // ... at most this long,
  static constexpr float kBackUpStopM = 2;        // ... keeping this much off a car behind
  static constexpr float kClearBehindM = 12;      // (looking this far back)
  static constexpr float kBackOffM = 14;          // out of the sight of a car facing it
  static constexpr float kFacingDot = -0.5f;      // a car ahead turned further round faces it
  static constexpr float kQueueM = 80;            // a red light this far past it: a queue
  static constexpr float kOncomingClearM = 150;   // the oncoming lane free this far to use it
  // Passing on roads with lanes to spare: held up by a car closer than this (or this many
  // seconds at its speed), it takes a lane beside that is this much freer, and holds a lane
  // this long.
  static constexpr float kHeldUpM = 45;
  static constexpr float kHeldUpS = 2.5f;
  static constexpr float kPassGainM = 25;
  static constexpr float kLaneHoldS = 3;
  static constexpr float kAlongsideM = 8;        // the lane beside must be clear this far back
  static constexpr float kPassClearOfJunctionM = 60;  // nor within this of a crossing ahead
  static constexpr float kRoomToPullOutM = 12;   // and the car ahead this far off, to pull out

  std::shared_ptr<const city::CityData> city;

  // A crash, kerb strike or stuck moment: where, how fast and, for a crash, against what.
  struct Incident {
    std::string kind;
    double seconds = 0;
    glm::vec3 position{0};
    float speedMs = 0;
    std::string hit;
    size_t roadKind = kRoadKinds;  // city::RoadKind, or kRoadKinds off the roads
  };
  // Time and distance on one kind of road.
  struct RoadShare {
    double seconds = 0;
    double distanceM = 0;
  };
  // How it drove, over the fixed steps it had the wheel.
  struct Record {
    double seconds = 0;
    double distanceM = 0;
    float topSpeedMs = 0;
    int collisions = 0;   // the car's crash flag raised (props do not count)
    int kerbStrikes = 0;  // the car's side went past the carriageway's edge
    int stuck = 0;        // times it had to back out
    int goalsReached = 0;
    float worstOffLaneM = 0;
    glm::vec3 worstOffLaneAt{0};
    std::vector<Incident> incidents;  // the first kIncidentsKept
    std::vector<RoadShare> byRoadKind = std::vector<RoadShare>(kRoadKinds);  // by city::RoadKind
  };
  const Record& record() const { return record_; }
  nlohmann::json toJson() const;

  void start() override;
  void fixedUpdate() override;

 private:
  void plan(const glm::vec3& from, const glm::vec3& forward);
  void measure(GameObject& car, float speedMs, float dt);
  void note(std::string kind, const glm::vec3& position, float speedMs, std::string hit = {});
  void backOut(const Transform& car, float dt);
  // The destination zone while a mission runs, else null.
  GameObject* missionGoal() const;
  bool runArrived() const;
  // What stands ahead in a lane: the free road to it and how fast it goes along the lane.
  struct Ahead {
    float roomM = kClearM;
    float speedMs = 0;
    bool redLight = false;
    bool facing = false;  // a car that faces it
  };
  // Looks along the lane `lineShiftM` right of the lane line, from `backM` behind the nose
  // (so that a car alongside counts), as far as stopping from `speedMs` needs.
  // With `lightsOnly` it sees the stop lines alone (what holds a queue).
  Ahead lookAhead(const Transform& car, float speedMs, float lineShiftM, float backM = 0,
                  bool lightsOnly = false) const;
  float roomStraightM(const Transform& car, float way, float lookM, float noneM) const;
  float roomBeforeNoseM(const Transform& car) const;
  float roomBehindM(const Transform& car) const;
  // The speed that lets a car crossing its way go first (kClearM with none).
  float crossingLimitMs(const Transform& car, const glm::vec3& velocity) const;
  void keepDistance(const Transform& car, float forwardMs, float dt, city::DriveControls& c);
  void choosePassingLane(const Transform& car, float forwardMs, const Ahead& ahead, float dt);
  bool goRound(const Transform& car, const Ahead& ahead);
  bool backOff(const Transform& car);
  void takeLane(float shiftM);
  void clearLaneChoice();
  city::Autopilot driver_;
  int goal_ = 0;
  bool planned_ = false;
  Ref<GameObject> drivenCar_;
  bool onMission_ = false;
  float reverseS_ = 0;
  Record record_;
  bool wasCollided_ = false;
  bool wasOverKerb_ = false;
  bool measured_ = false;
  glm::vec3 lastPosition_{0};
  float heldS_ = 0;  // standing behind whatever is ahead
  float passShiftM_ = 0;  // the lane taken to pass, right of the planned one
  float laneHeldS_ = 0;
  float goRoundS_ = 0;    // left in the lane beside a car that held it up
  float backUpS_ = 0;     // left of the short reverse before turning out round it
  float backUpToM_ = kTurnOutRoomM;  // that reverse ends with this much room before the nose
  bool heldCounted_ = false;
};

}  // namespace dd
