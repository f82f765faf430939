/*
 * Wires the missions into a city whose places and doors already exist as objects: it adds
 * components to them and creates the shared pieces they refer to. The car catalogue comes first
 * because every spot points to it, and the destination zone comes before the overlay, which fills
 * in its captions and pictures. The overlay in turn comes before the return button, the doors and
 * the connection watch, which all take objects from it. City data and city objects are matched by
 * position in their lists, so both must keep the same order.
 */
#include "content/missionkit/MissionWorld.h"

#include <algorithm>
#include <memory>
#include <string>

#include <glm/gtc/matrix_transform.hpp>

#include "content/city/CityData.h"
#include "content/city/CityObjects.h"
#include "content/missionkit/GarageRoom.h"
#include "content/missionkit/MissionArt.h"
#include "content/missionkit/MissionHud.h"
#include "content/missionkit/ParkedMissionCar.h"
#include "content/sound/SoundBank.h"
#include "engine/anim/Animation.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "missions/MCarRareSpown.h"
#include "missions/MGarageDoor.h"
#include "missions/MZoneDestination.h"
#include "missions/MissionCarList.h"
#include "missions/MissionCarNode.h"
#include "state/MainGameState.h"
#include "state/NoConnection.h"
#include "state/Preferences.h"
#include "world/Game.h"
#include "world/hud/GameGUI.h"
#include "world/onfoot/CarReturnBut.h"

namespace dd {

// Sections: the car catalogue and spots; the destination; garage doors; the connection.

namespace {

constexpr float kDoorRollS = 2.5f;    // the door's roll-up
constexpr float kDoorMarkerM = 20;    // a type 0 door's marker on the minimap

// ---------------------------------------------------------------- the car catalogue and spots

MissionCarList& buildCarList(Engine& e, const city::CityData& c, GameObject& cars) {
  auto& list = e.create("MissionCarList").add<MissionCarList>();
  list.SpownedCars = cars;
  // The ordinary list keeps the order of the city's templates, because a spot's templateIndex is a
  // position in it. The rare list below is indexed by car number instead.
  list.MissionCarSpown.clear();
  for (const city::MissionCarTemplate& t : c.missionTemplates)
    list.MissionCarSpown.push_back(parkedMissionCar({t.carNumber, t.keyKind, t.destination, false}));
  // One more than the highest rare car number, so that this number is itself a valid index. With
  // rare cars 3 and 7 it is 8, and the list gets 8 entries or kDefaultListSize, whichever is
  // larger. Numbers without a rare car keep an empty Template, and if a number occurs twice the
  // later template wins.
  int rareEnd = 0;
  for (const city::MissionCarTemplate& t : c.rareTemplates) rareEnd = std::max(rareEnd, t.carNumber + 1);
  list.MissionRareCarSpown.assign(size_t(std::max(rareEnd, MissionCarList::kDefaultListSize)), Template{});
  for (const city::MissionCarTemplate& t : c.rareTemplates)
    list.MissionRareCarSpown[size_t(t.carNumber)] = parkedMissionCar({t.carNumber, t.keyKind, t.destination, true});
  return list;
}

void dressSpots(const city::CityData& c, const city::CityObjects& objects, MissionCarList& list) {
  // Spot i of the data belongs to object i, and the loop ends with the shorter list, so a surplus
  // on either side is left without a component.
  for (size_t i = 0; i < c.missionSpots.size() && i < objects.missionSpots.size(); ++i) {
    const city::MissionSpot& spot = c.missionSpots[i];
    GameObject& o = *objects.missionSpots[i];
    // A place gets exactly one of the two components: a rare spot names its car by car number, an
    // ordinary one by its position in the template list.
    if (spot.rare()) {
      auto& rare = o.add<MCarRareSpown>();
      rare.RareNumCarSpown = spot.rareCarNumber;
      rare.ParkMNum = spot.parkNumber;
      rare.rarecarlist = list;
    } else {
      auto& node = o.add<MissionCarNode>();
      node.RandCarPlace = spot.templateIndex;
      node.ParkMNum = spot.parkNumber;
      node.MissionCarList = list;
    }
  }
}

// The side view of every car that missions can unlock, by car number.
std::vector<std::shared_ptr<Sprite>> unlockPictures(const city::CityData& c) {
  std::vector<std::shared_ptr<Sprite>> pictures;
  for (const auto* templates : {&c.missionTemplates, &c.rareTemplates})
    for (const city::MissionCarTemplate& t : *templates) {
      // Grows the list just enough for this car number. Car 4 followed by car 2 gives five
      // entries, of which 0, 1 and 3 stay null, so a reader has to expect null pictures.
      if (t.carNumber >= int(pictures.size())) pictures.resize(size_t(t.carNumber) + 1);
      pictures[size_t(t.carNumber)] = missionart::carSideView(t.carNumber);
    }
  return pictures;
}

// ---------------------------------------------------------------- garage doors

std::shared_ptr<AnimationClip> rollUp(float heightM) {
  // The leaf stops 0.25 m short of the full height: a 3 m door rises 2.75 m in 2.5 s. Its z stays
  // at -0.12 m throughout, so the movement is purely vertical.
  auto clip = std::make_shared<AnimationClip>("garage_door_open", kDoorRollS);
  // The leaf rises into the lintel, slow to start, as a heavy roll-up door does.
  clip->position("door", {{0, {0, 0, -0.12f}}, {kDoorRollS, {0, heightM - 0.25f, -0.12f}}}, Interpolation::Smooth);
  return clip;
}

GameObject& doorMarker(Engine& e, GameObject& door) {
  MeshBuilder b;
  b.disc(kDoorMarkerM, 4);  // a diamond
  GameObject& o = e.create("GarageMarker", &door);
  o.transform().setLocalPosition({0, 40, 0});
  o.setLayer(kMinimapMarkerLayer);
  o.add<MeshFilter>().mesh = b.build("garage marker");
  auto look = std::make_shared<Material>();
  look->name = "garage marker";
  look->shader = Material::Shader::Unlit;
  look->color = {1, 0.72f, 0.12f, 1};
  auto& r = o.add<MeshRenderer>();
  r.sharedMaterials = {look};
  r.castShadows = false;
  return o;
}

void buildDoors(Engine& e, const city::CityData& c, const city::CityObjects& objects, const MissionHud& hud) {
  // All rooms receive the same flag along with the one reward box, so a change made through one
  // room is seen by the others.
  auto boxGiven = std::make_shared<bool>(false);
  for (size_t i = 0; i < c.garageDoors.size() && i < objects.garageDoors.size(); ++i) {
    const city::GarageDoor& d = c.garageDoors[i];
    GameObject& o = *objects.garageDoors[i].door;
    auto& door = o.add<MGarageDoor>();
    door.g_door_type = d.type;
    auto& anim = o.add<Animation>();
    // The door must stay shut until something plays the clip; MGarageDoor gets the animation for
    // that just below.
    anim.playAutomatically = false;
    anim.addClip(rollUp(d.heightM));
    door.g_door_anim = anim;
    auto& sound = o.add<AudioSource>();
    sound.setClip(soundClip(e, "garage_door"));
    sound.setMixerGroup("GameSound");
    sound.setSpatialBlend(1);
    door.gdoorPlay = sound;
    door.gdoor_openbut = hud.doorButton;
    // Both door kinds get both messages, but in swapped roles. A level door has the level message
    // in gdoor_error2_t and the locked message in gdoor_error_t; any other type has them the other
    // way round.
    bool levelDoor = d.type == MGarageDoor::kLevelDoor;
    door.gdoor_error2_t = levelDoor ? hud.doorNeedsLevel : hud.doorLocked;
    door.gdoor_error_t = levelDoor ? hud.doorLocked : hud.doorNeedsLevel;
    door.MapcarIco1 = doorMarker(e, o);
    door.MapcarIco2 = e.create("GarageMapPoint", &o);
    buildGarageRoom(e, o, d.widthM, d.heightM, door, *hud.rewardBox, boxGiven);
  }
}

// ---------------------------------------------------------------- the connection

void buildConnectionWatch(Engine& e, GameObject& cars, const MissionHud& hud, bool offlineMissions) {
  // Exactly one of the three notices starts active. Online shows the online icon; offline with the
  // player's choice set shows the offline missions icon; offline without it shows the message, and
  // that is the one case in which the cars are hidden.
  bool online = mainGame(e).connectionResult;
  // The scene starts as the last answer says; the watcher then acts on changes.
  cars.setActive(online || offlineMissions);
  hud.offlineMessage->setActive(!online && !offlineMissions);
  hud.onlineIcon->setActive(online);
  hud.offlineMissionsIcon->setActive(!online && offlineMissions);
  auto& watch = e.create("NoConnection").add<NoConnection>();
  watch.missonCars = cars;
  watch.nonetMessage = hud.offlineMessage;
  watch.nonetIco = hud.onlineIcon;
  watch.offlineMissions = offlineMissions;
  watch.offlineMissionsIco = hud.offlineMissionsIcon;
}

// The launch option is applied once per run, at the first world.
struct OfflineChoiceApplied {
  // Kept in the engine's shared state rather than in the world, so that building another world in
  // the same run finds it still set.
  bool done = false;
};

}  // namespace

bool offlineMissionsChoice(Engine& e) {
  Preferences prefs(e.dataFolder().file(Preferences::kFileName));
  std::string why;
  // A failed read is only logged, and the choice is then taken from the default preferences.
  if (!prefs.load(why)) e.log().warn("prefs", "preferences not read (" + why + "); the defaults stand");
  int asked = e.options().offlineMissions;
  auto& applied = e.shared<OfflineChoiceApplied>();
  // A negative option means that none was given; 1 turns offline missions on and any other value
  // turns them off. After the first world the preferences file alone decides, so a choice saved
  // there later in the run is not overridden again.
  if (asked >= 0 && !applied.done) {
    applied.done = true;
    prefs.setOfflineMissions(asked == 1);
    // If the write fails, the option still holds for this call's result, but it is not applied
    // again, because done is already set.
    if (!prefs.save(why)) e.log().warn("prefs", "preferences not written: " + why);
  }
  return prefs.offlineMissions();
}

void buildMissions(Engine& e, const MissionWorldInputs& in) {
  // The city, the objects and the game are used without a test, so the caller must supply all
  // three.
  const city::CityData& c = *in.city;
  Game& game = *in.game;
  // ParkMisCars is shown and hidden by the world phase every frame; the connection has its
  // own group inside it.
  GameObject& cars = e.create("MissionCarsOnline", game.ParkMisCars.get());
  MissionCarList& list = buildCarList(e, c, cars);
  dressSpots(c, *in.objects, list);

  auto& zone = game.DestZone1->add<MZoneDestination>();
  zone.carnum_unld = unlockPictures(c);
  MissionHud hud = buildMissionHud(e, {in.gui, in.drivingPanel, in.onFootPanel}, zone);
  // The return button is optional: without the object or its component, only this link to the
  // overlay is left out.
  if (GameObject* back = game.ReturnCarBut.get())
    if (auto* b = back->get<CarReturnBut>()) {
      b->but_carin = hud.startOffer;
      b->but_garageopen = hud.doorButton;
      b->gdoor_error2_t = hud.doorNeedsLevel;
    }
  buildDoors(e, c, *in.objects, hud);
  buildConnectionWatch(e, cars, hud, in.offlineMissions);
}

}  // namespace dd
