#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace dd {

class GameGUI;

// The full map over the world: opened on the car, it keeps the car's marker in the middle
// (plus however far the player dragged the map) at every zoom, so that zooming closes in on
// the car rather than the city's centre. Opening hides the panels below; closing brings
// back the driving panel when driving.
class FullMapView : public Behaviour {
 public:
  Ref<GameObject> picture;     // the map picture the zoom scales (the HUD's mapContentSize)
  Ref<GameObject> carMarker;   // the car's marker on the picture
  Ref<GameObject> drivingPanel;
  glm::vec2 pan{0};            // dragged offset, layout units

  bool isOpen() const;
  void open();
  void close();
  void toggle();

  void onDrag(const PointerEventData& e) override;
  void lateUpdate() override;

 private:
  float zoom() const;
};

}  // namespace dd
