/*
 * Dresses the spots the city builder placed and wires them up for play. buildEventContent checks
 * its inputs, makes one set of meshes and materials, and hands it to four builders in turn:
 * deliveries, zones, radars, tickets. Each builder walks the scene objects and the city data side
 * by side, pairs them by index, hangs models under the object, adds the gameplay component with
 * its HUD references and lists it on the activity board. The two lists must therefore keep the
 * same order. Zones and radars also get map markers.
 */
#include "content/scenes/EventContent.h"

#include <string>

#include "content/hud/EventHud.h"
#include "content/hud/WorldHud.h"
#include "content/sound/SoundBank.h"
#include "engine/anim/Animation.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Text.h"
#include "events/ActivityBoard.h"
#include "events/MEvent.h"
#include "events/MEventDestination.h"
#include "events/MEventStart.h"
#include "events/MNetState.h"
#include "events/MRadar.h"
#include "events/MRadarZone.h"
#include "events/MTickets.h"
#include "world/Game.h"
#include "world/hud/GameGUI.h"

namespace dd {

// Sections: looks; meshes; event spots and destinations; zones; radars; tickets; the whole.

namespace {

// ---------------------------------------------------------------- looks
constexpr float kIconHeightM = 5.0f;       // the package icon floats this high over its spot
constexpr float kPackageM = 2.2f;          // the package's edge: reads at 50 m
constexpr float kDestinationColumnM = 60;  // seen from streets away
constexpr float kMastHeightM = 7;
constexpr float kRadarPostM = 5.5f;
constexpr float kTicketHoverM = 1.6f;
constexpr float kTicketSpinS = 2.5f;       // one turn
constexpr float kMarkerHeightM = 120;      // under the minimap camera, above the rooftops
constexpr float kMarkerRadiusM = 11;
const glm::vec4 kEventColour{1, 0.55f, 0.1f, 1};
// The low alpha keeps the street visible through the column, which is drawn with the transparent
// shader.
const glm::vec4 kDestinationColour{0.25f, 1, 0.45f, 0.28f};
const glm::vec4 kZoneColour{0.25f, 0.85f, 1, 1};
const glm::vec4 kRadarColour{0.95f, 0.25f, 0.2f, 1};
// Ticket cards by kind: money, repair kit, electronic key, car key, key card.
const glm::vec4 kTicketColours[MTickets::kKinds] = {
    {0.3f, 0.85f, 0.4f, 1}, {0.9f, 0.25f, 0.22f, 1}, {0.25f, 0.6f, 1, 1}, {1, 0.8f, 0.25f, 1}, {0.7f, 0.35f, 0.95f, 1}};

std::shared_ptr<Material> material(const std::string& name, glm::vec4 colour, Material::Shader shader,
                                   glm::vec3 glow = glm::vec3(0)) {
  auto m = std::make_shared<Material>();
  m->name = name;
  m->color = colour;
  m->shader = shader;
  m->emission = glow;
  return m;
}

// Shadows are off by default because these looks are mostly signs and glows. The renderer is
// returned so that solid things, the mast and the radar post, can switch them on again.
MeshRenderer& look(GameObject& o, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> m) {
  o.add<MeshFilter>().mesh = std::move(mesh);
  auto& r = o.add<MeshRenderer>();
  r.sharedMaterials = {std::move(m)};
  r.castShadows = false;
  return r;
}

// ---------------------------------------------------------------- meshes
struct Meshes {
  // Built once and shared by pointer among all the spots, so changing one of these materials at
  // run time changes every spot that uses it.
  std::shared_ptr<Mesh> ring, package, column, zoneSquare, mast, radarPost, radarFlash, card, marker;
  std::shared_ptr<Material> eventGlow, packageLook, destinationLook, zoneLook, mastLook, postLook, flashLook,
      markerZone, markerRadar;
  std::shared_ptr<Material> ticketLooks[MTickets::kKinds];
};

std::shared_ptr<Mesh> ringMesh() {
  constexpr int kSegments = 32;
  constexpr float kRadiusM = 5.2f, kWidthM = 0.45f;
  MeshBuilder b;
  b.color({1, 1, 1, 1});
  const float step = glm::two_pi<float>() / kSegments;
  for (int i = 0; i < kSegments; ++i) {
    const float a = step * float(i);
    // Each box is moved out to the radius and turned by the same angle, which lays its x side
    // along the circle and its z side across it.
    b.transform(glm::rotate(glm::translate(glm::mat4(1), {std::sin(a) * kRadiusM, 0, std::cos(a) * kRadiusM}), a,
                            {0, 1, 0}));
    // A step of the circle is 5.2 * 2pi / 32 = 1.02 m. The extra 5% makes each box 1.07 m long,
    // just enough for neighbours to meet at the ring's outer edge, 5.43 m out, instead of leaving
    // notches.
    b.box({kRadiusM * step * 1.05f, 0.08f, kWidthM});
  }
  return b.build("event ring");
}

// The package and an arrow: the icon's look-at takes down as its up, so the model is upside
// down: the arrow under the package (pointing at the spot) is built along +y.
std::shared_ptr<Mesh> packageMesh() {
  MeshBuilder b;
  b.color({0.72f, 0.5f, 0.28f, 1});
  b.box(glm::vec3(kPackageM), 0.08f);
  b.color({0.95f, 0.85f, 0.55f, 1});  // the tape round it
  // The tape is 4 cm larger than the package, so it stands 2 cm proud of each face and does not
  // flicker against it.
  b.box({kPackageM + 0.04f, kPackageM * 0.18f, kPackageM + 0.04f});
  b.box({kPackageM * 0.18f, kPackageM + 0.04f, kPackageM + 0.04f});
  b.color({1, 0.55f, 0.1f, 1});
  // The package ends at y = 1.1 m. The shaft is centred at 2.09 m and 0.9 m long, so it starts at
  // 1.64 m, clear of the package.
  b.transform(glm::translate(glm::mat4(1), {0, kPackageM * 0.95f, 0}));
  b.box({0.35f, 0.9f, 0.35f});
  for (float side : {-1.0f, 1.0f}) {
    // The two bars of the arrow head lean toward each other and meet near x = 0, y = 3.29 m. That
    // tip is the model's far +y end, which points at the ground once the icon is turned over.
    b.transform(glm::rotate(glm::translate(glm::mat4(1), {side * 0.3f, kPackageM * 1.35f, 0}),
                            glm::radians(side * 45.0f), {0, 0, 1}));
    b.box({0.3f, 0.9f, 0.3f});
  }
  return b.build("package icon");
}

std::shared_ptr<Mesh> columnMesh() {
  MeshBuilder b;
  // No vertex colour is set here: the tint and the transparency come from the destination
  // material.
  b.cylinder(7, kDestinationColumnM, 32, false);
  return b.build("destination column");
}

std::shared_ptr<Mesh> zoneSquareMesh(glm::vec3 size) {
  MeshBuilder b;
  b.color({1, 1, 1, 0.3f});
  b.box({size.x, 0.06f, size.z});
  b.color({1, 1, 1, 1});  // a bright frame round it
  for (float s : {-1.0f, 1.0f}) {
    // The frame bars are centred on the edge, so they reach 12.5 cm beyond it: a 4 m wide zone
    // gets a frame 4.25 m wide. Only x and z of the size are used.
    b.transform(glm::translate(glm::mat4(1), {s * size.x / 2, 0.05f, 0}));
    b.box({0.25f, 0.1f, size.z});
    b.transform(glm::translate(glm::mat4(1), {0, 0.05f, s * size.z / 2}));
    b.box({size.x, 0.1f, 0.25f});
  }
  return b.build("zone square");
}

std::shared_ptr<Mesh> mastMesh() {
  MeshBuilder b;
  b.color({0.75f, 0.78f, 0.82f, 1});
  b.cylinder(0.12f, kMastHeightM, 10);
  // The panels sit at 4.9 m and 6.3 m on the 7 m pole, pushed to its +z side so that they show in
  // front of it.
  for (float y : {kMastHeightM * 0.7f, kMastHeightM * 0.9f}) {  // antenna panels
    b.transform(glm::translate(glm::mat4(1), {0, y, 0.15f}));
    b.box({0.5f, 0.9f, 0.12f});
  }
  b.color({0.25f, 0.85f, 1, 1});
  b.transform(glm::translate(glm::mat4(1), {0, kMastHeightM + 0.2f, 0}));
  b.box({0.3f, 0.3f, 0.3f});
  return b.build("zone mast");
}

// A pole with a camera box looking along -z (at cars coming toward it) and its lens.
std::shared_ptr<Mesh> radarPostMesh() {
  MeshBuilder b;
  b.color({0.55f, 0.58f, 0.62f, 1});
  b.cylinder(0.14f, kRadarPostM, 10);
  b.color({0.12f, 0.13f, 0.15f, 1});
  b.transform(glm::translate(glm::mat4(1), {0, kRadarPostM + 0.3f, 0}));
  b.box({0.7f, 0.6f, 1.1f}, 0.05f);
  b.color({0.95f, 0.95f, 0.95f, 1});
  // The camera box's front face is at z = -0.55, so a lens 6 cm deep centred at -0.58 starts on
  // that face and sticks out to -0.61.
  b.transform(glm::translate(glm::mat4(1), {0, kRadarPostM + 0.3f, -0.58f}));
  b.box({0.35f, 0.35f, 0.06f});
  return b.build("radar post");
}

std::shared_ptr<Mesh> flashMesh() {
  MeshBuilder b;
  b.box({0.9f, 0.9f, 0.2f}, 0.1f);
  return b.build("radar flash");
}

std::shared_ptr<Mesh> cardMesh() {
  MeshBuilder b;
  // The vertices stay white so that one card mesh serves every kind; the kind's colour comes from
  // its material.
  b.color({1, 1, 1, 1});
  b.box({1.3f, 1.8f, 0.08f}, 0.04f);
  b.color({1, 1, 1, 0.9f});  // a pale band across the middle
  b.transform(glm::translate(glm::mat4(1), {0, 0, 0}));
  // Slightly wider and thicker than the card, so the band shows on both faces as the card spins.
  b.box({1.34f, 0.35f, 0.1f});
  return b.build("ticket card");
}

std::shared_ptr<Mesh> markerMesh() {
  MeshBuilder b;
  b.disc(kMarkerRadiusM, 20);
  return b.build("spot marker");
}

Meshes makeMeshes(const city::CityData& c) {
  Meshes m;
  m.ring = ringMesh();
  m.package = packageMesh();
  m.column = columnMesh();
  // One square serves all zones and takes the first zone's size, so zones are expected to share
  // it. A city without zones still gets a valid mesh from the 4 by 9 m fallback.
  m.zoneSquare = zoneSquareMesh(c.netZones.empty() ? glm::vec3(4, 4, 9) : c.netZones.front().sizeM);
  m.mast = mastMesh();
  m.radarPost = radarPostMesh();
  m.radarFlash = flashMesh();
  m.card = cardMesh();
  m.marker = markerMesh();
  m.eventGlow = material("event ring", kEventColour, Material::Shader::Unlit);
  // White here, because the package mesh carries its own colours in its vertices; the mast and the
  // post work the same way.
  m.packageLook = material("package", glm::vec4(1), Material::Shader::Lit, {0.25f, 0.15f, 0.05f});
  m.destinationLook = material("destination column", kDestinationColour, Material::Shader::Transparent,
                               {0.1f, 0.4f, 0.15f});
  m.zoneLook = material("zone square", glm::vec4(0.25f, 0.85f, 1, 0.8f), Material::Shader::Transparent, {0.1f, 0.35f, 0.45f});
  m.mastLook = material("zone mast", glm::vec4(1), Material::Shader::Lit);
  m.postLook = material("radar post", glm::vec4(1), Material::Shader::Lit);
  m.flashLook = material("radar flash", glm::vec4(1), Material::Shader::Unlit, {3, 3, 3});
  m.markerZone = material("zone marker", kZoneColour, Material::Shader::Unlit);
  m.markerRadar = material("radar marker", kRadarColour, Material::Shader::Unlit);
  for (int k = 0; k < MTickets::kKinds; ++k)
    m.ticketLooks[k] = material("ticket " + std::to_string(k), kTicketColours[k], Material::Shader::Lit,
                                glm::vec3(kTicketColours[k]) * 0.45f);
  return m;
}

// The minimap marker is always made; the full map's stays null when the HUD has no full map.
struct Markers {
  GameObject* minimap = nullptr;
  GameObject* map = nullptr;
};

Markers markersFor(Engine& e, const EventContentInputs& in, const Meshes& m, glm::vec3 at, bool radar) {
  Markers out;
  GameObject& mini = e.create(radar ? "RadarMarker" : "ZoneMarker");
  mini.setLayer(kMapMarkerLayer);
  // Only x and z come from the spot. The height is fixed, so markers lie on one level whatever the
  // ground does, and they are not children of the spot, so hiding it does not hide them.
  mini.transform().setPosition({at.x, kMarkerHeightM, at.z});
  look(mini, m.marker, radar ? m.markerRadar : m.markerZone);
  out.minimap = &mini;
  if (in.hud->fullMap)
    out.map = &fullMapSpotMarker(*in.hud->fullMap, {at.x, at.z}, in.mapWorldMin, in.mapWorldSize,
                                 radar ? kRadarColour : kZoneColour);
  return out;
}

// ---------------------------------------------------------------- event spots and destinations
void buildDeliveries(Engine& e, const EventContentInputs& in, const Meshes& m, ActivityBoard& board) {
  Game& game = *in.game;
  GameGUI& gui = *in.gui;
  // Stops at the shorter list, so an object without data, or data without an object, is left out.
  for (size_t i = 0; i < in.objects->events.size() && i < in.city->events.size(); ++i) {
    const city::EventSpot& data = in.city->events[i];
    const city::CityEventObjects& o = in.objects->events[i];
    // Starts hang under EventsFold, which hides them during runs; destinations stay outside.
    o.start->transform().setParent(&game.EventsFold->transform());
    GameObject& ring = e.create("Beacon", o.start);
    // Lifted 5 cm: the ring is 8 cm thick, so its underside clears the ground by 1 cm.
    ring.transform().setLocalPosition({0, 0.05f, 0});
    look(ring, m.ring, m.eventGlow);
    GameObject& icon = e.create("EventIcon", o.start);
    icon.transform().setLocalPosition({0, kIconHeightM, 0});
    look(icon, m.package, m.packageLook);
    auto& spot = o.start->add<MEvent>();
    spot.typeEvent = data.type;
    spot.numTimerEvent = data.timeLimitS;
    spot.eventIco = icon;
    spot.DestZone = o.destination;
    spot.eventSpownPos = o.respawn;
    // All the deliveries share this one button, which is why its MEventStart is added once, after
    // the loop.
    spot.eventGuiIco = gui.but_eventin1;
    board.deliveries.push_back(spot);

    GameObject& column = e.create("Column", o.destination);
    look(column, m.column, m.destinationLook);
    auto& dest = o.destination->add<MEventDestination>();
    dest.GameGUIRef = gui;
    dest.event_rlt = in.hud->rewardPanel;
    // Switched off last, once its column and component are in place. The column is a child, so it
    // stays hidden until the destination is activated.
    o.destination->setActive(false);
  }
  if (GameObject* button = gui.but_eventin1.get()) {
    auto& start = button->add<MEventStart>();
    start.GameSC = game.gameObject();
    start.GameGUI = gui.gameObject();
  }
}

// ---------------------------------------------------------------- zones
void buildZones(Engine& e, const EventContentInputs& in, const Meshes& m, ActivityBoard& board) {
  auto chime = soundClip(e, "zone_complete");
  for (size_t i = 0; i < in.objects->netZones.size() && i < in.city->netZones.size(); ++i) {
    const city::NetZone& data = in.city->netZones[i];
    GameObject& zone = *in.objects->netZones[i];
    GameObject& square = e.create("Square", &zone);
    square.transform().setLocalPosition({0, 0.04f, 0});
    look(square, m.zoneSquare, m.zoneLook);
    GameObject& mast = e.create("Mast", &zone);
    // Beside the square, not on it: for a 4 m wide zone the mast stands 2.6 m from the centre, 0.6
    // m past the edge.
    mast.transform().setLocalPosition({data.sizeM.x / 2 + 0.6f, 0, 0});
    look(mast, m.mast, m.mastLook).castShadows = true;
    Markers markers = markersFor(e, in, m, zone.transform().position(), false);
    auto& net = zone.add<MNetState>();
    net.netNum = data.index;
    net.GameGUIRef = *in.gui;
    net.event_rlt = in.hud->rewardPanel;
    net.netIcon = in.hud->netSign;
    net.loadingNet = in.hud->netBar;
    // Null when there is no full map, so the component has to cope without this icon.
    net.netIcon_map = markers.map;
    net.netIcon_minimap = markers.minimap;
    net.netComplete_t = in.hud->netComplete;
    net.audioClip = chime;
    board.zones.push_back(net);
  }
}

// ---------------------------------------------------------------- radars
std::shared_ptr<AnimationClip> flashClip() {
  auto clip = std::make_shared<AnimationClip>("radarphoto", 0.35f);
  // The empty path means the object that holds the animation. It switches itself off at 0.34 s,
  // just inside the clip's 0.35 s, so that the last key is reached before the clip ends.
  clip->active("", {{0, true}, {0.34f, false}})
      .scale("", {{0, {0.2f, 0.2f, 1}}, {0.06f, {3, 3, 1}}, {0.34f, {0.2f, 0.2f, 1}}});
  return clip;
}

void buildRadars(Engine& e, const EventContentInputs& in, const Meshes& m, ActivityBoard& board) {
  auto shot = soundClip(e, "camera_shot");
  for (size_t i = 0; i < in.objects->radars.size() && i < in.city->radars.size(); ++i) {
    const city::Radar& data = in.city->radars[i];
    const city::CityRadarObjects& o = in.objects->radars[i];
    // The post stands at the photo zone's edge, off the road, its camera facing the traffic.
    GameObject& post = e.create("RadarPost", o.measuringPoint);
    post.transform().setLocalPosition({data.photoSizeM.x / 2 + 0.5f, 0, 0});
    look(post, m.radarPost, m.postLook).castShadows = true;
    GameObject& flash = e.create("Flash", &post);
    // Level with the camera box, 5.8 m up, and in front of its lens.
    flash.transform().setLocalPosition({0, kRadarPostM + 0.3f, -0.7f});
    look(flash, m.radarFlash, m.flashLook);
    auto& flashAnim = flash.add<Animation>();
    // The flash must wait for a photo: it neither plays by itself nor shows before then, as the
    // object is made inactive below.
    flashAnim.playAutomatically = false;
    flashAnim.addClip(flashClip());
    flash.setActive(false);
    auto& sound = post.add<AudioSource>();
    sound.setClip(shot);
    sound.setMixerGroup("GameSound");
    sound.setSpatialBlend(1);

    Markers markers = markersFor(e, in, m, o.measuringPoint->transform().position(), true);
    const EventHud& hud = *in.hud;
    // A radar is spread over three objects: this component sits on the approach, the measuring
    // point is passed to it, and the photo zone gets its own component that plays the flash.
    auto& radar = o.approach->add<MRadar>();
    radar.radarNum = data.index;
    radar.targetCarSpeed = data.targetSpeedKmh;
    radar.GameGUIRef = *in.gui;
    radar.radarMain = hud.radarPanel;
    // The four bars are taken by position, so the HUD must fill radarBars in this order.
    radar.lsp_i = hud.radarBars[0];
    radar.msp1_i = hud.radarBars[1];
    radar.msp2_i = hud.radarBars[2];
    radar.hsp_i = hud.radarBars[3];
    radar.radarIcon = markers.map;
    radar.radarIconM = markers.minimap;
    radar.mainspeedZone = o.measuringPoint;
    radar.spdRadaComp = hud.radarPass;
    radar.spdRadaComp_t = hud.radarPassSpeed;
    radar.targetSpeed_t = hud.radarTargetSpeed;
    radar.spdRadaFail = hud.radarFail;
    radar.shotPlay = sound;
    o.photo->add<MRadarZone>().photoAnim = flashAnim;
    board.radars.push_back(radar);
  }
}

// ---------------------------------------------------------------- tickets
std::shared_ptr<AnimationClip> spinClip() {
  // The card hangs under an icon turned with down as its up: it spins about that axis.
  auto clip = std::make_shared<AnimationClip>("spin", kTicketSpinS, WrapMode::Loop);
  // The middle key is needed because 0 and 360 degrees are the same orientation. Passing 180 at
  // 1.25 s gives a full turn, and the equal ends let the loop repeat without a jump.
  clip->rotation("", {{0, {0, 0, 0}}, {kTicketSpinS / 2, {0, 180, 0}}, {kTicketSpinS, {0, 360, 0}}});
  return clip;
}

void buildTickets(Engine& e, const EventContentInputs& in, const Meshes& m, ActivityBoard& board) {
  auto chime = soundClip(e, "ticket_pickup");
  auto spin = spinClip();
  for (size_t i = 0; i < in.objects->tickets.size() && i < in.city->tickets.size(); ++i) {
    const city::Ticket& data = in.city->tickets[i];
    GameObject& ticket = *in.objects->tickets[i];
    GameObject& icon = e.create("TicketIcon", &ticket);
    icon.transform().setLocalPosition({0, kTicketHoverM, 0});
    // The card is a child of the icon so that its spin and the icon's own turning act on separate
    // transforms.
    GameObject& card = e.create("Card", &icon);
    // An unknown type only borrows the look of kind 0: with type -1 the card is drawn as money,
    // while typeTicket below still receives -1.
    int kind = data.type >= 0 && data.type < MTickets::kKinds ? data.type : 0;
    look(card, m.card, m.ticketLooks[kind]);
    auto& turn = card.add<Animation>();
    turn.addClip(spin);
    turn.setDefaultClip("spin");
    auto& t = ticket.add<MTickets>();
    t.numTicket = data.index;
    t.typeTicket = data.type;
    t.gameCamera1 = in.game->cam1;
    t.gameCamera2 = in.game->cam2;
    t.GameGUI = in.gui->gameObject();
    t.audioClip = chime;
    t.eventIco = icon;
    t.ticketText = in.hud->ticketText;
    t.ticketText_a = in.hud->ticketPop;
    board.tickets.push_back(t);
  }
}

}  // namespace

// ---------------------------------------------------------------- the whole
void buildEventContent(Engine& engine, const EventContentInputs& in) {
  // All or nothing: if one of these is absent, no spot is dressed. The builders rely on this and
  // use the pointers unchecked; only the full map is tested later, in markersFor.
  if (!in.game || !in.gui || !in.hud || !in.city || !in.objects || !in.hud->board) return;
  // The HUD's own audio source plays the zone and ticket chimes.
  if (!in.gui->gameObject().get<AudioSource>()) in.gui->gameObject().add<AudioSource>().setMixerGroup("SFX");
  // Local to this call: the renderers' shared pointers keep the meshes and materials in use alive
  // afterwards.
  Meshes m = makeMeshes(*in.city);
  ActivityBoard& board = *in.hud->board;
  buildDeliveries(engine, in, m, board);
  buildZones(engine, in, m, board);
  buildRadars(engine, in, m, board);
  buildTickets(engine, in, m, board);
}

}  // namespace dd
