/*
 * Builds the in-world HUD in code: one canvas carrying GameGUI, with separate panels for driving,
 * walking, the full map and pause. The build functions share state through GameGUI's references,
 * which each fills with the objects it makes, and through Game, which receives the car's markers
 * and the two door buttons. Order matters, because later steps read what earlier ones stored: the
 * full map tracks a marker made by buildMarkers, buildPause reads the bonus text from buildPops,
 * and HudKeys takes its door buttons from buildOnFoot. Input reaches the vehicle and walking code
 * through components added to images and through button listeners.
 */
#include "content/hud/WorldHud.h"

#include <algorithm>
#include <string>

#include "content/hud/FollowDrivenCar.h"
#include "content/hud/FullMapView.h"
#include "content/hud/HudKeys.h"
#include "content/hud/HudWidgets.h"
#include "content/hud/MapMarker.h"
#include "content/hud/MinimapResolution.h"
#include "content/hud/Screens.h"
#include "content/sound/SoundBank.h"
#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Sprite.h"
#include "state/MainGameState.h"
#include "vehicle/AxisButtons.h"
#include "vehicle/AxisSteerPad.h"
#include "vehicle/CameraBut.h"
#include "vehicle/CarCameraPointer.h"
#include "vehicle/cameraResetPLGUI.h"
#include "world/Game.h"
#include "world/MinimapIco.h"
#include "world/hud/BGarageBut.h"
#include "world/hud/CarReset.h"
#include "world/hud/DebugScGameBut.h"
#include "world/hud/GameGUI.h"
#include "world/hud/LevelUp.h"
#include "world/hud/PuaseBut.h"
#include "world/hud/Repair.h"
#include "world/hud/SteerSize.h"
#include "world/onfoot/AxisFPS.h"
#include "world/onfoot/AxisFPSMove.h"
#include "world/onfoot/CarEnterBut.h"
#include "world/onfoot/CarReturnBut.h"

namespace dd {

// Sections: layout table; readouts; minimap and full map; driving controls; on foot;
// messages and countdown; pause and developer panels; the whole HUD.

namespace {

using namespace hud;

// ---------------------------------------------------------------- layout table
constexpr float kMinimapPx = 330;          // minimap square, top right
constexpr float kMinimapHeightM = 150;     // camera height above the car (inside the city's draw ranges)
// Being a half height, 200 shows 400 m from top to bottom, about 1.2 m for each of the minimap's
// 330 pixels.
constexpr float kMinimapStartSize = 200;   // orthographic half height at low speed
// The arrow mesh is put on this layer and buildWorldHud takes the same layer out of the driving
// cameras' masks. Both uses must agree, or the arrow appears over the car in the world.
constexpr int kMarkerLayer = kMapMarkerLayer;
constexpr float kMarkerSizeM = 28;         // minimap arrow half length, metres (readable at speed)
constexpr float kMapPx = 1000;             // full map picture at zoom 1
constexpr float kLookStickRadius = 110;    // look knob reach, reference pixels
constexpr float kMoveStickRadius = 35;     // move knob reach: full deflection runs 10 m/s
constexpr float kLookKnobRestY = 243;      // look knob height: level view (243 / -9 + 27 = 0)
constexpr float kWalkSpeed = 6;            // PlayerMover keys, metres per second
constexpr float kStartScaleMap = 1;        // full map zoom when the world opens

// ---------------------------------------------------------------- readouts

void buildReadouts(GameObject& mainGUI, GameGUI& gui) {
  // The static captions are made and forgotten; only the texts that change are stored in GameGUI.
  // A new live reading therefore needs a reference there as well as a label here.
  Image& status = panel(mainGUI, "StatusPanel", uiAt({0, 1}, {24, -24}, {520, 220}));
  GameObject& s = status.gameObject();
  gui.plmoney_t = label(s, "Money", uiAt({0, 1}, {24, -16}, {470, 56}), "0", 46, TextAnchor::MiddleLeft, kGood);
  gui.lvl_t = label(s, "Level", uiAt({0, 1}, {120, -76}, {120, 46}), "1", 40, TextAnchor::MiddleLeft, kAccent);
  label(s, "LevelCaption", uiAt({0, 1}, {24, -76}, {96, 46}), "hud.level", 30, TextAnchor::MiddleLeft, kDim);
  // Three parallel tables, matched by index: entry 1 is the object KeyC, captioned hud.key.car,
  // and stored in keys_t_3. Reordering one table alone would put counts under the wrong caption.
  const char* keyNames[3] = {"KeyE", "KeyC", "KeyK"};
  const char* keyCaptions[3] = {"hud.key.electronic", "hud.key.car", "hud.key.card"};
  Ref<Text>* keyTexts[3] = {&gui.keys_t, &gui.keys_t_3, &gui.keys_t_4};
  for (int i = 0; i < 3; ++i) {
    // Columns are 118 pixels apart, at x = 24, 142 and 260. The next step, 378, is the repair
    // column below, so a changed spacing has to be carried over to it by hand.
    float x = 24 + 118.0f * float(i);
    label(s, std::string(keyNames[i]) + "Caption", uiAt({0, 0}, {x, 60}, {110, 30}), keyCaptions[i], 22,
          TextAnchor::MiddleLeft, kDim);
    *keyTexts[i] = label(s, keyNames[i], uiAt({0, 0}, {x, 12}, {110, 44}), "0", 36, TextAnchor::MiddleLeft);
  }
  label(s, "RepairCaption", uiAt({0, 0}, {378, 60}, {120, 30}), "hud.repair", 22, TextAnchor::MiddleLeft, kDim);
  gui.repair_t = label(s, "Repairs", uiAt({0, 0}, {378, 12}, {110, 44}), "0", 36, TextAnchor::MiddleLeft);

  label(mainGUI, "ScoreCaption", uiAt({0.5f, 1}, {0, -8}, {300, 32}), "hud.score", 24, TextAnchor::MiddleCenter,
        kDim);
  Text& score = label(mainGUI, "Score", uiAt({0.5f, 1}, {0, -34}, {700, 76}), "0", 60,
                      TextAnchor::MiddleCenter, kAccent);
  score.style = FontStyle::Bold;
  gui.drivescore_t = score;

  Image& dash = panel(mainGUI, "Dash", uiAt({0.5f, 0}, {0, 20}, {460, 200}));
  GameObject& d = dash.gameObject();
  Text& speed = label(d, "Speed", uiAt({0.5f, 1}, {-70, -10}, {260, 110}), "0", 104,
                      TextAnchor::MiddleRight);
  speed.style = FontStyle::Bold;
  gui.carSpeed_t = speed;
  label(d, "Unit", uiAt({0.5f, 1}, {96, -52}, {70, 40}), "hud.kmh", 26, TextAnchor::MiddleCenter, kDim);
  gui.gearNum_t = label(d, "Gear", uiAt({1, 1}, {-14, -16}, {80, 90}), "N", 78, TextAnchor::MiddleCenter, kAccent);
  // The track is 400 wide and 30 high, and the needle's base size and scale are worked out from
  // these two numbers.
  Image& revBack = makeImage(d, "RevBack", uiAt({0.5f, 0}, {0, 26}, {400, 30}), {1, 1, 1, 0.12f},
                             ImageShape::RoundedRect);
  revBack.raycastTarget = false;
  // The needle is a bar scaled from its left end: its x scale is the reading.
  Image& needle = makeImage(revBack.gameObject(), "RevNeedle",
                            {{0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {0, 0}, {444, 150}}, kAccent);
  needle.raycastTarget = false;
  // The base size is 444 by 150. A y scale of 0.2 gives 30 pixels, the height of the track, and
  // must be kept when the reading is written. An x scale of 0.1 shows 44 pixels, and about 0.9
  // fills the track (0.9 * 444 = 399.6 of 400).
  needle.transform().setLocalScale({0.1f, 0.2f, 1});
  gui.rpmArr = needle.gameObject();
}

// The bonus text pops with an animator state; "LEVEL UP" with a legacy animation.
void buildPops(Engine& e, GameObject& canvas, GameGUI& gui) {
  Text& bonus = label(canvas, "BonusText", uiAt({0.5f, 1}, {0, -110}, {600, 90}), "", 72,
                      TextAnchor::MiddleCenter, kAccent);
  bonus.style = FontStyle::Bold;
  // Starts invisible by alpha rather than by deactivating the object, so that its animator stays
  // in place and the pop only has to raise the alpha.
  bonus.setAlpha(0);
  gui.BonusText = bonus;
  // A single key holding alpha at 0, which keeps the text unseen while no bonus is being shown.
  auto idle = std::make_shared<AnimationClip>("idle", 0.1f);
  idle.get()->alpha("", {{0, 0}});
  // The text swells from 0.6 to 1.3 in 0.15 s, settles at normal size by 0.3 s, stays solid until
  // 0.9 s and fades out. The last alpha key falls on the clip's length, 1.4 s, so the pop ends
  // invisible; change the two together.
  auto pop = std::make_shared<AnimationClip>("addscore", 1.4f);
  pop.get()->scale("", {{0, {0.6f, 0.6f, 1}}, {0.15f, {1.3f, 1.3f, 1}}, {0.3f, {1, 1, 1}}}, Interpolation::Smooth)
      .alpha("", {{0, 1}, {0.9f, 1}, {1.4f, 0}});
  auto& animator = bonus.gameObject().add<Animator>();
  animator.addState("Idle", idle);
  animator.addState("Base Layer.addscore", pop);
  gui.AnimTextScore = animator;

  Text& level = label(canvas, "LevelUpText", uiAt({0.5f, 0.5f}, {0, 160}, {900, 110}), "", 90,
                      TextAnchor::MiddleCenter, kAccent);
  level.style = FontStyle::Bold;
  level.setAlpha(0);
  // Same shape as the bonus pop but slower: full size at 0.45 s, solid until 1.8 s, gone at 2.5 s,
  // again the clip's own length.
  auto levelClip = std::make_shared<AnimationClip>("levelup", 2.5f);
  levelClip.get()->scale("", {{0, {0.5f, 0.5f, 1}}, {0.25f, {1.15f, 1.15f, 1}}, {0.45f, {1, 1, 1}}},
                         Interpolation::Smooth)
      .alpha("", {{0, 1}, {1.8f, 1}, {2.5f, 0}});
  auto& anim = level.gameObject().add<Animation>();
  // The text must wait for a level to be gained, so the clip is not to start by itself when the
  // HUD appears.
  anim.playAutomatically = false;
  anim.addClip(levelClip);
  // LevelUp sits on the canvas, not on the text, and is handed both the text to fill and the
  // animation to play.
  auto& up = canvas.add<LevelUp>();
  up.levelup_t = level;
  up.AnimTextScore = anim;
  (void)e;
}

// ---------------------------------------------------------------- minimap and full map

GameObject& buildMinimapCamera(Engine& e) {
  // Position and direction are split over two objects: the holder follows the car from 150 m
  // above, and the camera, its child, only carries the downward pitch. The follower can thus move
  // the holder without touching the view direction.
  GameObject& holder = e.create("MinimapHolder");
  holder.add<FollowDrivenCar>().offset = {0, kMinimapHeightM, 0};
  GameObject& camObject = e.create("MinimapCamera", &holder);
  camObject.transform().setLocalEulerAngles({90, 0, 0});  // straight down, north up
  auto& cam = camObject.add<Camera>();
  cam.orthographic = true;
  cam.orthographicSize = kMinimapStartSize;
  // The camera hangs 150 m above the car, so a far plane at 350 m still takes in ground up to 200
  // m below the car. Deriving it from the height keeps that reserve if the height changes.
  cam.farClip = kMinimapHeightM + 200;
  cam.nearClip = 1;
  cam.depth = -10;
  // At its scale the map moves less than a pixel a frame even at top speed: drawn every
  // other frame it looks the same for about half the cost.
  cam.renderInterval = 2;
  cam.clearSky = false;
  cam.sunShadows = false;  // a flat map; the shadow box would show as a dark patch
  cam.clearColor = {0.12f, 0.16f, 0.14f, 1};
  // Sized to the minimap on screen by MinimapResolution.
  cam.targetTexture = std::make_shared<RenderTarget>(MinimapResolution::kMaxPx, MinimapResolution::kMaxPx);
  return camObject;
}

// A flat arrow for the minimap: in the local x-y plane, pointing along -y and facing +z,
// which MinimapIco's pitch of 270 degrees turns into north and up.
std::shared_ptr<Mesh> markerArrowMesh() {
  // With s = 28 the tip lies at y = -28, the back corners at (16.8, 16.8) and (-16.8, 16.8), and
  // the notch at y = 7. That is 44.8 m from tip to back, some 37 pixels on the minimap at its
  // starting size.
  auto mesh = std::make_shared<Mesh>();
  mesh->name = "minimap arrow";
  const float s = kMarkerSizeM;
  const glm::vec3 points[4] = {{0, -s, 0}, {0.6f * s, 0.6f * s, 0}, {0, 0.25f * s, 0}, {-0.6f * s, 0.6f * s, 0}};
  for (const glm::vec3& p : points) mesh->vertices.push_back({p, {0, 0, 1}, {0, 0}, {1, 1, 1, 1}});
  // The outline is concave, so it is split along the line from tip (0) to notch (2). Splitting it
  // between the back corners (1 and 3) would fill in the notch.
  mesh->indices = {0, 1, 2, 0, 2, 3};
  mesh->recalculateBounds();
  return mesh;
}

// The car's markers: a heading icon seen on the minimap, an empty for the full map.
void buildMarkers(Engine& e, Game& game) {
  // The references stored in Game at the end are needed later: buildFullMap reads plcarIcoMap for
  // its marker, so this has to run first.
  GameObject& ico = e.create("plcarIco");
  ico.setLayer(kMarkerLayer);
  ico.add<MinimapIco>();
  ico.add<MeshFilter>().mesh = markerArrowMesh();
  auto arrowLook = std::make_shared<Material>();
  arrowLook->name = "minimap arrow";
  // Unlit, so the arrow keeps its accent colour whatever the light in the city; double-sided, so
  // it shows whichever way the faces are turned.
  arrowLook->shader = Material::Shader::Unlit;
  arrowLook->color = kAccent;
  arrowLook->doubleSided = true;
  auto& r = ico.add<MeshRenderer>();
  r.sharedMaterials = {arrowLook};
  r.castShadows = false;
  GameObject& map = e.create("plcarIcoMap");
  game.plcarIco = ico;
  game.plcarIcoMap = map;
}

// Expects the object made by buildMinimapCamera, with its Camera and render target already in
// place: the picture takes over that target here. The frame is 16 pixels larger than the map and
// the picture is inset by 8 on each side, which leaves exactly 330.
void buildMinimap(GameObject& mainGUI, GameGUI& gui, GameObject& camera) {
  Image& frame = panel(mainGUI, "MinimapFrame", uiAt({1, 1}, {-24, -24}, {kMinimapPx + 16, kMinimapPx + 16}),
                       kPanelSolid, 24);
  Image& view = makeImage(frame.gameObject(), "Minimap", uiFill(8), {1, 1, 1, 1});
  view.renderTexture = camera.get<Camera>()->targetTexture;
  view.raycastTarget = false;
  view.gameObject().add<MinimapResolution>().camera = camera.get<Camera>();
  // The camera rides over the car: the car is always the middle of the picture, an arrow
  // turned with its heading.
  Image& car = makeImage(view.gameObject(), "CarArrow", uiAt({0.5f, 0.5f}, {0, 0}, {34, 34}), kAccent,
                         ImageShape::Arrow);
  car.raycastTarget = false;
  car.gameObject().add<MapMarker>().followsPosition = false;
  gui.MinimapCam = camera;
}

// Builds the map screen as backdrop, clipped viewport, picture and car marker, each inside the one
// before. The marker is a child of the picture, so it is carried along when the picture is panned.
// The screen is left closed, and FullMapView opens and closes it.
FullMapView& buildFullMap(GameObject& canvas, GameGUI& gui, const WorldHudInputs& in, GameObject& mainGUI) {
  Image& back = makeImage(canvas, "FullMap", uiFill(), {0.02f, 0.03f, 0.05f, 0.94f});
  GameObject& fullMap = back.gameObject();
  auto& view = fullMap.add<FullMapView>();  // the backdrop takes the drags that pan the map
  view.drivingPanel = mainGUI;
  Image& viewport = makeImage(fullMap, "MapViewport", uiAt({0.5f, 0.5f}, {0, 0}, {1400, 960}), {0, 0, 0, 0});
  viewport.raycastTarget = false;
  viewport.gameObject().add<RectMask>();  // a zoomed map stays inside its frame
  Image& picture = makeImage(viewport.gameObject(), "MapContent", uiAt({0.5f, 0.5f}, {0, 0}, {kMapPx, kMapPx}),
                             {1, 1, 1, 1});
  picture.raycastTarget = false;
  // Without a city map the picture stays a plain square of 1000 by 1000, and the marker still
  // works on it.
  if (in.cityMap) {
    auto sprite = std::make_shared<Sprite>();
    sprite->name = "city map";
    sprite->texture = in.cityMap;
    sprite->sizePixels = {in.cityMap->width, in.cityMap->height};
    picture.sprite = sprite;
    // The width stays at 1000 and the height follows the texture: a map of 2048 by 1024 becomes
    // 1000 by 500. The lower bound of 1 avoids dividing by zero for a texture with no width.
    float aspect = float(in.cityMap->height) / float(std::max(1, in.cityMap->width));
    picture.gameObject().get<RectTransform>()->sizeDelta = {kMapPx, kMapPx * aspect};
  }
  gui.mapContentSize = picture.gameObject();
  gui.scaleMap = kStartScaleMap;
  Image& marker = makeImage(picture.gameObject(), "CarMarker", uiAt({0.5f, 0.5f}, {0, 0}, {46, 46}), kBad,
                            ImageShape::Arrow);
  marker.raycastTarget = false;
  auto& mm = marker.gameObject().add<MapMarker>();
  mm.tracked = in.game->plcarIcoMap;
  // World bounds and picture size together let a place in the city be turned into a place on the
  // picture, so the bounds must describe the area the map texture covers.
  mm.worldMin = {in.mapWorldMinX, in.mapWorldMinZ};
  mm.worldSize = {in.mapWorldSizeX, in.mapWorldSizeZ};
  // Read only after the picture has been fitted to the texture; taken earlier it would be the
  // square size, and the marker would drift on a map that is not square.
  mm.mapSizeRef = picture.gameObject().get<RectTransform>()->sizeDelta;
  view.picture = picture.gameObject();
  view.carMarker = marker.gameObject();

  label(fullMap, "MapTitle", uiAt({0, 1}, {40, -30}, {600, 70}), "hud.map.title", 54, TextAnchor::MiddleLeft, kAccent);
  Button& plus = button(fullMap, "MapPlus", uiAt({1, 0.5f}, {-40, 90}, {130, 130}), "+", kButton, 80);
  Button& minus = button(fullMap, "MapMinus", uiAt({1, 0.5f}, {-40, -90}, {130, 130}), "-", kButton, 80);
  // Listeners run long after this function has returned, so they copy plain pointers. GameGUI sits
  // on the canvas that holds these buttons, and must live as long as they do.
  GameGUI* g = &gui;
  plus.onClick.addListener([g] { g->BTNPlusSize(); });
  minus.onClick.addListener([g] { g->BTNMinusSize(); });
  gui.plusBTN = plus.gameObject();
  gui.minusBTN = minus.gameObject();
  Button& close = button(fullMap, "MapClose", uiAt({1, 1}, {-30, -30}, {220, 100}), "hud.close");
  FullMapView* v = &view;
  close.onClick.addListener([g, v] {
    g->S_BTNBack();
    v->close();
  });
  // Hidden last, once the children and listeners are in place; the map button in buildPause opens
  // it through the returned view.
  fullMap.setActive(false);
  return view;
}

// ---------------------------------------------------------------- driving controls

AxisButtons& pedal(GameObject& parent, const char* name, const RectSpec& rect, int type, glm::vec4 color,
                   const char* caption) {
  // The face is the touch area and carries AxisButtons, which is told by `type` which control it
  // works. The ring reaches 10 pixels beyond the face and starts at alpha 0; it is handed over as
  // button_anim and lets touches through, so it cannot steal them from the face.
  Image& face = makeImage(parent, name, rect, color, ImageShape::Circle);
  Image& glow = makeImage(face.gameObject(), "Highlight", uiFill(-10), {1, 1, 1, 0}, ImageShape::Ring);
  glow.raycastTarget = false;
  label(face.gameObject(), "Caption", uiFill(), caption, 30, TextAnchor::MiddleCenter, {1, 1, 1, 0.9f});
  auto& b = face.gameObject().add<AxisButtons>();
  b.typeAxis = type;
  b.button_anim = &glow;
  return b;
}

// Fills the driving panel with touch controls for the car and returns the inside-view toggle,
// which buildWorldHud passes on to HudKeys. Both steering layouts are built, and SteerSize and
// GameGUI get references to both.
CameraBut& buildDrivingControls(Engine& e, GameObject& mainGUI, GameGUI& gui, const WorldHudInputs& in) {
  // A transparent strip across the upper middle drags the camera around the car.
  makeImage(mainGUI, "LookAround", uiAt({0.5f, 0.5f}, {0, 60}, {1000, 420}), kClear)
      .gameObject()
      .add<CarCameraPointer>();
  // Right thumb: throttle biggest and lowest, brake inward, handbrake above.
  pedal(mainGUI, "Throttle", uiAt({1, 0}, {-50, 50}, {230, 230}), AxisButtons::kThrottle,
        {0.18f, 0.68f, 0.3f, 0.6f}, "drive.gas");
  pedal(mainGUI, "Brake", uiAt({1, 0}, {-310, 40}, {180, 180}), AxisButtons::kBrake, {0.82f, 0.2f, 0.2f, 0.6f},
        "drive.brake");
  pedal(mainGUI, "Handbrake", uiAt({1, 0}, {-80, 310}, {160, 160}), AxisButtons::kHandbrake,
        {0.92f, 0.6f, 0.1f, 0.6f}, "drive.drift");
  // Left thumb: the steering pad, or two buttons.
  // Pivot in the middle, so that the ring turns in place.
  const float padSide = 340;
  // With the pivot in the middle, the position has to name the centre: (60, 50) plus half of 340
  // gives (230, 220), which leaves the pad's lower left corner at (60, 50).
  const RectSpec padRect{{0, 0}, {0, 0}, {0.5f, 0.5f}, glm::vec2(60, 50) + padSide / 2, {padSide, padSide}};
  Image& pad = makeImage(mainGUI, "SteerPad", padRect, kPanel, ImageShape::Ring);
  pad.ringThickness = 44;
  makeImage(pad.gameObject(), "TopMark", uiAt({0.5f, 1}, {0, -6}, {28, 46}), {1, 1, 1, 0.85f}).raycastTarget = false;
  pad.gameObject().add<AxisSteerPad>();
  gui.steerPad = pad.gameObject();
  GameObject& buttons = makeUiObject(mainGUI, "SteerButtons", uiFill());
  pedal(buttons, "SteerLeft", uiAt({0, 0}, {40, 50}, {200, 200}), AxisButtons::kSteerLeft, kPanel, "<");
  pedal(buttons, "SteerRight", uiAt({0, 0}, {270, 50}, {200, 200}), AxisButtons::kSteerRight, kPanel, ">");
  gui.steerBtns = buttons;
  auto& size = mainGUI.add<SteerSize>();
  size.pad = pad.gameObject();
  size.buttons = buttons;

  // Camera buttons beside the minimap.
  Button& inside = button(mainGUI, "CameraInside", uiAt({1, 1}, {-390, -24}, {150, 84}), "drive.inside", kButton, 30);
  auto& toggle = inside.gameObject().add<CameraBut>();
  toggle.Camera1 = in.camera1;
  toggle.Camera2 = in.camera2;
  Button& view = button(mainGUI, "CameraView", uiAt({1, 1}, {-390, -120}, {150, 84}), "drive.view", kButton, 30);
  GameGUI* g = &gui;
  view.onClick.addListener([g] {
    g->S_BTNEnter();
    g->BTNCamChange();
  });
  (void)e;
  return toggle;
}

// ---------------------------------------------------------------- on foot

// The knob fills the background but for its reach, so that full deflection meets the rim.
template <class T>
T& joystick(GameObject& parent, const char* name, const RectSpec& rect, float reach) {
  Image& bg = makeImage(parent, name, rect, kPanel, ImageShape::Circle);
  // The side is the background less the reach on both sides and a margin of 20, but at least 120.
  // For the move stick 320 - 70 - 20 gives 230; for the look stick 320 - 220 - 20 gives 80, so the
  // minimum applies and the knob stays big enough for a thumb.
  const float knobSide = std::max(std::min(rect.size.x, rect.size.y) - 2 * reach - 20, 120.0f);
  Image& knob = makeImage(bg.gameObject(), "Knob", uiAt({0.5f, 0.5f}, {0, 0}, {knobSide, knobSide}),
                          {1, 1, 1, 0.7f}, ImageShape::Circle);
  knob.raycastTarget = false;
  T& j = bg.gameObject().template add<T>();
  // The component gets the rectangles of knob and background and the reach in reference pixels. T
  // therefore has to offer JoyDir, JoyBG and joyRadius, as both stick classes used below do.
  j.JoyDir = knob.gameObject().get<RectTransform>();
  j.JoyBG = bg.gameObject().get<RectTransform>();
  j.joyRadius = reach;
  return j;
}

// Builds the walking panel and the two buttons that swap it with the driving panel. Getting in
// belongs to the walking panel and getting out to the driving panel, at the same place on screen,
// so each goes away with its own panel. Both buttons are also stored in Game, where buildWorldHud
// later looks them up.
GameObject& buildOnFoot(Engine& e, GameObject& canvas, GameObject& mainGUI, GameGUI& gui, const WorldHudInputs& in) {
  GameObject& onFoot = makeUiObject(canvas, "PlayerGUI", uiFill());
  auto& move = joystick<AxisFPSMove>(onFoot, "MoveStick", uiAt({0, 0}, {70, 60}, {320, 320}), kMoveStickRadius);
  move.PlayerObj = in.walker;
  move.PlayerDir = in.walker;
  // The walker may be absent; looking up its controller without this test would dereference null.
  if (in.walker) move.PlayerCC = in.walker->get<CharacterController>();
  // The look knob rests at a height that gives a level view.
  auto& look = joystick<AxisFPS>(onFoot, "LookStick",
                                 uiAt({1, 0}, {-70, kLookKnobRestY - 160}, {320, 320}), kLookStickRadius);
  look.PlayerCamera = in.walkerPitch;
  look.PlayerDir = in.walker;
  label(onFoot, "OnFootHint", uiAt({0.5f, 0}, {0, 30}, {900, 50}), "foot.hint", 30,
        TextAnchor::MiddleCenter, kDim);

  // One source serves both door buttons. It hangs under the canvas and outside both panels, so
  // that switching a panel off as the player changes over does not take the sound's object with
  // it.
  auto doorSource = &e.create("DoorSound", &canvas).add<AudioSource>();
  doorSource->setMixerGroup("GameSound");
  DoorSound door{doorSource, soundClip(e, "door_close")};

  Button& getIn = button(onFoot, "ReturnCarBut", uiAt({0, 0}, {60, 430}, {300, 110}), "foot.get_in", kGood, 40);
  auto& returnBut = getIn.gameObject().add<CarReturnBut>();
  returnBut.PlayerGUI = onFoot;
  returnBut.MainGUI = mainGUI;
  returnBut.but_carin = gui.but_carin;
  returnBut.door = door;
  in.game->ReturnCarBut = getIn.gameObject();
  // Starts hidden, as does the whole walking panel below: the HUD opens in the driving state.
  getIn.gameObject().setActive(false);

  Button& getOut = button(mainGUI, "ExitCarBut", uiAt({0, 0}, {60, 430}, {300, 110}), "drive.get_out", kButton, 40);
  auto& exitBut = getOut.gameObject().add<CarEnterBut>();
  exitBut.PlayerGUI = onFoot;
  exitBut.MainGUI = mainGUI;
  exitBut.PlObject = in.walker;
  exitBut.plcamera = in.walkerCameraReset;
  exitBut.door = door;
  in.game->ExitCarBut = getOut.gameObject();
  onFoot.setActive(false);
  return onFoot;
}

// ---------------------------------------------------------------- messages and countdown

void buildMissionPieces(Engine& e, GameObject& canvas, GameObject& mainGUI, GameGUI& gui) {
  // The timer, the arrow and the condition bar are laid out as a group: the arrow ends 15 pixels
  // left of the timer, and the bar starts 10 below it (110 + 100 = 210, against 220). They hang on
  // the canvas, so hiding the driving panel does not hide them.
  Image& timer = panel(canvas, "MissionTimer", uiAt({0.5f, 1}, {0, -110}, {360, 100}), kPanelSolid);
  Text& t = label(timer.gameObject(), "Time", uiFill(), "0:00", 70, TextAnchor::MiddleCenter, kText);
  t.style = FontStyle::Bold;
  gui.missionTimer = timer.gameObject();
  gui.missionTimer_t = t;
  Image& arrow = makeImage(canvas, "ArrowDest", uiAt({0.5f, 1}, {-230, -125}, {70, 70}), kAccent, ImageShape::Arrow);
  arrow.raycastTarget = false;
  arrow.gameObject().setActive(false);
  gui.arrow_dest = arrow.gameObject();

  Image& condBack = panel(canvas, "ConditionBar", uiAt({0.5f, 1}, {0, -220}, {320, 26}), kPanelSolid, 8);
  // The bar is a strip of 3 px per percent, scaled from its left end by the condition.
  Image& cond = makeImage(condBack.gameObject(), "Condition", {{0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {10, 0}, {3, 16}},
                          kGood);
  cond.raycastTarget = false;
  // The x scale is the condition in percent: 100 makes the 3 pixel strip 300 wide, which leaves 10
  // pixels free at both ends of the 320 wide bar; 50 would make it 150.
  cond.transform().setLocalScale({100, 1, 1});
  gui.cond_img = cond.gameObject();
  gui.cond_bcg = condBack.gameObject();
  condBack.gameObject().setActive(false);

  gui.mesMissionStart = message(canvas, "MesMissionStart", "hud.mission.started", kAccent);
  gui.mesMissionFailed = message(canvas, "MesMissionFailed", "hud.mission.failed", kBad);
  // The pay, score and reward pictures of a delivery are on the missions' result panel.
  gui.mesMissionPassed = message(canvas, "MesMissionPassed", "hud.mission.passed", kGood);

  // Filled by the next call through its last argument, so it may be read only after that. GameGUI
  // keeps it apart from the message object, which lets the wording be changed per event.
  Text* eventText = nullptr;
  gui.mesEventStart = message(canvas, "MesEventStart", "hud.event.start", kAccent, &eventText);
  gui.mesEventStartText = eventText;
  gui.mesEventFailed = message(canvas, "MesEventFailed", "hud.event.failed", kBad);
  gui.mesEventPassed = message(canvas, "MesEventPassed", "hud.event.passed", kGood);

  Button& eventIn = button(mainGUI, "StartEventBut", uiAt({0.5f, 0}, {0, 370}, {360, 110}), "hud.event.take", kAccent);
  eventIn.gameObject().setActive(false);
  gui.but_eventin1 = eventIn.gameObject();

  // Stands above the button for getting out, which takes up 430 to 540 at the same left edge. It
  // stays hidden until it is switched on through but_repair.
  Button& repair = button(mainGUI, "RepairBut", uiAt({0, 0}, {60, 560}, {300, 100}), "hud.repair", kGood, 36);
  auto& r = repair.gameObject().add<Repair>();
  auto* source = &repair.gameObject().add<AudioSource>();
  source->setMixerGroup("SFX");
  r.snd_repair = source;
  r.a_repair = soundClip(e, "repair");
  gui.repairleft_t = label(repair.gameObject(), "Left", uiAt({1, 1}, {-8, -4}, {60, 36}), "0", 26,
                           TextAnchor::MiddleRight, kText);
  repair.gameObject().setActive(false);
  gui.but_repair = repair.gameObject();
}

// ---------------------------------------------------------------- pause and developer panels

// The pause and map buttons sit in `top`, which stays up on foot too.
PuaseBut& buildPause(GameObject& canvas, GameObject& top, GameObject& mainGUI, GameGUI& gui, FullMapView& fullMap,
                     CarReset& reset) {
  // The minimap frame reaches down to 370 (24 + 346), and the offset of 386 puts both buttons 16
  // pixels below it. They depend on kMinimapPx and move along when the minimap is resized.
  Button& pauseBut = button(top, "PauseBut", uiAt({1, 1}, {-24, -(kMinimapPx + 56)}, {160, 84}), "II",
                            kButton, 40);
  auto& pause = pauseBut.gameObject().add<PuaseBut>();
  // Dereferences the bonus text, so buildPops has to run before this function.
  pause.score_add = gui.BonusText->gameObject();

  Button& mapBut = button(top, "MapBut", uiAt({1, 1}, {-200, -(kMinimapPx + 56)}, {160, 84}), "hud.map",
                          kButton, 34);
  GameGUI* g = &gui;
  FullMapView* map = &fullMap;
  mapBut.onClick.addListener([g, map] {
    g->S_BTNEnter();
    map->open();
  });

  Image& back = makeImage(canvas, "PauseGUI", uiFill(), {0.02f, 0.03f, 0.05f, 0.72f});
  GameObject& p = back.gameObject();
  Text& title = label(p, "Paused", uiAt({0.5f, 0.5f}, {0, 260}, {900, 130}), "hud.paused", 110, TextAnchor::MiddleCenter,
                      kAccent);
  title.style = FontStyle::Bold;
  gui.drivescore_t2 = label(p, "Score2", uiAt({0.5f, 0.5f}, {0, 150}, {900, 70}), "0", 54);
  Button& resume = button(p, "ResumeBut", uiAt({0.5f, 0.5f}, {0, 10}, {480, 120}), "hud.resume", kGood, 46);
  // Resuming uses the same component as pausing; this second one lives inside the pause screen,
  // where the reset button can reach it too.
  auto& resumeClick = resume.gameObject().add<PuaseBut>();
  resumeClick.score_add = gui.BonusText->gameObject();
  // A stuck car goes back on the road and the game goes on.
  Button& resetBut = button(p, "ResetCarBut", uiAt({0.5f, 0.5f}, {0, -140}, {480, 120}), "hud.reset_car", kButton, 46);
  CarReset* r = &reset;
  PuaseBut* resumer = &resumeClick;
  // The game resumes only if the reset reports success. If it returns false, the pause screen
  // stays up and the player can choose something else.
  resetBut.onClick.addListener([r, resumer] {
    if (r->Reset()) resumer->Click();
  });
  Button& garage = button(p, "GarageBut", uiAt({0.5f, 0.5f}, {0, -290}, {480, 120}), "hud.garage", kButton, 46);
  garage.gameObject().add<BGarageBut>();
  p.setActive(false);
  gui.pauseGUI = p;
  gui.mainGUI = mainGUI;
  return pause;
}

// Shortcuts for testing, built only when the engine's dev option is set. The four buttons share
// one DebugScGameBut and are 90 pixels apart, the last ending 406 down the 430 high panel, so a
// fifth needs a taller one.
void buildDeveloperPanel(GameObject& canvas) {
  Image& back = panel(canvas, "DebugPanel", uiAt({0, 0.5f}, {20, 120}, {300, 430}), kPanelSolid);
  GameObject& p = back.gameObject();
  auto& debug = p.add<DebugScGameBut>();
  label(p, "DevTitle", uiAt({0.5f, 1}, {0, -10}, {280, 40}), "DEV", 30, TextAnchor::MiddleCenter, kAccent);
  const char* names[4] = {"LEVEL SCORE", "KEYS", "MONEY", "OPEN CARS"};
  for (int i = 0; i < 4; ++i) {
    Button& b = button(p, std::string("Dev") + std::to_string(i), uiAt({0.5f, 1}, {0, -60.0f - 90 * float(i)}, {260, 76}),
                       names[i], kButton, 26);
    DebugScGameBut* d = &debug;
    // The index is captured by value, so each button keeps its own number; by reference it would
    // refer to a loop variable that no longer exists. The order of the cases must follow the names
    // above, with 3 falling to the default.
    b.onClick.addListener([d, i] {
      switch (i) {
        case 0: d->GetLevelScore(); break;
        case 1: d->BuyKeys(); break;
        case 2: d->BuyMnoey(); break;
        default: d->OpenCars(); break;
      }
    });
  }
}

}  // namespace

// ---------------------------------------------------------------- the whole HUD

GameObject& buildWorldHud(Engine& e, const WorldHudInputs& in) {
  // Needs a valid game in the inputs, as it is dereferenced without a test, while the two driving
  // cameras may be null. Everything hangs under the returned canvas except the minimap camera and
  // the car's markers, which are objects of the world.
  GameObject& canvas = makeCanvas(e, "GAMEGUI");
  GameGUI& gui = canvas.add<GameGUI>();
  gui.GameSC = in.game;
  auto* clicks = &canvas.add<AudioSource>();
  clicks->setMixerGroup("SFX");
  gui.snd_btn = clicks;
  gui.btn1 = soundClip(e, "click");
  gui.btn2 = soundClip(e, "click_back");

  GameObject& mainGUI = makeUiObject(canvas, "MainGUI", uiFill());
  // The pause and map buttons get a panel of their own, so they do not vanish with the driving
  // panel.
  GameObject& top = makeUiObject(canvas, "TopButtons", uiFill());
  buildReadouts(mainGUI, gui);
  buildMarkers(e, *in.game);
  GameObject& minimapCamera = buildMinimapCamera(e);
  buildMinimap(mainGUI, gui, minimapCamera);
  CameraBut& interior = buildDrivingControls(e, mainGUI, gui, in);
  buildMissionPieces(e, canvas, mainGUI, gui);
  buildPops(e, canvas, gui);
  GameObject& onFoot = buildOnFoot(e, canvas, mainGUI, gui, in);
  FullMapView& fullMap = buildFullMap(canvas, gui, in, mainGUI);
  auto& reset = canvas.add<CarReset>();
  reset.nearestLane = in.nearestLane;
  PuaseBut& pause = buildPause(canvas, top, mainGUI, gui, fullMap, reset);
  addSaveNotice(canvas);

  // Built last because it gathers what the steps above have made. The door buttons are fetched
  // from Game, where buildOnFoot stored them; before that call these lookups would have nothing to
  // work on.
  auto& keys = canvas.add<HudKeys>();
  keys.drivingPanel = mainGUI;
  keys.walkingPanel = onFoot;
  keys.topButtons = top;
  keys.pause = pause;
  keys.map = fullMap;
  keys.gui = gui;
  keys.interior = interior;
  keys.getOut = in.game->ExitCarBut->get<CarEnterBut>();
  keys.getIn = in.game->ReturnCarBut->get<CarReturnBut>();
  keys.reset = reset;
  if (e.options().dev) buildDeveloperPanel(canvas);

  // Markers are for the minimap's eyes only.
  for (GameObject* cam : {in.camera1, in.camera2})
    if (cam)
      if (auto* c = cam->get<Camera>()) c->cullingMask &= ~(1u << kMarkerLayer);
  return canvas;
}

}  // namespace dd
