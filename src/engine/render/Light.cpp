/*
 * Puts a light in the shared registry's list while it is enabled and takes it out when disabled.
 */
#include "engine/render/Light.h"

#include "engine/core/Engine.h"
#include "engine/render/RenderRegistry.h"

namespace dd {

void Light::onEnable() { RenderRegistry::add(engine().shared<RenderRegistry>().lights, this); }
void Light::onDisable() { RenderRegistry::remove(engine().shared<RenderRegistry>().lights, this); }

}  // namespace dd
