#include "content/settings/InboxPanel.h"

#include <cmath>
#include <memory>
#include <string>

#include "content/hud/HudWidgets.h"
#include "engine/core/Engine.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollList.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "menus/ButtonLink.h"
#include "menus/addMessage.h"
#include "menus/messageButGUI.h"
#include "menus/messageboxGUI.h"
#include "state/Texts.h"

namespace dd {

// Sections: tuning; pictures; messages; the panel.

namespace {

using namespace hud;

// ---------------------------------------------------------------- tuning (1920x1080 reference)
constexpr glm::vec2 kListSize{700, 640};
constexpr glm::vec2 kBoxSize{960, 640};
constexpr float kPanelsY = -30;      // list and box centres, below the middle
constexpr float kCounterTopY = -180;  // the counter and the test button, above the list
constexpr float kItemHeight = 120;  // a list row, finger-sized
constexpr int kPictureW = 192, kPictureH = 108;
constexpr int kFirstMessages[] = {1, 3, 5};  // what the list holds as the menu opens

// What each message is about, which decides its picture.
enum class Topic { Driving, RareCar, Radar, Zone, Lock, Delivery, Ticket };
constexpr Topic kTopics[kMessageCount] = {Topic::Driving, Topic::Driving,  Topic::RareCar,
                                          Topic::RareCar, Topic::Radar,    Topic::Zone,
                                          Topic::Lock,    Topic::Delivery, Topic::Ticket};

// ---------------------------------------------------------------- pictures

struct Painter {
  std::shared_ptr<Texture> t;
  void fill(glm::vec3 top, glm::vec3 bottom) {
    for (int y = 0; y < t->height; ++y)
      for (int x = 0; x < t->width; ++x) put(x, y, glm::mix(bottom, top, float(y) / float(t->height - 1)));
  }
  void put(int x, int y, glm::vec3 c) {
    if (x < 0 || y < 0 || x >= t->width || y >= t->height) return;
    uint8_t* p = &t->rgba[(size_t(y) * size_t(t->width) + size_t(x)) * 4];
    for (int k = 0; k < 3; ++k) p[k] = uint8_t(std::clamp(c[k], 0.0f, 1.0f) * 255);
    p[3] = 255;
  }
  void box(glm::ivec2 lo, glm::ivec2 hi, glm::vec3 c) {
    for (int y = lo.y; y < hi.y; ++y)
      for (int x = lo.x; x < hi.x; ++x) put(x, y, c);
  }
  void disc(glm::vec2 centre, float r, glm::vec3 c, float inner = 0) {
    for (int y = int(centre.y - r); y <= int(centre.y + r); ++y)
      for (int x = int(centre.x - r); x <= int(centre.x + r); ++x) {
        const float d = glm::distance(glm::vec2(x, y), centre);
        if (d <= r && d >= inner) put(x, y, c);
      }
  }
};

// A low car seen from the side, on the road.
void paintCar(Painter& p, glm::vec3 paint) {
  p.box({0, 0}, {kPictureW, 22}, {0.2f, 0.2f, 0.23f});
  p.box({36, 30}, {156, 52}, paint);
  p.box({62, 52}, {128, 70}, paint * 0.85f);
  p.box({68, 54}, {122, 67}, {0.25f, 0.35f, 0.45f});
  for (float x : {62.0f, 132.0f}) {
    p.disc({x, 30}, 13, {0.08f, 0.08f, 0.08f});
    p.disc({x, 30}, 6, {0.7f, 0.7f, 0.72f});
  }
}

std::shared_ptr<Sprite> picture(Topic topic, int number) {
  auto t = std::make_shared<Texture>();
  t->name = "message picture " + std::to_string(number);
  t->width = kPictureW;
  t->height = kPictureH;
  t->rgba.resize(size_t(kPictureW) * kPictureH * 4);
  Painter p{t};
  const glm::vec3 dusk{0.95f, 0.55f, 0.3f}, sky{0.3f, 0.5f, 0.85f}, night{0.08f, 0.1f, 0.2f};
  switch (topic) {
    case Topic::Driving:
      p.fill(sky, dusk);
      paintCar(p, {0.85f, 0.15f, 0.12f});
      break;
    case Topic::RareCar:
      p.fill(night, {0.3f, 0.2f, 0.35f});
      paintCar(p, {0.95f, 0.75f, 0.15f});
      p.disc({170, 90}, 8, {1, 1, 0.8f});
      break;
    case Topic::Radar:
      p.fill(sky, {0.75f, 0.8f, 0.85f});
      p.box({92, 0}, {100, 70}, {0.35f, 0.35f, 0.38f});
      p.box({78, 66}, {114, 88}, {0.15f, 0.15f, 0.18f});
      p.disc({96, 77}, 7, {0.9f, 0.9f, 1.0f});
      break;
    case Topic::Zone:
      p.fill({0.15f, 0.25f, 0.35f}, {0.1f, 0.4f, 0.3f});
      for (float r : {14.0f, 28.0f, 42.0f}) p.disc({96, 30}, r, {0.4f, 0.95f, 0.6f}, r - 4);
      break;
    case Topic::Lock:
      p.fill(night, {0.15f, 0.15f, 0.2f});
      for (int i = 0; i < 7; ++i)
        p.box({14 + i * 24, 40}, {34 + i * 24, 68}, i == 3 ? glm::vec3(1, 0.75f, 0.15f) : glm::vec3(0.3f, 0.3f, 0.36f));
      break;
    case Topic::Delivery:
      p.fill(sky, dusk);
      p.box({70, 20}, {122, 70}, {0.7f, 0.5f, 0.3f});
      p.box({94, 20}, {98, 70}, {0.55f, 0.38f, 0.2f});
      break;
    case Topic::Ticket:
      p.fill({0.3f, 0.15f, 0.4f}, {0.1f, 0.1f, 0.25f});
      p.box({66, 24}, {126, 84}, {0.95f, 0.85f, 0.3f});
      p.box({74, 32}, {118, 76}, {0.9f, 0.4f, 0.2f});
      break;
  }
  auto s = std::make_shared<Sprite>();
  s->name = t->name;
  s->texture = t;
  s->sizePixels = {kPictureW, kPictureH};
  return s;
}

// ---------------------------------------------------------------- messages

std::string key(int number, const char* part) { return "message." + std::to_string(number) + "." + part; }

// The template of message `number`: a list row whose subject follows the game's language,
// carrying both languages' strings and its picture.
Template messageTemplate(int number, std::shared_ptr<Sprite> art) {
  return [number, art](Engine& e, const glm::vec3&, const glm::quat&) -> GameObject& {
    // A full-width row; the list stacks its rows at their own height.
    GameObject& holder = e.create("Message " + std::to_string(number));
    holder.setActive(false);  // its item takes its subject as it first becomes active
    auto& rect = holder.add<RectTransform>();
    rect.anchorMin = {0, 1};
    rect.anchorMax = {1, 1};
    rect.pivot = {0.5f, 1};
    rect.sizeDelta = {-24, kItemHeight};
    auto& face = holder.add<Image>();  // takes the click for the row
    face.color = kButton;
    face.shape = ImageShape::RoundedRect;
    face.cornerRadius = 14;
    auto& item = holder.add<messageButGUI>();
    item.messNum = number;
    item.themeMessage_eng = text(key(number, "subject"), kLanguageEnglish);
    item.themeMessage_rus = text(key(number, "subject"), kLanguageRussian);
    item.textMessage_eng = text(key(number, "body"), kLanguageEnglish);
    item.textMessage_rus = text(key(number, "body"), kLanguageRussian);
    item.iamgeMessage_s = art;
    Text& subject = label(holder, "Subject", uiFill(20), "", 38, TextAnchor::MiddleLeft, kText);
    item.themeMessage_t = subject;
    holder.setActive(true);
    return holder;
  };
}

}  // namespace

// ---------------------------------------------------------------- the panel

void fillMessageMenu(GameObject& panel, GameObject& mainMenu, bool withTestButton, std::function<void()> onBack) {
  Engine& e = panel.engine();
  makeImage(panel, "Backdrop", uiFill(), kPanelSolid).raycastTarget = true;
  Text& title = label(panel, "InboxTitle", uiAt({0.5f, 1}, {0, -70}, {1200, 110}), "inbox.title", 84,
                      TextAnchor::MiddleCenter, kAccent);
  title.style = FontStyle::Bold;

  ScrollList& list = makeScrollList(panel, "MessageList", uiAt({0.5f, 0.5f}, {-520, kPanelsY}, kListSize));
  list.spacing = 12;
  Image& box = hud::panel(panel, "MessageBox", uiAt({0.5f, 0.5f}, {360, kPanelsY}, kBoxSize), kPanel);
  GameObject& b = box.gameObject();
  auto& shown = mainMenu.add<messageboxGUI>();
  shown.childMessages = list.content->gameObject();
  // Clear until a message is picked: an empty picture would be a white card.
  Image& art = makeImage(b, "Picture", uiAt({0.5f, 1}, {0, -40}, {kPictureW * 2.2f, kPictureH * 2.2f}), {1, 1, 1, 0});
  art.preserveAspect = true;
  shown.iamgeMessage = art;
  Text& subject = label(b, "Subject", uiAt({0.5f, 1}, {0, -300}, {900, 70}), "", 48, TextAnchor::MiddleCenter, kAccent);
  subject.style = FontStyle::Bold;
  shown.themeMessage = subject;
  Text& body = label(b, "Body", uiAt({0.5f, 1}, {0, -390}, {880, 290}), "inbox.pick", 36, TextAnchor::UpperLeft, kText);
  body.wrap = true;
  shown.textMessage = body;
  label(panel, "CountCaption", uiAt({0.5f, 1}, {-760, kCounterTopY}, {260, 50}), "inbox.title", 30, TextAnchor::MiddleLeft, kDim);
  shown.countMessage = label(panel, "Count", uiAt({0.5f, 1}, {-560, kCounterTopY}, {120, 50}), "0", 40, TextAnchor::MiddleLeft, kGood);

  auto& inbox = mainMenu.add<addMessage>();
  inbox.message_box = list.content->gameObject();
  for (int n = 1; n <= kMessageCount; ++n) inbox.message_pref[size_t(n)] = messageTemplate(n, picture(kTopics[n - 1], n));
  for (int n : kFirstMessages) e.instantiate(inbox.message_pref[size_t(n)]).setParent(&list.content->gameObject(), false);

  Text& note = label(panel, "LinkNote", uiAt({0.5f, 0}, {0, 175}, {1700, 50}), "", 30, TextAnchor::MiddleCenter, kBad);
  note.gameObject().setActive(false);
  const std::pair<const char*, int> links[] = {{"links.privacy", ButtonLink::kPrivacyPolicy},
                                               {"links.terms", ButtonLink::kTerms},
                                               {"links.site", ButtonLink::kMainPage}};
  float x = -600;
  for (auto [caption, type] : links) {
    Button& link = button(panel, std::string("Link ") + caption, uiAt({0.5f, 0}, {x, 80}, {380, 120}), caption, kButton, 32);
    auto& opener = link.gameObject().add<ButtonLink>();
    opener.linkType = type;
    opener.note = note;
    x += 420;
  }
  if (withTestButton) {
    Button& add = button(panel, "testbut", uiAt({0.5f, 1}, {-330, kCounterTopY}, {300, 70}), "inbox.add", kGood, 30);
    addMessage* adder = &inbox;
    add.onClick.addListener([adder] { adder->addMessageBut(); });
  }
  Button& back = button(panel, "MessagesBack", uiAt({1, 0}, {-60, 50}, {360, 130}), "settings.back", kButton, 44);
  back.onClick.addListener([onBack] { if (onBack) onBack(); });
}

}  // namespace dd
