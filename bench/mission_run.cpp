// A scripted mission run, headless, with the autopilot at the wheel: the player walks the
// last stretch to a parked car, cracks its code device reading only the screen, the
// autopilot drives to the destination, the delivery pays and saves, the world reloads with
// fresh cars. Then ten spots (both destinations, one rare) are started with a key and driven
// by the autopilot: time taken against the time limit. Prints one line per run.
//   mission_run [e2e | ten | spot N]
#include <chrono>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/App.h"
#include "content/scenes/AutopilotDriver.h"
#include "engine/core/Engine.h"
#include "engine/core/MathUtil.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "missions/Mission_MainCar.h"
#include "missions/MZoneDestination.h"
#include "state/GameState.h"
#include "state/MainGameState.h"
#include "state/SaveSystem.h"
#include "state/carshopGUI.h"
#include "world/Game.h"
#include "world/hud/GameGUI.h"
#include "world/onfoot/CarEnterBut.h"

namespace {

using namespace dd;
constexpr float kFrame = 1.0f / 60;

struct Run {
  std::unique_ptr<App> app;
  std::string dataDir;
  Engine& e() { return app->engine(); }
  void frames(int n) {
    for (int i = 0; i < n; ++i) app->step(kFrame);
  }
  double now() { return e().time().time(); }
  bool tap(const char* name) {
    GameObject* o = e().find(name);
    auto* rt = o ? o->get<RectTransform>() : nullptr;
    if (!rt) return false;
    auto c = rt->worldCorners();
    glm::vec2 p = (c[0] + c[2]) * 0.5f;
    e().input().pushPointer(0, PointerAction::Down, p);
    frames(1);
    e().input().pushPointer(0, PointerAction::Up, p);
    frames(1);
    return true;
  }
  std::vector<Mission_MainCar*> cars() {
    std::vector<Mission_MainCar*> out;
    for (auto& o : e().objects())
      if (!o->destroyed() && o->activeInHierarchy())
        if (auto* c = o->get<Mission_MainCar>()) out.push_back(c);
    return out;
  }
  // Waits for the world to be reloaded (a new world controller), at most `s` seconds.
  bool reloaded(double s) {
    Ref<GameObject> world = e().find("GameSC");
    double start = now();
    while (world && now() - start < s) frames(1);
    frames(31);
    return !world;
  }
};

Run start(const char* name) {
  Run r;
  LaunchOptions o;
  // The autopilot is put to sleep while the player is out of the car, woken for the drive.
  o.headless = true;
  o.scene = "3";
  o.autopilot = true;
  o.offlineMissions = 1;  // no network here: the cars stay out by the player's choice
  o.checkUrl = "http://127.0.0.1:9/";
  r.dataDir = (std::filesystem::temp_directory_path() / name).string();
  std::filesystem::remove_all(r.dataDir);
  std::filesystem::create_directories(r.dataDir);
  o.dataDir = r.dataDir;
  r.app = std::make_unique<App>(o);
  std::string error;
  if (!r.app->init(error)) std::fprintf(stderr, "%s\n", error.c_str());
  r.e().log().setEcho(false);
  r.frames(31);
  return r;
}

void autopilot(Run& r, bool on) {
  for (auto& o : r.e().objects())
    if (o->name() == "Autopilot") o->setActive(on);
}

// Out of the car where it stands (the car stopped first, as a player would).
void getOut(Run& r) {
  autopilot(r, false);
  MainGameState& g = mainGame(r.e());
  g.accel = false;
  g.handbrake = true;
  for (int i = 0; i < 600 && g.carSpeed >= 1; ++i) r.frames(1);
  g.handbrake = false;
  if (!r.tap("ExitCarBut"))  // the button's own press, where the panel is not up
    if (GameObject* b = r.e().find("GameSC")->get<Game>()->ExitCarBut.get())
      if (auto* out = b->get<CarEnterBut>()) out->Click();
  r.frames(3);
}

// Drives the started mission with the autopilot until the zone's sequence runs or the
// clock runs out; the seconds taken, or -1.
double driveToDestination(Run& r, GameObject& zone) {
  double start = r.now();
  auto* sequence = zone.get<MZoneDestination>();
  float firstM = -1, nearestM = 1e9f;
  while (gameState(r.e()).missionPreStart == 2 && !sequence->zoneEntered && r.now() - start < 900) {
    r.frames(1);
    if (GameObject* car = r.e().find("MainCar")) {
      float d = glm::distance(car->transform().position(), zone.transform().position());
      if (firstM < 0) firstM = d;
      nearestM = std::min(nearestM, d);
    }
  }
  if (!sequence->zoneEntered) {
    std::printf("  not arrived: started %.0f m from the zone, came within %.0f m\n", firstM, nearestM);
    if (GameObject* pilot = r.e().find("Autopilot")) {
      nlohmann::json drove = pilot->get<AutopilotDriver>()->toJson();
      std::printf("  autopilot: %s\n", drove.dump().c_str());
    }
  }
  return sequence->zoneEntered ? r.now() - start : -1;
}

void endToEnd() {
  Run r = start("dd_mission_run_e2e");
  Engine& e = r.e();
  MainGameState& g = mainGame(e);
  int moneyBefore = g.pl_money;
  // The nearest parked car to the spawn.
  GameObject* walker = nullptr;
  Mission_MainCar* target = nullptr;
  float best = 1e9f;
  for (Mission_MainCar* c : r.cars()) {
    float d = glm::distance(c->transform().position(), Game::spawnPosition());
    if (d < best && c->mission_carNum < 107) best = d, target = c;
  }
  getOut(r);
  walker = e.find("PlayerController");
  const Transform& car = target->missionCarMainGroup->transform();
  // The driver's door faces the road: carried to 15 m off across the street, then the last
  // stretch on foot with the walking key (the pavement side has lamp posts and lots).
  glm::vec3 door = car.position() - car.right() * 2.4f;
  glm::vec3 from = door - car.right() * 15.0f;
  walker->transform().setPosition(from + glm::vec3(0, 0.2f, 0));
  double walkStart = r.now();
  while (!e.find("MissionStartOffer") && r.now() - walkStart < 20) {
    glm::vec3 to = door - walker->transform().position();
    walker->transform().setRotation(eulerToQuat({0, glm::degrees(std::atan2(to.x, to.z)), 0}));
    e.input().pushKey("w", true);
    r.frames(1);
  }
  e.input().pushKey("w", false);
  double walked = r.now() - walkStart;
  float walkedM = glm::distance(walker->transform().position(), from);
  const bool carried = !e.find("MissionStartOffer");
  if (carried) {  // blocked on the way: carried the rest
    walker->transform().setPosition(door + glm::vec3(0, 0.2f, 0));
    r.frames(6);
  }
  int carNum = target->mission_carNum;
  r.tap("CrackLockBut");
  int typed = 0;
  for (int i = 0; i < 60 * 20 && typed < 7; ++i) {
    GameObject* slot = e.find("Slot" + std::to_string(typed + 1));
    if (slot && slot->findChild("Glow")->get<Image>()->enabled()) {
      int digit = std::stoi(slot->findChild("Digit")->get<Text>()->text);
      r.tap(("Key" + std::to_string(digit)).c_str());
      ++typed;
    } else {
      r.frames(1);
    }
  }
  r.frames(60 * 4);
  autopilot(r, true);
  GameObject* zone = e.find("GameSC")->get<Game>()->DestZone1.get();
  float limit = e.find("GAMEGUI")->get<GameGUI>()->missionTime;
  double drove = gameState(e).missionPreStart == 2 ? driveToDestination(r, *zone) : -1;
  int health = gameState(e).carhealth;
  for (const std::string& line : e.log().lines())
    if (line.find("autopilot") != std::string::npos) std::printf("  log: %s\n", line.c_str());
  bool fresh = r.reloaded(15);
  std::string json, why;
  bool saved = showSaveFile((std::filesystem::path(r.dataDir) / SaveSystem::kFileName).string(), json, why);
  auto save = saved ? nlohmann::json::parse(json) : nlohmann::json();
  std::printf("end to end: walked %.1f m in %.1f s%s, cracked %d/7, car %d, drove %.0f s of %.0f s, condition %d, "
              "reloaded %s, %zu cars; save: money %+d, unlock %s\n",
              walkedM, walked, carried ? " (then carried)" : "", typed, carNum, drove, limit, health, fresh ? "yes" : "no", r.cars().size(),
              saved ? int(save["pl_money"]) - moneyBefore : 0,
              saved && int(save["CarsOpened"][size_t(carNum)]) == 1 ? "yes" : "no");
}

// The ten spots, chosen from the cars parked at the start: five to the first destination,
// four to the second, one rare. The same seed parks the same cars, so each spot can be run
// alone (in a process of its own) and the ten stay the same ten.
std::vector<Mission_MainCar*> tenPicks(Run& r) {
  std::vector<Mission_MainCar*> picks, rare;
  int byDestination[2] = {0, 0};
  const int wanted[2] = {5, 4};
  for (Mission_MainCar* c : r.cars()) {
    if (c->mission_carNum >= 107) {
      rare.push_back(c);
      continue;
    }
    int d = c->mission_pos ? 1 : 0;
    if (byDestination[d] < wanted[d]) ++byDestination[d], picks.push_back(c);
  }
  if (!rare.empty()) picks.push_back(rare.front());
  return picks;
}

void driveSpot(int run) {
  Run r = start(("dd_mission_run_spot" + std::to_string(run)).c_str());
  Engine& e = r.e();
  std::vector<Mission_MainCar*> picks = tenPicks(r);
  if (run >= int(picks.size())) {
    std::printf("spot %d: only %zu spots parked\n", run, picks.size());
    return;
  }
  Mission_MainCar* pick = picks[size_t(run)];
  bool rare = pick->mission_carNum >= 107;
  mainGame(e).pl_keys_2 = mainGame(e).pl_keys_3 = mainGame(e).pl_keys_4 = 9;
  getOut(r);
  const Transform& car = pick->missionCarMainGroup->transform();
  e.find("PlayerController")->transform().setPosition(car.position() + car.right() * 2.3f + glm::vec3(0, 0.2f, 0));
  r.frames(6);
  int carNum = pick->mission_carNum, destination = pick->mission_pos;
  glm::vec3 at = car.position();
  if (!r.tap("TakeCarBut")) {
    std::printf("spot %d: no start offer\n", run);
    return;
  }
  r.frames(60 * 3 + 10);
  autopilot(r, true);
  GameObject* zone = e.find("GameSC")->get<Game>()->DestZone1.get();
  float limit = e.find("GAMEGUI")->get<GameGUI>()->missionTime;
  double took = driveToDestination(r, *zone);
  std::string drove;
  if (GameObject* pilot = e.find("Autopilot")) {
    nlohmann::json j = pilot->get<AutopilotDriver>()->toJson();
    drove = "; " + std::to_string(int(j["distanceM"])) + " m, top " + std::to_string(int(j["topSpeedKmh"])) +
            " km/h, crashes " + std::to_string(int(j["collisions"])) + ", kerbs " +
            std::to_string(int(j["kerbStrikes"])) + ", stuck " + std::to_string(int(j["stuck"]));
  }
  std::printf("spot %d: car %d%s at (%.0f, %.0f) to destination %d: %.0f s of %.0f s limit%s, condition %d%s\n", run,
              carNum, rare ? " (rare)" : "", at.x, at.z, destination ? 1 : 0, took, limit,
              took >= 0 && took <= limit ? "" : "  NOT IN TIME", gameState(e).carhealth, drove.c_str());
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  std::string only = argc > 1 ? argv[1] : "";
  if (only.empty() || only == "e2e") endToEnd();
  if (only.empty() || only == "ten")
    for (int run = 0; run < 10; ++run) driveSpot(run);
  if (only == "spot" && argc > 2) driveSpot(std::atoi(argv[2]));
  return 0;
}
