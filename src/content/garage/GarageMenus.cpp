/*
 * Builds the garage's whole user interface in code and wires it to one mainGUI, which holds
 * references to the panels and texts made here. Buttons do not open panels themselves: most send a
 * request number to mainGUI::OpenMenu, so the flow between screens is decided there. Panels are
 * created up front, nearly all hidden. buildGarageMenus runs the builders in an order that
 * matters: mainGUI first, since the buttons keep a pointer to it, then the panels from back to
 * front, and last the camera rig's references to finished panels.
 */
#include "content/garage/GarageMenus.h"

#include <algorithm>
#include <array>

#include "content/cars/CarCatalogue.h"
#include "content/garage/CarPictures.h"
#include "content/garage/InboxPictures.h"
#include "content/garage/GarageWorkshop.h"
#include "content/garage/ShopCarStats.h"
#include "content/garage/ShopCars.h"
#include "content/hud/HudWidgets.h"
#include "content/settings/InboxPanel.h"
#include "content/settings/SettingsPanel.h"
#include "content/sound/SoundBank.h"
#include "engine/anim/Animation.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/NavigationGroup.h"
#include "engine/ui/NumberFormat.h"
#include "menus/GarageCameraRig.h"
#include "menus/GarageTurntable.h"
#include "menus/MenuCameraDrift.h"
#include "menus/MainGameParts.h"
#include "menus/MenuRequests.h"
#include "menus/MenuTexts.h"
#include "menus/cshopbutGUI.h"
#include "menus/carsgarageGUI.h"
#include "menus/mainGUI.h"
#include "menus/suspGUI.h"
#include "menus/suspchangeGUI.h"
#include "menus/suspsliderGUI.h"
#include "menus/tunbutGUI.h"
#include "state/Texts.h"
#include "state/colorsGUI.h"

namespace dd {

// Sections: look and builders; status; main panel; shop; garage and tuning; dialogs; the
// whole overlay.

namespace {

using namespace hud;
using namespace menu;

// ---------------------------------------------------------------- look and builders

constexpr glm::vec2 kNavButton{330, 130};    // every navigation button is at least 120 px
// Sets the step of 142 units (124 plus a gap of 18) that besideList and sideSlot use to stack
// buttons.
constexpr glm::vec2 kSideButton{400, 124};
constexpr float kSideX = -40;               // right column, from the right edge
constexpr float kCaptionSize = 40;
constexpr float kMoneySize = 52;
constexpr glm::vec4 kBack{0.32f, 0.34f, 0.4f, 0.94f};
constexpr glm::vec4 kBuy{0.18f, 0.62f, 0.32f, 0.95f};
constexpr glm::vec4 kSellColor{0.75f, 0.3f, 0.16f, 0.95f};
constexpr glm::vec4 kLocked{0.12f, 0.13f, 0.16f, 0.95f};
constexpr glm::vec4 kDimBackdrop{0, 0, 0, 0.55f};
constexpr float kSwatch = 132;  // paint buttons
constexpr int kSwatchesPerRow = 4;
// Metres either side of the standard ride height, which is 0: 8 cm lower to 16 cm higher.
constexpr float kLiftMinM = -0.08f, kLiftMaxM = 0.16f;   // the body stays clear of the tyres
constexpr float kWidthMinM = -0.03f, kWidthMaxM = 0.12f;  // the tyres stay clear of the arches

// What the builders pass around while the menus are made. It lives on the stack of
// buildGarageMenus, so listeners must not keep a reference to it; they copy the pointer to mainGUI
// or Engine instead.
struct Ui {
  Engine& e;
  mainGUI& menu;
  // The table key of a garage caption ("back" is "garage.back").
  static std::string t(std::string_view key) {
    // The prefix is 7 characters long, so the replacement below starts after its dot and leaves it
    // alone: "locked.mission" becomes "garage.locked_mission".
    std::string k = "garage." + std::string(key);
    std::replace(k.begin() + 7, k.end(), '.', '_');
    return k;
  }
};

// Which of mainGUI's button sounds a request plays; most buttons use Enter.
enum class Sound { Enter, Back, Buy, Click };

// Goes through mainGUI so that every button shares its one audio source and clips.
void playSound(mainGUI* m, Sound s) {
  switch (s) {
    case Sound::Enter: m->S_BTNEnter(); break;
    case Sound::Back: m->S_BTNBack(); break;
    case Sound::Buy: m->S_BTNBuy(); break;
    case Sound::Click: m->S_BTNClick(); break;
  }
}

// A button that sends a request number.
Button& requestButton(Ui& ui, GameObject& parent, const char* name, const RectSpec& rect, const char* key,
                      int request, glm::vec4 color = kButton, Sound sound = Sound::Enter) {
  Button& b = button(parent, name, rect, ui.t(key), color, kCaptionSize);
  mainGUI* m = &ui.menu;
  b.onClick.addListener([m, request, sound] {
    playSound(m, sound);
    m->OpenMenu(request);
  });
  return b;
}

// Beside a panel's list, left of it and along the bottom: the keys leave a list sideways.
constexpr float kListWidth = 600;
// Row 0 is the bottom one and rows count upwards, at y = 40, 182 and so on. The x of -40 - 600 -
// 24 = -664 leaves a gap of 24 beside a list that sits at the right edge.
RectSpec besideList(int row) {
  return uiAt({1, 0}, {kSideX - kListWidth - 24, 40 + static_cast<float>(row) * (kSideButton.y + 18)}, kSideButton);
}

// Rows count downwards from the top: with the default they lie at -300, -442 and -584.
RectSpec sideSlot(int row, float top = -300) {
  return uiAt({1, 1}, {kSideX, top - static_cast<float>(row) * (kSideButton.y + 18)}, kSideButton);
}

// A full-size container for one panel. It starts hidden unless told otherwise, so a newly added
// panel stays out of sight until something activates it.
GameObject& screen(GameObject& parent, const char* name, bool shown = false) {
  GameObject& o = makeUiObject(parent, name, uiFill());
  o.setActive(shown);
  return o;
}

// Keys and pads move between the panel's controls; back (escape, B) sends `backRequest`.
NavigationGroup& navigable(Ui& ui, GameObject& panel, int backRequest = -1) {
  auto& group = panel.add<NavigationGroup>();
  if (backRequest >= 0) {
    mainGUI* m = &ui.menu;
    group.onBack.addListener([m, backRequest] {
      m->S_BTNBack();
      m->OpenMenu(backRequest);
    });
  }
  return group;
}

// A panel's name, top right, clear of the status panel and the car's name. It stands on a
// plate: the cameras that frame a wheel look up at the wall clock just there.
Text& heading(GameObject& parent, const std::string& text) {
  // Shared by text and plate so that they move together. The plate is shifted right by the padding
  // and widened by twice that, so it extends 28 units beyond the text on both sides: its right
  // edge is at -82 where the text ends at -110.
  constexpr glm::vec2 kAt{-110, -40}, kSize{720, 90};
  constexpr float kPadding = 28;
  constexpr glm::vec4 kOpaque{kPanelSolid.x, kPanelSolid.y, kPanelSolid.z, 1};  // nothing shows through
  // Decoration only, so it must not catch taps.
  panel(parent, "HeadingPlate", uiAt({1, 1}, {kAt.x + kPadding, kAt.y}, {kSize.x + 2 * kPadding, kSize.y}), kOpaque, 16)
      .raycastTarget = false;
  Text& h = label(parent, "Heading", uiAt({1, 1}, kAt, kSize), text, 64, TextAnchor::MiddleRight, kAccent);
  h.style = FontStyle::Bold;
  return h;
}

// A box's title along its top.
Text& boxTitle(GameObject& box, const std::string& text) {
  Text& h = label(box, "Title", uiAt({0.5f, 1}, {0, -50}, {1000, 90}), text, 66, TextAnchor::MiddleCenter, kAccent);
  h.style = FontStyle::Bold;
  return h;
}

// ---------------------------------------------------------------- status

constexpr float kStatusHeight = 360;

// Builds the panel at the top left with the car's name, money, score, level and key counts, and
// the connection indicator at the top right. The value labels start as "0" or empty and are handed
// to mainGUI through its references.
void statusTexts(Ui& ui, GameObject& parent) {
  mainGUI& m = ui.menu;
  Image& box = panel(parent, "Status", uiAt({0, 1}, {30, -30}, {620, kStatusHeight}));
  GameObject& s = box.gameObject();
  Text& car = label(s, "CarName", uiAt({0, 1}, {24, -10}, {580, 80}), "", 60, TextAnchor::MiddleLeft, kText);
  car.style = FontStyle::Bold;
  m.namecar_t = car;
  // Makes a caption and its value side by side. The key serves both as object name and as text
  // key, and the value label is stored in the reference passed as out.
  auto row = [&](const char* key, float y, glm::vec4 color, Ref<Text>& out) {
    label(s, std::string(key) + "Caption", uiAt({0, 1}, {24, y}, {230, 60}), ui.t(key), 34, TextAnchor::MiddleLeft, kDim);
    out = label(s, std::string(key) + "Value", uiAt({0, 1}, {250, y}, {350, 60}), "0", kMoneySize, TextAnchor::MiddleLeft, color);
  };
  row("money", -84, kGood, m.pl_money_t);
  row("score", -154, kAccent, m.pl_score_t);
  row("level", -224, kText, m.pl_lvl_t);
  label(s, "KeysCaption", uiAt({0, 1}, {24, -290}, {230, 60}), "garage.keys", 34, TextAnchor::MiddleLeft, kDim);
  // Order matters: each entry matches the colour at the same index, and the last one, the repair
  // kits, gets a square icon instead of a round one.
  const std::array<Ref<Text>*, 4> counts = {&m.pl_keys2_t, &m.pl_keys3_t, &m.pl_keys4_t, &m.pl_repair_t};
  const std::array<glm::vec4, 4> colors = {glm::vec4{0.3f, 0.7f, 1, 1}, glm::vec4{1, 0.8f, 0.3f, 1},
                                           glm::vec4{0.7f, 0.5f, 1, 1}, glm::vec4{0.4f, 0.9f, 0.5f, 1}};
  for (size_t i = 0; i < counts.size(); ++i) {
    // Four columns 90 units apart, at 250, 340, 430 and 520.
    const float x = 250 + static_cast<float>(i) * 90;
    Image& dot = makeImage(s, "KeyIcon", uiAt({0, 1}, {x, -305}, {30, 30}), colors[i],
                           i == 3 ? ImageShape::RoundedRect : ImageShape::Circle);
    dot.raycastTarget = false;
    *counts[i] = label(s, "KeyCount", uiAt({0, 1}, {x + 34, -290}, {60, 60}), "0", 40, TextAnchor::MiddleLeft, kText);
  }

  Image& ico = makeImage(parent, "NoNetIco", uiAt({1, 1}, {-40, -40}, {40, 40}), kGood, ImageShape::Circle);
  ico.raycastTarget = false;
  // mainGUI gets the objects, not the images, so that it can show or hide them as a whole.
  m.nonetIco = ico.gameObject();
  m.nonetMessage = message(parent, "NoNetMessage", "garage.nonet", kBad);
}

// ---------------------------------------------------------------- main panel

void mainPanel(Ui& ui, GameObject& startMenu) {
  mainGUI& m = ui.menu;
  GameObject& main = screen(startMenu, "MainMenu", true);
  m.MainMenu = main;
  auto slide = std::make_shared<AnimationClip>("menu_in", 0.25f);
  // Slides the panel up by 50 units into its place within a quarter of a second.
  slide->position("", {{0, {0, -50, 0}}, {0.25f, {0, 0, 0}}}, Interpolation::Smooth);
  auto& anim = main.add<Animation>();
  anim.addClip(slide);
  // The clip waits to be played by code, so building the panel does not start it.
  anim.playAutomatically = false;

  struct Nav {
    const char* name;
    const char* key;
    int request;
  };
  // The sixth cell of the grid belongs to Exit, so a sixth entry would cover it. A seventh would
  // make 1 - i / 3 wrap around, since i is unsigned, and land far off the screen.
  const Nav navs[] = {{"ShopBut", "shop", kOpenShop},           {"GarageBut", "garage", kOpenGarage},
                      {"AccountBut", "account", kOpenAccount},  {"SettingsBut", "settings", kOpenSettings},
                      {"MessagesBut", "messages", kOpenMessages}};
  for (size_t i = 0; i < std::size(navs); ++i) {
    const float x = 40 + static_cast<float>(i % 3) * (kNavButton.x + 20) + kNavButton.x * 0.5f;
    // The first three entries go in the upper row at y = 190 and the other two in the lower one at
    // y = 40; the half sizes added here are taken off again when the button is placed.
    const float y = 40 + static_cast<float>(1 - i / 3) * (kNavButton.y + 20) + kNavButton.y * 0.5f;
    requestButton(ui, main, navs[i].name, uiAt({0, 0}, {x - kNavButton.x * 0.5f, y - kNavButton.y * 0.5f}, kNavButton),
                  navs[i].key, navs[i].request);
  }
  // Third column, lower row: x = 40 + 2 * 350 = 740.
  RectSpec exitAt = uiAt({0, 0}, {40 + 2 * (kNavButton.x + 20), 40}, kNavButton);
  Button& exit = button(main, "ExitBut", exitAt, "garage.exit", kBack, kCaptionSize);
  mainGUI* mp = &m;
  // Leaves through exitGame_BTN rather than a request number, so it cannot use requestButton.
  exit.onClick.addListener([mp] {
    mp->S_BTNBack();
    mp->exitGame_BTN();
  });
  Button& play = requestButton(ui, main, "PlayBut", uiAt({1, 0}, {-50, 50}, {480, 190}), "play", kPlay, kBuy);
  navigable(ui, main).firstSelected = play.gameObject();
  // requestButton always uses the common caption size, so the larger text is set afterwards on the
  // label it made.
  if (GameObject* l = play.gameObject().findChild("Label"))
    if (auto* t = l->get<Text>()) t->fontSize = 76;
}

// The first start's welcome and the start panel behind it.
GameObject& startScreens(Ui& ui, GameObject& canvas) {
  mainGUI& m = ui.menu;
  GameObject& startMenu = screen(canvas, "StartMenu");
  m.StartMenu = startMenu;
  GameObject& welcome = screen(canvas, "StartMessage", true);
  m.StartMessage = welcome;
  makeImage(welcome, "Backdrop", uiFill(), kDimBackdrop);
  Image& box = panel(welcome, "Box", uiAt({0.5f, 0.5f}, {0, 0}, {1100, 520}), kPanelSolid);
  boxTitle(box.gameObject(), "garage.welcome_title");
  Text& body = label(box.gameObject(), "Body", uiAt({0.5f, 0.5f}, {0, 10}, {980, 200}), "garage.welcome_body", 42);
  body.wrap = true;
  Button& ok = requestButton(ui, box.gameObject(), "WelcomeOk", uiAt({0.5f, 0}, {0, 40}, {360, 130}), "ok", kFirstStartSeen, kBuy);
  // Back sends the same request as OK, so the welcome is marked as seen whichever way the player
  // leaves it.
  navigable(ui, welcome, kFirstStartSeen).firstSelected = ok.gameObject();
  return startMenu;
}

// ---------------------------------------------------------------- shop

void carButton(Ui& ui, GameObject& row, const ShopCar& car, float x, const CarPictures& pictures) {
  const glm::vec2 size{420, 236};
  Button& b = button(row, "Car" + std::to_string(car.number), uiAt({0, 0.5f}, {x, 0}, size), "", kLocked, 30);
  GameObject& o = b.gameObject();
  // button always makes a label; the tile has its own texts, so that one is switched off.
  if (GameObject* l = o.findChild("Label")) l->setActive(false);
  auto& shop = o.add<cshopbutGUI>();
  shop.NumCar = car.number;
  shop.costCar = carShopPrice(car.number);
  shop.carColor_num = carSpec(car.number).paint;
  shop.carWheel_num = carSpec(car.number).wheel;
  shop.ImageCar_s = pictures.picture(car.number);
  // White leaves the picture's colours untouched. Only when there is no picture does the next line
  // go back to the dark tile colour.
  if (auto* face = o.get<Image>()) face->color = {1, 1, 1, 1};
  if (auto* face = o.get<Image>(); face && !shop.ImageCar_s) face->color = kLocked;
  Image& band = makeImage(o, "Band", uiAt({0.5f, 0}, {0, 0}, {size.x, 64}), {0, 0, 0, 0.6f});
  band.raycastTarget = false;
  label(o, "Name", uiAt({0, 0}, {16, 2}, {200, 60}), menutext::carName(ui.e, car.number), 34, TextAnchor::MiddleLeft, kText);
  shop.costCar_t = label(o, "Price", uiAt({1, 0}, {-16, 2}, {220, 60}), "", 40, TextAnchor::MiddleRight, kAccent);
  Image& ico = makeImage(o, "Unlocked", uiAt({1, 1}, {-14, -14}, {26, 26}), kGood, ImageShape::Circle);
  ico.raycastTarget = false;
  // Hidden until the state is known, like the owned badge below; the locked cover, in contrast,
  // starts visible.
  ico.gameObject().setActive(false);
  shop.imageIco = ico.gameObject();
  Image& owned = panel(o, "Owned", uiAt({0, 1}, {12, -12}, {150, 50}), kAccent, 10);
  label(owned.gameObject(), "Text", uiFill(), "garage.owned", 30, TextAnchor::MiddleCenter, {0.1f, 0.08f, 0, 1});
  owned.gameObject().setActive(false);
  shop.carowned_go = owned.gameObject();
  const char* hintKey = car.kind == ShopCar::kRare ? "locked.rare" : car.kind == ShopCar::kMission ? "locked.mission" : "locked.start";
  // Covers the picture but not the band: it is 236 - 64 = 172 high and moved up by 32, so name and
  // price stay readable on a locked car. It lets taps through to the button.
  Image& lock = makeImage(o, "Locked", uiAt({0.5f, 0.5f}, {0, 32}, {size.x, size.y - 64}), {0.05f, 0.06f, 0.09f, 0.88f});
  lock.raycastTarget = false;
  Text& hint = label(lock.gameObject(), "Hint", uiFill(16), ui.t(hintKey), 30, TextAnchor::MiddleCenter, kDim);
  hint.wrap = true;
  shop.lockedHint = lock.gameObject();
}

// Builds two screens: the scrolling list of all shop cars, and the card for a picked car with its
// price and bars. The pictures must already be laid out, since each tile fetches its sprite while
// it is built.
void shopPanels(Ui& ui, GameObject& canvas, const CarPictures& pictures) {
  mainGUI& m = ui.menu;
  GameObject& list = screen(canvas, "CarShopMenu");
  m.CarShopMenu = list;
  heading(list, "garage.shop");
  // Below the status panel, which keeps the money in sight while shopping.
  ScrollList& scroll = makeScrollList(list, "CarList", uiAt({0, 0}, {30, 30}, {900, 1080 - kStatusHeight - 90}),
                                      {0, 0, 0, 0.35f});
  scroll.spacing = 16;
  GameObject& content = scroll.content->gameObject();
  const auto& cars = shopCars();
  // Two cars to a row, at x = 16 and at 16 + 420 + 16 = 452. With an odd number of cars the last
  // row holds one.
  for (size_t i = 0; i < cars.size(); i += 2) {
    GameObject& row = makeUiObject(content, "Row", uiAt({0, 1}, {0, 0}, {0, 236}));
    carButton(ui, row, cars[i], 16, pictures);
    if (i + 1 < cars.size()) carButton(ui, row, cars[i + 1], 452, pictures);
  }
  requestButton(ui, list, "ShopBack", uiAt({1, 0}, {-40, 40}, kSideButton), "back", kShopBack, kBack, Sound::Back);
  navigable(ui, list, kShopBack);

  GameObject& picked = screen(canvas, "CarShopOpenMenu");
  m.CarShopOpenMenu = picked;
  Image& box = panel(picked, "Card", uiAt({1, 1}, {-40, -40}, {640, 720}), kPanelSolid);
  GameObject& card = box.gameObject();
  Text& name = label(card, "Name", uiAt({0.5f, 1}, {0, -30}, {600, 90}), "", 72, TextAnchor::MiddleCenter, kText);
  name.style = FontStyle::Bold;
  m.namecarShop_t = name;
  label(card, "PriceCaption", uiAt({0, 1}, {30, -140}, {260, 60}), "garage.price", 36, TextAnchor::MiddleLeft, kDim);
  Text& price = label(card, "Price", uiAt({1, 1}, {-30, -130}, {360, 80}), "", 64, TextAnchor::MiddleRight, kAccent);
  price.style = FontStyle::Bold;
  m.costcar_t = price;
  // Holds the three fill images in the order of the captions below, so bars[0] is top speed,
  // bars[1] acceleration and bars[2] grip.
  auto& stats = card.add<ShopCarStats>();
  const char* bars[3] = {"topspeed", "accel", "grip"};
  for (int i = 0; i < 3; ++i) {
    const float y = -240.0f - i * 100.0f;
    label(card, bars[i], uiAt({0, 1}, {30, y}, {580, 44}), ui.t(bars[i]), 32, TextAnchor::MiddleLeft, kDim);
    Image& back = panel(card, "BarBack", uiAt({0, 1}, {30, y - 50}, {580, 26}), {1, 1, 1, 0.12f}, 8);
    // Drawn inside the back plate with a margin of 3, as its child, so it moves with it.
    Image& fill = makeImage(back.gameObject(), "Fill", uiFill(3), kAccent);
    fill.raycastTarget = false;
    stats.bars[static_cast<size_t>(i)] = fill;
  }
  // Only asks: the purchase itself is sent by the Yes button of the BuyCarMessage dialog.
  Button& buy = requestButton(ui, card, "BuyBut", uiAt({0, 0}, {30, 30}, {280, 130}), "buy", kAskPurchase, kBuy, Sound::Buy);
  navigable(ui, picked, kShopCarBack).firstSelected = buy.gameObject();
  requestButton(ui, card, "PickedBack", uiAt({1, 0}, {-30, 30}, {280, 130}), "back", kShopCarBack, kBack, Sound::Back);
}

// ---------------------------------------------------------------- garage and tuning

// The swatches of a paint panel, each a tunbutGUI of the given type.
std::vector<Ref<tunbutGUI>> paintGrid(Ui& ui, GameObject& panel, int tunType, float top) {
  std::vector<Ref<tunbutGUI>> swatches;
  ScrollList& list = makeScrollList(panel, "Paints", uiAt({1, 1}, {kSideX, top}, {kListWidth, 600}), {0, 0, 0, 0.35f});
  list.spacing = 12;
  GameObject& content = list.content->gameObject();
  // Static, so that the reference below stays valid when there is no colorsGUI to take the paints
  // from.
  static const std::vector<MaterialPtr> kNone;
  auto* colors = onMainGame<colorsGUI>(ui.e);
  const std::vector<MaterialPtr>& paints = colors ? colors->ColorMat : kNone;
  for (int n = 0; n < colorsGUI::kPaintCount; n += kSwatchesPerRow) {
    GameObject& row = makeUiObject(content, "Row", uiAt({0, 1}, {0, 0}, {0, kSwatch}));
    // The second condition ends the last row early when the number of paints is not a multiple of
    // four.
    for (int k = 0; k < kSwatchesPerRow && n + k < colorsGUI::kPaintCount; ++k) {
      const int number = n + k;
      // A paint without a material gets a white swatch, so the grid keeps its shape and each
      // number its place.
      const glm::vec4 color = number < static_cast<int>(paints.size()) && paints[static_cast<size_t>(number)]
                                  ? paints[static_cast<size_t>(number)]->color : glm::vec4(1);
      // Columns lie 142 units apart, at 12, 154, 296 and 438, and the last ends at 570 within the
      // list's 600.
      Button& b = button(row, "Paint" + std::to_string(number), uiAt({0, 0.5f}, {12 + k * (kSwatch + 10), 0}, {kSwatch, kSwatch}), "", color);
      if (GameObject* l = b.gameObject().findChild("Label")) l->setActive(false);
      auto& item = b.gameObject().add<tunbutGUI>();
      item.tunType = tunType;
      // The paint's index in ColorMat, so swatch and material must keep the same order.
      item.tunPartNum = number;
      Image& mark = makeImage(b.gameObject(), "Owned", uiAt({0.5f, 0.5f}, {0, 0}, {kSwatch - 20, kSwatch - 20}), kText, ImageShape::Ring);
      mark.ringThickness = 6;
      mark.raycastTarget = false;
      item.tunowned_go = mark.gameObject();
      swatches.emplace_back(&item);
    }
  }
  return swatches;
}

// One row per wheel offer with its name, price and an accent bar at the left edge. The row's
// tunbutGUI handles it as a wheel set; buying is done by the separate button beside the list.
void wheelList(Ui& ui, GameObject& panel) {
  ScrollList& list = makeScrollList(panel, "WheelSets", uiAt({1, 1}, {kSideX, -180}, {kListWidth, 860}), {0, 0, 0, 0.35f});
  list.spacing = 10;
  GameObject& content = list.content->gameObject();
  for (const WheelOffer& offer : wheelOffers()) {
    Button& b = button(content, "Wheels" + std::to_string(offer.wheel), uiAt({0, 1}, {0, 0}, {-20, 120}), "", kButton);
    if (GameObject* l = b.gameObject().findChild("Label")) l->setActive(false);
    label(b.gameObject(), "Name", uiAt({0, 0.5f}, {24, 0}, {300, 70}),
          fillText(tr(ui.e, "garage.wheel_set"), {std::to_string(offer.wheel)}), 38, TextAnchor::MiddleLeft, kText);
    auto& item = b.gameObject().add<tunbutGUI>();
    item.tunType = tunbutGUI::kWheelSet;
    item.tunPartNum = offer.wheel;
    // Kept as a number next to the label, which holds only the formatted text.
    item.costPart = offer.price;
    item.costPart_t = label(b.gameObject(), "Price", uiAt({1, 0.5f}, {-24, 0}, {240, 70}), formatN0(offer.price), 42,
                            TextAnchor::MiddleRight, kAccent);
    Image& mark = makeImage(b.gameObject(), "Owned", uiAt({0, 0.5f}, {6, 0}, {10, 100}), kAccent);
    mark.raycastTarget = false;
    item.tunowned_go = mark.gameObject();
  }
}

// Puts the caption 80 units above its slider and starts the value at 0, which must lie between lo
// and hi.
Slider& tuningSlider(Ui& ui, GameObject& panel, const char* key, float y, float lo, float hi) {
  label(panel, key, uiAt({1, 1}, {kSideX, y}, {600, 60}), ui.t(key), 40, TextAnchor::MiddleLeft, kText);
  return makeSlider(panel, std::string(key) + "Slider", uiAt({1, 1}, {kSideX, y - 80}, {600, 120}), lo, hi, 0);
}

// Builds the garage screen, the tuning menu and its four workshops: body paint, wheel paint,
// wheels and suspension. Paint and wheel paint are reached through an offer request, while wheels
// and suspension send an open request. Each screen has a back request of its own, used by both its
// button and its navigation group.
void garagePanels(Ui& ui, GameObject& canvas) {
  mainGUI& m = ui.menu;
  GameObject& garage = screen(canvas, "GarageMenu");
  m.GarageMenu = garage;
  heading(garage, "garage.garage");
  navigable(ui, garage, kGarageBack);
  requestButton(ui, garage, "TuningBut", sideSlot(0), "tuning", kOpenTuning);
  requestButton(ui, garage, "SellBut", sideSlot(1), "sell", kOfferSale, kSellColor);
  requestButton(ui, garage, "GarageBack", sideSlot(2), "back", kGarageBack, kBack, Sound::Back);

  GameObject& detail = screen(canvas, "DetailMenu");
  m.DetailMenu = detail;
  heading(detail, "garage.tuning");
  navigable(ui, detail, kTuningBack);
  requestButton(ui, detail, "PaintBut", sideSlot(0, -200), "paint", kOfferPaint);
  requestButton(ui, detail, "WheelPaintBut", sideSlot(1, -200), "wheelpaint", kOfferWheelPaint);
  requestButton(ui, detail, "WheelsBut", sideSlot(2, -200), "wheels", kOpenWheels);
  requestButton(ui, detail, "SuspensionBut", sideSlot(3, -200), "suspension", kOpenSuspension);
  requestButton(ui, detail, "TuningBack", sideSlot(4, -200), "back", kTuningBack, kBack, Sound::Back);

  GameObject& paint = screen(canvas, "CarPaintMenu");
  m.CarPaintMenu = paint;
  heading(paint, "garage.paint");
  navigable(ui, paint, kPaintBack);
  paintGrid(ui, paint, tunbutGUI::kBodyPaint, -160);
  requestButton(ui, paint, "PaintBack", besideList(0), "back", kPaintBack, kBack, Sound::Back);

  GameObject& wheelPaint = screen(canvas, "WheelPaintMenu");
  m.WheelPaintMenu = wheelPaint;
  heading(wheelPaint, "garage.wheelpaint");
  navigable(ui, wheelPaint, kWheelPaintBack);
  const char* parts[3] = {"part1", "part2", "part3"};
  // The selector of the part painted next stands out in the accent colour, and the swatches
  // take that part's type so that each marks the paint the part wears now.
  auto faces = std::make_shared<std::array<Ref<Image>, 3>>();
  // Shared with the listeners below, which outlive this function. The vector is still empty when
  // they are made and is filled afterwards; as they hold the same vector and not a copy, they see
  // the swatches.
  auto swatches = std::make_shared<std::vector<Ref<tunbutGUI>>>();
  // Takes the part as 0, 1 or 2. Adding it to kWheelPaint1 relies on the three wheel paint types
  // having consecutive numbers.
  auto mark = [faces, swatches](int chosen) {
    for (int k = 0; k < 3; ++k)
      if (Image* face = (*faces)[static_cast<size_t>(k)].get()) face->color = k == chosen ? kAccent : kButton;
    for (const Ref<tunbutGUI>& s : *swatches)
      if (tunbutGUI* swatch = s.get()) swatch->tunType = tunbutGUI::kWheelPaint1 + chosen;
  };
  for (int i = 0; i < 3; ++i) {
    Button& b = button(wheelPaint, std::string("Part") + std::to_string(i + 1),
                       uiAt({1, 1}, {kSideX - (2 - i) * 205.0f, -150}, {195, 120}), ui.t(parts[i]), kButton, 28);
    (*faces)[static_cast<size_t>(i)] = b.gameObject().get<Image>();
    auto& relay = b.gameObject().add<suspchangeGUI>();
    suspchangeGUI* r = &relay;
    mainGUI* mp = &m;
    // The part is changed in the game state first and marked on the screen after that.
    b.onClick.addListener([r, mp, i, mark] {
      mp->S_BTNClick();
      r->WHColorTypeChange(i);
      mark(i);
    });
  }
  *swatches = paintGrid(ui, wheelPaint, tunbutGUI::kWheelPaint1, -290);
  auto* colors = onMainGame<colorsGUI>(ui.e);
  // Runs only after the swatches exist, so they too take the type of the part chosen earlier;
  // without a colorsGUI the first part is marked.
  mark(colors ? colors->wheelcolortype : 0);
  requestButton(ui, wheelPaint, "WheelPaintBack", besideList(0), "back", kWheelPaintBack, kBack, Sound::Back);

  GameObject& wheels = screen(canvas, "WheelsMenu");
  m.WheelsMenu = wheels;
  heading(wheels, "garage.wheels");
  label(wheels, "Hint", uiAt({1, 1}, {kSideX, -110}, {600, 60}), "garage.preview", 30, TextAnchor::MiddleRight, kDim);
  navigable(ui, wheels, kWheelsBack);
  wheelList(ui, wheels);
  // Wheels are tried on by tapping a set, so paying needs this button of its own, one row above
  // Back.
  requestButton(ui, wheels, "WheelsBuy", besideList(1), "buy", kBuyWheels, kBuy, Sound::Buy);
  requestButton(ui, wheels, "WheelsBack", besideList(0), "back", kWheelsBack, kBack, Sound::Back);

  GameObject& susp = screen(canvas, "SuspMenu");
  m.SuspMenu = susp;
  heading(susp, "garage.suspension");
  Slider& lift = tuningSlider(ui, susp, "lift", -200, kLiftMinM, kLiftMaxM);
  navigable(ui, susp, kSuspensionBack).firstSelected = lift.gameObject();
  // Stands on the slider's own object, and SuspensionChange is called without the value, which the
  // listener ignores.
  auto& relay = lift.gameObject().add<suspchangeGUI>();
  suspchangeGUI* r = &relay;
  lift.onValueChanged.addListener([r](float) { r->SuspensionChange(); });
  Slider& wide = tuningSlider(ui, susp, "width", -440, kWidthMinM, kWidthMaxM);
  Engine* e = &ui.e;
  // Looks up the state holder at each change rather than keeping a pointer to it, and does nothing
  // if the holder or its suspGUI is missing.
  wide.onValueChanged.addListener([e](float w) {
    if (GameObject* holder = e->find("MainGame"))
      if (auto* s = holder->get<suspGUI>()) s->ChangeSuspWide(w);
  });
  auto& init = susp.add<suspsliderGUI>();
  init.SilderLift = lift;
  init.SilderWide = wide;
  requestButton(ui, susp, "SuspBack", uiAt({1, 0}, {kSideX, 40}, kSideButton), "back", kSuspensionBack, kBack, Sound::Back);
}

// The account: filled by its own component later. Settings and messages: their panels,
// each leaving by its back request.
void placeholders(Ui& ui, GameObject& canvas) {
  GameObject& account = screen(canvas, "AccountMenu");
  ui.menu.AccountMenu = account;
  navigable(ui, account, kAccountBack);
  Image& box = panel(account, "Box", uiAt({0.5f, 0.5f}, {0, 0}, {1200, 760}), kPanelSolid);
  boxTitle(box.gameObject(), ui.t("account.title"));
  requestButton(ui, box.gameObject(), "AccountMenuBack", uiAt({0.5f, 0}, {0, 40}, kSideButton), "back", kAccountBack,
                kBack, Sound::Back);

  mainGUI* m = &ui.menu;
  // Makes the leave action for a panel built elsewhere: the back sound and then the given request.
  // Settings and messages thus leave the same way as the panels built here.
  auto leaveBy = [m](int request) {
    return [m, request] {
      playSound(m, Sound::Back);
      m->OpenMenu(request);
    };
  };
  GameObject& settingsPanel = screen(canvas, "SettingsMenu");
  ui.menu.SettingsMenu = settingsPanel;
  navigable(ui, settingsPanel, kSettingsBack);
  fillSettingsMenu(settingsPanel, leaveBy(kSettingsBack));
  GameObject& messages = screen(canvas, "MessageMenu");
  ui.menu.MessageMenu = messages;
  navigable(ui, messages, kMessagesBack);
  Engine* e = &ui.e;
  fillMessageMenu(messages, ui.menu.gameObject(), ui.e.options().dev, leaveBy(kMessagesBack),
                  [e](int message) { return inboxPictures(*e).picture(message); });
  messages.add<InboxPictureTaker>();
}

// ---------------------------------------------------------------- dialogs

struct DialogButton {
  const char* name;
  const char* key;
  int request;
  glm::vec4 color;
};

// Builds a hidden message box over a dimmed screen with its buttons centred in a row. The list
// must not be empty, as its last entry is used below. A caller that changes the body later passes
// bodyText to receive the label.
GameObject& dialog(Ui& ui, GameObject& canvas, const char* name, const std::string& title, const std::string& body,
                   std::initializer_list<DialogButton> buttons, Ref<Text>* bodyText = nullptr) {
  GameObject& d = screen(canvas, name);
  makeImage(d, "Backdrop", uiFill(), kDimBackdrop);  // takes the taps meant for what is behind
  Image& box = panel(d, "Box", uiAt({0.5f, 0.5f}, {0, 0}, {1100, 500}), kPanelSolid);
  GameObject& b = box.gameObject();
  panel(b, "Stripe", uiAt({0.5f, 1}, {0, 0}, {1100, 14}), kAccent, 6);
  Text& t = label(b, "Title", uiAt({0.5f, 1}, {0, -40}, {1040, 80}), title, 60, TextAnchor::MiddleCenter, kAccent);
  t.style = FontStyle::Bold;
  Text& text = label(b, "Body", uiAt({0.5f, 0.5f}, {0, 30}, {1000, 180}), body, 40);
  text.wrap = true;
  if (bodyText) *bodyText = text;
  const float width = 330, gap = 40;
  // Two buttons take 2 * 330 + 40 = 700, so their centres lie at -185 and 185; a single button
  // lies at 0.
  const float total = static_cast<float>(buttons.size()) * width + static_cast<float>(buttons.size() - 1) * gap;
  float x = -total * 0.5f + width * 0.5f;
  Button* last = nullptr;
  for (const DialogButton& db : buttons) {
    last = &requestButton(ui, b, db.name, uiAt({0.5f, 0}, {x, 40}, {width, 130}), db.key, db.request, db.color);
    x += width + gap;
  }
  // Back and the first focus are the last button: the way out that spends nothing.
  navigable(ui, d, (buttons.end() - 1)->request).firstSelected = last->gameObject();
  return d;
}

// Creates the messages that can interrupt the garage. They hang on the canvas and not on
// StartMenu, and are made after it, so they lie over its panels.
void dialogs(Ui& ui, GameObject& canvas) {
  mainGUI& m = ui.menu;
  m.NoMoneyMessage = dialog(ui, canvas, "NoMoneyMessage", "garage.nomoney_title", "garage.nomoney_body",
                            {{"NoMoneyOk", "ok", kCloseNoMoney, kButton}});
  m.CarPaintMessage = dialog(ui, canvas, "CarPaintMessage", "garage.paintoffer_title", "garage.paintoffer_body",
                             {{"PaintPay", "pay", kPayPaint, kBuy}, {"PaintCancel", "cancel", kClosePaintOffer, kBack}});
  m.WheelPaintMessage = dialog(ui, canvas, "WheelPaintMessage", "garage.wheelpaintoffer_title", "garage.wheelpaintoffer_body",
                               {{"WheelPaintPay", "pay", kPayWheelPaint, kBuy}, {"WheelPaintCancel", "cancel", kCloseWheelPaintOffer, kBack}});
  m.SuspMessage = dialog(ui, canvas, "SuspMessage", "garage.suspoffer_title", "garage.suspoffer_body",
                         {{"SuspPay", "buy", kPaySuspension, kBuy}, {"SuspCancel", "cancel", kCloseSuspensionOffer, kBack}});
  m.NoCarMessage = dialog(ui, canvas, "NoCarMessage", "garage.nocar_title", "garage.nocar_body",
                          {{"NoCarOk", "ok", kCloseNoCar, kButton}});
  // The body starts empty; its label goes to costcarmessage_t so that the price can be written
  // there before the question is shown.
  m.BuyCarMessage = dialog(ui, canvas, "BuyCarMessage", "garage.buycar_title", "",
                           {{"BuyYes", "yes", kConfirmPurchase, kBuy}, {"BuyNo", "no", kCancelPurchase, kBack}},
                           &m.costcarmessage_t);
  m.CarAlreadyMessage = dialog(ui, canvas, "CarAlreadyMessage", "garage.already_title", "garage.already_body",
                               {{"AlreadyOk", "ok", kCloseCarAlready, kButton}});
  GameObject& sell = dialog(ui, canvas, "CarSellMessage", "garage.sellcar_title", "garage.sellcar_body",
                            {{"SellYes", "sell", menu::kSell, kSellColor}, {"SellCancel", "cancel", kCloseSaleOffer, kBack}});
  m.CarSellMessage = sell;
  // Finds the box by the name that dialog gives it, so the two must agree; otherwise the sale
  // price would be missing and costcargar_t left unset.
  if (GameObject* box = sell.findChild("Box")) {
    Text& price = label(*box, "SalePrice", uiAt({0.5f, 0.5f}, {0, -40}, {800, 80}), "", 64, TextAnchor::MiddleCenter, kGood);
    price.style = FontStyle::Bold;
    m.costcargar_t = price;
  }
}

// The wait's overlay and the flash every request plays.
void transition(Ui& ui, GameObject& canvas) {
  mainGUI& m = ui.menu;
  // Fully transparent until its clip plays, and it takes no taps, so the image can stay active
  // over the whole screen.
  Image& flash = makeImage(canvas, "ScreenFlash", uiFill(), {1, 1, 1, 0});
  flash.raycastTarget = false;
  auto clip = std::make_shared<AnimationClip>("flash", 0.25f);
  // Starts at a faint 0.18 and fades to nothing in a quarter of a second.
  clip->alpha("", {{0, 0.18f}, {0.25f, 0}});
  auto& anim = flash.gameObject().add<Animation>();
  anim.addClip(clip);
  anim.playAutomatically = false;
  m.scrn_anim = anim;
  Image& wait = makeImage(canvas, "AnimLoad", uiAt({0.5f, 0}, {0, 60}, {90, 90}), kAccent, ImageShape::Ring);
  wait.ringThickness = 10;
  wait.raycastTarget = false;
  auto spin = std::make_shared<AnimationClip>("spin", 0.6f, WrapMode::Loop);
  // First and last scale are equal, so the loop runs on without a jump.
  spin->scale("", {{0, {1, 1, 1}}, {0.3f, {0.7f, 0.7f, 1}}, {0.6f, {1, 1, 1}}}, Interpolation::Smooth);
  wait.gameObject().add<Animation>().addClip(spin);
  // Only shown while something is being waited for.
  wait.gameObject().setActive(false);
  m.anim_load = wait.gameObject();
}

// Gives mainGUI its audio source and clips. Only btn2 has a sound of its own among the buttons;
// the others share "click" but keep separate fields, so each can be changed alone.
void sounds(Engine& e, mainGUI& m) {
  auto& source = m.gameObject().add<AudioSource>();
  source.setMixerGroup("SFX");
  m.snd_btn = source;
  m.btn1 = soundClip(e, "click");
  m.btn2 = soundClip(e, "click_back");
  m.btn3 = soundClip(e, "click");
  m.btn4 = soundClip(e, "click");
  m.btn5 = soundClip(e, "click");
  m.a_message = soundClip(e, "detector_beep");
}

}  // namespace

// ---------------------------------------------------------------- the whole overlay

void buildGarageMenus(Engine& e, const GarageSet& set) {
  GameObject& holder = e.create("MAINMENU");
  holder.transform().setPosition({0, kTurntableTopM, 0});
  auto& m = holder.add<mainGUI>();
  holder.add<carsgarageGUI>();
  m.garage_model = set.workshop;
  m.shop_model = set.showroom;
  m.maincamera = set.menuCamera;
  m.garCamera = set.garageCamera;
  sounds(e, m);

  Ui ui{e, m};
  GameObject& canvas = makeCanvas(e, "GarageUI");
  // Behind everything: a drag on the empty screen turns the car.
  Image& turnArea = makeImage(canvas, "TurnArea", uiFill(), {0, 0, 0, 0});
  turnArea.gameObject().add<GarageTurntable>().table = set.turntable;

  // Must come before shopPanels, which reads the sprites. The component lives on "MainGame", not
  // in these menus, so the pictures are kept for later visits.
  const CarPictures& pictures = carPictures(e);
  inboxPictures(e).city = set.city;
  auto& rig = set.garageCamera->add<GarageCameraRig>();
  set.menuCamera->add<MenuCameraDrift>();
  GameObject& startMenu = startScreens(ui, canvas);
  statusTexts(ui, startMenu);
  mainPanel(ui, startMenu);
  shopPanels(ui, startMenu, pictures);
  garagePanels(ui, startMenu);
  placeholders(ui, startMenu);
  dialogs(ui, canvas);
  transition(ui, canvas);
  // Set last because the panels exist only after garagePanels; before that these references would
  // be empty.
  rig.wheelPanel = m.WheelsMenu;
  rig.wheelPaintPanel = m.WheelPaintMenu;
  rig.suspensionPanel = m.SuspMenu;
}

}  // namespace dd
