#include "content/hud/EventHud.h"

#include <string>

#include "content/hud/HudWidgets.h"
#include "content/hud/MessageFade.h"
#include "engine/anim/Animation.h"
#include "engine/core/Engine.h"
#include "engine/render/Texture.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "events/ActivityBoard.h"
#include "events/EventTexts.h"
#include "events/MEventRLT.h"
#include "world/hud/GameGUI.h"

namespace dd {

// Sections: layout and looks; reward pictures; captions; zone and radar pieces; the board.

namespace {

using namespace hud;

// ---------------------------------------------------------------- layout and looks
constexpr float kCaptionS = 2.8f;           // every caption has faded by then
constexpr float kCaptionY = 290;            // above the message box, below the score
constexpr int kBoardRows = 48;              // zones, radars, deliveries, tickets, the day
constexpr int kRewardPicturePx = 64;
const glm::vec4 kZoneColour{0.25f, 0.85f, 1.0f, 1};
const glm::vec4 kRadarBarColours[4] = {{0.3f, 0.85f, 0.4f, 1}, {0.75f, 0.9f, 0.3f, 1}, {1, 0.7f, 0.15f, 1},
                                       {0.95f, 0.25f, 0.2f, 1}};

// Captions, as keys of the table of texts.
namespace captions {
constexpr const char* kZoneSign = "events.zone.sign";
constexpr const char* kZoneLinked = "events.zone.linked";
constexpr const char* kRadarTitle = "events.radar.title";
constexpr const char* kRadarTarget = "events.radar.target";
constexpr const char* kRadarPassed = "events.radar.passed";
constexpr const char* kRadarFailed = "events.radar.failed";
constexpr const char* kReward = "events.reward";
}  // namespace captions

// A pop-in that holds and fades: scale up from small, alpha down at the end (also of the
// named children).
std::shared_ptr<AnimationClip> popClip(const std::string& name, std::initializer_list<const char*> children) {
  auto clip = std::make_shared<AnimationClip>(name, kCaptionS);
  clip->active("", {{0, true}})
      .scale("", {{0, {0.6f, 0.6f, 1}}, {0.15f, {1.15f, 1.15f, 1}}, {0.3f, {1, 1, 1}}}, Interpolation::Smooth);
  for (const char* path : children) clip->alpha(path, {{0, 1}, {2.0f, 1}, {kCaptionS, 0}});
  clip->alpha("", {{0, 1}, {2.0f, 1}, {kCaptionS, 0}});
  return clip;
}

Animation& captionAnimation(GameObject& o, const char* clip, std::initializer_list<const char*> children = {}) {
  auto& a = o.add<Animation>();
  a.playAutomatically = false;
  a.addClip(popClip(clip, children));
  a.setDefaultClip(clip);
  return a;
}

Text& caption(GameObject& canvas, const std::string& name, float y, const std::string& text, glm::vec4 colour) {
  Text& t = label(canvas, name, uiAt({0.5f, 0.5f}, {0, y}, {1200, 100}), text, 76, TextAnchor::MiddleCenter, colour);
  t.style = FontStyle::Bold;
  t.setAlpha(0);
  t.raycastTarget = false;
  return t;
}

// ---------------------------------------------------------------- reward pictures

// A small picture drawn by a function of (x, y) in 0..1 returning a colour (alpha 0 = clear).
template <class Paint>
std::shared_ptr<Sprite> paintedSprite(const std::string& name, Paint paint) {
  auto tex = std::make_shared<Texture>();
  tex->name = name;
  tex->width = tex->height = kRewardPicturePx;
  tex->rgba.resize(size_t(kRewardPicturePx * kRewardPicturePx * 4));
  for (int y = 0; y < kRewardPicturePx; ++y)
    for (int x = 0; x < kRewardPicturePx; ++x) {
      glm::vec4 c = paint((x + 0.5f) / kRewardPicturePx, (y + 0.5f) / kRewardPicturePx);
      for (int k = 0; k < 4; ++k)
        tex->rgba[size_t((y * kRewardPicturePx + x) * 4 + k)] = uint8_t(glm::clamp(c[k], 0.0f, 1.0f) * 255);
    }
  auto s = std::make_shared<Sprite>();
  s->name = name;
  s->texture = tex;
  s->sizePixels = {kRewardPicturePx, kRewardPicturePx};
  return s;
}

bool inCircle(float x, float y, float cx, float cy, float r) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) < r * r; }
bool inBox(float x, float y, float x0, float y0, float x1, float y1) { return x >= x0 && x <= x1 && y >= y0 && y <= y1; }

// A key: a ring for the bow, a shaft, two teeth.
bool keyShape(float x, float y) {
  bool bow = inCircle(x, y, 0.28f, 0.5f, 0.17f) && !inCircle(x, y, 0.28f, 0.5f, 0.08f);
  return bow || inBox(x, y, 0.42f, 0.45f, 0.88f, 0.55f) || inBox(x, y, 0.7f, 0.3f, 0.76f, 0.45f) ||
         inBox(x, y, 0.8f, 0.34f, 0.86f, 0.45f);
}

// The reward panel's pictures, by reward index: electronic key, car key, key card, repair
// kit, money.
std::vector<std::shared_ptr<Sprite>> rewardPictures() {
  const glm::vec4 clear{0, 0, 0, 0}, white{1, 1, 1, 1};
  auto tile = [](glm::vec4 c, float x, float y) {
    return inBox(x, y, 0.04f, 0.04f, 0.96f, 0.96f) ? c : glm::vec4(0);
  };
  std::vector<std::shared_ptr<Sprite>> out;
  out.push_back(paintedSprite("reward e-key", [&](float x, float y) {
    bool bolt = inBox(x, y, 0.2f, 0.72f, 0.36f, 0.9f) && (x - 0.2f) > (y - 0.72f) * 0.4f;
    return keyShape(x, y) || bolt ? white : tile({0.2f, 0.55f, 0.95f, 1}, x, y);
  }));
  out.push_back(paintedSprite("reward car key", [&](float x, float y) {
    return keyShape(x, y) ? glm::vec4(0.15f, 0.1f, 0.02f, 1) : tile({0.95f, 0.78f, 0.25f, 1}, x, y);
  }));
  out.push_back(paintedSprite("reward key card", [&](float x, float y) {
    bool card = inBox(x, y, 0.15f, 0.25f, 0.85f, 0.75f);
    bool chip = inBox(x, y, 0.24f, 0.42f, 0.4f, 0.58f);
    bool stripe = inBox(x, y, 0.15f, 0.62f, 0.85f, 0.68f);
    if (chip) return glm::vec4(0.95f, 0.8f, 0.3f, 1);
    if (stripe) return glm::vec4(0.1f, 0.05f, 0.15f, 1);
    return card ? white : tile({0.62f, 0.3f, 0.9f, 1}, x, y);
  }));
  out.push_back(paintedSprite("reward repair kit", [&](float x, float y) {
    bool cross = inBox(x, y, 0.42f, 0.2f, 0.58f, 0.8f) || inBox(x, y, 0.2f, 0.42f, 0.8f, 0.58f);
    return cross ? white : tile({0.9f, 0.22f, 0.2f, 1}, x, y);
  }));
  out.push_back(paintedSprite("reward money", [&](float x, float y) {
    bool coin = inCircle(x, y, 0.5f, 0.5f, 0.34f);
    bool rim = coin && !inCircle(x, y, 0.5f, 0.5f, 0.27f);
    bool mark = inBox(x, y, 0.46f, 0.3f, 0.54f, 0.7f) || inBox(x, y, 0.36f, 0.56f, 0.64f, 0.62f) ||
                inBox(x, y, 0.36f, 0.38f, 0.64f, 0.44f);
    if (rim || (coin && mark)) return glm::vec4(0.6f, 0.45f, 0.05f, 1);
    return coin ? glm::vec4(1, 0.85f, 0.3f, 1) : tile({0.2f, 0.7f, 0.35f, 1}, x, y);
  }));
  (void)clear;
  return out;
}

// ---------------------------------------------------------------- zone and radar pieces

void buildZonePieces(GameObject& canvas, EventHud& out) {
  Image& sign = panel(canvas, "NetSign", uiAt({0.5f, 0}, {0, 250}, {620, 130}), kPanelSolid);
  GameObject& s = sign.gameObject();
  label(s, "Caption", uiAt({0.5f, 1}, {0, -10}, {600, 60}), captions::kZoneSign, 36, TextAnchor::MiddleCenter,
        kZoneColour);
  Image& back = makeImage(s, "BarBack", uiAt({0.5f, 0}, {0, 22}, {560, 34}), {1, 1, 1, 0.12f}, ImageShape::RoundedRect);
  back.raycastTarget = false;
  // A strip of 540 px pivoted on its left end: its x scale is the share held.
  Image& bar = makeImage(back.gameObject(), "Bar", {{0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {10, 0}, {540, 22}}, kZoneColour);
  bar.raycastTarget = false;
  bar.transform().setLocalScale({0, 1, 1});
  s.setActive(false);
  out.netSign = &s;
  out.netBar = &bar.gameObject();
  Text& linked = caption(canvas, "NetComplete", kCaptionY, captions::kZoneLinked, kZoneColour);
  out.netComplete = &captionAnimation(linked.gameObject(), "netComplete");
}

void buildRadarPieces(GameObject& canvas, EventHud& out) {
  // Under the connection notice on the left (one of its two is always up) and above the
  // get-out button, which it must not cover while the car stands in an approach.
  Image& p = panel(canvas, "RadarPanel", uiAt({0, 1}, {24, -352}, {220, 184}), kPanelSolid);
  GameObject& radar = p.gameObject();
  label(radar, "Title", uiAt({0.5f, 1}, {0, -4}, {210, 40}), captions::kRadarTitle, 30, TextAnchor::MiddleCenter,
        kAccent)
      .style = FontStyle::Bold;
  // The speed to beat, under the title.
  label(radar, "TargetCaption", uiAt({0.5f, 1}, {0, -42}, {210, 24}), captions::kRadarTarget, 20,
        TextAnchor::MiddleCenter, kDim);
  Text& target = label(radar, "TargetSpeed", uiAt({0.5f, 1}, {0, -64}, {210, 40}), "", 32, TextAnchor::MiddleCenter,
                       kText);
  target.style = FontStyle::Bold;
  out.radarTargetSpeed = &target;
  const char* names[4] = {"lsp", "msp1", "msp2", "hsp"};
  for (int i = 0; i < 4; ++i) {
    // Far to near, left to right, each a little taller: a signal growing as the car closes in.
    Image& bar = makeImage(radar, names[i], uiAt({0.5f, 0}, {-75 + 50 * float(i), 12}, {40, 20 + 12 * float(i)}),
                           kRadarBarColours[i], ImageShape::RoundedRect);
    bar.raycastTarget = false;
    bar.gameObject().setActive(false);
    out.radarBars[i] = &bar.gameObject();
  }
  radar.setActive(false);
  out.radarPanel = &radar;

  Text& passed = caption(canvas, "RadarPassed", kCaptionY, captions::kRadarPassed, kGood);
  // Above the caption: below it the level-up text, which a pass's score often brings, comes up.
  Text& speed = label(passed.gameObject(), "Speed", uiAt({0.5f, 1}, {0, 56}, {600, 80}), "", 64,
                      TextAnchor::MiddleCenter, kText);
  speed.style = FontStyle::Bold;
  speed.setAlpha(0);
  out.radarPassSpeed = &speed;
  out.radarPass = &captionAnimation(passed.gameObject(), "netComplete", {"Speed"});
  Text& failed = caption(canvas, "RadarFailed", kCaptionY, captions::kRadarFailed, kBad);
  out.radarFail = &captionAnimation(failed.gameObject(), "netComplete");
}

void buildRewardAndTicket(GameObject& canvas, EventHud& out) {
  // Right of the middle, clear of the zone sign, the message box and the pedals.
  Image& p = panel(canvas, "EventReward", uiAt({0.5f, 0.5f}, {440, -170}, {250, 250}), kPanelSolid);
  GameObject& reward = p.gameObject();
  label(reward, "Title", uiAt({0.5f, 1}, {0, -10}, {280, 56}), captions::kReward, 40, TextAnchor::MiddleCenter,
        kAccent)
      .style = FontStyle::Bold;
  Image& picture = makeImage(reward, "Picture", uiAt({0.5f, 0}, {0, 20}, {160, 160}), {1, 1, 1, 1});
  picture.raycastTarget = false;
  auto& rlt = reward.add<MEventRLT>();
  rlt.imageKeyRand = picture;
  rlt.spriteRandReward = rewardPictures();
  reward.setActive(false);
  out.rewardPanel = &reward;

  Text& ticket = caption(canvas, "TicketText", kCaptionY + 110, "", kAccent);
  out.ticketText = &ticket;
  out.ticketPop = &captionAnimation(ticket.gameObject(), "ticket");
}

// ---------------------------------------------------------------- the board

void buildBoard(GameObject& canvas, GameGUI& gui, EventHud& out) {
  Image& back = makeImage(canvas, "ActivityBoard", uiFill(), {0.02f, 0.03f, 0.05f, 0.94f});
  GameObject& b = back.gameObject();
  auto& board = b.add<ActivityBoard>();
  Text& title = label(b, "Title", uiAt({0.5f, 1}, {0, -40}, {900, 100}), events::kBoardTitle, 80,
                      TextAnchor::MiddleCenter, kAccent);
  title.style = FontStyle::Bold;
  ScrollList& list = makeScrollList(b, "Rows", uiAt({0.5f, 0.5f}, {0, -40}, {1300, 800}), kPanel);
  GameObject& content = list.content->gameObject();
  for (int i = 0; i < kBoardRows; ++i) {
    // The list stretches each row across its width: -64 leaves 32 px on either side.
    Text& row = label(content, "Row" + std::to_string(i), uiAt({0, 1}, {0, 0}, {-64, 56}), "", 38,
                      TextAnchor::MiddleLeft);
    row.raycastTarget = false;
    board.rows.push_back(row);
  }
  GameObject* pause = gui.pauseGUI.get();
  GameObject* boardObject = &b;
  GameGUI* g = &gui;
  Button& close = button(b, "BoardBack", uiAt({1, 1}, {-30, -30}, {220, 100}), events::kBoardBack);
  close.onClick.addListener([g, boardObject, pause] {
    g->S_BTNBack();
    boardObject->setActive(false);
    if (pause) pause->setActive(true);
  });
  if (pause) {
    Button& open = button(*pause, "ActivitiesBut", uiAt({0.5f, 0.5f}, {0, -440}, {480, 120}),
                          events::kBoardTitle, kButton, 46);
    open.onClick.addListener([g, boardObject, pause] {
      g->S_BTNEnter();
      pause->setActive(false);
      boardObject->setActive(true);
    });
  }
  b.setActive(false);
  out.board = &board;
}

}  // namespace

GameObject& fullMapSpotMarker(GameObject& mapPicture, glm::vec2 worldXZ, glm::vec2 worldMin, glm::vec2 worldSize,
                              glm::vec4 colour) {
  glm::vec2 size = mapPicture.get<RectTransform>()->sizeDelta;
  glm::vec2 uv = (worldXZ - worldMin) / worldSize;
  Image& dot = makeImage(mapPicture, "SpotMarker", uiAt({0.5f, 0.5f}, {(uv.x - 0.5f) * size.x, (uv.y - 0.5f) * size.y},
                                                        {22, 22}),
                         colour, ImageShape::Circle);
  dot.raycastTarget = false;
  return dot.gameObject();
}

EventHud buildEventHud(Engine& engine, GameObject& canvas, GameGUI& gui) {
  EventHud out;
  buildZonePieces(canvas, out);
  buildRadarPieces(canvas, out);
  buildRewardAndTicket(canvas, out);
  buildBoard(canvas, gui, out);
  out.fullMap = gui.mapContentSize.get();
  // The event messages go by themselves.
  for (const Ref<GameObject>* m : {&gui.mesEventStart, &gui.mesEventFailed, &gui.mesEventPassed})
    if (GameObject* o = m->get()) o->add<MessageFade>();
  (void)engine;
  return out;
}

}  // namespace dd
