#pragma once
#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"

namespace dd {

class RectTransform;

// A viewport (this object, clipped by a RectMask) over a taller content rectangle that a
// drag moves up and down, with inertia after release, held inside its ends. With
// stackChildren the content's active children are laid out top to bottom, each at its own
// height, and the content grows to hold them.
class ScrollList : public Selectable {
 public:
  Ref<RectTransform> content;
  bool stackChildren = true;
  float spacing = 8;             // reference pixels between stacked items
  float padding = 8;             // above the first and below the last
  bool inertia = true;
  float decelerationRate = 0.135f;  // velocity kept after one second of coasting

  // 0 at the top, growing as the list scrolls down; reference pixels.
  float scrollOffset() const;
  void setScrollOffset(float offset);
  float maxScrollOffset() const;
  // 1 at the top, 0 at the bottom.
  float normalizedPosition() const;
  void setNormalizedPosition(float t);
  float velocity() const { return velocity_; }
  // Ends coasting: a finger put on a moving list holds it, so a tap lands on the row it sees.
  void stopMotion() { velocity_ = 0; }

  bool takesDrag() const override { return true; }
  void lateUpdate() override;
  void onPointerDown(const PointerEventData& e) override;
  void onDrag(const PointerEventData& e) override;
  void onPointerUp(const PointerEventData& e) override;

  // Lays out the content now (also done every lateUpdate).
  void layoutContent();

 private:
  float viewportHeight() const;
  float unitsPerPixel() const;
  float velocity_ = 0;   // reference pixels per second, + scrolls down
  float dragVelocity_ = 0;
  double lastDragTime_ = 0;
  bool dragging_ = false;
};

}  // namespace dd
