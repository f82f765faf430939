#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Material.h"

namespace dd {

// The paints, on "MainGame", indexed by paint number (body and the three wheel paints).
// The content fills the list; the tuning screen's behaviour is the garage menu's.
class colorsGUI : public Behaviour {
 public:
  static constexpr int kPaintCount = 50;

  std::vector<MaterialPtr> ColorMat = std::vector<MaterialPtr>(kPaintCount);
};

}  // namespace dd
