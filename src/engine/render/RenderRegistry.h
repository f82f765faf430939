#pragma once
#include <algorithm>
#include <vector>

namespace dd {

class MeshRenderer;
class Camera;
class Light;
class ParticleSystem;
class TrailRenderer;
class TextMesh;

// Everything the renderer draws, kept up to date by the components' enable and disable
// hooks so that a frame never walks the whole object list. One per engine
// (engine.shared<RenderRegistry>()).
struct RenderRegistry {
  std::vector<MeshRenderer*> renderers;
  std::vector<Camera*> cameras;
  std::vector<Light*> lights;
  std::vector<ParticleSystem*> particles;
  std::vector<TrailRenderer*> trails;
  std::vector<TextMesh*> texts;

  template <class T>
  static void add(std::vector<T*>& list, T* item) {
    if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
  }
  template <class T>
  static void remove(std::vector<T*>& list, T* item) {
    auto it = std::find(list.begin(), list.end(), item);
    if (it == list.end()) return;
    *it = list.back();
    list.pop_back();
  }
};

}  // namespace dd
