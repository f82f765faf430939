/*
 * Builds the mission overlay as one canvas above the world HUD: the start offer, the code device,
 * arrival and result panels, the reward box, garage door pieces and connection notices. Most
 * builders create their widgets, store references to them in the mission components that drive
 * them, and leave the panel inactive until something opens it. buildMissionHud() runs the
 * builders, joins the parts that need each other and returns pointers to the main objects. The
 * device has to exist before the start offer, whose second button opens it.
 */
#include "content/missionkit/MissionHud.h"

#include <string>
#include <tuple>

#include "content/hud/HudWidgets.h"
#include "content/hud/MessageFade.h"
#include "content/missionkit/MissionArt.h"
#include "content/missionkit/MissionStartCaption.h"
#include "content/sound/SoundBank.h"
#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/NumberFormat.h"
#include "engine/ui/RectTransform.h"
#include "missions/MBoxRevard.h"
#include "missions/MBut_key.h"
#include "missions/MDevice.h"
#include "missions/MMissionRLT.h"
#include "missions/MOpenGarageBut.h"
#include "missions/MZoneDestination.h"
#include "missions/MissionStart_But.h"
#include "world/hud/GameGUI.h"

namespace dd {

// Sections: layout table; small pieces; the start offer; the code device; arrival and
// result; reward box; garage doors; connection notices; the whole overlay.

namespace {

using namespace hud;

// ---------------------------------------------------------------- layout table
constexpr int kSortingOrder = 5;            // over the world HUD
constexpr glm::vec2 kOfferSize{980, 250};   // the start offer, bottom centre on foot
constexpr float kOfferY = 110;              // above the on-foot hint
constexpr glm::vec2 kDeviceSize{1600, 900};
constexpr float kSlotW = 150, kSlotH = 190, kSlotGap = 22;
constexpr float kKeyPx = 128;               // keypad keys: big enough for a thumb
constexpr float kKeyGap = 14;
constexpr float kBarFullPx = 1376;          // the attempt bar at scale 1 (the 43 s mark)
constexpr float kRewardPx = 140;
constexpr glm::vec4 kBackdrop{0.01f, 0.02f, 0.04f, 0.78f};  // behind the code device
constexpr glm::vec4 kSlotLit{1.0f, 0.85f, 0.1f, 1};


// Each call adds another source, so one object can carry several: the device's menu gets one for
// key clicks and one for the clock. With a null clip the source starts empty, for components that
// are handed their clips separately.
AudioSource& sourceOn(Engine& e, GameObject& o, const char* clip, const char* group = "SFX") {
  auto& s = o.add<AudioSource>();
  if (clip) s.setClip(soundClip(e, clip));
  s.setMixerGroup(group);
  return s;
}

// ---------------------------------------------------------------- small pieces

Text& boldLabel(GameObject& parent, const char* name, const RectSpec& rect, const std::string& text, float size,
                glm::vec4 color = kText) {
  Text& t = label(parent, name, rect, text, size, TextAnchor::MiddleCenter, color);
  t.style = FontStyle::Bold;
  return t;
}

// A wide caption line that closes itself after a few seconds, high on the screen.
GameObject& notice(Engine& e, GameObject& canvas, const char* name, const std::string& textKey, glm::vec4 color,
                   float y = -250) {
  // The anchor is the top edge, so y is negative to go down. The stripe and the text share one
  // colour, which tells the kind of notice.
  Image& box = panel(canvas, name, uiAt({0.5f, 1}, {0, y}, {1300, 96}), kPanelSolid, 16);
  panel(box.gameObject(), "Stripe", uiAt({0, 0.5f}, {0, 0}, {12, 96}), color, 6);
  label(box.gameObject(), "Text", uiFill(), textKey, 38, TextAnchor::MiddleCenter, color);
  // The same component sits on the result panel. Here the notice is only prepared: it starts
  // inactive, and its owner shows it by activating it.
  box.gameObject().add<MMissionRLT>();
  box.gameObject().setActive(false);
  (void)e;
  return box.gameObject();
}

// ---------------------------------------------------------------- the start offer

GameObject& buildStartOffer(Engine& e, GameObject& canvas, const MissionHudInputs& in, MDevice& device) {
  Image& back = panel(canvas, "MissionStartOffer", uiAt({0.5f, 0}, {0, kOfferY}, kOfferSize), kPanelSolid, 22);
  GameObject& offer = back.gameObject();
  Image& picture = makeImage(offer, "KeyPicture", uiAt({0, 1}, {24, -18}, {84, 84}), {1, 1, 1, 1});
  picture.raycastTarget = false;
  Text& caption = label(offer, "KeyCaption", uiAt({0, 1}, {124, -18}, {830, 84}), "", 38, TextAnchor::MiddleLeft);
  caption.style = FontStyle::Bold;
  // The caption and picture are created blank and handed to this component, so their content is
  // not set here.
  auto& words = offer.add<MissionStartCaption>();
  words.caption = caption;
  words.keyPicture = picture;

  Button& take = button(offer, "TakeCarBut", uiAt({0, 0}, {24, 22}, {450, 120}), "hud.mission.take", kGood, 40);
  Button& crack = button(offer, "CrackLockBut", uiAt({1, 0}, {-24, 22}, {450, 120}), "missions.crack_lock",
                         kAccent, 40);
  auto& start = offer.add<MissionStart_But>();
  // Looked up by name once, while the overlay is being built, so GameSC has to be in the scene
  // before buildMissionHud() runs.
  start.GameSC = e.find("GameSC");
  start.GameGUI = in.gui->gameObject();
  start.CarGUI = in.drivingPanel;
  start.PlayerGUI = in.onFootPanel;
  // This is the take button's own background image, not a separate picture.
  start.but_in_raycast = take.gameObject().get<Image>();
  start.a_passed = soundClip(e, "door_open");
  start.snd_cpass = sourceOn(e, offer, nullptr);
  // Parented to the canvas and not to the offer, so hiding the offer does not hide the message
  // along with it.
  start.MissionNoKeysMes = notice(e, canvas, "MissionNoKeysMes", "missions.no_keys", kBad);
  // The listener keeps a plain pointer to the component, which sits on the button's parent; the
  // component must not be removed while the button can still be pressed.
  MissionStart_But* press = &start;
  take.onClick.addListener([press] { press->Click(); });
  // Activating the device is all this button does, since an attempt begins when the device opens.
  // The listener holds its address, hence the need to build the device first.
  GameObject* deviceObject = &device.gameObject();
  crack.onClick.addListener([deviceObject] { deviceObject->setActive(true); });
  offer.setActive(false);
  return offer;
}

// ---------------------------------------------------------------- the code device

void buildSlots(GameObject& menu, MDevice& device) {
  // Seven slots and six gaps make 7 * 150 + 6 * 22 = 1182 px. x is a slot's centre, so the first
  // is at -516, each next one 172 further, and the last at 516: the row is centred in the 1600 px
  // panel. The 7 and 6 are written out here, so a change to MDevice::kSlots needs them changed
  // too.
  const float rowW = 7 * kSlotW + 6 * kSlotGap;
  for (int k = 0; k < MDevice::kSlots; ++k) {
    float x = -rowW / 2 + kSlotW / 2 + float(k) * (kSlotW + kSlotGap);
    Image& slot = panel(menu, "Slot" + std::to_string(k + 1), uiAt({0.5f, 1}, {x, -150}, {kSlotW, kSlotH}),
                        {0.1f, 0.11f, 0.16f, 1}, 16);
    Image& glow = makeImage(slot.gameObject(), "Glow", uiFill(6), kSlotLit, ImageShape::RoundedRect);
    glow.raycastTarget = false;
    // Disables the image alone; the slot and its digit stay visible, and enabling this image
    // lights the slot.
    glow.setEnabled(false);
    Text& digit = boldLabel(slot.gameObject(), "Digit", uiFill(), "0", 120, {1, 0.92f, 0.02f, 1});
    // The three arrays run in parallel: index k means the same slot in each, counted from the
    // left.
    device.num_dig[size_t(k)] = slot.gameObject();
    device.num_im[size_t(k)] = glow;
    device.num_a[size_t(k)] = digit;
  }
}

void buildKeypad(Engine& e, GameObject& menu, MDevice& device, Text& typed) {
  // Ten keys and nine gaps take 10 * 128 + 9 * 14 = 1406 px, which fits the 1600 px panel. Key
  // centres run from -639 to 639 in steps of 142.
  const float rowW = 10 * kKeyPx + 9 * kKeyGap;
  // One source serves all ten keys, so they share a single click sound and its settings.
  auto* click = &sourceOn(e, menu, "click");
  for (int n = 0; n < 10; ++n) {
    int digit = (n + 1) % 10;  // 1 2 3 ... 9 0, as on a phone's row
    float x = -rowW / 2 + kKeyPx / 2 + float(n) * (kKeyPx + kKeyGap);
    Image& key = makeImage(menu, "Key" + std::to_string(digit), uiAt({0.5f, 0}, {x, 40}, {kKeyPx, kKeyPx}),
                           {0.2f, 0.24f, 0.34f, 1}, ImageShape::RoundedRect);
    key.cornerRadius = 18;
    // Starts fully transparent above the key's face and is handed to MBut_key as its press effect.
    // It ignores raycasts, so the tap still reaches the key below.
    Image& glow = makeImage(key.gameObject(), "Press", uiFill(), {1, 1, 1, 0}, ImageShape::RoundedRect);
    glow.cornerRadius = 18;
    glow.raycastTarget = false;
    boldLabel(key.gameObject(), "Label", uiFill(), std::to_string(digit), 72);
    auto& k = key.gameObject().add<MBut_key>();
    k.numButton = digit;
    k.button_anim = glow;
    // The same Text is given to the device as its typedtext. Keys and device work on one line of
    // digits, with no copy to keep in step.
    k.typedtext = typed;
    k.snd_btn = click;
  }
  (void)device;
}

void buildAttemptBar(Engine& e, GameObject& menu, MDevice& device) {
  // The track ends where the bar stands at the time-out: 20 of its 43 s of full scale.
  const float trackPx = kBarFullPx * MDevice::kTimeOutS / MDevice::kBarFullS;
  // The caption's left edge is at -688, half the full bar width, and it is 120 px wide, so it ends
  // at -568. The track's offset repeats that 120 to start exactly there; change both together.
  label(menu, "TimeCaption", uiAt({0.5f, 0}, {-kBarFullPx / 2 + 60, 214}, {120, 40}), "missions.device_time",
        28, TextAnchor::MiddleLeft, kDim);
  // With 20 s out of 43 the track is 1376 * 20 / 43 = 640 px long. x names its centre, which comes
  // to -248, so it runs from -568 to 72.
  Image& track = panel(menu, "AttemptTrack", uiAt({0.5f, 0}, {-kBarFullPx / 2 + 120 + trackPx / 2, 214}, {trackPx, 26}),
                       {1, 1, 1, 0.14f}, 8);
  // Anchored and pivoted at the track's left middle, so scaling x makes it grow to the right only.
  // The size is that of the full 43 s scale, wider than the track; at the time-out the scale is 20
  // / 43, about 0.465, and the bar just fills the 640 px.
  Image& bar = makeImage(track.gameObject(), "AttemptBar", {{0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {0, 0}, {kBarFullPx, 18}},
                         kBad);
  bar.raycastTarget = false;
  // Starts with no width. The device receives the object itself as attImg, and its x scale is the
  // fraction of full scale.
  bar.transform().setLocalScale({0, 1, 1});
  device.attImg = bar.gameObject();
}

void buildDeviceAnimations(GameObject& deviceObject) {
  auto opening = std::make_shared<AnimationClip>("modo_startanim", 0.35f);
  // Clips find their targets by object name under the device, so "ModoMenu" here and the two sign
  // names below have to match the names given in buildDevice(). The menu grows from 0.86 to full
  // size in 0.35 s.
  opening->scale("ModoMenu", {{0, {0.86f, 0.86f, 1}}, {0.35f, {1, 1, 1}}}, Interpolation::Smooth);
  auto ending = std::make_shared<AnimationClip>("modo_endanim", 1.0f);
  // One ending clip scales both signs, so the same state serves failure and success; whichever
  // sign is active shows the swell to 1.2 and the settling at 1.1.
  for (const char* sign : {"DeviceFailed", "DevicePassed"})
    ending->scale(sign, {{0, {1, 1, 1}}, {0.25f, {1.2f, 1.2f, 1}}, {1.0f, {1.1f, 1.1f, 1}}}, Interpolation::Smooth);
  // States are registered under their full name, layer included, and the code that plays them has
  // to use the same string.
  auto& animator = deviceObject.add<Animator>();
  animator.addState("Base Layer.modo_startanim", opening);
  animator.addState("Base Layer.modo_endanim", ending);
}

MDevice& buildDevice(Engine& e, GameObject& canvas, const MissionHudInputs& in) {
  Image& dim = makeImage(canvas, "CodeDevice", uiFill(), kBackdrop);  // takes the taps around the panel
  GameObject& root = dim.gameObject();
  root.setActive(false);  // made closed: opening it is what starts an attempt
  auto& device = root.add<MDevice>();
  Image& menuBack = panel(root, "ModoMenu", uiAt({0.5f, 0.5f}, {0, 0}, kDeviceSize), kPanelSolid, 28);
  GameObject& menu = menuBack.gameObject();
  boldLabel(menu, "Title", uiAt({0.5f, 1}, {0, -14}, {900, 60}), "missions.device_title", 44, kAccent);
  buildSlots(menu, device);
  const char* lines[3] = {"missions.device_text1", "missions.device_text2", "missions.device_text3"};
  // Pointers to the device's own fields let the loop fill text1 to text3 in order. The lines stand
  // 52 px apart, at -380, -432 and -484, and the last one takes the accent colour.
  Ref<GameObject>* texts[3] = {&device.text1, &device.text2, &device.text3};
  for (int i = 0; i < 3; ++i) {
    Text& t = label(menu, std::string("Text") + std::to_string(i + 1), uiAt({0.5f, 1}, {0, -380.0f - 52 * float(i)}, {1500, 48}),
                    lines[i], 34, TextAnchor::MiddleCenter, i == 2 ? kAccent : kText);
    *texts[i] = t.gameObject();
  }
  // Created before the keypad because every key needs a reference to it.
  Text& typed = boldLabel(menu, "Typed", uiAt({0.5f, 0}, {0, 270}, {900, 70}), "", 60, kText);
  device.typedtext = typed;
  buildAttemptBar(e, menu, device);
  buildKeypad(e, menu, device, typed);
  // Both signs are children of the root, beside the menu, so hiding ModoMenu leaves them visible.
  // They share one position and start inactive, to be shown one at a time.
  GameObject& failed = boldLabel(root, "DeviceFailed", uiAt({0.5f, 0.5f}, {0, 0}, {1500, 160}),
                                 "missions.device_failed", 110, kBad).gameObject();
  GameObject& passed = boldLabel(root, "DevicePassed", uiAt({0.5f, 0.5f}, {0, 0}, {1500, 160}),
                                 "missions.device_passed", 130, kGood).gameObject();
  failed.setActive(false);
  passed.setActive(false);
  device.failed = failed;
  device.passed = passed;
  device.ModoMenu = menu;
  device.mainGUI = in.onFootPanel;  // the device is worked on foot: it covers that panel
  device.CarGUI = in.drivingPanel;
  device.PlayerGUI = in.onFootPanel;
  device.GameSC = e.find("GameSC");
  device.GameGUI = in.gui->gameObject();
  device.a_passed = soundClip(e, "mission_passed");
  device.a_failed = soundClip(e, "alarm");
  // Left without a clip because the device has two to choose from, a_passed and a_failed. The
  // clock's source on the menu has its clip fixed from the start.
  device.snd_cpass = sourceOn(e, root, nullptr);
  device.snd_time = sourceOn(e, menu, "clock_tick");
  buildDeviceAnimations(root);
  return device;
}

// ---------------------------------------------------------------- arrival and result

GameObject& buildPerfect(Engine& e, GameObject& canvas, MZoneDestination& zone) {
  Image& box = panel(canvas, "TextPerfect", uiAt({0.5f, 1}, {0, -16}, {1100, 250}), kPanelSolid, 22);
  GameObject& perfect = box.gameObject();
  boldLabel(perfect, "Caption", uiAt({0.5f, 1}, {0, -16}, {1060, 60}), "missions.perfect", 40, kGood);
  // Blank at first; the destination zone gets this image to put the unlocked car's picture in. The
  // aspect is preserved because the 420 x 170 frame differs from the picture's shape.
  Image& car = makeImage(perfect, "UnlockedCar", uiAt({0.5f, 0}, {0, 12}, {420, 170}), {1, 1, 1, 1});
  car.raycastTarget = false;
  car.preserveAspect = true;
  auto pop = std::make_shared<AnimationClip>("car_unlocked", 0.6f);
  // The picture grows from 0.3, overshoots to 1.1 at 0.4 s and settles at 1 by 0.6 s, which gives
  // the pop.
  pop->scale("", {{0, {0.3f, 0.3f, 1}}, {0.4f, {1.1f, 1.1f, 1}}, {0.6f, {1, 1, 1}}}, Interpolation::Smooth);
  auto& anim = car.gameObject().add<Animation>();
  // Without this the pop could run as soon as the panel appears; the zone holds the Animation so
  // that it can choose the moment.
  anim.playAutomatically = false;
  anim.addClip(pop);
  zone.car_unlocked = anim;
  zone.car_unlocked_i = car;
  perfect.setActive(false);
  zone.textPerfect = perfect;
  return perfect;
}

std::shared_ptr<Sprite> rewardPicture(int reward) {
  using missionart::Item;
  // The HUD's reward numbers: 0 and 2 car keys, 1 and 4 electronic keys, 3 key card,
  // 5 and 6 repair kits, 7 score, 8 money.
  const Item items[GameGUI::kRewardKinds] = {Item::CarKey,    Item::ElectronicKey, Item::CarKey,
                                             Item::KeyCard,   Item::ElectronicKey, Item::RepairKit,
                                             Item::RepairKit, Item::Score,         Item::Money};
  // There is no range check: reward must be from 0 to kRewardKinds - 1. Numbers that name the same
  // item get the same cached sprite, so 0 and 2 share one car key.
  return missionart::item(items[reward]);
}

GameObject& buildResult(Engine& e, GameObject& canvas, GameGUI& gui) {
  Image& box = panel(canvas, "MissionResult", uiAt({0.5f, 0.5f}, {0, -240}, {1100, 480}), kPanelSolid, 24);
  GameObject& result = box.gameObject();
  panel(result, "Stripe", uiAt({0.5f, 1}, {0, 0}, {1100, 14}), kGood, 6);
  boldLabel(result, "Title", uiAt({0.5f, 1}, {0, -30}, {1000, 80}), "missions.result_title", 62, kGood);
  label(result, "PayCaption", uiAt({0.25f, 1}, {0, -130}, {400, 44}), "missions.result_pay", 32,
        TextAnchor::MiddleCenter, kDim);
  label(result, "ScoreCaption", uiAt({0.75f, 1}, {0, -130}, {400, 44}), "missions.result_score", 32,
        TextAnchor::MiddleCenter, kDim);
  // Pay and score start empty and are handed to GameGUI, which owns these readouts although they
  // live on the mission canvas.
  gui.deliveryPay_t = boldLabel(result, "Pay", uiAt({0.25f, 1}, {0, -185}, {440, 70}), "", 58, kGood);
  gui.deliveryScore_t = boldLabel(result, "ScoreGain", uiAt({0.75f, 1}, {0, -185}, {440, 70}), "", 58, kAccent);
  label(result, "RewardsCaption", uiAt({0.5f, 0}, {0, 180}, {600, 40}), "missions.result_rewards", 30,
        TextAnchor::MiddleCenter, kDim);
  // The pictures sit 170 px apart, at -170, 0 and 170, so the row is centred. Slot i goes into the
  // matching imageKeyRand field, left to right.
  Ref<Image>* slots[3] = {&gui.imageKeyRand_1, &gui.imageKeyRand_2, &gui.imageKeyRand_3};
  for (int i = 0; i < 3; ++i) {
    Image& r = makeImage(result, "Reward" + std::to_string(i + 1),
                         uiAt({0.5f, 0}, {-(kRewardPx + 30) + (kRewardPx + 30) * float(i), 30}, {kRewardPx, kRewardPx}),
                         {1, 1, 1, 1});
    r.raycastTarget = false;
    *slots[i] = r;
  }
  // Cleared first so that building again does not append a second set. A sprite's position in the
  // list is its reward number, so the order must stay that of rewardPicture().
  gui.spriteRandReward.clear();
  for (int r = 0; r < GameGUI::kRewardKinds; ++r) gui.spriteRandReward.push_back(rewardPicture(r));
  result.add<MMissionRLT>();
  result.setActive(false);
  return result;
}

GameObject& buildBlackScreen(GameObject& canvas) {
  Image& black = makeImage(canvas, "EndBlackScreen", uiFill(), {0, 0, 0, 1});
  black.gameObject().setActive(false);
  return black.gameObject();
}

// ---------------------------------------------------------------- reward box

MBoxRevard& buildRewardBox(Engine& e, GameObject& canvas) {
  Image& box = panel(canvas, "RewardBox", uiAt({0.5f, 0.5f}, {0, 60}, {760, 440}), kPanelSolid, 24);
  GameObject& o = box.gameObject();
  o.setActive(false);  // made closed, so that its first showing is what grants
  panel(o, "Stripe", uiAt({0.5f, 1}, {0, 0}, {760, 14}), kAccent, 6);
  boldLabel(o, "Title", uiAt({0.5f, 1}, {0, -30}, {700, 70}), "missions.box_title", 56, kAccent);
  // The amount shown comes from MBoxRevard::kMoney itself, so the label follows when that constant
  // changes.
  boldLabel(o, "Money", uiAt({0.5f, 1}, {0, -110}, {700, 60}), "+" + formatN0(MBoxRevard::kMoney), 50, kGood);
  auto& reward = o.add<MBoxRevard>();
  Ref<Image>* pictures[2] = {&reward.imageKeyRand_1, &reward.imageKeyRand_2};
  // The two pictures have their centres at -90 and 90, either side of the middle.
  for (int i = 0; i < 2; ++i) {
    Image& p = makeImage(o, "Item" + std::to_string(i + 1), uiAt({0.5f, 0}, {-90 + 180 * float(i), 40}, {150, 150}),
                         {1, 1, 1, 1});
    p.raycastTarget = false;
    *pictures[i] = p;
  }
  using missionart::Item;
  // The box's own reward indices: 0, 1 and 4 electronic keys, 2 car key, 3 key card, 5 and 6 kits.
  const Item items[MBoxRevard::kRewardKinds] = {Item::ElectronicKey, Item::ElectronicKey, Item::CarKey, Item::KeyCard,
                                                Item::ElectronicKey, Item::RepairKit,     Item::RepairKit};
  // This numbering differs from the one in rewardPicture(): 0 is an electronic key here but a car
  // key there. The two tables must not be merged or swapped.
  for (int r = 0; r < MBoxRevard::kRewardKinds; ++r) reward.spriteRandReward[size_t(r)] = missionart::item(items[r]);
  return reward;
}

// ---------------------------------------------------------------- garage doors

void buildDoorPieces(Engine& e, GameObject& canvas, MissionHud& out) {
  // The button and the two refusals below share one place, 150 px above the bottom edge, so
  // showing two at once would make them overlap.
  Button& open = button(canvas, "GarageOpenBut", uiAt({0.5f, 0}, {0, kOfferY + 40}, {520, 130}),
                        "missions.door_open", kAccent, 42);
  open.gameObject().add<MOpenGarageBut>();
  open.gameObject().setActive(false);
  out.doorButton = &open.gameObject();
  // Both refusals are built alike; each tuple gives the output field, object name and text key, so
  // another refusal needs just another tuple and field.
  for (auto [slot, name, key] : {std::tuple{&out.doorNeedsLevel, "GarageNeedsLevel", "missions.door_level"},
                                 std::tuple{&out.doorLocked, "GarageLocked", "missions.door_locked"}}) {
    Image& box = panel(canvas, name, uiAt({0.5f, 0}, {0, kOfferY + 40}, {1000, 110}), kPanelSolid, 18);
    label(box.gameObject(), "Text", uiFill(), key, 40, TextAnchor::MiddleCenter, kBad);
    box.gameObject().setActive(false);
    *slot = &box.gameObject();
  }
}

// ---------------------------------------------------------------- connection notices

void buildConnectionNotices(Engine& e, GameObject& canvas, MissionHud& out) {
  // Small and high on the left, under the readouts: nothing here covers the road.
  Image& offline = panel(canvas, "NoNetMessage", uiAt({0, 1}, {24, -262}, {620, 76}), kPanelSolid, 14);
  panel(offline.gameObject(), "Stripe", uiAt({0, 0.5f}, {0, 0}, {10, 76}), kBad, 5);
  Text& t = label(offline.gameObject(), "Text", uiAt({0, 0.5f}, {24, 0}, {586, 70}), "missions.offline", 24,
                  TextAnchor::MiddleLeft, kText);
  // The sentence may be longer than the 586 px line, so it is allowed to break within the 70 px
  // height.
  t.wrap = true;
  // All three connection widgets share the same corner and, unlike the other panels, are not
  // switched off here. The caller has to pick which one shows, or they lie on top of each other.
  out.offlineMessage = &offline.gameObject();
  Image& online = panel(canvas, "NetIcon", uiAt({0, 1}, {24, -262}, {150, 44}), {0.1f, 0.4f, 0.2f, 0.8f}, 14);
  label(online.gameObject(), "Text", uiFill(), "missions.online", 24, TextAnchor::MiddleCenter, kText);
  out.onlineIcon = &online.gameObject();
  Image& offMissions = panel(canvas, "OfflineMissionsIcon", uiAt({0, 1}, {24, -262}, {300, 44}), {0.45f, 0.3f, 0.05f, 0.85f}, 14);
  label(offMissions.gameObject(), "Text", uiFill(), "missions.offline_missions", 24, TextAnchor::MiddleCenter, kText);
  out.offlineMissionsIcon = &offMissions.gameObject();
}

}  // namespace

// ---------------------------------------------------------------- the whole overlay

MissionHud buildMissionHud(Engine& e, const MissionHudInputs& in, MZoneDestination& zone) {
  // in.gui must be set: buildResult() and the links below dereference it without a check. The
  // pointers in the returned struct refer to scene objects and do not own them.
  MissionHud out;
  GameObject& canvas = makeCanvas(e, "MISSIONGUI", kSortingOrder);
  out.canvas = &canvas;
  buildConnectionNotices(e, canvas, out);
  buildDoorPieces(e, canvas, out);
  out.perfect = &buildPerfect(e, canvas, zone);
  out.result = &buildResult(e, canvas, *in.gui);
  out.rewardBox = &buildRewardBox(e, canvas);
  // Built closed, before the offer that needs its address. The link back, but_carin, can only be
  // set once the offer exists, so it is filled in afterwards.
  MDevice& device = buildDevice(e, canvas, in);
  out.device = &device;
  out.startOffer = &buildStartOffer(e, canvas, in, device);
  device.but_carin = out.startOffer;
  // GameGUI and the device get the very same offer object, so either of them showing or hiding it
  // affects both.
  in.gui->but_carin = out.startOffer;
  out.blackScreen = &buildBlackScreen(canvas);
  // The mission messages go by themselves: nothing else hides the start and passed ones.
  for (const Ref<GameObject>* m : {&in.gui->mesMissionStart, &in.gui->mesMissionFailed, &in.gui->mesMissionPassed})
    if (GameObject* o = m->get()) o->add<MessageFade>();

  // Completes the zone's wiring; its arrival panel and car animation were already set by
  // buildPerfect().
  zone.GameGUIRef = in.gui;
  zone.mission_rlt = out.result;
  zone.end_blackscrn = out.blackScreen;
  zone.a_passed = soundClip(e, "mission_passed");
  // Placed on the canvas, not on the result panel, so the sound does not depend on a panel that
  // closes.
  zone.snd_cpass = sourceOn(e, canvas, nullptr);
  return out;
}

}  // namespace dd
