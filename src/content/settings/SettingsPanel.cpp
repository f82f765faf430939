/*
 * Lays out the settings screen on a two-column grid and wires it to one settingsaplGUI component
 * added to the panel. The helpers turn a column and row into positions and build the captions,
 * toggles and sliders. fillSettingsMenu then stores a reference to each toggle and slider in the
 * component and adds a listener that calls one of its setters. No setting is read or applied here;
 * the caller gets the component back.
 */
#include "content/settings/SettingsPanel.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "content/hud/HudWidgets.h"
#include "content/settings/SliderReadout.h"
#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "menus/Settings.h"
#include "menus/settingsaplGUI.h"
#include "state/MainGameState.h"
#include "state/Texts.h"

namespace dd {

// Sections: layout; controls; the panel.

namespace {

using namespace hud;

// ---------------------------------------------------------------- layout (1920x1080 reference)
constexpr float kColumnX[2] = {-470, 470};  // centres of the two columns
constexpr float kTopY = 340;                // first row, above the middle
constexpr float kRowH = 105;                // a row: 90 px controls and their gap
// Half of it lies on each side of a centre: the left column spans -880 to -60, the right one 60 to
// 880.
constexpr float kColumnW = 820;
constexpr float kControlH = 90;             // toggles and slider handles, finger-sized
constexpr float kCaptionW = 300;
constexpr float kChoiceTextSize = 34;       // fits the longest Russian preset name

// Centre of a row, measured from the middle of the panel with y upwards: row 0 sits at 340 and row
// 7 at 340 - 7 * 105 = -395.
glm::vec2 rowAt(int column, int row) { return {kColumnX[column], kTopY - kRowH * float(row)}; }

// ---------------------------------------------------------------- controls

void caption(GameObject& panel, int column, int row, const char* key) {
  glm::vec2 at = rowAt(column, row);
  // The box is centred so that its left edge meets the column's: in column 0 at -470 - 410 + 150 =
  // -730, covering -880 to -580.
  label(panel, std::string("Caption ") + key, uiAt({0.5f, 0.5f}, {at.x - kColumnW / 2 + kCaptionW / 2, at.y}, {kCaptionW, 60}),
        key, 34, TextAnchor::MiddleLeft, kDim);
}

// A toggle's label in the game's language, on one line.
void captionOf(Toggle& t) {
  if (GameObject* l = t.gameObject().findChild("Label"))
    if (Text* text = l->get<Text>()) {
      text->wrap = false;
      text->fontSize = std::min(text->fontSize, kChoiceTextSize);
      localize(*text);
    }
}

// A row of choices of which one is on; each calls its handler when picked.
std::vector<Toggle*> choices(GameObject& panel, int column, int row, std::initializer_list<const char*> keys) {
  // Named after the first key, so the list must hold at least one. The toggles join the group by
  // pointer but are made under the panel.
  auto& group = makeUiObject(panel, "Group " + std::string(*keys.begin()), uiFill()).add<ToggleGroup>();
  std::vector<Toggle*> made;
  const float left = rowAt(column, row).x - kColumnW / 2;
  const float width = kColumnW / float(keys.size());
  int i = 0;
  for (const char* key : keys) {
    // Each toggle is centred in an equal share of the column and 16 px narrower than it, for a
    // gap: three keys in column 0 give shares of 273.3 with centres at -743.3, -470 and -196.7.
    Toggle& t = makeToggle(panel, std::string("Toggle ") + key,
                           uiAt({0.5f, 0.5f}, {left + width * (float(i++) + 0.5f), rowAt(column, row).y}, {width - 16, kControlH * 0.7f}),
                           key, &group);
    captionOf(t);
    made.push_back(&t);
  }
  return made;
}

Toggle& onOff(GameObject& panel, int column, int row, const char* key) {
  Toggle& t = makeToggle(panel, std::string("Toggle ") + key,
                         uiAt({0.5f, 0.5f}, {rowAt(column, row).x, rowAt(column, row).y}, {kColumnW, kControlH * 0.7f}), key);
  captionOf(t);
  return t;
}

// A slider with its readout at the right end, kept up to date as it moves.
Slider& slider(GameObject& panel, int column, int row, const char* name, float min, float max,
               std::function<std::string(Engine&, float)> readout) {
  const glm::vec2 at = rowAt(column, row);
  // What the caption and the readout leave: 820 - 300 - 170 = 350. In column 0 the slider covers
  // -580 to -230 and the readout -220 to -60.
  const float width = kColumnW - kCaptionW - 170;
  Slider& s = makeSlider(panel, name, uiAt({0.5f, 0.5f}, {at.x - kColumnW / 2 + kCaptionW + width / 2, at.y}, {width, kControlH * 0.5f}),
                         min, max, min);
  Text& shown = label(panel, std::string(name) + " Readout", uiAt({0.5f, 0.5f}, {at.x + kColumnW / 2 - 80, at.y}, {160, 60}), "", 34,
                      TextAnchor::MiddleRight, kText);
  auto& follow = shown.gameObject().add<SliderReadout>();
  follow.slider = s;
  follow.readout = std::move(readout);
  return s;
}

std::string metres(Engine& e, float v) { return fillText(tr(e, "settings.metres"), {std::to_string(int(std::lround(v)))}); }
// The lowest half decibel of the range reads as silent, so a handle resting just above the bottom
// shows no number.
std::string decibels(Engine& e, float v) {
  return v <= settings::kMinVolumeDb + 0.5f ? tr(e, "settings.silent")
                                            : fillText(tr(e, "settings.decibels"), {std::to_string(int(std::lround(v)))});
}
std::string times(Engine& e, float v) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%.1f", v);
  return fillText(tr(e, "settings.times"), {buf});
}

}  // namespace

// ---------------------------------------------------------------- the panel

settingsaplGUI& fillSettingsMenu(GameObject& panel, std::function<void()> onBack) {
  makeImage(panel, "Backdrop", uiFill(), kPanelSolid).raycastTarget = true;  // holds pointer hits
  Text& title = label(panel, "SettingsTitle", uiAt({0.5f, 1}, {0, -70}, {1200, 110}), "settings.title", 84,
                      TextAnchor::MiddleCenter, kAccent);
  title.style = FontStyle::Bold;
  auto& gui = panel.add<settingsaplGUI>();
  // The listeners capture this pointer by value, so the component must live as long as the
  // controls can fire.
  settingsaplGUI* g = &gui;

  caption(panel, 0, 0, "settings.graphics");
  auto presets = choices(panel, 0, 1, {"settings.low", "settings.middle", "settings.high"});
  gui.qset_low = *presets[0];
  gui.qset_mid = *presets[1];
  gui.qset_hig = *presets[2];
  // Testing `on` keeps the setter from running for a choice that is being switched off.
  presets[0]->onValueChanged.addListener([g](bool on) { if (on) g->SetGraphLo(); });
  presets[1]->onValueChanged.addListener([g](bool on) { if (on) g->SetGraphMid(); });
  presets[2]->onValueChanged.addListener([g](bool on) { if (on) g->SetGraphHigh(); });
  Toggle& occlusion = onOff(panel, 0, 2, "settings.occlusion");
  gui.qset_ssao = occlusion;
  occlusion.onValueChanged.addListener([g](bool on) { g->setSSAO(on); });
  caption(panel, 0, 3, "settings.distance");
  Slider& view = slider(panel, 0, 3, "Distance", settings::kMinViewM, settings::kMaxViewM, metres);
  gui.distance = view;
  // The listener drops the value it is given: the setter takes no argument, and the component
  // holds the slider through `distance`, set just before.
  view.onValueChanged.addListener([g](float) { g->setDistnace(); });

  caption(panel, 0, 4, "settings.language");
  auto languages = choices(panel, 0, 5, {"settings.english", "settings.russian"});
  for (size_t i = 0; i < languages.size(); ++i) {
    gui.languages.push_back(*languages[i]);
    // Languages are numbered from 1 in the order of the keys: English 1, Russian 2. Captured by
    // value, so each listener keeps its own number.
    const int language = int(i) + 1;
    languages[i]->onValueChanged.addListener([g, language](bool on) { if (on) g->setLanguage(language); });
  }
  Toggle& offline = onOff(panel, 0, 6, "settings.offline");
  gui.offlineMissions = offline;
  offline.onValueChanged.addListener([g](bool on) { g->setOfflineMissions(on); });
  Toggle& dynamicRes = onOff(panel, 0, 7, "settings.dynamic_res");
  gui.dynamicResolution = dynamicRes;
  dynamicRes.onValueChanged.addListener([g](bool on) { g->setDynamicResolution(on); });

  caption(panel, 1, 0, "settings.steering");
  auto steering = choices(panel, 1, 1, {"settings.steer_buttons", "settings.steer_wheel"});
  gui.steerType_A = *steering[0];
  gui.steerType_B = *steering[1];
  steering[0]->onValueChanged.addListener([g](bool on) { if (on) g->setSteerTypeA(); });
  steering[1]->onValueChanged.addListener([g](bool on) { if (on) g->setSteerTypeB(); });
  caption(panel, 1, 2, "settings.steer_size");
  Slider& size = slider(panel, 1, 2, "SteerSize", settings::kMinSteerSize, settings::kMaxSteerSize, times);
  gui.steersize = size;
  size.onValueChanged.addListener([g](float) { g->setSteerSize(); });

  Toggle& softer = onOff(panel, 1, 3, "settings.speed_steer");
  gui.softerSteering = softer;
  softer.onValueChanged.addListener([g](bool on) { g->setSofterSteering(on); });

  caption(panel, 1, 4, "settings.master");
  caption(panel, 1, 5, "settings.music");
  caption(panel, 1, 6, "settings.effects");
  // The sliders pair with the captions above by position alone, so both must use the same rows, 4
  // to 6.
  Slider& master = slider(panel, 1, 4, "MasterVolume", settings::kMinVolumeDb, settings::kMaxVolumeDb, decibels);
  Slider& music = slider(panel, 1, 5, "MusicVolume", settings::kMinVolumeDb, settings::kMaxVolumeDb, decibels);
  Slider& effects = slider(panel, 1, 6, "EffectsVolume", settings::kMinVolumeDb, settings::kMaxVolumeDb, decibels);
  gui.volmas = master;
  gui.volmus = music;
  gui.volsfx = effects;
  master.onValueChanged.addListener([g](float) { g->setMasterVol(); });
  music.onValueChanged.addListener([g](float) { g->setMusicVol(); });
  effects.onValueChanged.addListener([g](float) { g->setSFXVol(); });

  Button& back = button(panel, "SettingsBack", uiAt({1, 0}, {-60, 50}, {360, 130}), "settings.back", kButton, 44);
  // An empty `onBack` is allowed; the button then does nothing.
  back.onClick.addListener([onBack] { if (onBack) onBack(); });
  return gui;
}

}  // namespace dd
