#include "content/settings/InboxPanel.h"

#include <memory>
#include <string>

#include "content/hud/HudWidgets.h"
#include "engine/core/Engine.h"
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

// Sections: tuning; messages; the panel.

namespace {

using namespace hud;

// ---------------------------------------------------------------- tuning (1920x1080 reference)
constexpr glm::vec2 kListSize{700, 640};
constexpr glm::vec2 kBoxSize{960, 640};
constexpr float kPanelsY = -30;      // list and box centres, below the middle
constexpr float kCounterTopY = -180;  // the counter and the test button, above the list
constexpr float kItemHeight = 120;  // a list row, finger-sized
constexpr glm::vec2 kPictureSize{422, 238};  // the pictures' 16:9 across the box
constexpr int kFirstMessages[] = {1, 3, 5};  // what the list holds as the menu opens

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

void fillMessageMenu(GameObject& panel, GameObject& mainMenu, bool withTestButton, std::function<void()> onBack,
                     const std::function<std::shared_ptr<Sprite>(int)>& pictureOf) {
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
  Image& art = makeImage(b, "Picture", uiAt({0.5f, 1}, {0, -40}, kPictureSize), {1, 1, 1, 0});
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
  for (int n = 1; n <= kMessageCount; ++n)
    inbox.message_pref[size_t(n)] = messageTemplate(n, pictureOf ? pictureOf(n) : nullptr);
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
