/*
 * Flattens the live canvases into one list of laid-out nodes, used front to back for drawing and
 * back to front for finding what a point hits. Layout and clip box are handed down from parent to
 * child during the walk. The nodes hold raw pointers, so a list must not outlive the objects it
 * was made from.
 */
#include "engine/ui/UiTree.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectMask.h"

namespace dd {

namespace {

// Boxes are x, y, width, height. Those that lie apart get size 0 instead of a negative one: x
// 0..100 against 150..200 gives width 0.
glm::vec4 intersect(glm::vec4 a, glm::vec4 b) {
  float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  float x1 = std::min(a.x + a.z, b.x + b.z), y1 = std::min(a.y + a.w, b.y + b.w);
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// Takes all four corners because the layout may be rotated; a square of 100 turned by 45 degrees
// yields a box about 141 wide.
glm::vec4 screenBounds(const UiLayout& l) {
  glm::vec2 a = l.rect.min, b = l.rect.max();
  glm::vec2 pts[4] = {l.toScreen(a), l.toScreen({b.x, a.y}), l.toScreen(b), l.toScreen({a.x, b.y})};
  glm::vec2 lo = pts[0], hi = pts[0];
  for (glm::vec2 p : pts) {
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  return {lo, hi - lo};
}

// `clip` is passed by value, so a mask narrows its own subtree and not its siblings. An inactive
// object drops its whole subtree.
void collect(GameObject& object, const UiLayout& parent, glm::vec4 clip, bool isRoot,
             std::vector<UiNode>& out) {
  if (!object.activeInHierarchy() || object.destroyed()) return;
  if (!isRoot && object.get<Canvas>()) return;  // a canvas inside draws as its own root
  UiNode node;
  node.object = &object;
  // The root keeps the canvas's layout as given, and an object without a RectTransform passes its
  // parent's on unchanged.
  const RectTransform* rt = isRoot ? nullptr : object.get<RectTransform>();
  node.layout = rt ? rt->layoutIn(parent) : parent;
  for (auto& c : object.components()) {
    if (c->destroyed() || !c->enabled()) continue;
    if (auto* g = dynamic_cast<Graphic*>(c.get())) node.graphics.push_back(g);
    else if (dynamic_cast<RectMask*>(c.get())) clip = intersect(clip, screenBounds(node.layout));
  }
  // Stored after the loop, so a mask also clips graphics that come before it on the same object.
  node.clipRect = clip;
  // Copied out because the node is moved away before the children need it.
  UiLayout layout = node.layout;
  out.push_back(std::move(node));
  for (Transform* child : object.transform().children())
    collect(child->gameObject(), layout, clip, false, out);
}

bool contains(glm::vec4 clip, glm::vec2 p) {
  return p.x >= clip.x && p.y >= clip.y && p.x <= clip.x + clip.z && p.y <= clip.y + clip.w;
}

}  // namespace

std::vector<UiNode> collectUi(Engine& engine) {
  auto& registry = engine.shared<CanvasRegistry>().canvases;
  std::vector<Canvas*> canvases;
  for (const Ref<Canvas>& c : registry)
    if (Canvas* p = c.get(); p && p->isActiveAndEnabled()) canvases.push_back(p);
  // Equal sorting orders fall back to the id, which keeps the order the same from call to call.
  std::stable_sort(canvases.begin(), canvases.end(), [](Canvas* a, Canvas* b) {
    if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
    return a->gameObject().id() < b->gameObject().id();
  });
  std::vector<UiNode> nodes;
  for (Canvas* c : canvases)
    collect(c->gameObject(), c->rootLayout(), {0, 0, 1e9f, 1e9f}, true, nodes);
  return nodes;
}

Graphic* raycastUi(const std::vector<UiNode>& nodes, glm::vec2 screen) {
  for (auto n = nodes.rbegin(); n != nodes.rend(); ++n) {
    if (n->graphics.empty() || !contains(n->clipRect, screen)) continue;
    float det = glm::determinant(glm::mat2(n->layout.world));
    // A layout scaled to nothing has no inverse, so it can't be hit.
    if (std::abs(det) < 1e-12f) continue;
    glm::vec2 local = glm::vec2(glm::inverse(n->layout.world) * glm::vec4(screen, 0, 1));
    // Backwards again, as the last graphic on an object is drawn on top.
    for (auto g = n->graphics.rbegin(); g != n->graphics.rend(); ++g)
      if ((*g)->raycastTarget && (*g)->hits(local, n->layout.rect)) return *g;
  }
  return nullptr;
}

}  // namespace dd
