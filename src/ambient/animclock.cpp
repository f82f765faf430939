/*
 * Adds up frame time and shows it as running seconds, writing the text only when it differs.
 */
#include "ambient/animclock.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/render/Effects.h"

namespace dd {

std::string animclock::faceFor(float timerS) {
  // 65.4 wraps to 5.4 and truncates to 5, which needs the padding zero: "23:59:05".
  const int s = static_cast<int>(std::fmod(timerS, 60.0f));
  return (s <= 9 ? "23:59:0" : "23:59:") + std::to_string(s);
}

void animclock::update() {
  mainTimer += engine().time().deltaTime();
  if (TextMesh* face = clock_text.get()) {
    std::string shown = faceFor(mainTimer);
    if (face->text != shown) face->text = std::move(shown);
  }
}

}  // namespace dd
