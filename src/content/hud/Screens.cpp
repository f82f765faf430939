/*
 * Builds the intro, loading and help screens in code, from the shared HUD widgets. Each build
 * function makes its own canvas, creates the visible pieces, and then adds the behaviours that run
 * the screen and hands them those pieces by reference. Parts that appear later are built now and
 * left inactive, so the behaviours only need to switch them on. The save notice is the exception:
 * it goes onto a canvas the caller already has.
 */
#include "content/hud/Screens.h"

#include <array>

#include "content/hud/HelpPages.h"
#include "content/hud/HudWidgets.h"
#include "content/hud/LoadingBar.h"
#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "state/Texts.h"
#include "world/flow/HelpScene.h"
#include "world/flow/LoadWorldLevel.h"
#include "world/flow/LoadingScene.h"
#include "world/flow/SaveNotice.h"
#include "world/flow/Scene0.h"
#include "world/flow/StarScene.h"
#include "world/flow/VersionText.h"
#include "world/flow/framerate.h"

namespace dd {

// Sections: texts; intro and start; loading; help.

namespace {

// The loading screen's save notice: above the title band, clear of the bar and the tip.
constexpr float kLoadingNoticeHeight = 0.87f;

using namespace hud;

// ---------------------------------------------------------------- texts

constexpr std::array<const char*, 8> kTipKeys = {"tip.1", "tip.2", "tip.3", "tip.4",
                                                 "tip.5", "tip.6", "tip.7", "tip.8"};

// Help pages: the title key; the body's key is the same with ".body" for ".title".
// The game plays on a desktop with a keyboard: its keys have a page of their own.
constexpr const char* kHelpPages[] = {"help.drive",    "help.keys",   "help.steer", "help.drift",
                                      "help.nearmiss", "help.onfoot", "help.city"};

// A label in the accent colour, made bold and given a deeper shadow than label's own, to suit the
// large sizes. The text may be a key, which label translates.
Text& title(GameObject& parent, const RectSpec& rect, const char* text, float size) {
  Text& t = label(parent, "Title", rect, text, size, TextAnchor::MiddleCenter, kAccent);
  t.style = FontStyle::Bold;
  t.shadowOffset = {4, -4};
  return t;
}

}  // namespace

// Any index is accepted, as it wraps round the table: 9 gives entry 1, "tip.2". Even -1 works,
// giving the last entry, because the table has 8 entries and the unsigned wrap is a multiple of 8.
const char* loadingTipKey(int index) { return kTipKeys[static_cast<size_t>(index) % kTipKeys.size()]; }
int loadingTipCount() { return static_cast<int>(kTipKeys.size()); }

// ---------------------------------------------------------------- intro and start

Scene0& buildIntroOverlay(Engine& e, GameObject& movie) {
  // The movie layer, the black cover and the start screen share this canvas, and Scene0 is given
  // what it needs to move from one to the next.
  GameObject& canvas = makeCanvas(e, "IntroUI");
  canvas.add<framerate>();
  // A fully clear image over the whole screen. Unlike the black cover it keeps its raycast
  // setting, and Scene0 sits on this same object.
  Image& tap = makeImage(canvas, "MovieTap", uiFill(), kClear);
  GameObject& movieUi = tap.gameObject();
  title(movieUi, uiAt({0.5f, 1}, {0, -90}, {1600, 170}), "game.title", 150);
  // The skip text is a child of the canvas, not of the movie layer, so hiding that layer alone
  // would not hide it; Scene0 gets its own reference.
  Text& skip = label(canvas, "SkipText", uiAt({0.5f, 0}, {0, 60}, {900, 60}), "intro.skip", 40,
                     TextAnchor::MiddleCenter, kDim);

  Image& black = makeImage(canvas, "StartBlack", uiFill(), {0, 0, 0, 1});
  black.raycastTarget = false;
  black.gameObject().setActive(false);

  GameObject& start = makeUiObject(canvas, "StartScreen", uiFill());
  title(start, uiAt({0.5f, 0.5f}, {0, 120}, {1600, 170}), "game.title", 150);
  label(start, "Subtitle", uiAt({0.5f, 0.5f}, {0, 10}, {1200, 60}), "start.subtitle", 44,
        TextAnchor::MiddleCenter, kText);
  label(start, "Opening", uiAt({0.5f, 0}, {0, 150}, {900, 60}), "start.opening", 38,
        TextAnchor::MiddleCenter, kDim);
  Text& version = label(start, "Version", uiAt({1, 0}, {-30, 24}, {300, 40}), "", 26, TextAnchor::MiddleRight, kDim);
  version.gameObject().add<VersionText>();
  start.add<StarScene>();
  // StarScene is already on the start screen when it is hidden, so it stays idle until the screen
  // is switched on.
  start.setActive(false);

  Scene0& intro = movieUi.add<Scene0>();
  intro.startScene = start;
  intro.startBlack = black.gameObject();
  intro.skipText = skip.gameObject();
  // The movie object comes from the caller; this function only links to it.
  intro.playerMovie = movie;
  return intro;
}

// ---------------------------------------------------------------- loading

void buildLoadingOverlay(Engine& e, const std::string& tip) {
  GameObject& canvas = makeCanvas(e, "LoadingUI");
  makeImage(canvas, "Backdrop", uiFill(), {0.05f, 0.06f, 0.1f, 1}).raycastTarget = false;
  makeImage(canvas, "Band", uiAt({0.5f, 0.5f}, {0, 140}, {1920, 260}), {0.1f, 0.12f, 0.2f, 1}).raycastTarget = false;
  title(canvas, uiAt({0.5f, 0.5f}, {0, 160}, {1600, 150}), "game.title", 120);
  label(canvas, "Loading", uiAt({0.5f, 0.5f}, {0, -10}, {900, 60}), "loading.title", 44, TextAnchor::MiddleCenter, kText);
  Image& back = panel(canvas, "BarBack", uiAt({0.5f, 0.5f}, {0, -90}, {1100, 34}), {1, 1, 1, 0.12f}, 10);
  Image& fill = makeImage(back.gameObject(), "BarFill", uiFill(4), kAccent);
  fill.raycastTarget = false;
  // The bar starts empty and LoadingBar raises it from the first update on.
  fill.fillAmount = 0;
  label(canvas, "TipCaption", uiAt({0.5f, 0}, {0, 200}, {1400, 50}), "loading.tip", 34, TextAnchor::MiddleCenter, kAccent);
  // The tip goes through label, so a key from loadingTipKey shows translated while any other
  // string shows as it is.
  Text& tipText = label(canvas, "Tip", uiAt({0.5f, 0}, {0, 120}, {1500, 90}), tip, 38, TextAnchor::MiddleCenter, kText);
  // label turns wrapping off; a tip can be longer than one line of this box.
  tipText.wrap = true;

  Image& ico = makeImage(canvas, "NoNetIco", uiAt({1, 1}, {-40, -40}, {56, 56}), kGood, ImageShape::Circle);
  ico.raycastTarget = false;
  // message returns the panel already hidden, so LoadingScene decides when it shows.
  GameObject& noNet = message(canvas, "NoNetMessage", "net.none", kBad);

  auto& loading = canvas.add<LoadingScene>();
  loading.nonetMessage = noNet;
  loading.nonetIco = ico.gameObject();
  auto& bar = canvas.add<LoadingBar>();
  // The bar reads its progress from the LoadingScene just added, so that one has to be made first.
  bar.loading = loading;
  bar.fill = fill;
  addSaveNotice(canvas, kLoadingNoticeHeight);
}

// Adds a hidden notice and the SaveNotice that fills and shows it. heightShare is a share of the
// canvas height from the bottom: 0.87 puts the anchor at 87 percent, in place of message's own
// 0.62.
void addSaveNotice(GameObject& canvas, float heightShare) {
  Text* body = nullptr;
  GameObject& box = message(canvas, "SaveNotice", "save.not_saved", kBad, &body);
  if (auto* rect = box.get<RectTransform>()) rect->setAnchors({0.5f, heightShare}, {0.5f, heightShare});
  auto& notice = canvas.add<SaveNotice>();
  notice.panel = box;
  // message has set body by now, since it was given a non-null address; the notice writes its
  // details there.
  notice.body = body;
}

// ---------------------------------------------------------------- help

void buildHelpOverlay(Engine& e) {
  GameObject& canvas = makeCanvas(e, "HelpUI");
  canvas.add<HelpScene>();
  makeImage(canvas, "Backdrop", uiFill(), {0.04f, 0.05f, 0.09f, 0.9f}).raycastTarget = false;
  title(canvas, uiAt({0.5f, 1}, {0, -60}, {1600, 120}), "help.title", 96);
  auto& pages = canvas.add<HelpPages>();
  // The keys are copied into strings so that the endings can be joined on: "help.drive" becomes
  // "help.drive.title" and "help.drive.body". Both need an entry in the table of texts, or the raw
  // key shows.
  for (std::string page_key : kHelpPages) {
    // This local hides the title function inside the loop, which is why the heading is built with
    // label and made bold by hand.
    const std::string title = page_key + ".title";
    // The object's name uses the English title, so it stays the same in every language, while the
    // heading itself is translated.
    Image& page = panel(canvas, "Page " + text(title, kLanguageEnglish), uiAt({0.5f, 0.5f}, {0, 0}, {1300, 420}),
                        kPanelSolid);
    Text& t = label(page.gameObject(), "Heading", uiAt({0.5f, 1}, {0, -40}, {1200, 100}), title, 80,
                    TextAnchor::MiddleCenter, kAccent);
    t.style = FontStyle::Bold;
    Text& b = label(page.gameObject(), "Body", uiAt({0.5f, 0.5f}, {0, -50}, {1150, 220}), page_key + ".body", 46);
    b.wrap = true;
    // The pages are shown in the order they are added. All are built active and at the same place;
    // the first HelpPages update leaves just one showing.
    pages.pages.push_back(page.gameObject());
  }
  // The scene's minimum time is split evenly, so one round of the pages fills it exactly. Another
  // entry in kHelpPages shortens every page's turn without further changes here.
  pages.pageSeconds = HelpScene::kMinShownS / float(std::size(kHelpPages));
  Button& skip = button(canvas, "SkipBut", uiAt({1, 0}, {-40, 40}, {340, 110}), "help.play", kGood, 44);
  // The button's action is a component on the button's own object, so it needs no link to the help
  // scene.
  skip.gameObject().add<LoadWorldLevel>();
}

}  // namespace dd
