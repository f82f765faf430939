// The city as scene objects: every data list has its objects, index for index, with the
// tags, layers, triggers and bodies the game code relies on; the chunks draw and collide;
// the skyline follows the camera; the scene prepares once and builds on the main thread.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <thread>

#include "content/city/CityScene.h"
#include "content/city/CitySkyline.h"
#include "content/city/CityTuning.h"
#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"

using namespace dd;
using namespace dd::city;

namespace {

// The local static is filled on the first call and kept for the rest of the run, so the tests that
// ask for it share one city's data and meshes. It is handed out const: what a test switches or
// destroys has to belong to its own engine.
const PreparedCity& prepared() {
  static const PreparedCity c = sharedCity(1);
  return c;
}

// Null stands for three different things here: no object, no box collider, or a box that is solid.
// A null result alone therefore does not show that an object lets cars through.
const BoxCollider* triggerOf(const GameObject* o) {
  const auto* box = o ? o->get<BoxCollider>() : nullptr;
  return box && box->isTrigger ? box : nullptr;
}

// Each test gets a fresh engine with the whole city built into it, so one test can destroy a pole
// or switch a phase unseen by the next. The lists in objects are plain pointers and go stale once
// an object is destroyed. The fixture adds no PhysicsWorld, so bodies and colliders are examined
// as components.
class CityObjectsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    objects = buildCityObjects(engine, *prepared().data, *prepared().meshes);
  }
  const CityData& data() const { return *prepared().data; }
  Engine engine;
  CityObjects objects;
};

}  // namespace

TEST_F(CityObjectsTest, RouteNodesAndCrossingsCarryTheirTagsInDrivingOrder) {
  ASSERT_EQ(objects.routes.size(), data().routes.size());
  for (size_t r = 0; r < data().routes.size(); ++r) {
    const auto& nodes = data().routes[r].nodes;
    const CityRouteObjects& ro = objects.routes[r];
    ASSERT_EQ(ro.nodes.size(), nodes.size());
    const auto& children = ro.route->transform().children();
    ASSERT_EQ(children.size(), nodes.size()) << "a route holds its nodes and nothing else";
    for (size_t n = 0; n < nodes.size(); ++n) {
      // Addresses are compared, not names: child n under the route must be the very object in slot
      // n, so walking the children and indexing the list give one driving order.
      EXPECT_EQ(&children[n]->gameObject(), ro.nodes[n]) << "route " << r << " node " << n;
      EXPECT_EQ(ro.nodes[n]->tag(), "waypoint");
      EXPECT_NE(triggerOf(ro.nodes[n]), nullptr);
      EXPECT_LT(glm::distance(ro.nodes[n]->transform().position(), nodes[n].pose.position), 1e-3f);
    }
  }
  ASSERT_EQ(objects.crossings.size(), data().crossings.size());
  for (size_t i = 0; i < data().crossings.size(); ++i) {
    const CityCrossingObjects& x = objects.crossings[i];
    EXPECT_EQ(x.phaseA->name(), "CLigh_A");
    EXPECT_EQ(x.phaseB->name(), "CLigh_B");
    // Phase A must be off by its own switch, while phase B has to be on together with everything
    // above it.
    EXPECT_FALSE(x.phaseA->activeSelf()) << "crossings open with phase B";
    EXPECT_TRUE(x.phaseB->activeInHierarchy());
    ASSERT_EQ(x.stopsA.size(), data().crossings[i].stopsA.size());
    ASSERT_EQ(x.stopsB.size(), data().crossings[i].stopsB.size());
    for (auto* list : {&x.stopsA, &x.stopsB})
      for (GameObject* stop : *list) {
        EXPECT_EQ(stop->tag(), "crossLight");
        EXPECT_NE(triggerOf(stop), nullptr);
      }
    // Hanging under the phase object is what makes a stop vanish when its phase is switched off;
    // the count below depends on it.
    EXPECT_EQ(x.stopsA.front()->transform().parent(), &x.phaseA->transform());
  }
  // Only the shown phase's stops are there for traffic sensors.
  size_t shown = 0;
  // Phase B's stops alone are added up, as the tag search is expected to pass over inactive
  // objects: a crossing with 2 stops in each phase counts 2, not 4.
  for (const Crossing& x : data().crossings) shown += x.stopsB.size();
  EXPECT_EQ(engine.findAllWithTag("crossLight").size(), shown);
}

TEST_F(CityObjectsTest, EverySpotListHasItsObjectsWithTriggersWhereTheGameSenses) {
  struct Case {
    const char* what;
    size_t dataCount;
    std::vector<GameObject*> objects;
    bool trigger;
  };
  std::vector<GameObject*> eventStarts, eventDestinations, eventRespawns, approaches, photos,
      points, doors, panels;
  // The commas join the pushes into one statement, so the loop without braces runs all three for
  // each event. Nested members become plain lists that the table can take.
  for (auto& e : objects.events)
    eventStarts.push_back(e.start), eventDestinations.push_back(e.destination),
        eventRespawns.push_back(e.respawn);
  for (auto& r : objects.radars)
    approaches.push_back(r.approach), photos.push_back(r.photo), points.push_back(r.measuringPoint);
  for (auto& d : objects.garageDoors) doors.push_back(d.door), panels.push_back(d.panel);
  // Data and object lists are paired by hand, and a new list goes unchecked until it gets a row.
  // The destinations are not measured against a data list, so their 2 is written out.
  const std::vector<Case> cases = {
      {"parking", data().parking.size(), objects.parking, true},
      {"mission spots", data().missionSpots.size(), objects.missionSpots, false},
      {"event starts", data().events.size(), eventStarts, true},
      {"event destinations", data().events.size(), eventDestinations, true},
      {"event respawns", data().events.size(), eventRespawns, false},
      {"net zones", data().netZones.size(), objects.netZones, true},
      {"radar approaches", data().radars.size(), approaches, true},
      {"radar photo zones", data().radars.size(), photos, true},
      {"radar measuring points", data().radars.size(), points, false},
      {"tickets", data().tickets.size(), objects.tickets, true},
      {"garage doors", data().garageDoors.size(), doors, true},
      {"garage door leaves", data().garageDoors.size(), panels, false},
      {"enemy zones", data().enemyZones.size(), objects.enemyZones, true},
      {"enemy places", data().enemyPlaces.size(), objects.enemyPlaces, false},
      {"barriers", data().barriers.size(), objects.barriers, false},
      {"destinations", 2, {objects.destinations.begin(), objects.destinations.end()}, true},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(c.objects.size(), c.dataCount) << c.what;
    for (GameObject* o : c.objects) {
      ASSERT_NE(o, nullptr) << c.what;
      EXPECT_TRUE(o->activeInHierarchy()) << c.what;
      // Comparing the two truth values catches both mistakes: a ticket without its trigger fails,
      // and so does a barrier that has one.
      EXPECT_EQ(triggerOf(o) != nullptr, c.trigger) << c.what << " " << o->name();
      if (c.trigger) {
        EXPECT_EQ(o->layer(), layers::kTrigger) << c.what;
      }
    }
  }
  // Poses come from the data, index for index.
  EXPECT_EQ(objects.missionSpots[7]->transform().position(), data().missionSpots[7].pose.position);
  // The angle is expected back in the range 0 to 360, so the data's yaw is wrapped to match: -90
  // becomes 630, and the remainder by 360 is 270. Adding 720 keeps yaws down to -720 from giving a
  // negative remainder.
  EXPECT_NEAR(objects.missionSpots[7]->transform().eulerAngles().y,
              std::fmod(data().missionSpots[7].pose.yawDeg + 720.0f, 360.0f), 1e-2f);
  EXPECT_EQ(objects.spawn->transform().position(), data().spawn.position);
  // The photo zone sits on the measuring point.
  EXPECT_EQ(objects.radars[0].photo->transform().position(),
            data().radars[0].measuringPoint.position);
  // The table above found no trigger on barriers or door leaves, so a box found here is a solid
  // one.
  EXPECT_NE(objects.barriers[0]->get<BoxCollider>(), nullptr) << "barriers stop cars";
  EXPECT_NE(objects.garageDoors[0].panel->get<BoxCollider>(), nullptr);
}

// Lamp posts and signal poles are knock-over posts, trunks round posts, all apart from the
// walls, where a flat post in a chunk's wall mesh stopped a car dead. A signal pole carries its
// lamps, and each is lit with its own phase of the crossing, however the phases switch.
TEST_F(CityObjectsTest, StreetPostsStandApartFromTheWallsAndSignalLampsFollowTheirPhase) {
  ASSERT_EQ(objects.lampPosts.size(), data().lamps.size());
  size_t heads = 0;
  // Phase A's heads are enough to count the poles, since headsA and headsB describe the same poles
  // in the same order, once for each phase.
  for (const Crossing& x : data().crossings) heads += x.headsA.size();
  ASSERT_EQ(objects.signalPoles.size(), heads);
  for (const auto* posts : {&objects.lampPosts, &objects.signalPoles})
    for (GameObject* p : *posts) {
      EXPECT_EQ(p->tag(), "props");
      EXPECT_EQ(p->layer(), layers::kProps);
      const auto* body = p->get<RigidBody>();
      ASSERT_NE(body, nullptr) << p->name();
      EXPECT_TRUE(body->startAsleep) << "a thin post would not stand on its own foot";
      ASSERT_NE(p->get<BoxCollider>(), nullptr);
      EXPECT_NE(p->get<MeshRenderer>(), nullptr);
    }
  ASSERT_EQ(objects.trunks.size(), data().trees.size());
  for (GameObject* t : objects.trunks) {
    EXPECT_EQ(t->tag(), "mapCollision");
    ASSERT_NE(t->get<CapsuleCollider>(), nullptr);
  }

  const Crossing& x = data().crossings[0];
  const CityCrossingObjects& xo = objects.crossings[0];
  ASSERT_EQ(xo.poles.size(), x.headsA.size());
  // Asking activeInHierarchy makes a lamp count as dark when anything above it is switched off
  // too. The result of findChild is used directly, so both lamp names must exist under the pole.
  auto lit = [&](size_t k, const char* lamp) {
    return xo.poles[k]->findChild(lamp)->activeInHierarchy();
  };
  // Exactly one of a pole's two lamps may be lit: a head with green set needs the green lamp on
  // and the red one off, otherwise the reverse. The heads passed in must be those of the phase now
  // showing, in pole order.
  auto expectPhase = [&](const std::vector<SignalHead>& heads, const char* phase) {
    for (size_t k = 0; k < heads.size(); ++k) {
      EXPECT_EQ(lit(k, "green lamp"), heads[k].green) << phase << " pole " << k;
      EXPECT_EQ(lit(k, "red lamp"), !heads[k].green) << phase << " pole " << k;
    }
  };
  expectPhase(x.headsB, "B at the start");
  // No frame runs between the switch and the check, so the lamps have to change along with
  // setActive itself.
  xo.phaseB->setActive(false);
  xo.phaseA->setActive(true);
  expectPhase(x.headsA, "A");
  xo.phaseA->setActive(false);
  xo.phaseB->setActive(true);
  expectPhase(x.headsB, "B again");
  // A knocked pole that is gone takes its lamps; the phases go on switching without it.
  engine.destroy(*xo.poles[0]);
  // The frame gives the destruction time to go through before the phases switch again. From here
  // on poles[0] must not be touched, so the check moves to pole 1, which needs a crossing with at
  // least two heads.
  engine.frame(1.0f / 60);
  xo.phaseB->setActive(false);
  xo.phaseA->setActive(true);
  EXPECT_EQ(lit(1, "green lamp"), x.headsA[1].green);

  // No wall triangle has a corner at a trunk's or a lamp post's edge.
  const glm::vec2 trunk = glm::vec2(data().trees[0].position.x, data().trees[0].position.z);
  // Both posts are flattened to the ground plane, so post.y in the loop is a z coordinate.
  const glm::vec2 lamp = glm::vec2(data().lamps[0].pose.position.x, data().lamps[0].pose.position.z);
  // A square post has its corners half a width off its centre in both x and z. For a half width of
  // 0.12, a vertex 0.12 off on both axes matches, while one 0.12 off in x and 0 in z does not.
  for (const CityChunk& c : prepared().meshes->chunks) {
    if (!c.obstacles) continue;
    for (const glm::vec3& v : c.obstacles->vertices)
      for (auto [post, half] : {std::pair{trunk, tuning::kTrunkRadiusM},
                                std::pair{lamp, tuning::kLampPostWidthM / 2}})
        ASSERT_FALSE(std::abs(std::abs(v.x - post.x) - half) < 1e-3f &&
                     std::abs(std::abs(v.z - post.y) - half) < 1e-3f)
            << "a post's corner in the walls";
  }
}

TEST_F(CityObjectsTest, PropsAreLightBodiesOnThePropsLayerAndChunksDrawAndCollide) {
  ASSERT_EQ(objects.props.size(), data().props.size());
  for (GameObject* p : objects.props) {
    EXPECT_EQ(p->tag(), "props");
    EXPECT_EQ(p->layer(), layers::kProps);
    const auto* body = p->get<RigidBody>();
    ASSERT_NE(body, nullptr);
    EXPECT_FALSE(body->isKinematic) << "a car knocks them flying";
    ASSERT_NE(p->get<BoxCollider>(), nullptr);
    EXPECT_FALSE(p->get<BoxCollider>()->isTrigger);
  }
  // One renderer per chunk mesh, near and far, each with its material; the facades have
  // windows; a far version takes over exactly where its near version stops.
  size_t meshes = 0;
  // The expected number follows how the meshes are stored: empty slots count nothing, a yard
  // counts its near mesh and its far one if present, and each detail counts one.
  for (const CityChunk& c : prepared().meshes->chunks) {
    for (const auto& m : c.meshes) meshes += m ? 1 : 0;
    for (const auto& m : c.farMeshes) meshes += m ? 1 : 0;
    for (const auto& y : c.yards) meshes += 1 + (y.far ? 1 : 0);
    meshes += c.details.size();
  }
  // The camera has to be there before the frame, because the draw ranges are worked out from its
  // far clip. A short far clip would pull the near range in and fail the comparisons below.
  engine.create("eye").add<Camera>().farClip = tuning::kViewDistanceM;
  engine.frame(1.0f / 60);  // the skyline sets the draw ranges
  size_t renderers = 0;
  for (GameObject* chunk : objects.chunks)
    for (MeshRenderer* r : chunk->getAllInChildren<MeshRenderer>()) {
      ++renderers;
      const std::string& name = r->gameObject().name();
      if (name.ends_with("_far")) {
        EXPECT_EQ(r->lodMinDistance, tuning::kNearChunkM) << name;
        // The near twin is found by cutting the four characters of "_far", so the two names may
        // differ in that ending alone.
        GameObject* near = chunk->findChild(name.substr(0, name.size() - 4));
        ASSERT_NE(near, nullptr) << name;
        EXPECT_EQ(near->get<MeshRenderer>()->lodMaxDistance, tuning::kNearChunkM) << name;
      }
      ASSERT_EQ(r->sharedMaterials.size(), r->gameObject().get<MeshFilter>()->mesh->slotCount());
      ASSERT_NE(r->sharedMaterial(0), nullptr);
      if (r->sharedMaterial(0)->name == "city facade") {
        EXPECT_NE(r->sharedMaterial(0)->mainTexture, nullptr);
        EXPECT_TRUE(r->castShadows);
      }
    }
  EXPECT_EQ(renderers, meshes);
  // An empty list would let the loop below pass without checking anything.
  ASSERT_FALSE(objects.obstacles.empty());
  for (GameObject* o : objects.obstacles) {
    EXPECT_EQ(o->tag(), "mapCollision");
    EXPECT_NE(o->get<MeshCollider>(), nullptr);
  }
  EXPECT_NE(objects.sun->get<Light>(), nullptr);
}

// With the physics world on: the spawn stands on ground, a building is a wall tagged for
// the enemies' side sensors, and a route node is only a trigger (rays pass through it).
TEST(CityObjectsPhysics, GroundUnderTheSpawnAndWallsWhereBuildingsStand) {
  // Rays need a PhysicsWorld, so this test builds its own engine instead of using the fixture, and
  // adds the world before the city.
  Engine engine;
  auto& world = engine.addSystem(std::make_unique<PhysicsWorld>(engine));
  CityObjects objects = buildCityObjects(engine, *prepared().data, *prepared().meshes);
  engine.frame(Time::kFixedStep);

  RaycastHit hit;
  const glm::vec3 spawn = prepared().data->spawn.position;
  // The ray starts 5 m above the spawn and is 20 m long, so it reaches 15 m below it. The hit is
  // asserted because its point and collider are read next.
  ASSERT_TRUE(world.raycast(spawn + glm::vec3(0, 5, 0), {0, -1, 0}, 20, hit));
  EXPECT_NEAR(hit.point.y, 0, 0.05f);
  EXPECT_NE(dynamic_cast<MeshCollider*>(hit.collider), nullptr);

  const Building& b = prepared().data->buildings[0];
  // The ray starts 20 m before the building's low-x face, 2 m up, and runs 40 m along +x. The face
  // must be the first thing it meets, so nothing solid may stand in those 20 m.
  glm::vec3 outside(b.footprint.min.x - 20, 2, b.footprint.centre().y);
  ASSERT_TRUE(world.raycast(outside, {1, 0, 0}, 40, hit));
  EXPECT_NEAR(hit.point.x, b.footprint.min.x, 0.05f);
  EXPECT_EQ(hit.collider->gameObject().tag(), "mapCollision");

  glm::vec3 node = objects.routes[0].nodes[0]->transform().position();
  // Starting 2.5 m above the node, the ray ends 2.5 m below it and must find something other than
  // the node's own trigger.
  ASSERT_TRUE(world.raycast(node + glm::vec3(0, 2.5f, 0), {0, -1, 0}, 5, hit));
  EXPECT_NE(hit.collider->gameObject().tag(), "waypoint");
}

TEST(CitySkyline, FollowsTheMainCameraAndTiesFogAndDrawRangesToItsFarClip) {
  Engine engine;
  GameObject& minimap = engine.create("minimap");
  auto& ortho = minimap.add<Camera>();
  ortho.orthographic = true;
  ortho.depth = 5;  // deeper, but a map camera: not the one the player looks through
  GameObject& eye = engine.create("eye");
  // The height of 30 matters: the ring is expected at y 0, which shows that it follows the camera
  // in x and z but not upward.
  eye.transform().setPosition({500, 30, -200});
  auto& camera = eye.add<Camera>();
  camera.farClip = 1000;

  GameObject& ring = engine.create("ring");
  auto& skyline = ring.add<CitySkyline>();
  GameObject& chunk = engine.create("chunk");
  chunk.add<MeshFilter>();
  auto& far = chunk.add<MeshRenderer>();
  auto& lines = chunk.add<MeshRenderer>();
  skyline.addRenderer(far);
  // The second renderer gets a cap of 450; the first has none and takes its range from the far
  // clip alone.
  skyline.addRenderer(lines, 450);

  engine.frame(1.0f / 60);
  EXPECT_EQ(CitySkyline::mainCamera(engine), &camera);
  EXPECT_EQ(ring.transform().position(), glm::vec3(500, 0, -200));
  EXPECT_FLOAT_EQ(ring.transform().localScale().x, 1000 * tuning::kSkylineShare);
  const RenderSettings& fog = engine.shared<RenderSettings>();
  EXPECT_FLOAT_EQ(fog.fogStart, 1000 * tuning::kFogStartShare);
  EXPECT_FLOAT_EQ(fog.fogEnd, 1000 * tuning::kFogEndShare);
  EXPECT_FLOAT_EQ(far.lodMaxDistance, 1000 * tuning::kChunkDrawShare);
  EXPECT_FLOAT_EQ(lines.lodMaxDistance, 450);

  // A shorter view distance from the settings pulls everything in; the lines stay capped.
  camera.farClip = 500;
  eye.transform().setPosition({0, 2, 0});
  engine.frame(1.0f / 60);
  EXPECT_EQ(ring.transform().position(), glm::vec3(0));
  EXPECT_FLOAT_EQ(fog.fogEnd, 500 * tuning::kFogEndShare);
  EXPECT_FLOAT_EQ(far.lodMaxDistance, 500 * tuning::kChunkDrawShare);
  // The smaller of cap and share wins. At a far clip of 1000 the cap of 450 held; at 500 the share
  // gives less, so both renderers end at the same distance.
  EXPECT_FLOAT_EQ(lines.lodMaxDistance, 500 * tuning::kChunkDrawShare);
}

TEST(CityScene, PreparesOnTheLoaderThreadOnceAndDressesEveryLoad) {
  Engine engine;
  int dressed = 0;
  const CityData* seen = nullptr;
  bool sameData = true;
  engine.scenes().add(3, cityScene("world", 1, [&](Engine& e, const PreparedCity& c, CityObjects& o) {
    ++dressed;
    // The first load has nothing to compare with and passes; the second must bring the same data
    // address.
    sameData = sameData && (!seen || seen == c.data.get());
    seen = c.data.get();
    EXPECT_EQ(o.root, e.find("City"));
    EXPECT_EQ(o.missionSpots.size(), 93u);
  }));
  for (int load = 0; load < 2; ++load) {
    auto async = engine.scenes().loadAsync(3);
    async->allowSceneActivation = true;
    auto giveUp = std::chrono::steady_clock::now() + std::chrono::minutes(2);
    // Frames have to keep running for the load to finish, and the short sleep leaves the loader
    // thread time to work. The two-minute limit turns a stuck load into a failed assertion instead
    // of an endless loop.
    while (!async->isDone() && std::chrono::steady_clock::now() < giveUp) {
      engine.frame(1.0f / 60);
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_TRUE(async->isDone());
  }
  EXPECT_EQ(dressed, 2);
  EXPECT_TRUE(sameData) << "the second load reuses the prepared city";
  size_t signalPoles = 0;
  for (const Crossing& x : seen->crossings) signalPoles += x.headsA.size();
  // Props, lamp posts and signal poles share this tag, so the three counts are summed. Objects
  // left over from the first load would push the total above it.
  EXPECT_EQ(engine.findAllWithTag("props").size(), seen->props.size() + seen->lamps.size() + signalPoles)
      << "the first load's gone";
}
