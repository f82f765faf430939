#pragma once
#include <GL/glew.h>

#include <cstddef>
#include <memory>
#include <string>
#include <unordered_map>

#include <glm/glm.hpp>

#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"

namespace dd {

class Log;

// Enables a float attribute of the bound vertex array on the bound buffer.
inline void vertexAttribute(GLuint index, GLint size, GLsizei stride, size_t offset) {
  glEnableVertexAttribArray(index);
  glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offset));
}

// Position (attribute 0), uv (2) and colour (3) of a vertex type with those members.
template <class V>
void vertexAttributes(GLint positionSize) {
  const auto stride = static_cast<GLsizei>(sizeof(V));
  vertexAttribute(0, positionSize, stride, offsetof(V, position));
  vertexAttribute(2, 2, stride, offsetof(V, uv));
  vertexAttribute(3, 4, stride, offsetof(V, color));
}

// A linked shader program with its uniform locations looked up once per name.
class GLProgram {
 public:
  GLProgram() = default;
  GLProgram(const GLProgram&) = delete;
  GLProgram& operator=(const GLProgram&) = delete;
  ~GLProgram();
  // Compiles prelude + vertex and prelude + fragment; false with the driver's words in error.
  bool build(const std::string& prelude, const char* vertex, const std::string& fragment,
             std::string& error);
  bool valid() const { return id_ != 0; }
  void use() const { glUseProgram(id_); }
  GLint location(const char* name);

  void set(const char* n, float v) { glUniform1f(location(n), v); }
  void set(const char* n, int v) { glUniform1i(location(n), v); }
  void set(const char* n, const glm::vec2& v) { glUniform2fv(location(n), 1, &v[0]); }
  void set(const char* n, const glm::vec3& v) { glUniform3fv(location(n), 1, &v[0]); }
  void set(const char* n, const glm::vec4& v) { glUniform4fv(location(n), 1, &v[0]); }
  void set(const char* n, const glm::mat4& v) { glUniformMatrix4fv(location(n), 1, GL_FALSE, &v[0][0]); }

 private:
  GLuint id_ = 0;
  std::unordered_map<std::string, GLint> locations_;
};

// GPU copies of meshes, refreshed when their revision changes and freed once the mesh is gone.
struct GpuMesh {
  std::weak_ptr<Mesh> source;
  uint64_t revision = 0;
  size_t vertexCount = 0;
  GLuint vao = 0, vertexBuffer = 0, indexBuffer = 0;
};

struct GpuTexture {
  std::weak_ptr<Texture> source;
  uint64_t revision = 0;
  GLuint id = 0;
};

// An off-screen colour image with a depth texture: the 3D view, image-effect stages.
struct FrameTarget {
  std::shared_ptr<RenderTarget> target;
  GLuint depthTexture = 0;
  int width() const { return target ? target->width : 0; }
  int height() const { return target ? target->height : 0; }
};

class GLResources {
 public:
  ~GLResources();
  // The instance buffer is bound into every mesh's vertex array at attributes 4..7.
  GpuMesh& mesh(const std::shared_ptr<Mesh>& m, GLuint instanceBuffer);
  GLuint texture(const std::shared_ptr<Texture>& t);  // 0 for an empty texture
  // Makes sure a render target has a framebuffer of its size (a colour texture and depth).
  void ensureTarget(RenderTarget& t, class ImageDevice* device, bool depthTexture = false,
                    GLuint* depthOut = nullptr);
  void track(const std::shared_ptr<RenderTarget>& t);  // freed once its owners let go
  // Frees copies whose sources are gone.
  void sweep();

 private:
  std::unordered_map<const Mesh*, GpuMesh> meshes_;
  std::unordered_map<const Texture*, GpuTexture> textures_;
  struct TargetDepth {
    std::weak_ptr<RenderTarget> owner;
    GLuint depth = 0;
    bool depthIsTexture = false;
    bool tracked = false;
    GLuint color = 0, framebuffer = 0;
    int width = 0, height = 0;
  };
  std::unordered_map<const RenderTarget*, TargetDepth> targets_;
};

}  // namespace dd
