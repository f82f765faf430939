/*
 * Builds the stock controls as small trees of scene objects. Every element goes through
 * makeUiObject, which copies a RectSpec into a RectTransform; makeImage and makeText put one
 * graphic on top of that, and the larger builders combine them. The behaviour of a control sits on
 * its root object and is added once the parts exist, since it holds Refs to them. Inner sizes are
 * worked out once from rect.size, so they don't follow a later resize, and rect.size.y counts as
 * the full height only when both vertical anchors are equal.
 */
#include "engine/ui/UiBuild.h"

#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectMask.h"

namespace dd {

namespace {
// The look of the stock controls.
const glm::vec4 kTrackColor{0.32f, 0.35f, 0.42f, 1};
const glm::vec4 kFillColor{0.25f, 0.65f, 1.0f, 1};
const glm::vec4 kKnobColor{0.95f, 0.95f, 0.97f, 1};
const glm::vec4 kBoxColor{0.9f, 0.9f, 0.92f, 1};
const glm::vec4 kCheckColor{0.15f, 0.55f, 0.25f, 1};
constexpr float kControlRadius = 10;  // corner radius of buttons and tracks
}  // namespace

RectSpec uiAt(glm::vec2 anchor, glm::vec2 position, glm::vec2 size) {
  // With equal anchors the parent's size adds nothing, so `size` is the element's full size.
  return {anchor, anchor, anchor, position, size};
}

RectSpec uiFill(float margin) {
  // The size is relative to the stretched anchors: a margin of 6 gives -12, which the centred
  // pivot splits into 6 off each side.
  return {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-2 * margin, -2 * margin}};
}

GameObject& makeCanvas(Engine& engine, std::string name, int sortingOrder) {
  GameObject& o = engine.create(std::move(name));
  o.add<Canvas>().sortingOrder = sortingOrder;
  return o;
}

GameObject& makeUiObject(GameObject& parent, std::string name, const RectSpec& rect) {
  GameObject& o = parent.engine().create(std::move(name), &parent);
  auto& rt = o.add<RectTransform>();
  rt.anchorMin = rect.anchorMin;
  rt.anchorMax = rect.anchorMax;
  rt.pivot = rect.pivot;
  rt.sizeDelta = rect.size;
  rt.setAnchoredPosition(rect.position);
  return o;
}

Image& makeImage(GameObject& parent, std::string name, const RectSpec& rect, glm::vec4 color,
                 ImageShape shape) {
  auto& image = makeUiObject(parent, std::move(name), rect).add<Image>();
  image.color = color;
  image.shape = shape;
  return image;
}

Text& makeText(GameObject& parent, std::string name, const RectSpec& rect, std::string text,
               float fontSize, TextAnchor alignment, glm::vec4 color) {
  auto& t = makeUiObject(parent, std::move(name), rect).add<Text>();
  t.text = std::move(text);
  t.fontSize = fontSize;
  t.alignment = alignment;
  t.color = color;
  return t;
}

Button& makeButton(GameObject& parent, std::string name, const RectSpec& rect, std::string label,
                   glm::vec4 color) {
  Image& bg = makeImage(parent, std::move(name), rect, color, ImageShape::RoundedRect);
  bg.cornerRadius = kControlRadius;
  GameObject& o = bg.gameObject();
  // Half the button's height, capped: a height of 60 gives 30, one of 100 gives 36.
  makeText(o, "Label", uiFill(6), std::move(label), std::min(36.0f, rect.size.y * 0.5f));
  auto& button = o.add<Button>();
  button.targetGraphic = Ref<Graphic>(&bg);
  return button;
}

Slider& makeSlider(GameObject& parent, std::string name, const RectSpec& rect, float minValue,
                   float maxValue, float value) {
  GameObject& o = makeUiObject(parent, std::move(name), rect);
  // The whole rectangle takes hits, so a press anywhere along it moves the value.
  Image& hit = o.add<Image>();
  hit.color = {0, 0, 0, 0};
  // A slider 40 high gets a track 14 high, and the radius of 7 makes its ends half circles.
  const float trackHeight = rect.size.y * 0.35f;
  Image& track = makeImage(o, "Background", {{0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, trackHeight}},
                           kTrackColor, ImageShape::RoundedRect);
  track.cornerRadius = trackHeight * 0.5f;
  // The parts lie above the root in draw order and raycastUi would meet them first; switched off,
  // they let the press through to the root's image.
  track.raycastTarget = false;
  // Same rectangle as the track, so the fill is measured against exactly what it covers.
  GameObject& fillArea = makeUiObject(o, "Fill Area", {{0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, trackHeight}});
  // Full height of the area but no width yet, as both x anchors and the size are 0.
  Image& fill = makeImage(fillArea, "Fill", {{0, 0}, {0, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}}, kFillColor,
                          ImageShape::RoundedRect);
  fill.cornerRadius = trackHeight * 0.5f;
  fill.raycastTarget = false;
  GameObject& slideArea = makeUiObject(o, "Handle Slide Area", uiFill(0));
  // A square as high as the control, centred on the left end of the slide area: at height 40, 20
  // of it hang out past the edge.
  Image& knob = makeImage(slideArea, "Handle", {{0, 0.5f}, {0, 0.5f}, {0.5f, 0.5f}, {0, 0},
                                                {rect.size.y, rect.size.y}},
                          kKnobColor, ImageShape::Circle);
  knob.raycastTarget = false;

  auto& slider = o.add<Slider>();
  slider.targetGraphic = Ref<Graphic>(&knob);
  slider.fillRect = Ref<RectTransform>(fill.gameObject().get<RectTransform>());
  slider.handleRect = Ref<RectTransform>(knob.gameObject().get<RectTransform>());
  slider.minValue = minValue;
  slider.maxValue = maxValue;
  // Set last, so that whatever the setter derives from the range and the two rects sees their
  // final values.
  slider.setValueWithoutNotify(value);
  return slider;
}

Toggle& makeToggle(GameObject& parent, std::string name, const RectSpec& rect, std::string label,
                   ToggleGroup* group) {
  GameObject& o = makeUiObject(parent, std::move(name), rect);
  Image& hit = o.add<Image>();
  // Invisible, but it spans box and label, so a press beside the box counts too.
  hit.color = {0, 0, 0, 0};
  const float box = rect.size.y;
  Image& bg = makeImage(o, "Background", uiAt({0, 0.5f}, {0, 0}, {box, box}), kBoxColor,
                        ImageShape::RoundedRect);
  bg.cornerRadius = box * 0.2f;
  bg.raycastTarget = false;
  // Inset by a fifth on each side: a box of 40 holds a mark of 24.
  Image& check = makeImage(bg.gameObject(), "Checkmark", uiFill(box * 0.2f), kCheckColor,
                           ImageShape::RoundedRect);
  check.cornerRadius = box * 0.12f;
  check.raycastTarget = false;
  // The left edge moves in past the box and a gap of 12 while the right edge stays put: with a box
  // of 40 in a width of 200, the label starts at 52 and is 148 wide.
  makeText(o, "Label", {{0, 0}, {1, 1}, {0, 0.5f}, {box + 12, 0}, {-box - 12, 0}}, std::move(label),
           box * 0.6f, TextAnchor::MiddleLeft);

  auto& toggle = o.add<Toggle>();
  toggle.targetGraphic = Ref<Graphic>(&bg);
  toggle.graphic = Ref<Graphic>(&check);
  // Switched off before joining, so the group receives it in that state; a null group leaves it on
  // its own.
  toggle.setIsOnWithoutNotify(false);
  if (group) toggle.setGroup(group);
  return toggle;
}

ScrollList& makeScrollList(GameObject& parent, std::string name, const RectSpec& rect,
                           glm::vec4 background) {
  Image& bg = makeImage(parent, std::move(name), rect, background);
  GameObject& o = bg.gameObject();
  // On the list's own object, so the clip reaches Content and everything later put below it.
  o.add<RectMask>();
  // Pinned to the top edge at full width with the pivot on top, so added height extends downwards;
  // the height starts at 0.
  GameObject& content = makeUiObject(o, "Content", {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 0}});
  auto& list = o.add<ScrollList>();
  list.content = Ref<RectTransform>(content.get<RectTransform>());
  return list;
}

}  // namespace dd
