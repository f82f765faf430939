#pragma once
#include <vector>

namespace dd {

class Engine;
class GameObject;

// Merges the static geometry of a scene part into chunks: every enabled MeshRenderer under
// root (root included) is baked into one mesh per square cell of chunkSize metres, with one
// material slot per distinct material, so a city block costs a handful of draw calls.
// Renderers with different shadow flags or level-of-detail ranges stay in separate chunks.
// The originals' renderers are disabled (their colliders and behaviours stay); the chunk
// objects become children of root and move with it. Returns the chunk objects.
std::vector<GameObject*> combineStatic(Engine& engine, GameObject& root, float chunkSize = 100);

}  // namespace dd
