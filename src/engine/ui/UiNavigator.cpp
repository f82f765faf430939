#include "engine/ui/UiNavigator.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/render/DrawList2D.h"
#include "engine/ui/NavigationGroup.h"
#include "engine/ui/ScrollList.h"
#include "engine/ui/Shapes.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiTree.h"

namespace dd {

namespace {

constexpr float kCentreTieBreak = 0.01f;  // of two as near, the one more in line
constexpr float kEdgeSlack = 1;           // pixels two touching controls may overlap
constexpr float kNotBeyond = 1e6f;        // ranks a control overlapping the current one after all beyond it
const char* const kActivate[] = {"return", "enter", "space", "pad_a"};
const char* const kBack[] = {"escape", "backspace", "pad_b"};

template <size_t N>
bool anyDown(const Input& in, const char* const (&keys)[N]) {
  for (const char* k : keys)
    if (in.keyDown(k)) return true;
  return false;
}

bool inside(const GameObject& o, const GameObject& ancestor) {
  for (const Transform* t = &o.transform(); t; t = t->parent())
    if (&t->gameObject() == &ancestor) return true;
  return false;
}

// A control the focus may rest on: a live button, toggle or slider (not a scroll list).
Selectable* focusable(GameObject& o) {
  for (Selectable* s : o.getAll<Selectable>())
    if (s->isActiveAndEnabled() && s->interactable() && !dynamic_cast<ScrollList*>(s)) return s;
  return nullptr;
}

glm::vec2 centreOf(const GameObject& o) {
  const RectTransform* rt = o.get<RectTransform>();
  if (!rt) return {0, 0};
  auto c = rt->worldCorners();
  return (c[0] + c[2]) * 0.5f;
}

struct Span {
  float lo = 0, hi = 0;
};

// A control's extent along one screen axis (0: x, 1: y).
Span spanOf(const GameObject& o, int axis) {
  const RectTransform* rt = o.get<RectTransform>();
  if (!rt) return {};
  const auto c = rt->worldCorners();
  return {std::min(c[0][axis], c[2][axis]), std::max(c[0][axis], c[2][axis])};
}

// How well `to` lies the way `dir` from `from`; the smaller the better. A control wholly
// beyond the current one's edge comes first, the nearest of them, its extent level with the
// current one's counting as straight ahead: so a row beneath a narrow slider is reached even
// though its centre lies off to the side, and a list row barely lower is not "down". Failing
// those, the nearest centre that way, straight ahead beating nearer but to the side.
float scoreOf(const GameObject& from, const GameObject& to, glm::ivec2 dir) {
  const glm::vec2 d(dir), off = centreOf(to) - centreOf(from);
  const float along = glm::dot(off, d);
  if (along <= 1) return std::numeric_limits<float>::max();
  const float across = std::abs(glm::dot(off, glm::vec2(-d.y, d.x)));
  const int alongAxis = dir.x != 0 ? 0 : 1, acrossAxis = 1 - alongAxis;
  const Span a = spanOf(from, alongAxis), b = spanOf(to, alongAxis);
  const bool beyond = (dir[alongAxis] > 0 ? b.lo - a.hi : a.lo - b.hi) >= -kEdgeSlack;
  if (!beyond) return kNotBeyond + along + 2 * across;
  const Span x = spanOf(from, acrossAxis), y = spanOf(to, acrossAxis);
  const float gap = std::max(std::max(x.lo, y.lo) - std::min(x.hi, y.hi), 0.0f);
  return along + 2 * gap + kCentreTieBreak * across;
}

struct Focusables {
  NavigationGroup* group = nullptr;
  std::vector<GameObject*> controls;
};

Focusables gather(Engine& engine) {
  Focusables f;
  std::vector<UiNode> nodes = collectUi(engine);
  for (const UiNode& n : nodes)
    if (auto* g = n.object->get<NavigationGroup>(); g && g->isActiveAndEnabled()) f.group = g;
  if (!f.group) return f;
  for (const UiNode& n : nodes)
    if (inside(*n.object, f.group->gameObject()) && n.object->get<RectTransform>() && focusable(*n.object))
      f.controls.push_back(n.object);
  return f;
}

// The first control: the group's choice, else the top-left one.
GameObject* firstOf(const Focusables& f) {
  GameObject* chosen = f.group->firstSelected.get();
  for (GameObject* c : f.controls)
    if (c == chosen) return c;
  GameObject* best = nullptr;
  for (GameObject* c : f.controls) {
    glm::vec2 p = centreOf(*c), b = best ? centreOf(*best) : glm::vec2(0);
    if (!best || p.y > b.y + 1 || (std::abs(p.y - b.y) <= 1 && p.x < b.x)) best = c;
  }
  return best;
}

ScrollList* listOf(const GameObject& o) {
  for (const Transform* t = o.transform().parent(); t; t = t->parent())
    if (auto* s = t->gameObject().get<ScrollList>(); s && s->isActiveAndEnabled()) return s;
  return nullptr;
}

// Whether the focus may move from `from` to `to`: a control scrolled out of its list's view
// is reached only along that list, so that the keys never dive into a list's hidden end.
bool reachable(const GameObject& from, const GameObject& to) {
  ScrollList* list = listOf(to);
  if (!list || list == listOf(from)) return true;
  const auto* view = list->gameObject().get<RectTransform>();
  return view && view->containsScreenPoint(centreOf(to));
}

template <class F>
void sendTo(GameObject& target, F&& call) {
  for (Behaviour* b : target.getAll<Behaviour>())
    if (!target.destroyed() && !b->destroyed() && b->isActiveAndEnabled()) call(*b);
}

}  // namespace

void UiNavigator::clear() {
  focus_ = {};
  group_ = {};
  held_ = {0, 0};
  ringShown_ = false;
}

void UiNavigator::focus(GameObject* control) { focus_ = Ref<GameObject>(control); }

glm::ivec2 UiNavigator::direction(Engine& engine) {
  const Input& in = engine.input();
  if (in.keyDown("up") || in.keyDown("pad_up")) return {0, 1};
  if (in.keyDown("down") || in.keyDown("pad_down")) return {0, -1};
  if (in.keyDown("left") || in.keyDown("pad_left")) return {-1, 0};
  if (in.keyDown("right") || in.keyDown("pad_right")) return {1, 0};
  // The stick presses once past half way, then repeats while held.
  const glm::vec2 stick{in.padAxis("pad_lx"), in.padAxis("pad_ly")};
  glm::ivec2 now{0, 0};
  if (glm::length(stick) > kStickPress) {
    if (std::abs(stick.x) > std::abs(stick.y)) now.x = stick.x > 0 ? 1 : -1;
    else now.y = stick.y > 0 ? 1 : -1;
  }
  const float dt = engine.time().unscaledDeltaTime();
  if (now != held_) {
    held_ = now;
    heldFor_ = 0;
    nextRepeat_ = kRepeatDelayS;
    return now;
  }
  if (now == glm::ivec2(0)) return now;
  heldFor_ += dt;
  if (heldFor_ < nextRepeat_) return {0, 0};
  nextRepeat_ += kRepeatEveryS;
  return now;
}

void UiNavigator::dispatch(Engine& engine) {
  const Input& in = engine.input();
  for (const PointerInput& p : in.pointerEvents())
    if (p.action == PointerAction::Down) ringShown_ = false;
  const glm::ivec2 dir = direction(engine);
  const bool activating = anyDown(in, kActivate);
  const bool back = anyDown(in, kBack);
  if (dir == glm::ivec2(0) && !activating && !back && !group_) return;

  Focusables f = gather(engine);
  if (!f.group) {
    clear();
    return;
  }
  if (f.group != group_.get()) {
    // A new panel came up: its first control takes the focus.
    group_ = Ref<NavigationGroup>(f.group);
    focus_ = Ref<GameObject>(firstOf(f));
  }
  bool known = false;
  for (GameObject* c : f.controls) known |= c == focus_.get();
  if (!known) focus_ = Ref<GameObject>(firstOf(f));
  if (dir == glm::ivec2(0) && !activating && !back) return;

  const bool wasShown = ringShown_;
  ringShown_ = true;
  if (back) {
    f.group->onBack.invoke();
    return;
  }
  GameObject* current = focus_.get();
  if (!current) return;
  if (!wasShown) {
    scrollIntoView(*current);  // the first press only shows where the focus is
    return;
  }
  if (activating) {
    activate();
    return;
  }
  if (auto* slider = current->get<Slider>(); slider && dir.x != 0 && slider->interactable()) {
    const float step = slider->wholeNumbers ? 1.0f : (slider->maxValue - slider->minValue) / kSliderSteps;
    slider->setValue(slider->value() + step * static_cast<float>(dir.x));
    return;
  }
  GameObject* best = nullptr;
  float bestScore = std::numeric_limits<float>::max();
  for (GameObject* c : f.controls) {
    if (c == current || !reachable(*current, *c)) continue;
    const float score = scoreOf(*current, *c, dir);
    if (score < bestScore) {
      bestScore = score;
      best = c;
    }
  }
  if (!best) return;
  focus_ = Ref<GameObject>(best);
  scrollIntoView(*best);
}

void UiNavigator::activate() {
  GameObject* target = focus_.get();
  if (!target || target->get<Slider>()) return;
  const glm::vec2 at = centreOf(*target);
  PointerEventData data{-1, at, {0, 0}, at};
  sendTo(*target, [&](Behaviour& b) { b.onPointerDown(data); });
  sendTo(*target, [&](Behaviour& b) { b.onPointerUp(data); });
  sendTo(*target, [&](Behaviour& b) { b.onPointerClick(data); });
}

void UiNavigator::scrollIntoView(GameObject& control) {
  ScrollList* list = listOf(control);
  if (!list) return;
  const auto* view = list->gameObject().get<RectTransform>();
  const auto* item = control.get<RectTransform>();
  if (!view || !item) return;
  const auto v = view->worldCorners(), c = item->worldCorners();
  const float perUnit = view->layout().pixelsPerUnit();
  if (perUnit <= 0) return;
  const float over = c[2].y - v[2].y;   // the item's top above the view's
  const float under = v[0].y - c[0].y;  // its bottom below the view's
  if (over > 0) list->setScrollOffset(list->scrollOffset() - over / perUnit);
  else if (under > 0) list->setScrollOffset(list->scrollOffset() + under / perUnit);
}

void UiNavigator::draw(Engine&, DrawList2D& out) {
  GameObject* target = focus_.get();
  if (!ringShown_ || !target || !target->activeInHierarchy()) return;
  const RectTransform* rt = target->get<RectTransform>();
  if (!rt) return;
  UiLayout l = rt->layout();
  const float unit = 1.0f / std::max(l.pixelsPerUnit(), 1e-6f);
  const float gap = kRingGapPixels * unit, w = kRingPixels * unit;
  const UiRect r{l.rect.min - glm::vec2(gap + w), l.rect.size + glm::vec2(2 * (gap + w))};
  ShapeBuilder ring(l, ringColor);
  ring.rect({r.min, {r.size.x, w}});
  ring.rect({{r.min.x, r.max().y - w}, {r.size.x, w}});
  ring.rect({r.min, {w, r.size.y}});
  ring.rect({{r.max().x - w, r.min.y}, {w, r.size.y}});
  ring.commit(out, DrawCommand2D{});
}

}  // namespace dd
