/*
 * Copies kVersion once, at start, into its object's Text if there is one.
 */
#include "world/flow/VersionText.h"

#include "engine/core/Engine.h"
#include "engine/core/Version.h"
#include "engine/ui/Text.h"

namespace dd {

void VersionText::start() {
  if (auto* t = gameObject().get<Text>()) t->text = kVersion;
}

}  // namespace dd
