/*
 * Lists a TextMesh in the engine's RenderRegistry while it is enabled, so the renderer can find
 * it.
 */
#include "engine/core/Engine.h"
#include "engine/render/Effects.h"
#include "engine/render/RenderRegistry.h"

namespace dd {

void TextMesh::onEnable() { RenderRegistry::add(engine().shared<RenderRegistry>().texts, this); }
void TextMesh::onDisable() { RenderRegistry::remove(engine().shared<RenderRegistry>().texts, this); }

}  // namespace dd
