/*
 * Compiles shader programs and keeps GPU copies of meshes, textures and render targets in maps
 * keyed by the source object's address. mesh() and texture() upload when the copy is missing, its
 * revision differs or its source has expired, while ensureTarget() compares framebuffer name and
 * size. Entries hold weak pointers, so a copy outlives its source until sweep() deletes it. The
 * destructors and sweep() call GL too, so the context that owns these names must be current for
 * them as well.
 */
#include "engine/render/gl/GLResources.h"

#include <cstddef>
#include <vector>

#include "engine/render/ImageEffect.h"

namespace dd {

// ------------------------------------------------------------------ programs

GLProgram::~GLProgram() {
  if (id_) glDeleteProgram(id_);
}

namespace {
// Returns 0 on failure with the driver's log in error; the failed shader is already deleted, so
// the caller owns only a non-zero result. On success error is left untouched.
GLuint compileStage(GLenum stage, const std::string& source, std::string& error) {
  GLuint s = glCreateShader(stage);
  const char* text = source.c_str();
  glShaderSource(s, 1, &text, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char buffer[2048] = {};
    glGetShaderInfoLog(s, sizeof buffer, nullptr, buffer);
    error = buffer;
    glDeleteShader(s);
    return 0;
  }
  return s;
}
}  // namespace

// The new program replaces id_ only after a successful link, so a failed rebuild leaves the
// earlier program and its cached locations usable. The prelude leads both sources because GLSL
// wants #version ahead of any other code.
bool GLProgram::build(const std::string& prelude, const char* vertex, const std::string& fragment,
                      std::string& error) {
  GLuint vs = compileStage(GL_VERTEX_SHADER, prelude + vertex, error);
  if (!vs) return false;
  GLuint fs = compileStage(GL_FRAGMENT_SHADER, prelude + fragment, error);
  if (!fs) {
    glDeleteShader(vs);
    return false;
  }
  GLuint p = glCreateProgram();
  glAttachShader(p, vs);
  glAttachShader(p, fs);
  glLinkProgram(p);
  // Attached shaders are only marked for deletion here and go when the program does, so this
  // covers both link outcomes.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(p, GL_LINK_STATUS, &ok);
  if (!ok) {
    char buffer[2048] = {};
    glGetProgramInfoLog(p, sizeof buffer, nullptr, buffer);
    error = buffer;
    glDeleteProgram(p);
    return false;
  }
  if (id_) glDeleteProgram(id_);
  id_ = p;
  // Locations belong to one linked program; kept across a rebuild, they could address the wrong
  // uniforms.
  locations_.clear();
  return true;
}

// A name the program lacks is cached as -1, which glUniform calls ignore, so setting a uniform
// compiled out of a variant does nothing. The set() overloads write to the program in use, so
// use() must come first.
GLint GLProgram::location(const char* name) {
  auto it = locations_.find(name);
  if (it != locations_.end()) return it->second;
  GLint loc = glGetUniformLocation(id_, name);
  locations_.emplace(name, loc);
  return loc;
}

// ------------------------------------------------------------------ meshes and textures

GLResources::~GLResources() {
  for (auto& [k, m] : meshes_) {
    glDeleteVertexArrays(1, &m.vao);
    glDeleteBuffers(1, &m.vertexBuffer);
    glDeleteBuffers(1, &m.indexBuffer);
  }
  for (auto& [k, t] : textures_) glDeleteTextures(1, &t.id);
  // An entry made by track() alone still has zero names, which the glDelete calls ignore.
  for (auto& [k, t] : targets_) {
    glDeleteFramebuffers(1, &t.framebuffer);
    glDeleteTextures(1, &t.color);
    if (t.depthIsTexture)
      glDeleteTextures(1, &t.depth);
    else
      glDeleteRenderbuffers(1, &t.depth);
  }
}

GpuMesh& GLResources::mesh(const std::shared_ptr<Mesh>& m, GLuint instanceBuffer) {
  GpuMesh& g = meshes_[m.get()];
  // The expired() test catches a new mesh at a dead one's address with an equal revision. This
  // check precedes released() so that a mesh without its CPU copy can still be drawn from the GPU
  // one.
  if (g.vao && g.revision == m->revision && !g.source.expired()) return g;
  if (m->released()) {
    // Let go before this renderer held it (another context had it): nothing to upload. A
    // copy left here by a mesh that lay at the same address is not this one; without a
    // vertex array nothing is drawn.
    if (g.vao) {
      glDeleteVertexArrays(1, &g.vao);
      glDeleteBuffers(1, &g.vertexBuffer);
      glDeleteBuffers(1, &g.indexBuffer);
      // Zeroed names keep a later sweep() or the destructor from deleting the same objects twice.
      g = GpuMesh{};
    }
    return g;
  }
  if (!g.vao) {
    glGenVertexArrays(1, &g.vao);
    glGenBuffers(1, &g.vertexBuffer);
    glGenBuffers(1, &g.indexBuffer);
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vertexBuffer);
    vertexAttributes<Vertex>(3);
    vertexAttribute(1, 3, sizeof(Vertex), offsetof(Vertex, normal));
    // The vertex array records the buffer bound when each pointer is set. Later uploads don't
    // repeat this, so the same instance buffer must be passed for as long as the entry lives.
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    for (GLuint i = 0; i < 4; ++i) {
      // A mat4 attribute takes four slots, one per column: i = 2 gives attribute 6 at byte 32 of a
      // 64-byte stride. The divisor of 1 steps it per instance instead of per vertex.
      vertexAttribute(4 + i, 4, sizeof(glm::mat4), sizeof(glm::vec4) * i);
      glVertexAttribDivisor(4 + i, 1);
    }
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.indexBuffer);
  } else {
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.indexBuffer);
  }
  glBindBuffer(GL_ARRAY_BUFFER, g.vertexBuffer);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m->vertices.size() * sizeof(Vertex)),
               m->vertices.data(), GL_STATIC_DRAW);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(m->indices.size() * sizeof(uint32_t)),
               m->indices.data(), GL_STATIC_DRAW);
  // The element buffer binding is vertex array state, so a later bind would otherwise change this
  // mesh's indices.
  glBindVertexArray(0);
  g.source = m;
  g.revision = m->revision;
  g.vertexCount = m->vertices.size();
  // This must stay last: the uploads and vertexCount above read the CPU vectors.
  if (m->gpuOnly) m->releaseCpuCopy();
  return g;
}

GLuint GLResources::texture(const std::shared_ptr<Texture>& t) {
  // Rejects short pixel data before glTexImage2D could read past its end, and before an entry is
  // created. The cast makes the product size_t: 256 x 128 needs 131072 bytes.
  if (!t || t->width <= 0 || t->height <= 0 ||
      t->rgba.size() < static_cast<size_t>(t->width) * t->height * 4)
    return 0;
  GpuTexture& g = textures_[t.get()];
  if (g.id && g.revision == t->revision && !g.source.expired()) return g.id;
  if (!g.id) glGenTextures(1, &g.id);
  glBindTexture(GL_TEXTURE_2D, g.id);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t->width, t->height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
               t->rgba.data());
  const GLint wrap = t->repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  // No anisotropic filtering: software rasterisers stall on it.
  if (t->nearest) {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  } else if (t->mipmaps) {
    glGenerateMipmap(GL_TEXTURE_2D);
    // Nearest mip level: trilinear filtering costs a software rasteriser twice the fetches.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  } else {
    // GL's default minification filter expects mipmaps, so a texture with level 0 alone would be
    // incomplete without this.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  }
  g.source = t;
  g.revision = t->revision;
  return g.id;
}

// ------------------------------------------------------------------ render targets

void GLResources::ensureTarget(RenderTarget& t, ImageDevice* device, bool depthTexture,
                               GLuint* depthOut) {
  TargetDepth& d = targets_[&t];
  // Comparing the framebuffer name as well as the size forces a rebuild for a different target at
  // a reused address, whose framebuffer is still 0.
  const bool fresh = d.framebuffer != 0 && d.framebuffer == t.framebuffer && d.width == t.width &&
                     d.height == t.height;
  if (fresh) {
    if (depthOut) *depthOut = d.depth;
    return;
  }
  if (d.framebuffer) {
    glDeleteFramebuffers(1, &d.framebuffer);
    glDeleteTextures(1, &d.color);
    if (d.depthIsTexture)
      glDeleteTextures(1, &d.depth);
    else
      glDeleteRenderbuffers(1, &d.depth);
  }
  // A zero-sized attachment would make the framebuffer incomplete. The unclamped size is what gets
  // stored below, so a 0 x 0 target gets a 1 x 1 image and still counts as fresh next time.
  const int w = std::max(t.width, 1), h = std::max(t.height, 1);
  glGenTextures(1, &d.color);
  glBindTexture(GL_TEXTURE_2D, d.color);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glGenFramebuffers(1, &d.framebuffer);
  // The framebuffer stays bound after a rebuild, but the early return binds nothing, so callers
  // must not rely on either.
  glBindFramebuffer(GL_FRAMEBUFFER, d.framebuffer);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, d.color, 0);
  // Set only now, because the deletion above needs the old value to pick the right kind of depth
  // object.
  d.depthIsTexture = depthTexture;
  if (depthTexture) {
    glGenTextures(1, &d.depth);
    glBindTexture(GL_TEXTURE_2D, d.depth);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, w, h, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, d.depth, 0);
  } else {
    glGenRenderbuffers(1, &d.depth);
    glBindRenderbuffer(GL_RENDERBUFFER, d.depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, d.depth);
  }
  d.width = t.width;
  d.height = t.height;
  t.colorTexture = d.color;
  t.framebuffer = d.framebuffer;
  t.device = device;
  if (depthOut) *depthOut = d.depth;
}

void GLResources::track(const std::shared_ptr<RenderTarget>& t) {
  // Works before or after ensureTarget(), since either creates the entry. The weak pointer does
  // not prolong the target's life.
  TargetDepth& d = targets_[t.get()];
  d.owner = t;
  d.tracked = true;
}

// Erasing an entry invalidates any reference mesh() returned for it, so don't sweep between
// fetching a GpuMesh and drawing it.
void GLResources::sweep() {
  for (auto it = meshes_.begin(); it != meshes_.end();) {
    if (it->second.source.expired()) {
      glDeleteVertexArrays(1, &it->second.vao);
      glDeleteBuffers(1, &it->second.vertexBuffer);
      glDeleteBuffers(1, &it->second.indexBuffer);
      it = meshes_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto it = textures_.begin(); it != textures_.end();) {
    if (it->second.source.expired()) {
      glDeleteTextures(1, &it->second.id);
      it = textures_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto it = targets_.begin(); it != targets_.end();) {
    TargetDepth& d = it->second;
    // Untracked targets belong to the renderer itself and stay.
    if (!d.tracked || !d.owner.expired()) {
      ++it;
      continue;
    }
    glDeleteFramebuffers(1, &d.framebuffer);
    glDeleteTextures(1, &d.color);
    if (d.depthIsTexture)
      glDeleteTextures(1, &d.depth);
    else
      glDeleteRenderbuffers(1, &d.depth);
    it = targets_.erase(it);
  }
}

}  // namespace dd
