#pragma once
#include <functional>

namespace dd {

class GameObject;
class settingsaplGUI;

// Fills the settings panel (an empty UI object filling the screen, "SettingsMenu") with its
// controls: graphics preset, shaded corners, view distance, language, steering type and size,
// softer steering at speed, and the three volumes, each with a readout. `onBack` runs when
// the player leaves the panel.
settingsaplGUI& fillSettingsMenu(GameObject& panel, std::function<void()> onBack);

}  // namespace dd
