#pragma once
#include <map>
#include <memory>
#include <string>

#include <glm/glm.hpp>

namespace dd {

class Texture;

// How a surface looks. Renderers share materials unless a component asks for its own copy.
class Material {
 public:
  enum class Shader { Lit, Unlit, Transparent, Glass, Sky, Water };

  std::string name;
  Shader shader = Shader::Lit;
  glm::vec4 color{1};
  glm::vec3 emission{0};
  float metallic = 0;
  float smoothness = 0.3f;
  std::shared_ptr<Texture> mainTexture;
  glm::vec2 mainTextureScale{1};
  glm::vec2 mainTextureOffset{0};
  bool doubleSided = false;

  // Named parameters as scene content sets them ("_CentralFactor", "_SideFactor", ...).
  std::map<std::string, float> floats;
  std::map<std::string, glm::vec2> textureOffsets;  // "_MainTex" is mainTextureOffset

  float getFloat(const std::string& n, float fallback = 0) const;
  void setFloat(const std::string& n, float v) { floats[n] = v; }
  glm::vec2 getTextureOffset(const std::string& n) const;
  void setTextureOffset(const std::string& n, glm::vec2 offset);
};

using MaterialPtr = std::shared_ptr<Material>;

// A plain material as content makes them by the dozen: a colour, a glow and a sheen.
inline MaterialPtr makeMaterial(const char* name, Material::Shader shader, glm::vec4 color,
                                glm::vec3 emission = glm::vec3(0), float smoothness = 0.3f) {
  auto m = std::make_shared<Material>();
  m->name = name;
  m->shader = shader;
  m->color = color;
  m->emission = emission;
  m->smoothness = smoothness;
  return m;
}

}  // namespace dd
