#include "state/StateDump.h"

#include <nlohmann/json.hpp>

#include "state/GameState.h"
#include "state/MainGameState.h"
#include "state/SaveRecord.h"

namespace dd {

namespace {

nlohmann::ordered_json name(const Ref<GameObject>& ref) {
  if (GameObject* o = ref.get()) return o->name();
  return nullptr;
}

nlohmann::ordered_json vec(const glm::vec3& v) { return {v.x, v.y, v.z}; }
nlohmann::ordered_json quat(const glm::quat& q) { return {{"x", q.x}, {"y", q.y}, {"z", q.z}, {"w", q.w}}; }

}  // namespace

nlohmann::ordered_json mainGameToJson(const MainGameState& s) {
  return {{"GameStarted", s.GameStarted},
          {"numScene", s.numScene},
          {"datePlay", formatDateTime(s.datePlay)},
          {"languageGame", s.languageGame},
          {"pl_money", s.pl_money},
          {"pl_score", s.pl_score},
          {"pl_lvl", s.pl_lvl},
          {"pl_keys_2", s.pl_keys_2},
          {"pl_keys_3", s.pl_keys_3},
          {"pl_keys_4", s.pl_keys_4},
          {"pl_repair", s.pl_repair},
          {"CameraType", s.CameraType},
          {"CameraPlayer", s.CameraPlayer},
          {"accel", s.accel},
          {"accelIn", s.accelIn},
          {"brake", s.brake},
          {"handbrake", s.handbrake},
          {"reverse", s.reverse},
          {"steerside", s.steerside},
          {"carSpeed", s.carSpeed},
          {"gearRatio", s.gearRatio},
          {"gearNum", s.gearNum},
          {"carTarget", name(s.carTarget)},
          {"drift", s.drift},
          {"rpmTorque", s.rpmTorque},
          {"driftScore", s.driftScore},
          {"carCollided", s.carCollided},
          {"pauseOn", s.pauseOn},
          {"costCar", s.costCar},
          {"carnum", s.carnum},
          {"costPlayerCar", s.costPlayerCar},
          {"carcolornum", s.carcolornum},
          {"wheelnum", s.wheelnum},
          {"wheelcolornum1", s.wheelcolornum1},
          {"wheelcolornum2", s.wheelcolornum2},
          {"wheelcolornum3", s.wheelcolornum3},
          {"susp_inst", s.susp_inst},
          {"susplift", s.susplift},
          {"suspwide", s.suspwide},
          {"onMission", s.onMission},
          {"netstates_a", s.netstates_a},
          {"dailyRadar_a", s.dailyRadar_a},
          {"helpfunc", s.helpfunc},
          {"graph_quality", s.graph_quality},
          {"ssao", s.ssao},
          {"w_distance", s.w_distance},
          {"volmas", s.volmas},
          {"volmus", s.volmus},
          {"volsfx", s.volsfx},
          {"steertype", s.steertype},
          {"steersize", s.steersize},
          {"checkConnectionTimer", s.checkConnectionTimer},
          {"connectionResult", s.connectionResult}};
}

nlohmann::ordered_json gameStateToJson(const GameState& s) {
  return {{"PLCarSpowned", s.PLCarSpowned},
          {"cameraDrag", s.cameraDrag},
          {"rPosY", s.rPosY},
          {"missionCarType", s.missionCarType},
          {"missionCarEnter", s.missionCarEnter},
          {"missionPreStart", s.missionPreStart},
          {"MissionPreStarted", s.MissionPreStarted},
          {"missionPassed", s.missionPassed},
          {"mission_carNum", s.mission_carNum},
          {"mission_pos", s.mission_pos},
          {"missionCarMainGroup", name(s.missionCarMainGroup)},
          {"missionCarBody", name(s.missionCarBody)},
          {"eventType", s.eventType},
          {"eventNTime", s.eventNTime},
          {"MCarSpownPos", vec(s.MCarSpownPos)},
          {"MCarSpownRot", quat(s.MCarSpownRot)},
          {"mSpownCar", name(s.mSpownCar)},
          {"PCarTarget", name(s.PCarTarget)},
          {"PCarPos", vec(s.PCarPos)},
          {"PCarRot", quat(s.PCarRot)},
          {"PCar_debug", name(s.PCar_debug)},
          {"BasedPos", vec(s.BasedPos)},
          {"BasedRot", quat(s.BasedRot)},
          {"RadarZoneEntered", s.RadarZoneEntered},
          {"ParkMnum", s.ParkMnum},
          {"carhealth", s.carhealth}};
}

void addStateDumps(Engine& engine) {
  Engine* e = &engine;
  engine.addStateDump("MainGame", [e] { return nlohmann::json(mainGameToJson(mainGame(*e))); });
  engine.addStateDump("Game", [e] { return nlohmann::json(gameStateToJson(gameState(*e))); });
}

}  // namespace dd
