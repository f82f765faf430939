/*
 * Reads and writes a material's named parameters, falling back to a default for names never set;
 * the main texture's offset has its own field, so both offset methods divert its name there.
 */
#include "engine/render/Material.h"

namespace dd {

namespace {
const std::string kMainTex = "_MainTex";
}

float Material::getFloat(const std::string& n, float fallback) const {
  auto it = floats.find(n);
  return it == floats.end() ? fallback : it->second;
}

glm::vec2 Material::getTextureOffset(const std::string& n) const {
  if (n == kMainTex) return mainTextureOffset;
  auto it = textureOffsets.find(n);
  return it == textureOffsets.end() ? glm::vec2(0) : it->second;
}

void Material::setTextureOffset(const std::string& n, glm::vec2 offset) {
  if (n == kMainTex)
    mainTextureOffset = offset;
  else
    textureOffsets[n] = offset;
}

}  // namespace dd
