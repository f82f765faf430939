#pragma once
// Look and small builders shared by the overlays.
#include <string>

#include <glm/glm.hpp>

#include "engine/ui/UiBuild.h"

namespace dd {

class Button;
class GameObject;

namespace hud {

// The overlay's colours.
inline constexpr glm::vec4 kPanel{0.04f, 0.05f, 0.08f, 0.62f};  // readout backgrounds
inline constexpr glm::vec4 kPanelSolid{0.05f, 0.06f, 0.1f, 0.92f};
inline constexpr glm::vec4 kAccent{1.0f, 0.72f, 0.12f, 1};      // score, level, highlights
inline constexpr glm::vec4 kText{0.96f, 0.97f, 1.0f, 1};
inline constexpr glm::vec4 kDim{0.72f, 0.76f, 0.84f, 1};
inline constexpr glm::vec4 kGood{0.25f, 0.8f, 0.4f, 1};
inline constexpr glm::vec4 kBad{0.9f, 0.25f, 0.22f, 1};
inline constexpr glm::vec4 kButton{0.16f, 0.38f, 0.78f, 0.92f};
inline constexpr glm::vec4 kClear{0, 0, 0, 0};

// Texts given to these builders as a key of the table of texts (state/Texts.h) show in the
// game's language and follow it when it changes; any other string shows as it is (numbers,
// names filled in by code).
void localize(Text& text);

// A text with the overlay's shadow.
Text& label(GameObject& parent, std::string name, const RectSpec& rect, std::string text,
            float size, TextAnchor align = TextAnchor::MiddleCenter, glm::vec4 color = kText);
// A rounded panel.
Image& panel(GameObject& parent, std::string name, const RectSpec& rect,
             glm::vec4 color = kPanel, float radius = 18);
// A rounded button with a bold label.
Button& button(GameObject& parent, std::string name, const RectSpec& rect, std::string text,
               glm::vec4 color = kButton, float textSize = 34);
// A hidden message panel in the middle of the screen.
GameObject& message(GameObject& parent, std::string name, std::string title, glm::vec4 color,
                    Text** body = nullptr);

}  // namespace hud
}  // namespace dd
