/*
 * Builds the overlay's shared widgets on top of the engine's makeText, makeImage and makeButton,
 * then applies the common look. Texts pass through localize, which swaps a known key for its
 * translation and leaves a follower holding the key. The message panel is put together from the
 * other builders here.
 */
#include "content/hud/HudWidgets.h"

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "state/LocalizedText.h"
#include "state/Texts.h"

namespace dd::hud {

void localize(Text& t) {
  if (!hasText(t.text)) return;
  auto& follower = t.gameObject().add<LocalizedText>();
  // The key is stored before the text is overwritten, as the translation can't be turned back into
  // it. A second call on the same text would look up the translation instead of the key.
  follower.key = t.text;
  t.text = tr(t.gameObject().engine(), follower.key);
}

Text& label(GameObject& parent, std::string name, const RectSpec& rect, std::string text,
            float size, TextAnchor align, glm::vec4 color) {
  Text& t = makeText(parent, std::move(name), rect, std::move(text), size, align, color);
  t.shadowOffset = {2, -2};
  t.wrap = false;
  localize(t);
  return t;
}

Image& panel(GameObject& parent, std::string name, const RectSpec& rect, glm::vec4 color,
             float radius) {
  Image& i = makeImage(parent, std::move(name), rect, color, ImageShape::RoundedRect);
  i.cornerRadius = radius;
  // Panels take no pointer hits, so they don't block what lies beneath them.
  i.raycastTarget = false;
  return i;
}

Button& button(GameObject& parent, std::string name, const RectSpec& rect, std::string text,
               glm::vec4 color, float textSize) {
  Button& b = makeButton(parent, std::move(name), rect, std::move(text), color);
  if (auto* face = b.gameObject().get<Image>()) {
    face->shape = ImageShape::RoundedRect;
    face->cornerRadius = 16;
  }
  // makeButton's caption is found by its child name, Label; if that name changed, the size, bold
  // style and translation would silently be lost.
  if (GameObject* l = b.gameObject().findChild("Label"))
    if (auto* t = l->get<Text>()) {
      t->fontSize = textSize;
      t->style = FontStyle::Bold;
      localize(*t);
    }
  return b;
}

GameObject& message(GameObject& parent, std::string name, std::string title, glm::vec4 color,
                    Text** body) {
  Image& box = panel(parent, std::move(name), uiAt({0.5f, 0.62f}, {0, 0}, {900, 200}), kPanelSolid);
  panel(box.gameObject(), "Stripe", uiAt({0.5f, 1}, {0, 0}, {900, 14}), color, 6);
  Text& t = label(box.gameObject(), "Title", uiAt({0.5f, 1}, {0, -30}, {860, 80}), std::move(title), 60,
                  TextAnchor::MiddleCenter, color);
  t.style = FontStyle::Bold;
  Text& b = label(box.gameObject(), "Body", uiAt({0.5f, 0}, {0, 24}, {860, 60}), "", 34);
  // The caller may pass null when it never changes the body; the text is made either way.
  if (body) *body = &b;
  // Hidden last, once the children are built; whoever holds the returned object shows it.
  box.gameObject().setActive(false);
  return box.gameObject();
}

}  // namespace dd::hud
