/*
 * Builds ordered JSON from the two state objects and registers both builders with the engine as
 * dump sections. The builders take their state by const reference, so making a dump changes
 * neither object. Unsaved fields of the shared state are listed by hand and the saved ones come
 * from the table of saved fields, while the world state is listed wholly by hand. Object
 * references, vectors and rotations pass through the small helpers first, because the JSON library
 * is given only plain values to store.
 */
#include "state/StateDump.h"

#include <type_traits>

#include <nlohmann/json.hpp>

#include "state/GameState.h"
#include "state/MainGameState.h"
#include "state/SaveRecord.h"
#include "state/SavedFields.h"

namespace dd {

namespace {

// An empty or dead reference gives JSON null rather than leaving the key out, so the set of keys
// in a dump does not depend on which objects exist.
nlohmann::ordered_json name(const Ref<GameObject>& ref) {
  if (GameObject* o = ref.get()) return o->name();
  return nullptr;
}

// Three bare numbers in braces become a JSON array, so (1, 2, 3) reads [1, 2, 3].
nlohmann::ordered_json vec(const glm::vec3& v) { return {v.x, v.y, v.z}; }
// Pairs that start with a string become a JSON object instead. The named parts spare the reader
// from guessing the order, since glm's own constructor takes w first.
nlohmann::ordered_json quat(const glm::quat& q) { return {{"x", q.x}, {"y", q.y}, {"z", q.z}, {"w", q.w}}; }

}  // namespace

// The fields that are not saved, then every saved one as the table of saved fields has it.
nlohmann::ordered_json mainGameToJson(const MainGameState& s) {
  // The outer braces become an object because each entry is a pair whose first part is a string;
  // one entry of another shape would turn the whole list into an array.
  nlohmann::ordered_json j = {{"GameStarted", s.GameStarted},
                              {"numScene", s.numScene},
                              {"languageGame", s.languageGame},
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
                              {"onMission", s.onMission},
                              {"checkConnectionTimer", s.checkConnectionTimer},
                              {"connectionResult", s.connectionResult}};
  // The rows hold member pointers of different types, so the lambda is generic and chooses at
  // compile time. Rows with an UnlockList are left out, and the test must stay a constexpr one so
  // that the member access below is not compiled for them. A row named like a key already in j
  // replaces that value.
  forEachSavedField([&](const auto& row) {
    if constexpr (!std::is_same_v<std::remove_cvref_t<decltype(row.state)>, UnlockList>) {
      const auto& field = s.*row.state;
      // The field is seen through a const reference, so its type has to be stripped before it can
      // match int64_t. Fields of that type are taken as times and written as formatted text.
      if constexpr (std::is_same_v<std::remove_cvref_t<decltype(field)>, int64_t>)
        j[row.name] = formatDateTime(field);
      else
        j[row.name] = field;
    }
  });
  return j;
}

// Nothing links this list to the struct: a field added to GameState shows in the dump once it gets
// an entry here.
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
  // The callbacks keep a copy of this pointer, so the engine must outlive them. Each call looks
  // the state up again and shows the values of that moment.
  Engine* e = &engine;
  // Converting to plain nlohmann::json sorts the keys by name; the listed order holds for those
  // who call the two builders directly.
  engine.addStateDump("MainGame", [e] { return nlohmann::json(mainGameToJson(mainGame(*e))); });
  engine.addStateDump("Game", [e] { return nlohmann::json(gameStateToJson(gameState(*e))); });
}

}  // namespace dd
