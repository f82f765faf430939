// Sections: 1 tuning · 2 materials · 3 streets and blocks · 4 buildings · 5 props ·
// 6 car, effects, cameras
#include "content/demo/DemoScene.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "content/demo/DemoDrifter.h"
#include "content/demo/DemoMinimap.h"
#include "content/textures/ProceduralTextures.h"
#include "engine/core/Engine.h"
#include "engine/core/MathUtil.h"
#include "engine/render/Camera.h"
#include "engine/render/Effects.h"
#include "engine/render/Light.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/StaticBatcher.h"

namespace dd {

namespace {

// ------------------------------------------------------------------ 1 tuning

struct DemoTuning {
  int blocks = 10;              // blocks along each side of the grid
  // Added to roadMetres this gives the 70 m pitch at which streets and blocks repeat.
  float blockMetres = 56;       // one block, pavement included
  float roadMetres = 14;        // one street, kerb to kerb
  float kerbMetres = 0.18f;     // pavement height
  float lotInsetMetres = 3;     // pavement between kerb and buildings
  float parkShare = 0.1f;       // lots left as small parks with trees
  float minHeight = 9;          // metres, at the edge of the grid
  float maxHeight = 72;         // metres, the tallest towers downtown
  // Two pitches, 2 * (56 + 14), so one square spans about two blocks each way.
  float chunkMetres = 140;      // static geometry is merged per square of this size
  // Upper limit of a building's detailed mesh and lower limit of its plain one; both read this
  // value so that the two ranges meet without a gap.
  float lodMetres = 230;        // farther buildings lose roofs and rooftop boxes
  float propMetres = 160;       // lamps and trees farther than this are not drawn
  float viewMetres = 360;       // far plane of the main camera; the fog ends here
  float fogStartMetres = 60;
  float shadowMetres = 80;      // the sun's shadow covers this much of the view
  // On the square target of 256 pixels the map covers 140 by 140 m, about 1.8 pixels per metre.
  float minimapMetres = 70;     // half the height the minimap shows
  int minimapPixels = 256;
  int minimapInterval = 3;      // frames between minimap redraws
};
constexpr DemoTuning kTuning;

const glm::vec3 kCarPosition{0, 0, 20};
// Lamps and trees: the minimap leaves them out.
constexpr int kPropLayer = 1;
// The towers stand here, ahead of the car, as the skyline at the end of its street.
const glm::vec2 kDowntown{0, 150};

// A small deterministic generator so the city is the same every run.
struct Dice {
  // Must start non-zero: shifts and exclusive-ors of zero give zero again, and every draw would
  // then be 0.
  uint32_t s;
  // Advances the xorshift state and returns a value from 0 up to but not including 1. Only the top
  // 24 bits are used because a float holds 24 bits exactly; the largest result is (2^24 - 1) /
  // 2^24, so it cannot round up to 1.
  float unit() {
    s ^= s << 13;
    s ^= s >> 17;
    s ^= s << 5;
    return static_cast<float>(s >> 8) / static_cast<float>(1u << 24);
  }
  // Takes exactly one draw. Adding, removing or reordering calls shifts every later draw, and so
  // changes the rest of the city.
  float range(float a, float b) { return a + (b - a) * unit(); }
};

// ------------------------------------------------------------------ 2 materials

// Walls are tinted by vertex colour so that one material (one draw per chunk) serves every
// plain building; glass towers have their own.
struct BuildingStyle {
  glm::vec3 tint;
  // Picks the tower facade instead of the office facade in addBuilding.
  bool glassTower;
};
// addBuilding picks a row with equal chance, so about one building in five is a glass tower. White
// leaves the tower texture's own colours unchanged.
const BuildingStyle kStyles[] = {
    {{0.80f, 0.72f, 0.60f}, false},  // sandstone
    {{0.66f, 0.66f, 0.68f}, false},  // concrete
    {{0.66f, 0.36f, 0.28f}, false},  // brick
    {{0.90f, 0.88f, 0.82f}, false},  // white plaster
    {{1.00f, 1.00f, 1.00f}, true},   // glass tower
};

// One shared instance of each material for the whole scene. Objects hold pointers to these, so
// changing one changes everything that wears it.
struct Palette {
  MaterialPtr office, tower, roof;
  MaterialPtr road, crossing, pavement, metal, lampGlass, bark, leaves, carPaint, carGlass, tyre;
};

// Makes a new material on each call, so callers that want to share one must keep the pointer.
// Without a texture the surface shows its plain colour.
MaterialPtr litMaterial(const std::string& name, glm::vec4 color, std::shared_ptr<Texture> tex = {},
                        glm::vec2 texScale = {1, 1}, float smoothness = 0.2f) {
  auto m = std::make_shared<Material>();
  m->name = name;
  m->color = color;
  m->mainTexture = std::move(tex);
  m->mainTextureScale = texScale;
  m->smoothness = smoothness;
  return m;
}

Palette makePalette() {
  Palette p;
  // The facade texture holds kFacadeBays by kFacadeFloors windows, so the scale is one repeat per
  // that many bays and floors in metres. Windows thus keep their size on walls of any width or
  // height.
  const glm::vec2 facadeScale{1.0f / (kFacadeBays * kBayMetres), 1.0f / (kFacadeFloors * kFloorMetres)};
  const FacadeStyle office{{1, 1, 1}, {0.24f, 0.28f, 0.34f}, 0.12f, 0.55f, 0.55f};
  const FacadeStyle tower{{0.30f, 0.38f, 0.46f}, {0.26f, 0.38f, 0.50f}, 0.08f, 0.92f, 0.80f};
  p.office = litMaterial("office facade", glm::vec4(1), facadeTexture(11, office), facadeScale, 0.15f);
  p.tower = litMaterial("tower facade", glm::vec4(1), facadeTexture(12, tower), facadeScale, 0.6f);
  p.roof = litMaterial("roof", {0.55f, 0.55f, 0.55f, 1});
  p.road = litMaterial("road", glm::vec4(1), roadTexture(3), {1, 1}, 0.25f);
  p.crossing = litMaterial("asphalt", glm::vec4(1), asphaltTexture(4), {0.25f, 0.25f}, 0.25f);
  p.pavement = litMaterial("pavement", glm::vec4(1), pavementTexture(5), {0.25f, 0.25f});
  p.metal = litMaterial("lamp metal", {0.22f, 0.23f, 0.25f, 1}, {}, {1, 1}, 0.5f);
  p.lampGlass = litMaterial("lamp glass", {1, 0.95f, 0.8f, 1});
  // Makes the lamp heads glow by themselves, independent of the sun; no Light is added to the
  // lamps.
  p.lampGlass->emission = {0.9f, 0.8f, 0.55f};
  p.bark = litMaterial("bark", {0.35f, 0.25f, 0.18f, 1});
  p.leaves = litMaterial("leaves", {0.25f, 0.48f, 0.22f, 1});
  p.carPaint = litMaterial("car paint", {0.85f, 0.06f, 0.05f, 1}, {}, {1, 1}, 0.7f);
  p.carGlass = litMaterial("car glass", {0.08f, 0.1f, 0.14f, 1}, {}, {1, 1}, 0.9f);
  p.tyre = litMaterial("tyre", {0.06f, 0.06f, 0.06f, 1});
  return p;
}

// Creates an object that draws the given mesh. The materials are listed in the order of the mesh's
// slots, so each caller must match the slot numbers used in its MeshBuilder. The mesh is shared,
// not copied, which lets hundreds of roads, slabs and props use a few meshes.
GameObject& meshObject(Engine& e, const std::string& name, GameObject* parent,
                       std::shared_ptr<Mesh> mesh, std::vector<MaterialPtr> materials) {
  GameObject& o = e.create(name, parent);
  o.add<MeshFilter>().mesh = std::move(mesh);
  o.add<MeshRenderer>().sharedMaterials = std::move(materials);
  return o;
}

// ------------------------------------------------------------------ 3 streets and blocks

float pitch() { return kTuning.blockMetres + kTuning.roadMetres; }
// The grid is centred on the origin: 70 * 10 * 0.5 = 350, so the outermost street lines lie at
// -350 and 350.
float gridHalf() { return pitch() * static_cast<float>(kTuning.blocks) * 0.5f; }
// Centre of block i (0..blocks-1) along one axis; streets run at multiples of the pitch.
float blockCentre(int i) { return (static_cast<float>(i) + 0.5f) * pitch() - gridHalf(); }

// Lays the ground from three meshes: street segments between crossings, square crossings where
// streets meet, and raised pavement slabs for the blocks. A segment is as long as a block and a
// crossing as wide as a street, so the pieces meet edge to edge without overlapping: a segment
// ends 28 m from its block's centre, where the crossing's 7 m half begins.
void buildStreets(Engine& e, GameObject& root, const Palette& p) {
  MeshBuilder segment, crossing;
  // The texture spans the street once across and repeats every kDashMetres along it, so the dashes
  // keep their length if blockMetres changes.
  segment.plane({kTuning.roadMetres, kTuning.blockMetres}, {1, kTuning.blockMetres / kDashMetres});
  crossing.plane({kTuning.roadMetres, kTuning.roadMetres}, {1, 1});
  auto segmentMesh = segment.build("road segment");
  auto crossingMesh = crossing.build("crossing");
  // Inclusive, because 10 blocks need 11 street lines: one on each side of every block, the outer
  // edges included.
  for (int line = 0; line <= kTuning.blocks; ++line) {
    const float at = static_cast<float>(line) * pitch() - gridHalf();
    // Each pass lays one segment of the street along z and one of the street along x, using the
    // same line position for both.
    for (int i = 0; i < kTuning.blocks; ++i) {
      GameObject& along = meshObject(e, "road", &root, segmentMesh, {p.road});
      along.transform().setLocalPosition({at, 0, blockCentre(i)});
      GameObject& across = meshObject(e, "road", &root, segmentMesh, {p.road});
      across.transform().setLocalPosition({blockCentre(i), 0, at});
      // The segment mesh runs along z; a quarter turn lays it along x.
      across.transform().setLocalEulerAngles({0, 90, 0});
    }
    // The crossings of this line with all 11 lines of the other direction, 121 in the whole grid.
    for (int j = 0; j <= kTuning.blocks; ++j) {
      GameObject& c = meshObject(e, "crossing", &root, crossingMesh, {p.crossing});
      c.transform().setLocalPosition({at, 0, static_cast<float>(j) * pitch() - gridHalf()});
    }
  }
  MeshBuilder slab;
  slab.box({kTuning.blockMetres, kTuning.kerbMetres, kTuning.blockMetres}, 0, 1);
  auto slabMesh = slab.build("pavement");
  for (int bx = 0; bx < kTuning.blocks; ++bx)
    for (int bz = 0; bz < kTuning.blocks; ++bz) {
      GameObject& s = meshObject(e, "pavement", &root, slabMesh, {p.pavement});
      // The box is centred on its position, so half the kerb height puts its underside on the road
      // level and its top at 0.18 m, where the buildings and props stand.
      s.transform().setLocalPosition({blockCentre(bx), kTuning.kerbMetres * 0.5f, blockCentre(bz)});
      // A slab this low would throw hardly any visible shadow, so it is left out of the shadow
      // pass.
      s.get<MeshRenderer>()->castShadows = false;
    }
}

// ------------------------------------------------------------------ 4 buildings

void addBuilding(Engine& e, GameObject& root, const Palette& p, Dice& dice, glm::vec3 base,
                 glm::vec2 footprint) {
  // Is 1 at kDowntown and falls in a straight line to 0 at 350 m; the min keeps it at 0 for lots
  // farther away, which would otherwise give negative values that turn positive again when
  // squared.
  const float centreness = 1 - std::min(1.0f, glm::distance(glm::vec2(base.x, base.z), kDowntown) / gridHalf());
  // Squaring keeps tall buildings close to downtown. At its centre the blend gives 9 + 63 * 0.4 =
  // 34.2 m up to 72 m; 175 m away centreness is 0.5, its square 0.25, and the range only 15.3 to
  // about 24.8 m. The result is rounded to whole floors so the window rows are not cut, and 0.6 m
  // of wall is added above the last one.
  const float height = std::round(glm::mix(kTuning.minHeight, kTuning.maxHeight,
                                           centreness * centreness * dice.range(0.4f, 1.0f)) /
                                  kFloorMetres) * kFloorMetres + 0.6f;
  // A draw of 0.5 gives 0.5 * 5 = 2.5 and so row 2, brick. The remainder keeps the index inside
  // the table whatever the product rounds to.
  const BuildingStyle& style = kStyles[static_cast<size_t>(dice.unit() * std::size(kStyles)) % std::size(kStyles)];
  const glm::vec4 tint(style.tint, 1);
  const MaterialPtr& facade = style.glassTower ? p.tower : p.office;
  const glm::vec3 size{footprint.x, height, footprint.y};
  // The box is built around its own centre, so lifting it by half its height sets it on the
  // pavement.
  const glm::mat4 at = glm::translate(glm::mat4(1), base + glm::vec3(0, height * 0.5f, 0));

  MeshBuilder near;
  near.color(tint).transform(at).slot(0).box(size, 0, 1);
  // A roof slab 0.6 m thick resting on the walls; the extra 0.4 m makes it overhang by 0.2 m on
  // each side.
  near.slot(1).transform(glm::translate(glm::mat4(1), base + glm::vec3(0, height + 0.3f, 0)))
      .box({footprint.x + 0.4f, 0.6f, footprint.y + 0.4f});
  // Braces evaluate their values from left to right, so the three draws always go to width, height
  // and depth in that order.
  const glm::vec3 boxSize{dice.range(2, 5), dice.range(1.5f, 3.5f), dice.range(2, 5)};
  // Shifted by up to a quarter of the footprint from the middle, and raised by the slab's 0.6 m
  // plus half the box's height so that it stands on the roof slab.
  const glm::vec3 boxAt = base + glm::vec3(dice.range(-0.25f, 0.25f) * footprint.x,
                                           height + 0.6f + boxSize.y * 0.5f,
                                           dice.range(-0.25f, 0.25f) * footprint.y);
  near.transform(glm::translate(glm::mat4(1), boxAt)).box(boxSize);
  GameObject& detailed = meshObject(e, "building", &root, near.build("building"), {facade, p.roof});
  detailed.get<MeshRenderer>()->lodMaxDistance = kTuning.lodMetres;

  MeshBuilder far;
  far.color(tint).transform(at).box(size, 0, 1);
  // A thin cap without overhang closes the top in the roof material. It keeps slot 1 in use, so
  // both meshes take the same material list.
  far.slot(1).transform(glm::translate(glm::mat4(1), base + glm::vec3(0, height + 0.05f, 0)))
      .box({footprint.x, 0.1f, footprint.y});
  GameObject& plain = meshObject(e, "building far", &root, far.build("building far"), {facade, p.roof});
  // Starts where the detailed object stops, so the two replace each other instead of being drawn
  // together.
  plain.get<MeshRenderer>()->lodMinDistance = kTuning.lodMetres;
}

// ------------------------------------------------------------------ 5 props

struct Props {
  std::shared_ptr<Mesh> lamp, tree;
};

// Builds each prop once, with its foot at the origin, so that addProp can set it straight on the
// pavement. Slot 0 is the post or trunk and slot 1 the lamp glass or crown, in the order of the
// material lists in buildBlocks.
Props makeProps() {
  Props props;
  MeshBuilder lamp;
  lamp.slot(0).transform(glm::translate(glm::mat4(1), {0, 3.0f, 0})).cylinder(0.09f, 6.0f, 6, false);
  // The arm reaches along +x only, from -0.05 to 1.25 m, so a lamp's yaw decides which way it
  // faces.
  lamp.transform(glm::translate(glm::mat4(1), {0.6f, 5.95f, 0})).box({1.3f, 0.12f, 0.16f});
  lamp.slot(1).transform(glm::translate(glm::mat4(1), {1.1f, 5.85f, 0})).box({0.5f, 0.1f, 0.28f});
  props.lamp = lamp.build("lamp");
  MeshBuilder tree;
  tree.slot(0).transform(glm::translate(glm::mat4(1), {0, 1.3f, 0})).cylinder(0.18f, 2.6f, 5, false);
  // The crown spans 2.2 to 5.0 m and so overlaps the top of the 2.6 m trunk, leaving no gap
  // between them.
  tree.slot(1).transform(glm::translate(glm::mat4(1), {0, 3.6f, 0})).box({2.6f, 2.8f, 2.6f}, 0.7f);
  props.tree = tree.build("tree");
  return props;
}

// Props stay separate objects with their own distance limit, and go on the layer that the minimap
// camera masks out.
void addProp(Engine& e, GameObject& parent, const std::shared_ptr<Mesh>& mesh,
             std::vector<MaterialPtr> materials, glm::vec3 at, float yawDeg) {
  GameObject& o = meshObject(e, mesh->name, &parent, mesh, std::move(materials));
  o.transform().setLocalPosition(at);
  o.transform().setLocalEulerAngles({0, yawDeg, 0});
  o.setLayer(kPropLayer);
  o.get<MeshRenderer>()->lodMaxDistance = kTuning.propMetres;
}

// Fills each block with four lots, each a building or a small park, then adds its lamps and street
// trees. Buildings go under city, which buildDemo merges afterwards; lamps and trees go under
// props, which stays unmerged.
void buildBlocks(Engine& e, GameObject& city, GameObject& props, const Palette& p) {
  const Props kit = makeProps();
  // A fixed seed, passed on by reference to addBuilding so that a single sequence of draws serves
  // the whole city.
  Dice dice{20261223u};
  // Half of what remains inside the inset: (56 - 2 * 3) * 0.5 = 25 m, so lot centres lie 12.5 m
  // either side of the block's centre.
  const float lot = (kTuning.blockMetres - 2 * kTuning.lotInsetMetres) * 0.5f;
  for (int bx = 0; bx < kTuning.blocks; ++bx)
    for (int bz = 0; bz < kTuning.blocks; ++bz) {
      const glm::vec3 centre{blockCentre(bx), kTuning.kerbMetres, blockCentre(bz)};
      for (int lx = 0; lx < 2; ++lx)
        for (int lz = 0; lz < 2; ++lz) {
          const glm::vec3 lotCentre = centre + glm::vec3((static_cast<float>(lx) - 0.5f) * lot, 0,
                                                         (static_cast<float>(lz) - 0.5f) * lot);
          // The car's street runs through a square of small parks in the middle of the city.
          const bool square = std::abs(lotCentre.x) < pitch() * 0.5f && std::abs(lotCentre.z) < pitch();
          // The draw stands first so that it is taken for lots in the square as well; with the
          // operands swapped it would be skipped there, and all later buildings would change. The
          // square holds the lots at x = -22.5 and 22.5 with z within 47.5 of zero, eight in all.
          if (dice.unit() < kTuning.parkShare || square) {
            for (int t = 0; t < 4; ++t)
              addProp(e, props, kit.tree, {p.bark, p.leaves},
                      lotCentre + glm::vec3(dice.range(-8, 8), 0, dice.range(-8, 8)), dice.range(0, 360));
            continue;
          }
          // Between 15 and 23 m a side on a 25 m lot, so neighbours in a block keep at least 2 m
          // between their walls.
          const glm::vec2 footprint{dice.range(0.6f, 0.92f) * lot, dice.range(0.6f, 0.92f) * lot};
          addBuilding(e, city, p, dice, lotCentre, footprint);
        }
      // A lamp at each corner of the block, facing the street.
      const float edge = kTuning.blockMetres * 0.5f - 0.8f;
      // Bit 0 of c picks the side in x and bit 1 the side in z, so 0..3 visits each corner once.
      // Posts on the +x side keep yaw 0 and those on the -x side turn by 180 degrees, so each arm
      // reaches out over the street.
      for (int c = 0; c < 4; ++c) {
        const float sx = c & 1 ? 1.0f : -1.0f, sz = c & 2 ? 1.0f : -1.0f;
        addProp(e, props, kit.lamp, {p.metal, p.lampGlass}, centre + glm::vec3(sx * edge, 0, sz * edge),
                sx > 0 ? 0.0f : 180.0f);
      }
      // Street trees along the middle of two sides.
      for (float s : {-1.0f, 1.0f})
        addProp(e, props, kit.tree, {p.bark, p.leaves}, centre + glm::vec3(s * (kTuning.blockMetres * 0.5f - 1.6f), 0, 0),
                dice.range(0, 360));
    }
}

// ------------------------------------------------------------------ 6 car, effects, cameras

void buildCar(Engine& e, const Palette& p) {
  // Slot 0 is paint, slot 1 glass and slot 2 tyres, in the order of the material list given to
  // meshObject below. The car faces +z and rests on y = 0.
  MeshBuilder car;
  car.slot(0).transform(glm::translate(glm::mat4(1), {0, 0.6f, 0})).box({1.8f, 0.7f, 4.2f}, 0.12f);
  car.transform(glm::translate(glm::mat4(1), {0, 1.2f, -0.2f})).box({1.5f, 0.5f, 2.1f}, 0.15f);
  // Windows as dark panels just proud of the cabin's sides and front.
  car.slot(1);
  // The cabin is 1.5 m wide, so its sides lie at 0.75; the panels reach 0.765 and are not hidden
  // inside the body.
  for (float s : {-1.0f, 1.0f})
    car.transform(glm::translate(glm::mat4(1), {s * 0.755f, 1.22f, -0.2f})).box({0.02f, 0.36f, 1.8f});
  car.transform(glm::translate(glm::mat4(1), {0, 1.22f, 0.86f})).box({1.3f, 0.36f, 0.02f});
  car.slot(2);
  // The cylinder is built upright, so it is first turned about z to lay its axis across the car
  // and then moved into place. A centre at 0.34 with a radius of 0.34 makes the tyre just touch
  // the road.
  for (float sx : {-1.0f, 1.0f})
    for (float sz : {-1.0f, 1.0f})
      car.transform(glm::translate(glm::mat4(1), {sx * 0.8f, 0.34f, sz * 1.35f}) *
                    glm::rotate(glm::mat4(1), glm::radians(90.0f), glm::vec3(0, 0, 1)))
          .cylinder(0.34f, 0.26f, 14);
  GameObject& o = meshObject(e, kDemoCar, nullptr, car.build("demo car"), {p.carPaint, p.carGlass, p.tyre});
  o.transform().setPosition(kCarPosition);

  // A child of the car, so the smoke source follows it. The half turn points the emission
  // backwards, and the point lies just behind the body's rear at z = -2.1.
  GameObject& exhaust = e.create("Exhaust", &o);
  exhaust.transform().setLocalPosition({0.5f, 0.35f, -2.15f});
  exhaust.transform().setLocalEulerAngles({0, 180, 0});
  auto& smoke = exhaust.add<ParticleSystem>();
  smoke.rateOverTime = 18;
  smoke.startLifetime = 1.4f;
  smoke.startSpeed = 1.2f;
  smoke.startSize = 0.15f;
  smoke.endSize = 0.9f;
  smoke.startColor = {0.55f, 0.55f, 0.58f, 0.5f};
  smoke.endColor = {0.7f, 0.7f, 0.72f, 0};
  // Upward, so the smoke rises as it grows and fades.
  smoke.gravity = {0, 0.4f, 0};
}

void buildEffects(Engine& e) {
  GameObject& steam = e.create("Steam");
  steam.transform().setPosition({4, 0.05f, 44});
  // Points the emitter straight up out of the road.
  steam.transform().setEulerAngles({-90, 0, 0});
  auto& puff = steam.add<ParticleSystem>();
  puff.rateOverTime = 14;
  puff.startLifetime = 3.5f;
  puff.startSpeed = 1.6f;
  puff.startSize = 0.6f;
  puff.endSize = 3.2f;
  puff.spread = 0.25f;
  puff.startColor = {0.9f, 0.9f, 0.92f, 0.45f};
  puff.endColor = {0.95f, 0.95f, 0.97f, 0};

  GameObject& drifter = e.create("Drifter");
  auto& d = drifter.add<DemoDrifter>();
  // The circle is centred at x = -1.5 with a radius of 4.5, so it spans x = -6 to 3 and stays on a
  // street that reaches from -7 to 7.
  d.centre = kCarPosition + glm::vec3(-1.5f, 0, 14);
  d.radius = 4.5f;
  auto& trail = drifter.add<TrailRenderer>();
  trail.width = 0.3f;
  // Seconds each piece of the trail stays; together with the dark colour this leaves lasting tyre
  // marks on the road.
  trail.time = 12;
  trail.color = {0.04f, 0.04f, 0.04f, 0.75f};

  GameObject& sign = e.create("Sign");
  sign.transform().setPosition({0, 13, 78});
  auto& text = sign.add<TextMesh>();
  text.text = "DRIFT DISTRICT";
  text.characterSize = 4.5f;
  text.color = {1, 0.82f, 0.2f, 1};
}

void buildCameras(Engine& e) {
  GameObject& main = e.create(kDemoCamera);
  // Behind and above the car, which faces +z, so the view runs along its street towards kDowntown.
  main.transform().setPosition(kCarPosition + glm::vec3(0, 4.5f, -11));
  main.transform().lookAt(kCarPosition + glm::vec3(0, 0.6f, -1.0f));
  auto& cam = main.add<Camera>();
  cam.fieldOfView = 60;
  // Equal to the fog's end, so buildings have faded completely before the far plane cuts them off.
  cam.farClip = kTuning.viewMetres;

  GameObject& map = e.create(kDemoMinimapCamera);
  // The camera hangs above the highest roofs and looks straight down; its far plane of 400 m
  // reaches well past the ground 200 m below.
  map.transform().setPosition(kCarPosition + glm::vec3(0, 200, 0));
  map.transform().setEulerAngles({90, 0, 0});
  auto& mapCam = map.add<Camera>();
  mapCam.orthographic = true;
  mapCam.orthographicSize = kTuning.minimapMetres;
  mapCam.farClip = 400;
  mapCam.depth = -1;
  // All layers except the props' one.
  mapCam.cullingMask = ~(1u << kPropLayer);
  mapCam.renderInterval = kTuning.minimapInterval;
  mapCam.clearSky = false;
  mapCam.clearColor = {0.16f, 0.2f, 0.16f, 1};
  // Square, so the map shows as many metres across as up.
  mapCam.targetTexture = std::make_shared<RenderTarget>(kTuning.minimapPixels, kTuning.minimapPixels);
  // The minimap component displays the same target that the camera draws into.
  map.add<DemoMinimap>().image = mapCam.targetTexture;

  GameObject& sun = e.create(kDemoSun);
  // High and from behind the camera's left, so the car's lit back and its shadow to the
  // right show, and the buildings' shadows fall along the street rather than across it.
  sun.transform().setEulerAngles({40, 50, 0});
  auto& light = sun.add<Light>();
  light.color = {1, 0.95f, 0.86f};
  light.intensity = 1.0f;
}

// Sets the shared render settings, then builds the scene. The city must be complete before
// combineStatic merges it, and the car and effects are made outside it because they are not
// static.
void buildDemo(Engine& e) {
  RenderSettings& s = e.shared<RenderSettings>();
  s.fog = true;
  s.fogStart = kTuning.fogStartMetres;
  s.fogEnd = kTuning.viewMetres;
  s.fogColor = {0.70f, 0.74f, 0.80f};
  s.skyHorizon = {0.74f, 0.80f, 0.88f};
  s.skyTop = {0.30f, 0.50f, 0.82f};
  s.ambient = {0.40f, 0.43f, 0.50f};
  s.shadows = true;
  s.shadowDistance = kTuning.shadowMetres;

  const Palette palette = makePalette();
  GameObject& city = e.create("City");
  GameObject& props = e.create("Props");
  buildStreets(e, city, palette);
  buildBlocks(e, city, props, palette);
  // Only the city is merged; the props have a root of their own and keep their individual drawing
  // distance.
  combineStatic(e, city, kTuning.chunkMetres);
  buildCar(e, palette);
  buildEffects(e);
  buildCameras(e);
}

}  // namespace

SceneDef demoScene() {
  SceneDef def;
  def.name = "demo";
  // Captures nothing, so the definition can be kept and built from at any time; the scene argument
  // is ignored.
  def.build = [](Engine& e, std::any&) { buildDemo(e); };
  return def;
}

}  // namespace dd
