/*
 * Opens, closes, drags and centres the full map, whose open state is simply whether its own object
 * is active. Dragging changes only pan; lateUpdate then moves the picture from pan, the marker's
 * place and the zoom, which is read from the picture's own scale.
 */
#include "content/hud/FullMapView.h"

#include "engine/core/Engine.h"
#include "engine/ui/RectTransform.h"
#include "state/MainGameState.h"
#include "world/Show.h"

namespace dd {

bool FullMapView::isOpen() const { return gameObject().activeSelf(); }

void FullMapView::open() {
  pan = {0, 0};
  show(drivingPanel, false);
  gameObject().setActive(true);
}

void FullMapView::close() {
  gameObject().setActive(false);
  // Closing on foot leaves the driving panel hidden, since CameraPlayer is set then.
  show(drivingPanel, !mainGame(engine()).CameraPlayer);
}

void FullMapView::toggle() { isOpen() ? close() : open(); }

float FullMapView::zoom() const {
  GameObject* p = picture.get();
  return p ? p->transform().localScale().x : 1;
}

void FullMapView::onDrag(const PointerEventData& e) {
  const auto* rect = gameObject().get<RectTransform>();
  const float pixelsPerUnit = rect ? rect->layout().canvasScale : 1;
  // Screen pixels become layout units: a 30 pixel drag at canvas scale 1.5 adds 20.
  pan += e.delta / (pixelsPerUnit > 0 ? pixelsPerUnit : 1);
  // However far it is dragged, some of the map stays on the screen.
  if (GameObject* p = picture.get())
    if (auto* r = p->get<RectTransform>()) pan = glm::clamp(pan, -0.5f * r->sizeDelta * zoom(), 0.5f * r->sizeDelta * zoom());
}

void FullMapView::lateUpdate() {
  GameObject* p = picture.get();
  GameObject* marker = carMarker.get();
  if (!p || !marker) return;
  const glm::vec2 onPicture(marker->transform().localPosition());
  // Marker at 100, zoom 2, pan 0: the picture goes to -200, so the marker lands at 0.
  const glm::vec2 at = pan - onPicture * zoom();
  p->transform().setLocalPosition({at.x, at.y, 0});
  // The marker keeps its size on the screen whatever the zoom.
  marker->transform().setLocalScale(glm::vec3(1 / zoom(), 1 / zoom(), 1));
}

}  // namespace dd
