// The OpenGL back end.
//
// Sections: 1 set-up and programs · 2 the frame: cameras in order, lights, present ·
// 3 shadow map · 4 one camera: surfaces, sky, effects · 5 post passes: ambient occlusion and
// image effects · 6 the 2D layer · 7 read-back
#include "engine/render/gl/GLRenderer.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList2D.h"
#include "engine/render/Effects.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/RenderRegistry.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/gl/Shaders.h"

namespace dd {

namespace {

// A camera's viewport (fractions) in pixels of a target of this size.
glm::ivec4 viewportPixels(glm::vec4 v, glm::ivec2 size) {
  // Position and size are cut down to whole pixels separately, and a size is held at 1 or more, so
  // a view of zero extent still gives a usable viewport and aspect ratio. On a 1280 x 720 target,
  // (0.75, 0, 0.25, 0.5) becomes x 960, y 0, 320 wide and 360 high.
  const glm::vec2 s(size);
  return {static_cast<int>(v.x * s.x), static_cast<int>(v.y * s.y), std::max(1, static_cast<int>(v.z * s.x)),
          std::max(1, static_cast<int>(v.w * s.y))};
}

// Tuning of the look, one value each.
// Hemisphere ambient: the ground side's share of the sky side's light, warmed by what it
// bounces off (asphalt, pavement and grass).
constexpr glm::vec3 kGroundBounce(0.62f, 0.56f, 0.45f);
constexpr float kShadowBackOff = 250.0f;      // metres behind the sun's box for tall casters
constexpr float kShadowSteps = 8;             // the sun's box moves in steps of its radius / this
constexpr float kOcclusionRadius = 1.2f;      // metres sampled around each pixel
constexpr float kOcclusionStrength = 0.85f;   // 0 none, 1 full darkening
constexpr float kTrailLift = 0.03f;           // metres above the surface against z-fighting
constexpr int kSweepEveryFrames = 300;        // GPU copies of dead meshes go this often
constexpr float kOrthographicLodPerSize = 4;  // a map showing 50 m picks detail as if 200 m away
// Software GL rasterises what it was given only at a flush: handing it the near part of the
// view while the rest is still being set up keeps its threads busy alongside ours.
constexpr int64_t kFlushTriangles = 12000;
// The big static walls near the eye have their depth laid down first, so that each pixel
// behind them is rejected before it is shaded: within one merged block of the city the
// buildings come in no order, and a street's walls hide most of what lies behind them.
constexpr float kOccluderMinSpan = 40;    // metres across, in the ground plane
constexpr float kOccluderMinHeight = 8;   // metres
constexpr float kOccluderDistance = 300;  // metres from the eye to its box

// The highlight's strength; water always shines.
float gloss(const Material& m) {
  // Water with smoothness 0.2 comes out as 0.8. That also keeps it above kVertexLitGloss, so
  // drawSurfaces does not light water per vertex.
  return m.shader == Material::Shader::Water ? std::max(m.smoothness, 0.8f) : m.smoothness;
}

// Built on the first call and shared by the batches that carry no material, so the reference stays
// good between frames.
const Material& defaultMaterial() {
  static const Material m;
  return m;
}

// Expects w * h * 4 bytes in rgba. The new texture is still bound when this returns, and init()
// relies on that to change the wrap mode of the cloud texture.
GLuint makeTexture(int w, int h, const std::vector<uint8_t>& rgba, bool mipmaps) {
  GLuint id = 0;
  glGenTextures(1, &id);
  glBindTexture(GL_TEXTURE_2D, id);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  if (mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
  // GL's default minifying filter reads mipmaps, and a texture without them would then count as
  // incomplete, so the filter has to be set in both cases.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
  return id;
}

// A soft round puff for particles without a texture of their own.
std::vector<uint8_t> puffPixels(int size) {
  // Everything starts white and opaque; the loop below rewrites the alpha byte alone, so the tint
  // of a particle passes through unchanged.
  std::vector<uint8_t> px(static_cast<size_t>(size) * size * 4, 255);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      // Pixel centres are mapped to -1..1 across the picture: with size 64, x = 0 gives -0.984 and
      // x = 63 gives +0.984, which keeps the puff symmetric.
      float dx = (static_cast<float>(x) + 0.5f) / static_cast<float>(size) * 2 - 1;
      float dy = (static_cast<float>(y) + 0.5f) / static_cast<float>(size) * 2 - 1;
      // Full in the middle, zero at the inscribed circle. The corners lie farther out than 1,
      // would turn negative, and are clamped to 0.
      float a = std::clamp(1.0f - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
      // Squaring softens the rim: halfway out a is 0.5 and the stored alpha is 63, not 127.
      px[(static_cast<size_t>(y) * size + x) * 4 + 3] = static_cast<uint8_t>(a * a * 255);
    }
  return px;
}

// Tiling cloud cover for the sky: value noise on lattices that wrap, four octaves, in the
// red channel. Made once; the sky shader reads it at two scales.
std::vector<uint8_t> cloudPixels(int size) {
  std::vector<float> cover(static_cast<size_t>(size) * size, 0.0f);
  float weight = 0.5f;
  // The octaves have 4, 8, 16 and 32 cells with weights 0.5, 0.25, 0.125 and 0.0625. The weights
  // add up to 0.9375, the divisor used at the end; changing the number of octaves changes that sum
  // too.
  for (int cells = 4; cells <= 32; cells *= 2, weight *= 0.5f) {
    auto lattice = [cells](int x, int y) {
      // The column or row just past the last is the first again (with 4 cells, 4 becomes 0), so
      // opposite edges of the texture meet without a seam.
      const auto wrap = [cells](int v) { return static_cast<uint32_t>((v + cells) % cells); };
      // A hash of the wrapped lattice point, in unsigned arithmetic so that overflow simply wraps
      // round. The cell count is mixed in to keep the octaves from repeating one another's pattern
      // at the points they share.
      uint32_t h = wrap(x) * 73856093u ^ wrap(y) * 19349663u ^ static_cast<uint32_t>(cells) * 83492791u;
      h = (h ^ (h >> 13)) * 1274126177u;
      return static_cast<float>((h ^ (h >> 16)) & 0xFFFF) / 65535.0f;
    };
    for (int y = 0; y < size; ++y)
      for (int x = 0; x < size; ++x) {
        // Position in lattice cells: with size 256 and 4 cells, x = 96 gives 1.5, which is cell 1
        // and halfway to the next.
        float fx = static_cast<float>(x) * static_cast<float>(cells) / static_cast<float>(size);
        float fy = static_cast<float>(y) * static_cast<float>(cells) / static_cast<float>(size);
        int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
        float tx = fx - static_cast<float>(ix), ty = fy - static_cast<float>(iy);
        // Smoothstep flattens the blend at both ends (0.25 becomes 0.156), so the lattice lines do
        // not show as creases.
        tx = tx * tx * (3 - 2 * tx);
        ty = ty * ty * (3 - 2 * ty);
        float top = lattice(ix, iy) + (lattice(ix + 1, iy) - lattice(ix, iy)) * tx;
        float bottom = lattice(ix, iy + 1) + (lattice(ix + 1, iy + 1) - lattice(ix, iy + 1)) * tx;
        cover[static_cast<size_t>(y) * size + x] += (top + (bottom - top) * ty) * weight;
      }
  }
  std::vector<uint8_t> px(cover.size() * 4, 255);
  // Cover goes into red alone, scaled so that the largest possible sum reaches 255; the other
  // three channels keep their 255.
  for (size_t i = 0; i < cover.size(); ++i)
    px[i * 4] = static_cast<uint8_t>(std::clamp(cover[i] / 0.9375f, 0.0f, 1.0f) * 255);
  return px;
}

// The null test comes first, so a null entry in a registry list is passed over like a disabled
// component.
bool usable(const Component* c) { return c && c->isActiveAndEnabled(); }

// Unlit surfaces take no lighting parts; a surface lit per vertex has no glass or point lights.
bool isSurfaceVariant(unsigned features) {
  // Without kLit the only part allowed is kTextured: kShadowed by itself is no variant.
  // Combinations turned down here are not compiled by buildPrograms, so drawing must not select
  // them.
  if (!(features & kLit)) return (features & ~kTextured) == 0;
  return !(features & kVertexLit) || !(features & (kGlass | kPointLit));
}
// A mix without the parts the mask leaves out that is still a variant.
unsigned maskedSurface(unsigned features, unsigned mask) {
  // The result indexes surfaces_, so it has to satisfy isSurfaceVariant. Masking kLit away from a
  // lit, shadowed, textured surface leaves kTextured alone; if per-vertex lighting meets glass or
  // point lights, per-vertex lighting gives way.
  features &= mask;
  if (!(features & kLit)) features &= kTextured;
  if ((features & kVertexLit) && (features & (kGlass | kPointLit))) features &= ~kVertexLit;
  return features;
}
// Highlights this broad change little across a triangle: such a surface is lit per vertex.
constexpr float kVertexLitGloss = 0.4f;

// Each feature bit needs its line here, or two variants would compile to the same program. The
// text also names the variant in the error messages of buildPrograms.
std::string surfaceDefines(unsigned features) {
  std::string d;
  if (features & kLit) d += "#define LIT\n";
  if (features & kTextured) d += "#define TEXTURED\n";
  if (features & kShadowed) d += "#define SHADOWED\n";
  if (features & kGlass) d += "#define GLASS\n";
  if (features & kPointLit) d += "#define POINT_LIGHTS\n";
  if (features & kVertexLit) d += "#define VERTEX_LIT\n";
  return d;
}

}  // namespace

// ------------------------------------------------------------------ 1 set-up and programs

GLRenderer::GLRenderer(Log& log) : log_(log) {}

// The GL context has to be current here. The glDelete calls skip names that are 0, and an empty
// ring deletes nothing; the literal counts must follow the lengths of the arrays beside them.
GLRenderer::~GLRenderer() {
  GLuint buffers[] = {overlayVertexBuffer_, overlayIndexBuffer_, shadowRectBuffer_};
  glDeleteBuffers(3, buffers);
  glDeleteBuffers(static_cast<GLsizei>(instanceRing_.size()), instanceRing_.data());
  glDeleteBuffers(static_cast<GLsizei>(effectRing_.size()), effectRing_.data());
  GLuint arrays[] = {emptyVao_, effectVao_, overlayVao_, shadowRectVao_};
  glDeleteVertexArrays(4, arrays);
  GLuint textures[] = {whiteTexture_, particleTexture_, cloudTexture_, shadowTexture_, cachedShadowTexture_};
  glDeleteTextures(5, textures);
  GLuint framebuffers[] = {shadowFramebuffer_, cachedShadowFramebuffer_};
  glDeleteFramebuffers(2, framebuffers);
}

// Carries on after a failure so that errors collects the messages of all programs in one run, a
// line or more for each. It can be called again: compileAll builds into the same program objects
// twice.
bool GLRenderer::buildPrograms(bool es, std::string& errors) {
  const std::string pre = shaders::prelude(es);
  struct Job {
    const char* name;
    GLProgram* program;
    const char* vertex;
    const char* fragment;
  };
  // Programs that need no defines. To add one, a row here is enough for it to be built and its
  // errors reported under its name.
  const Job jobs[] = {
      {"depth", &depth_, shaders::kDepthVertex, shaders::kDepthFragment},
      {"sky", &sky_, shaders::kSkyVertex, shaders::kSkyFragment},
      {"copy", &copy_, shaders::kFullscreenVertex, shaders::kCopyFragment},
      {"depth copy", &depthCopy_, shaders::kDepthCopyVertex, shaders::kDepthCopyFragment},
      {"effect", &effect_, shaders::kEffectVertex, shaders::kEffectFragment},
      {"overlay", &overlay_, shaders::kOverlayVertex, shaders::kOverlayFragment},
      {"occlusion", &occlusion_, shaders::kFullscreenVertex, shaders::kAmbientOcclusionFragment},
      {"occlusion composite", &occlusionComposite_, shaders::kFullscreenVertex,
       shaders::kAmbientCompositeFragment},
  };
  bool ok = true;
  for (const Job& j : jobs) {
    std::string error;
    if (!j.program->build(pre, j.vertex, j.fragment, error)) {
      errors += std::string(j.name) + ": " + error + "\n";
      ok = false;
    }
  }
  std::string prepassError;
  // Built from the surfaces' own vertex source, so the depth laid down by drawOccluderDepths comes
  // from the same position arithmetic that the shading pass repeats. If the two drifted apart, the
  // less-or-equal test would reject walls against their own depth.
  if (!depthPrepass_.build(pre + shaders::kSurfaceCommon, shaders::kSurfaceVertex, shaders::kDepthFragment,
                           prepassError)) {
    errors += "depth pre-pass: " + prepassError + "\n";
    ok = false;
  }
  for (unsigned f = 0; f < kSurfaceVariants; ++f) {
    if (!isSurfaceVariant(f)) continue;
    std::string error;
    // A newly linked program has no view uniforms yet; -1 makes useSurface send them at its next
    // use, even in the middle of a view.
    surfaces_[f].view = -1;
    if (!surfaces_[f].program.build(pre + surfaceDefines(f) + shaders::kSurfaceCommon,
                                    shaders::kSurfaceVertex, shaders::kSurfaceFragment, error)) {
      errors += "surface " + surfaceDefines(f) + ": " + error + "\n";
      ok = false;
    }
  }
  return ok;
}

// The result and errors speak for the asked-for prelude only. The second build replaces those
// programs with the ones init() made, and its messages are dropped.
bool GLRenderer::compileAll(bool es, std::string& errors) {
  bool ok = buildPrograms(es, errors);
  std::string restore;
  buildPrograms(false, restore);  // back to the programs this context draws with
  return ok;
}

// Makes a square depth texture of shadowSize_ with a framebuffer around it. With compared,
// sampling returns the outcome of a depth test, as the surfaces need; without it, sampling returns
// the raw depth, as copyCachedShadow needs. False means the driver refused the framebuffer.
// Framebuffer 0 is bound afterwards.
bool GLRenderer::makeDepthMap(GLuint& texture, GLuint& framebuffer, bool compared) {
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, shadowSize_, shadowSize_, 0,
               GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
  const GLint filter = compared ? GL_LINEAR : GL_NEAREST;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // A lookup passes where the receiver's depth is less than or equal to the stored one, that is,
  // where nothing lies nearer to the sun. With linear filtering the results of neighbouring texels
  // can be blended, which softens the edge.
  if (compared) {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  }
  glGenFramebuffers(1, &framebuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture, 0);
  // There is no colour attachment, so drawing and reading colour must both be switched off for the
  // framebuffer to count as complete on desktop GL.
  const GLenum none = GL_NONE;
  glDrawBuffers(1, &none);
  glReadBuffer(GL_NONE);
  const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  return complete;
}

// Needs a current context and comes before any drawing. Programs are built first, so a shader
// error returns before other GL objects are made; error then holds the reason.
bool GLRenderer::init(std::string& error) {
  if (!buildPrograms(false, error)) return false;
  instanceBuffer_ = streamBuffer(instanceRing_, instanceRingUsed_);
  // The core profile refuses to draw without a vertex array bound, even when the vertex shader
  // reads no attributes, as in drawFullscreen.
  glGenVertexArrays(1, &emptyVao_);
  // Bound wherever a draw has no texture of its own: multiplying by white leaves the colour as it
  // is.
  whiteTexture_ = makeTexture(1, 1, {255, 255, 255, 255}, false);
  particleTexture_ = makeTexture(64, 64, puffPixels(64), true);
  cloudTexture_ = makeTexture(kCloudTextureSize, kCloudTextureSize, cloudPixels(kCloudTextureSize), true);
  // Applies to the cloud texture, which makeTexture has just left bound. Its clamped edges would
  // undo the tiling that cloudPixels went to the trouble of making.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);

  // Particles, trails and text share the mesh vertex layout; their buffers change per upload.
  glGenVertexArrays(1, &effectVao_);
  glGenVertexArrays(1, &overlayVao_);
  glGenBuffers(1, &overlayVertexBuffer_);
  glGenBuffers(1, &overlayIndexBuffer_);
  // The vertex array remembers the index buffer and the attribute layout, so drawOverlay only has
  // to bind it and refill the two buffers.
  glBindVertexArray(overlayVao_);
  glBindBuffer(GL_ARRAY_BUFFER, overlayVertexBuffer_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, overlayIndexBuffer_);
  vertexAttributes<Vertex2D>(2);
  glBindVertexArray(0);
  glGenVertexArrays(1, &shadowRectVao_);
  glGenBuffers(1, &shadowRectBuffer_);
  // Position is all a rectangle corner has: two floats at location 0, already in the map's -1..1
  // square.
  glBindVertexArray(shadowRectVao_);
  glBindBuffer(GL_ARRAY_BUFFER, shadowRectBuffer_);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(glm::vec2), nullptr);
  glBindVertexArray(0);

  // The map the surfaces read (casters that move drawn on a copy of the cached one), and
  // the cached one of casters that keep still.
  if (!makeDepthMap(shadowTexture_, shadowFramebuffer_, true) ||
      !makeDepthMap(cachedShadowTexture_, cachedShadowFramebuffer_, false)) {
    error = "the shadow map framebuffer is incomplete";
    return false;
  }
  // window_ stands for the window itself. blit recognises it by its address, so code must pass on
  // this very object and not a copy.
  window_.device = this;
  glFrontFace(GL_CW);  // our triangles wind clockwise seen from the front
  GLint depthBits = 0;
  // Asks about the window's own depth buffer, which works because makeDepthMap left framebuffer 0
  // bound. GL_DEPTH is the attachment name that goes with the default framebuffer.
  glGetFramebufferAttachmentParameteriv(GL_DRAW_FRAMEBUFFER, GL_DEPTH,
                                        GL_FRAMEBUFFER_ATTACHMENT_DEPTH_SIZE, &depthBits);
  // When the query fails or finds fewer than 16 bits, needsSceneImage sends every frame through a
  // scene image, which brings its own depth.
  windowHasDepth_ = glGetError() == GL_NO_ERROR && depthBits >= 16;
  return true;
}

// The RenderTarget object is kept for good and only its size is rewritten, so references taken
// from the FrameTarget survive a window resize.
void GLRenderer::ensureFrameTarget(FrameTarget& t, int w, int h) {
  if (!t.target) t.target = std::make_shared<RenderTarget>(w, h);
  t.target->width = w;
  t.target->height = h;
  resources_.ensureTarget(*t.target, this, true, &t.depthTexture);
}

GLuint GLRenderer::streamBuffer(std::vector<GLuint>& ring, size_t& used) {
  // A fresh buffer for every upload of a frame: refilling one that queued drawing still
  // reads would make a software rasteriser wait for that drawing to finish.
  if (used == ring.size()) {
    GLuint b = 0;
    glGenBuffers(1, &b);
    ring.push_back(b);
  }
  // used counts the buffers handed out this frame and prepare() sets it back to 0, so the names
  // are taken again next frame. The ring grows to the busiest frame's number of uploads and is
  // freed in the destructor.
  return ring[used++];
}

// Draws read whichever upload came last, and a batch's firstInstance counts within its own queue.
// So a queue has to be uploaded after any other queue is drawn and before its own first batch.
void GLRenderer::uploadInstances(const std::vector<glm::mat4>& instances) {
  instanceBuffer_ = streamBuffer(instanceRing_, instanceRingUsed_);
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances.size() * sizeof(glm::mat4)),
               instances.data(), GL_STREAM_DRAW);
}

// GL 3.3 cannot start an instanced draw at a later instance, so the attribute pointers are moved
// instead. A matrix fills locations 4 to 7, a column each: for firstInstance 3, column 1 starts at
// byte 3 * 64 + 16 = 208. The pointers are stored in the bound vertex array, so the mesh's own
// must be bound first.
void GLRenderer::bindInstances(uint32_t firstInstance) {
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  for (GLuint i = 0; i < 4; ++i)
    vertexAttribute(4 + i, 4, sizeof(glm::mat4), firstInstance * sizeof(glm::mat4) + sizeof(glm::vec4) * i);
}

// One triangle whose corners the vertex shader derives without any buffer. The caller sets the
// program, target, viewport and textures beforehand.
void GLRenderer::drawFullscreen() {
  glBindVertexArray(emptyVao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  ++stats_.drawCalls;
  stats_.triangles += 1;
}

// ------------------------------------------------------------------ 2 the frame

void GLRenderer::countFrame() {
  // frames_ also times the texture cameras and the caster cache, so it must advance once per
  // frame: renderFrame leaves it alone if prepareFrame has counted already.
  if (++frames_ % kSweepEveryFrames == 0) resources_.sweep();
}

// Optional early half of a frame, touching only off-screen targets. The cameras it notes are plain
// pointers, so those cameras must live until the renderFrame that follows.
void GLRenderer::prepareFrame(Engine& engine) {
  countFrame();
  prepare(engine);
}

// showLast is held back until something is about to write to the window. All the off-screen work
// of this frame can therefore be issued before the previous picture is shown.
void GLRenderer::renderFrame(Engine& engine, glm::ivec2 drawable, glm::ivec2 screen,
                             const std::function<void()>& showLast) {
  if (!prepared_) countFrame();
  showLast_ = showLast;
  drawFrame(engine, drawable, screen, false);
  beforeWindowWrite();  // shown even if this frame left the window alone
}

void GLRenderer::beforeWindowWrite() {
  if (!showLast_) return;
  // Taken out and cleared before the call, so it runs once per frame however many passes write to
  // the window, and a nested call finds nothing to do.
  const std::function<void()> show = std::move(showLast_);
  showLast_ = nullptr;
  show();
}

// The order matters: the shadow map needs the sun, the main camera and the gathered scene, and the
// texture cameras read the finished shadow map. Resetting the ring counters hands last frame's
// buffers out again.
void GLRenderer::prepare(Engine& engine) {
  stats_ = {};
  instanceRingUsed_ = effectRingUsed_ = 0;
  RenderRegistry& registry = engine.shared<RenderRegistry>();
  const RenderSettings& settings = engine.shared<RenderSettings>();
  cameras_ = drawOrder(registry);
  const Light* sun = gatherLights(registry);
  mainCamera_ = mainView(cameras_);
  scene_.gather(registry.renderers);
  // Stays false when there is no sun, no main view or shadows are off; drawSurfaces then picks
  // variants without a shadow lookup, and the old map is not read.
  shadowValid_ = false;
  if (sun && sun->shadows && settings.shadows && mainCamera_ && parts.shadowMap)
    renderShadowMap(engine, *mainCamera_, settings);
  renderTextureCameras(engine, cameras_);
  prepared_ = true;
}

// Draws the frame into frame_ in place of the window and reads that back. The frame counter stands
// still, so texture cameras with an interval decide as they did for the last counted frame.
bool GLRenderer::captureFrame(Engine& engine, glm::ivec2 drawable, glm::ivec2 screen,
                              std::vector<uint8_t>& rgba, int& width, int& height) {
  drawFrame(engine, drawable, screen, true);
  return readFrame(rgba, width, height);
}

// True when the 3D view has to pass through a texture: to be scaled up, to have a depth buffer at
// all, or because ambient occlusion or an image effect reads it back. The tests must match what
// renderScreenCameras does, since it skips those passes when drawing straight into the window.
bool GLRenderer::needsSceneImage(const std::vector<Camera*>& cameras, const Camera* main,
                                 const RenderSettings& settings) const {
  if (settings.viewScale() < 1.0f || !windowHasDepth_) return true;
  if (settings.ambientOcclusion && main && !main->orthographic) return true;
  if (parts.imageEffects)
    for (const Camera* c : cameras)
      if (!c->targetTexture && hasImageEffect(*c)) return true;
  return false;
}

// The frame, in order: what prepare() does unless it was done (the cameras sorted, the lights
// gathered, the sun's map, the cameras with a target texture), the screen cameras (each with
// its post passes), then the 3D view presented with the 2D layer on top.
void GLRenderer::drawFrame(Engine& engine, glm::ivec2 drawable, glm::ivec2 screen, bool offscreen) {
  if (!prepared_) prepare(engine);
  prepared_ = false;
  // A window of zero size would otherwise divide by zero in drawOverlay and ask for empty targets.
  drawable = glm::max(drawable, glm::ivec2(1));
  screen = glm::max(screen, glm::ivec2(1));
  const RenderSettings& settings = engine.shared<RenderSettings>();
  const std::vector<Camera*>& cameras = cameras_;
  Camera* main = mainCamera_;

  // At 1920 x 1080 a scale of 0.5 renders the 3D view at 960 x 540. Drawing directly requires a
  // scale of at least 1, which is clamped to 1, so the scene size is then exactly the window's.
  const float scale = std::clamp(settings.viewScale(), 0.1f, 1.0f);
  const glm::ivec2 sceneSize = glm::max(glm::ivec2(glm::vec2(drawable) * scale), glm::ivec2(1));

  // Straight into the window when nothing reads the 3D view back: no copy of the frame.
  const bool direct = !offscreen && !needsSceneImage(cameras, main, settings);
  // Passes that read the picture cannot write to the same texture, so they read current, write
  // spare and swap the two pointers. After the cameras, current is whichever of the two holds the
  // finished view.
  FrameTarget* current = &sceneA_;
  FrameTarget* spare = &sceneB_;
  if (!direct) {
    // Only captures need this one. It has the drawable's full size whatever the view scale, as the
    // 2D layer is drawn into it too.
    if (offscreen) ensureFrameTarget(frame_, drawable.x, drawable.y);
    ensureFrameTarget(sceneA_, sceneSize.x, sceneSize.y);
    ensureFrameTarget(sceneB_, sceneSize.x, sceneSize.y);
  }
  RenderTarget& presentTo = offscreen ? *frame_.target : window_;
  if (!offscreen) {
    window_.width = drawable.x;
    window_.height = drawable.y;
  }
  // True when the last image effect has already written to presentTo; presenting once more would
  // cover its result with the picture from before that effect.
  const bool presented =
      renderScreenCameras(engine, cameras, main, direct, current, spare, sceneSize, direct ? nullptr : &presentTo);
  if (!direct && !presented) presentScene(*current, presentTo);
  // The 2D layer goes on after scaling and effects, so text keeps the full resolution and is not
  // touched by them.
  drawOverlay(engine, direct ? 0 : presentTo.framebuffer, drawable, screen);
  if (offscreen) lastFrameSize_ = drawable;
}

// Target-texture cameras first, then by depth; equal depths keep creation order.
std::vector<Camera*> GLRenderer::drawOrder(RenderRegistry& registry) {
  std::vector<Camera*> cameras;
  for (Camera* c : registry.cameras)
    if (usable(c)) cameras.push_back(c);
  // The comparison by object id settles ties, so cameras of equal depth do not trade places from
  // frame to frame.
  std::stable_sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) {
    const bool at = a->targetTexture != nullptr, bt = b->targetTexture != nullptr;
    if (at != bt) return at;
    if (a->depth != b->depth) return a->depth < b->depth;
    return a->gameObject().id() < b->gameObject().id();
  });
  return cameras;
}

// The sun (the brightest directional light) and up to four point lights, for every camera
// of the frame. The sun comes back, or null.
const Light* GLRenderer::gatherLights(RenderRegistry& registry) {
  // Among equally bright suns the first in the registry wins. Point lights are taken in registry
  // order, not by distance: a fifth one is left out however near it is.
  const Light* sun = nullptr;
  pointCount_ = 0;
  for (Light* l : registry.lights) {
    if (!usable(l)) continue;
    if (l->type == Light::Type::Directional) {
      if (!sun || l->intensity > sun->intensity) sun = l;
    } else if (pointCount_ < 4) {
      pointPosRange_[pointCount_] = glm::vec4(l->transform().position(), std::max(l->range, 0.01f));
      pointColor_[pointCount_] = l->color * l->intensity;
      ++pointCount_;
    }
  }
  // Without a sun the shaders still receive a direction of length 1, with black light, so no
  // separate case is needed there.
  sunDir_ = sun ? glm::normalize(sun->transform().forward()) : glm::vec3(0, -1, 0);
  sunColor_ = sun ? sun->color * sun->intensity : glm::vec3(0);
  return sun;
}

// The main view: the screen camera that covers the most of it.
Camera* GLRenderer::mainView(const std::vector<Camera*>& cameras) {
  // Compares areas as fractions: a full view has 1, a map in a corner of 0.25 x 0.4 has 0.1. On a
  // tie the one drawn first stays. Null when every camera draws to a texture, and then there are
  // no shadows.
  Camera* main = nullptr;
  for (Camera* c : cameras)
    if (!c->targetTexture && (!main || c->viewport.z * c->viewport.w > main->viewport.z * main->viewport.w))
      main = c;
  return main;
}

// A camera with its own interval skips the frames between, once its texture has a picture.
void GLRenderer::renderTextureCameras(Engine& engine, const std::vector<Camera*>& cameras) {
  for (Camera* c : cameras) {
    if (!c->targetTexture || !parts.textureCameras) continue;
    RenderTarget& t = *c->targetTexture;
    resources_.track(c->targetTexture);
    // Has to be read before ensureTarget, which gives the target its framebuffer. A target that is
    // new to this renderer is therefore drawn at once and not shown empty until its turn.
    const bool drawn = t.framebuffer != 0 && t.device == this;
    resources_.ensureTarget(t, this);
    // With an interval of 3 the camera draws when frames_ is 3, 6, 9 and so on; in between, the
    // texture keeps its last picture.
    if (drawn && c->renderInterval > 1 && frames_ % c->renderInterval != 0) continue;
    renderCamera(engine, *c, t.framebuffer, viewportPixels(c->viewport, {t.width, t.height}), true);
  }
}

// The screen cameras into the scene image (current, which the post passes swap with spare),
// or straight into the window. The first clears the picture, even if none draws.
bool GLRenderer::renderScreenCameras(Engine& engine, const std::vector<Camera*>& cameras,
                                     const Camera* main, bool direct, FrameTarget*& current,
                                     FrameTarget*& spare, glm::ivec2 sceneSize, RenderTarget* presentTo) {
  const RenderSettings& settings = engine.shared<RenderSettings>();
  // Looked up anew at every use, because the post passes of one camera may swap current before the
  // next camera draws.
  auto sceneFramebuffer = [&]() -> GLuint { return direct ? 0 : current->target->framebuffer; };
  bool firstScreenCamera = true;
  // Clears the whole picture with the scissor off, so areas that no camera's viewport covers come
  // out black. Depth is left to renderCamera, which clears it for each camera.
  auto clearScene = [&] {
    glBindFramebuffer(GL_FRAMEBUFFER, sceneFramebuffer());
    glViewport(0, 0, sceneSize.x, sceneSize.y);
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
  };
  // Only the last camera's final effect may write to the destination: a camera after it would
  // still draw into the scene image, and that would not be shown.
  const Camera* lastScreenCamera = nullptr;
  for (const Camera* c : cameras)
    if (!c->targetTexture) lastScreenCamera = c;
  bool presented = false;
  for (Camera* c : cameras) {
    if (c->targetTexture) continue;
    const glm::ivec4 px = viewportPixels(c->viewport, sceneSize);
    if (direct) beforeWindowWrite();
    if (firstScreenCamera) clearScene();
    renderCamera(engine, *c, sceneFramebuffer(), px, !c->clearDepthOnly);
    firstScreenCamera = false;
    // Nothing further applies here: needsSceneImage has already ruled out occlusion and effects.
    if (direct) continue;
    // Comes before the image effects, while the depth texture in current still belongs to the
    // picture this camera has just drawn.
    if (c == main && settings.ambientOcclusion && !c->orthographic)
      applyAmbientOcclusion(*c, current, spare);
    // Each camera overwrites the flag, which is right because the cameras before the last pass
    // null and get false.
    if (parts.imageEffects)
      presented = runImageEffects(*c, current, spare, c == lastScreenCamera ? presentTo : nullptr);
  }
  if (firstScreenCamera) {
    if (direct) beforeWindowWrite();
    clearScene();
  }
  return presented;
}

// The 3D view scaled into the destination (its texture filters linearly). Drawn, not
// blitted: software GL blits into the window's format pixel by pixel.
void GLRenderer::presentScene(const FrameTarget& scene, RenderTarget& destination) {
  blit(*scene.target, destination, nullptr, {});
}

void GLRenderer::sampleSource(const RenderTarget& source, const RenderTarget& destination, bool texelCentres) {
  // Filters belong to the texture, not to the draw, so they are set for each blit; the source must
  // already be bound. Nearest filtering is enough when the sizes match and the shader samples only
  // at texel centres; otherwise neighbouring texels have to be mixed.
  const bool oneToOne = source.width == destination.width && source.height == destination.height;
  const GLint filter = texelCentres && oneToOne ? GL_NEAREST : GL_LINEAR;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
}

// ------------------------------------------------------------------ 3 shadow map

SunBox sunBoxAround(const glm::vec3& eye, const glm::vec3& sunDir, float radius, int mapSize) {
  // The sun's view turned about the world origin: a camera that moves only shifts the box.
  const glm::vec3 up = std::abs(sunDir.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
  const glm::mat4 lightView = glm::lookAt(glm::vec3(0), sunDir, up);
  // Half a step of slack either way: the eye may sit anywhere in its step of the grid and
  // still see its whole radius shadowed. Steps and the box are whole texels, so that
  // shadow edges hold still between steps too.
  const float approxHalf = radius * (1 + 0.5f / kShadowSteps);
  const float texel = 2 * approxHalf / static_cast<float>(mapSize);
  // With radius 160 and a 2048 map, approxHalf is 170, a texel is 0.166 and a step is round(20 /
  // 0.166) = 120 texels, about 19.9. The eye may then be 10 away from the centre and still has 160
  // covered. At least one texel, so the division below stays defined for a coarse map.
  const float step = std::max(1.0f, std::round(radius / kShadowSteps / texel)) * texel;
  const float half = texel * static_cast<float>(mapSize) * 0.5f;
  const glm::vec3 inLight = glm::vec3(lightView * glm::vec4(eye, 1));
  // Rounds to the nearest grid point: with a step of 19.9, an eye at 33 lands on 39.8. The z axis
  // is snapped too, so stored depths also stay the same between steps and the cached map remains
  // usable.
  const glm::vec3 snapped = glm::floor(inLight / step + 0.5f) * step;
  SunBox box;
  box.texel = texel;
  // Light space looks down -z: depths run from behind the box (tall casters) to beyond it.
  box.viewProj = glm::ortho(snapped.x - half, snapped.x + half, snapped.y - half, snapped.y + half,
                            -snapped.z - half - kShadowBackOff, -snapped.z + half) *
                 lightView;
  // Back in world space, for code that measures distances from the middle of the box.
  box.centre = glm::vec3(glm::inverse(lightView) * glm::vec4(snapped, 1));
  return box;
}

void GLRenderer::renderShadowMap(Engine& engine, const Camera& camera, const RenderSettings& settings) {
  // Shadows reach no farther than the camera sees: a shadowDistance of 400 with a far clip of 300
  // gives a radius of 300, and so finer texels.
  const SunBox box = sunBoxAround(camera.transform().position(), sunDir_,
                                  std::min(settings.shadowDistance, camera.farClip), shadowSize_);
  ViewSetup setup;
  setup.viewProj = box.viewProj;
  setup.eye = box.centre;  // level of detail too holds still while the box does
  setup.cullingMask = camera.cullingMask;
  setup.shadowCasters = true;
  setup.casterCache = &casterCache_;
  casterCache_.frame = frames_;
  buildDrawQueue(scene_, setup, shadowQueue_);

  const glm::mat4 toTexture = glm::translate(glm::mat4(1), glm::vec3(0.5f)) *
                              glm::scale(glm::mat4(1), glm::vec3(0.5f));
  // Clip coordinates run from -1 to 1 but texture lookups and stored depths from 0 to 1: halving
  // and then adding 0.5 takes -1 to 0 and 1 to 1.
  shadowMatrix_ = toTexture * box.viewProj;
  // One and a half texels in world units, so receivers move off their own surface by more than the
  // map can resolve. inShadowBox widens its test by the same amount.
  shadowNormalOffset_ = box.texel * 1.5f;
  shadowFrustum_ = Frustum::fromViewProjection(box.viewProj);
  // Set before the early return below: a map kept from an earlier frame is just as valid, since
  // neither the box nor the layer has changed.
  shadowValid_ = true;

  // The casters that move go on the cached map's copy, with those that settled since it
  // was drawn. The copy is mended only where last frame's layer was drawn (all of it after
  // a redraw), and nothing is done when it already holds the layer where it is.
  const bool redraw = casterCache_.stale || casterCache_.generation == 0 || box.viewProj != cachedBox_;
  // After a redraw the settled casters are part of the cached map itself, so the layer then needs
  // only the moving ones.
  std::vector<const std::vector<DrawBatch>*> layer{&shadowQueue_.moving};
  if (!redraw) layer.push_back(&shadowQueue_.settled);
  const bool layerHolds = shadowLayerHolds(layer);  // noted after a redraw too
  if (!redraw && layerHolds) return;

  // State left by other passes would interfere: a scissor or a closed depth mask also restricts
  // glClear.
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  glEnable(GL_DEPTH_TEST);
  glEnable(GL_CULL_FACE);  // back faces only: half the fill, and the bias lives on the receiver
  glCullFace(GL_BACK);
  glViewport(0, 0, shadowSize_, shadowSize_);
  // Must precede both drawCasters calls, which read their matrices from this upload.
  uploadInstances(shadowQueue_.instances);
  if (redraw) {
    glBindFramebuffer(GL_FRAMEBUFFER, cachedShadowFramebuffer_);
    glClear(GL_DEPTH_BUFFER_BIT);
    drawCasters(box.viewProj, {&shadowQueue_.opaque, &shadowQueue_.settled});
    // Only after the draw above do the cached depths contain these casters, and cachedBox_ records
    // the box they were drawn for. Either one noted earlier could let a later frame trust a map
    // that does not hold them.
    casterCache_.holdStill();
    cachedBox_ = box.viewProj;
  }
  // The rectangles of the layer drawn last time are the only places where the copy differs from
  // the cached map, so restoring these removes the old layer. After a redraw everything differs,
  // hence the full -1..1 square.
  std::vector<glm::vec4> mend = std::move(shadowLayerRects_);
  if (redraw) mend.assign(1, glm::vec4(-1, -1, 1, 1));
  shadowLayerRects_ = layerRects(box.viewProj, layer);
  glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer_);
  // The copy overwrites depths whatever they are, so it has to come before the new layer is drawn.
  copyCachedShadow(mend);
  drawCasters(box.viewProj, layer);
}

std::vector<glm::vec4> GLRenderer::layerRects(const glm::mat4& lightViewProj,
                                              const std::vector<const std::vector<DrawBatch>*>& lists) const {
  // Each instance's box as the sun sees it, in the map's -1..1 square, two texels wider.
  const float pad = 4.0f / static_cast<float>(shadowSize_);
  // The map's square is 2 units wide, so a texel is 2 / shadowSize_ and the pad of 4 / shadowSize_
  // is two of them. It leaves room for edge pixels that rounding may add.
  std::vector<glm::vec4> rects;
  for (const std::vector<DrawBatch>* list : lists)
    for (const DrawBatch& b : *list)
      for (uint32_t i = 0; i < b.instanceCount; ++i) {
        glm::vec3 lo, hi;
        transformBounds(b.mesh->boundsMin, b.mesh->boundsMax, shadowQueue_.instances[b.firstInstance + i], lo, hi);
        glm::vec2 rlo(1e30f), rhi(-1e30f);
        // The three bits of c pick low or high on each axis, which visits all eight corners; their
        // extremes enclose the box however it is turned towards the sun.
        for (int c = 0; c < 8; ++c) {
          const glm::vec3 corner{c & 1 ? hi.x : lo.x, c & 2 ? hi.y : lo.y, c & 4 ? hi.z : lo.z};
          const glm::vec2 p = glm::vec2(lightViewProj * glm::vec4(corner, 1));  // orthographic: no divide
          rlo = glm::min(rlo, p);
          rhi = glm::max(rhi, p);
        }
        rlo = glm::max(rlo - pad, glm::vec2(-1));
        rhi = glm::min(rhi + pad, glm::vec2(1));
        // A box outside the map ends up reversed after clamping (1.2 to 1.4 becomes 1.2 to 1, less
        // the pad) and is dropped.
        if (rlo.x < rhi.x && rlo.y < rhi.y) rects.emplace_back(rlo, rhi);
      }
  return rects;
}

// Restores the given rectangles of the surfaces' map from the cached one. It draws into the bound
// framebuffer, with the viewport covering the whole map. Overlapping rectangles do no harm, as
// they write the same depths.
void GLRenderer::copyCachedShadow(const std::vector<glm::vec4>& rects) {
  if (rects.empty()) return;
  std::vector<glm::vec2> corners;
  corners.reserve(rects.size() * 6);
  // Two triangles for each rectangle (x, y = low corner, z, w = high corner), six corners in all.
  for (const glm::vec4& r : rects)
    for (glm::vec2 c : {glm::vec2(r.x, r.y), glm::vec2(r.z, r.y), glm::vec2(r.z, r.w),
                        glm::vec2(r.x, r.y), glm::vec2(r.z, r.w), glm::vec2(r.x, r.w)})
      corners.push_back(c);
  glBindBuffer(GL_ARRAY_BUFFER, shadowRectBuffer_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(corners.size() * sizeof(glm::vec2)),
               corners.data(), GL_STREAM_DRAW);
  // These triangles wind counter-clockwise, which is the back side under glFrontFace(GL_CW), so
  // culling would remove them.
  glDisable(GL_CULL_FACE);
  // Old casters left nearer depths that a less-or-equal test would keep. The depth test itself
  // stays enabled, because GL writes no depth without it.
  glDepthFunc(GL_ALWAYS);
  depthCopy_.use();
  depthCopy_.set("uSource", 0);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, cachedShadowTexture_);
  glBindVertexArray(shadowRectVao_);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(corners.size()));
  ++stats_.drawCalls;
  stats_.triangles += static_cast<int64_t>(corners.size() / 3);
  glBindVertexArray(0);
  glEnable(GL_CULL_FACE);
}

void GLRenderer::drawCasters(const glm::mat4& lightViewProj,
                             const std::vector<const std::vector<DrawBatch>*>& lists) {
  // Also undoes the GL_ALWAYS that copyCachedShadow leaves behind; with that, far casters could
  // overwrite near ones.
  glDepthFunc(GL_LEQUAL);
  // Pushes the stored depths a little away from the sun, more on surfaces at a steep angle to it,
  // so that lit faces do not shade themselves in stripes.
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(1.5f, 3.0f);
  depth_.use();
  depth_.set("uViewProj", lightViewProj);
  for (const std::vector<DrawBatch>* list : lists)
    for (const DrawBatch& b : *list) drawBatch(b);
  glDisable(GL_POLYGON_OFFSET_FILL);
  glBindVertexArray(0);
}

// Draws one mesh range for all its instances and returns the triangles issued, 0 if the mesh has
// no vertex array. The matching instance upload must be the latest one. The mesh's vertex array
// stays bound, and callers unbind it after their last batch.
int64_t GLRenderer::drawBatch(const DrawBatch& b) {
  GpuMesh& m = resources_.mesh(b.mesh, instanceBuffer_);
  if (!m.vao) return 0;
  glBindVertexArray(m.vao);
  bindInstances(b.firstInstance);
  glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(b.indexCount), GL_UNSIGNED_INT,
                          reinterpret_cast<void*>(b.firstIndex * sizeof(uint32_t)),
                          static_cast<GLsizei>(b.instanceCount));
  // For 36 indices and 5 instances this is 60. The widening comes before the multiplication, so
  // large counts do not overflow 32 bits.
  const int64_t triangles = static_cast<int64_t>(b.indexCount / 3) * b.instanceCount;
  ++stats_.drawCalls;
  stats_.triangles += triangles;
  return triangles;
}

// Tells whether the layer equals the one noted by the last call, and notes the new one either way.
// It is therefore called once per shadow pass, and a true result must mean that the map already
// contains this layer.
bool GLRenderer::shadowLayerHolds(const std::vector<const std::vector<DrawBatch>*>& lists) {
  std::vector<ShadowCaster> drawn;
  std::vector<glm::mat4> instances;
  for (const std::vector<DrawBatch>* list : lists)
    for (const DrawBatch& b : *list) {
      // The revision catches a mesh edited in place at the same address. firstInstance is left out
      // on purpose: the matrices themselves are compared, so a mere shift within the queue does
      // not force a redraw.
      drawn.push_back({b.mesh, b.mesh->revision, b.firstIndex, b.indexCount, b.instanceCount});
      instances.insert(instances.end(), shadowQueue_.instances.begin() + b.firstInstance,
                       shadowQueue_.instances.begin() + b.firstInstance + b.instanceCount);
    }
  const bool same = shadowLayerDrawn_ && drawn == shadowLayerCasters_ && instances == shadowLayerInstances_;
  shadowLayerDrawn_ = true;
  shadowLayerCasters_ = std::move(drawn);
  shadowLayerInstances_ = std::move(instances);
  return same;
}

// ------------------------------------------------------------------ 4 one camera

void GLRenderer::renderCamera(Engine& engine, Camera& camera, GLuint framebuffer,
                              glm::ivec4 vp, bool clearColor) {
  const RenderSettings& s = engine.shared<RenderSettings>();
  // The aspect comes from the camera's own rectangle, so a narrow split view is not stretched.
  const float aspect = static_cast<float>(vp.z) / static_cast<float>(std::max(vp.w, 1));
  const glm::mat4 view = camera.viewMatrix();
  const glm::mat4 viewProj = camera.projectionMatrix(aspect) * view;
  const glm::vec3 eye = camera.transform().position();
  cameraShadows_ = camera.sunShadows;

  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  glViewport(vp.x, vp.y, vp.z, vp.w);
  // The viewport does not limit glClear but the scissor does: without it, a small map view would
  // wipe the whole picture.
  glScissor(vp.x, vp.y, vp.z, vp.w);
  glEnable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  glClearColor(camera.clearColor.r, camera.clearColor.g, camera.clearColor.b, camera.clearColor.a);
  // Depth is cleared for every camera, so a later one draws over an earlier one whatever their
  // distances. The depth mask must be open for this to take effect.
  glClear(GL_DEPTH_BUFFER_BIT | (clearColor ? GL_COLOR_BUFFER_BIT : 0));

  ViewSetup setup;
  setup.viewProj = viewProj;
  setup.eye = eye;
  setup.cullingMask = camera.cullingMask;
  // A flat map view picks detail by how much it shows, not by how high it hangs.
  if (camera.orthographic)
    setup.lodDistance =
        flatViewLodDistance(camera.orthographicSize, camera.farClip, kOrthographicLodPerSize);
  buildDrawQueue(scene_, setup, queue_);
  stats_.culledRenderers += queue_.culledRenderers;
  stats_.visibleRenderers += queue_.visibleRenderers;
  // Replaces the instances of the shadow pass or the previous camera as the source for drawBatch.
  uploadInstances(queue_.instances);

  // Fog ends at the view distance; the flat map view has none.
  const bool fogOn = s.fog && !camera.orthographic;
  // The start stays at least 1 below the end, which keeps the reciprocal finite: fog from 400 to
  // 500 with a far clip of 300 becomes 299 to 300. The third component switches fog on or off.
  const float fogEnd = std::min(s.fogEnd, camera.farClip);
  const float fogStart = std::min(s.fogStart, fogEnd - 1.0f);
  const glm::vec3 fog{fogStart, 1.0f / std::max(fogEnd - fogStart, 1.0f), fogOn ? 1.0f : 0.0f};

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDisable(GL_BLEND);
  view_ = {viewProj, eye, fog, s.ambient, s.fogColor};
  // A new serial makes each surface program fetch the uniforms of this view once, on its first
  // use.
  ++viewSerial_;
  // Bound again for each camera because applyAmbientOcclusion borrows unit 1. Unit 0 must be
  // active afterwards, since drawSurfaces binds its textures without choosing a unit.
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, shadowTexture_);
  glActiveTexture(GL_TEXTURE0);
  if (parts.depthPrepass) drawOccluderDepths(queue_.opaque);
  drawSurfaces(queue_.opaque);

  // After the opaque surfaces, so the depth test can spare the pixels they cover, and before the
  // transparent ones, which need the sky behind them to blend with.
  if (camera.clearSky && !camera.clearDepthOnly && parts.sky) drawSky(viewProj, eye, s);

  // Blended surfaces are tested against the opaque depth but write none, so one pane of glass does
  // not cut out what is blended after it.
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  drawSurfaces(queue_.transparent);
  if (parts.effects) drawEffects(engine, view, viewProj, eye, fogOn ? fog : glm::vec3(0));
  // Opened again because the next camera's depth clear, like any depth write, depends on it.
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glDisable(GL_SCISSOR_TEST);
}

bool GLRenderer::inShadowBox(const DrawBatch& b) const {
  // Widened by the receivers' offset along their normals.
  const glm::vec3 margin(shadowNormalOffset_);
  // A batch wholly outside the box takes the cheaper variant without a shadow lookup.
  return shadowFrustum_.intersects(b.boundsMin - margin, b.boundsMax + margin);
}

// Draws the batches in the order given and changes program, material and culling only where
// neighbours differ, so a queue grouped by those is cheaper. Blending and the depth mask are the
// caller's. Culling is on again at the end.
void GLRenderer::drawSurfaces(const std::vector<DrawBatch>& batches) {
  GLProgram* program = nullptr;
  unsigned programFeatures = 0;
  const Material* bound = nullptr;
  bool culling = true;
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  for (const DrawBatch& b : batches) {
    const Material& m = b.material ? *b.material : defaultMaterial();
    const GLuint tex = resources_.texture(m.mainTexture);
    unsigned features = tex ? kTextured : 0;
    if (m.shader != Material::Shader::Unlit && m.shader != Material::Shader::Sky) {
      features |= kLit;
      if (shadowValid_ && cameraShadows_ && b.receiveShadows && inShadowBox(b)) features |= kShadowed;
      if (m.shader == Material::Shader::Glass) features |= kGlass;
      if (pointCount_ > 0) features |= kPointLit;
      // Lighting per vertex is chosen only for single-sided surfaces with a low gloss and neither
      // glass nor point lights: gloss 0.3 qualifies, 0.4 does not.
      if (!(features & (kGlass | kPointLit)) && !m.doubleSided && gloss(m) < kVertexLitGloss)
        features |= kVertexLit;
    }
    // Parts switched off are removed last, so the variant chosen is one that buildPrograms
    // compiled.
    features = maskedSurface(features, parts.surfaceParts);
    if (!program || features != programFeatures) {
      program = &useSurface(features);
      programFeatures = features;
      bound = nullptr;  // material uniforms belong to the program
    }
    if (&m != bound || !b.material) {
      bound = &m;
      program->set("uColor", m.color);
      program->set("uEmission", m.emission);
      program->set("uMetallic", m.metallic);
      program->set("uTexTransform", glm::vec4(m.mainTextureScale, m.mainTextureOffset));
      const float g = gloss(m);
      // The exponent doubles with every 0.1 of gloss: 0 gives 2, 0.5 gives 64 and 1 gives 2048.
      // The second value is the strength.
      program->set("uSpecular", glm::vec2(std::exp2(g * 10 + 1), g));
      glBindTexture(GL_TEXTURE_2D, tex ? tex : whiteTexture_);
      // True exactly when the current state is the wrong one: double-sided while culling, or
      // single-sided while not.
      if (m.doubleSided == culling) {
        culling = !m.doubleSided;
        if (culling)
          glEnable(GL_CULL_FACE);
        else
          glDisable(GL_CULL_FACE);
      }
    }
    trianglesSinceFlush_ += drawBatch(b);
    // The count is a member and carries on into the next list or camera, so several short lists
    // together also reach a flush.
    if (trianglesSinceFlush_ >= kFlushTriangles) {
      glFlush();
      trianglesSinceFlush_ = 0;
    }
  }
  // Unbound so that later buffer or attribute calls cannot alter the last mesh's vertex array.
  glBindVertexArray(0);
  glEnable(GL_CULL_FACE);
}

void GLRenderer::drawOccluderDepths(const std::vector<DrawBatch>& batches) {
  bool any = false;
  for (const DrawBatch& b : batches) {
    const glm::vec3 size = b.boundsMax - b.boundsMin;
    // A wall 60 long and 12 high at 200 m takes part; a tower 30 x 30 and 90 high does not,
    // because its span is too small. Double-sided materials are left out, since this pass culls
    // back faces that their normal drawing would show.
    if (b.distance > kOccluderDistance || std::max(size.x, size.z) < kOccluderMinSpan ||
        size.y < kOccluderMinHeight || (b.material && b.material->doubleSided))
      continue;
    // The state is changed at the first batch that qualifies, so a view without any costs no GL
    // calls here.
    if (!any) {
      any = true;
      glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
      glEnable(GL_CULL_FACE);
      glCullFace(GL_BACK);
      depthPrepass_.use();
      depthPrepass_.set("uViewProj", view_.viewProj);
    }
    drawBatch(b);
  }
  if (!any) return;
  glBindVertexArray(0);
  // Colour writes must come back before anything else is drawn; the mask would also stop the next
  // colour clear.
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
}

// features must be a compiled variant. The program is in use on return, which the uniform calls in
// drawSurfaces depend on.
GLProgram& GLRenderer::useSurface(unsigned features) {
  SurfaceProgram& s = surfaces_[features];
  s.program.use();
  if (s.view != viewSerial_) {
    s.view = viewSerial_;
    setViewUniforms(s.program);
  }
  return s.program;
}

// Applies to the program in use, so useSurface activates it first. The values last for the whole
// view: anything that changes between batches belongs in drawSurfaces instead.
void GLRenderer::setViewUniforms(GLProgram& p) {
  p.set("uViewProj", view_.viewProj);
  p.set("uCameraPos", view_.eye);
  p.set("uSunDir", sunDir_);
  p.set("uSunColor", sunColor_);
  p.set("uAmbientSky", view_.ambient);
  p.set("uAmbientGround", view_.ambient * kGroundBounce);
  p.set("uFogColor", view_.fogColor);
  p.set("uFog", view_.fog);
  p.set("uShadowMatrix", shadowMatrix_);
  p.set("uShadowOffset", shadowNormalOffset_);
  p.set("uMainTex", 0);
  p.set("uShadowMap", 1);
  p.set("uPointCount", pointCount_);
  // All four slots are sent whatever the number of lights; uPointCount tells the shader how many
  // of them to read. The arrays go over as 16 and 12 consecutive floats.
  glUniform4fv(p.location("uPointPosRange"), 4, &pointPosRange_[0][0]);
  glUniform3fv(p.location("uPointColor"), 4, &pointColor_[0][0]);
}

void GLRenderer::drawSky(const glm::mat4& viewProj, const glm::vec3& eye, const RenderSettings& s) {
  // The sky must not leave depth behind, or it could hide transparent surfaces and effects drawn
  // after it.
  glDepthMask(GL_FALSE);
  // Still off on return; the drawSurfaces call for transparent batches that follows turns culling
  // on again.
  glDisable(GL_CULL_FACE);
  sky_.use();
  // Lets the shader turn a screen position back into a direction in the world.
  sky_.set("uInvViewProj", glm::inverse(viewProj));
  sky_.set("uCameraPos", eye);
  sky_.set("uSkyTop", s.skyTop);
  sky_.set("uSkyHorizon", s.skyHorizon);
  sky_.set("uFogColor", s.fogColor);
  sky_.set("uFogOn", s.fog ? 1.0f : 0.0f);
  sky_.set("uSunDir", sunDir_);
  sky_.set("uSunColor", sunColor_);
  sky_.set("uClouds", 0);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, cloudTexture_);
  drawFullscreen();
  glDepthMask(GL_TRUE);
}

// Trails, particles and 3D text: gathered into one stream of vertices, one draw per
// texture run, blended over the surfaces.
void GLRenderer::drawEffects(Engine& engine, const glm::mat4& view, const glm::mat4& viewProj,
                             const glm::vec3& eye, const glm::vec3& fog) {
  RenderRegistry& registry = engine.shared<RenderRegistry>();
  effectVertices_.clear();
  effectDraws_.clear();
  // Trails first: they lie on the ground under everything else that blends.
  for (TrailRenderer* t : registry.trails)
    if (usable(t) && t->points().size() >= 2) addTrail(*t);
  addParticles(registry, view, eye);
  addTexts(registry);
  // With nothing gathered there is no upload and no state change.
  if (!effectDraws_.empty()) submitEffects(engine, viewProj, eye, fog);
}

// Starts a run at the current end of the vertex stream. Each call is matched by endEffectDraw
// before the next one begins, because the end works on the last entry.
void GLRenderer::beginEffectDraw(GLuint texture, bool alphaOnly) {
  effectDraws_.push_back({texture, alphaOnly, static_cast<GLint>(effectVertices_.size()), 0});
}

void GLRenderer::endEffectDraw() {
  EffectDraw& d = effectDraws_.back();
  // The count is whatever was added since the run began; a run that received nothing is removed,
  // so no empty draw is issued.
  d.count = static_cast<GLsizei>(effectVertices_.size()) - d.first;
  if (d.count == 0) effectDraws_.pop_back();
}

// The corners go round the quad in order, and the triangles 0 1 2 and 0 2 3 share its diagonal.
void GLRenderer::effectQuad(const glm::vec3 (&p)[4], const glm::vec2 (&uv)[4], const glm::vec4& color) {
  for (int i : {0, 1, 2, 0, 2, 3}) effectVertices_.push_back({p[i], {0, 1, 0}, uv[i], color});
}

// A ribbon along the trail's points, lifted off the ground, fading with age.
void GLRenderer::addTrail(const TrailRenderer& t) {
  const glm::vec4 tint = t.material ? t.material->color * t.color : t.color;
  const GLuint tex = t.material ? resources_.texture(t.material->mainTexture) : 0;
  beginEffectDraw(tex ? tex : whiteTexture_, false);
  const auto& pts = t.points();
  // Every pair of neighbouring points makes a quad of its own, so a gap only means leaving one
  // pair out.
  for (size_t i = 1; i < pts.size(); ++i) {
    if (pts[i].breakBefore) continue;
    const auto& a = pts[i - 1];
    const auto& b = pts[i];
    const glm::vec3 along = b.position - a.position;
    // Points closer than 0.0001 apart have no usable direction, and normalising a zero vector
    // would give NaN corners.
    if (glm::dot(along, along) < 1e-8f) continue;
    // Across the trail and flat on the ground: perpendicular to both the surface normal and the
    // direction of travel, half the width to either side.
    const glm::vec3 sideA = glm::normalize(glm::cross(a.normal, along)) * (t.width * 0.5f);
    const glm::vec3 sideB = glm::normalize(glm::cross(b.normal, along)) * (t.width * 0.5f);
    const glm::vec3 liftA = a.normal * kTrailLift, liftB = b.normal * kTrailLift;
    glm::vec4 ca = tint, cb = tint;
    // With a time of 5, a point aged 4 keeps 0.2 of its alpha. The two ends fade separately, so
    // the ribbon thins out smoothly; the lower bound prevents a division by zero.
    ca.a *= std::clamp(1 - a.age / std::max(t.time, 1e-3f), 0.0f, 1.0f);
    cb.a *= std::clamp(1 - b.age / std::max(t.time, 1e-3f), 0.0f, 1.0f);
    const glm::vec3 p[4] = {a.position - sideA + liftA, a.position + sideA + liftA,
                            b.position + sideB + liftB, b.position - sideB + liftB};
    const Vertex v[4] = {{p[0], {}, {0, 0}, ca}, {p[1], {}, {1, 0}, ca},
                         {p[2], {}, {1, 1}, cb}, {p[3], {}, {0, 1}, cb}};
    for (int k : {0, 1, 2, 0, 2, 3}) effectVertices_.push_back(v[k]);
  }
  endEffectDraw();
}

// Particle systems, farthest first, each particle a quad facing the camera.
void GLRenderer::addParticles(RenderRegistry& registry, const glm::mat4& view, const glm::vec3& eye) {
  // The rows of the view matrix's rotation are the camera's axes in the world. glm indexes by
  // column first, hence view[0][0], view[1][0], view[2][0] for right.
  const glm::vec3 right{view[0][0], view[1][0], view[2][0]};
  const glm::vec3 up{view[0][1], view[1][1], view[2][1]};
  const glm::vec2 unitUv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  std::vector<std::pair<float, ParticleSystem*>> systems;
  for (ParticleSystem* ps : registry.particles)
    if (usable(ps) && ps->particleCount() > 0)
      systems.push_back({glm::distance(eye, ps->transform().position()), ps});
  // Order is by the system's own position; the particles inside one system are not sorted among
  // themselves.
  std::sort(systems.begin(), systems.end(), [](auto& a, auto& b) { return a.first > b.first; });
  for (auto& [d, ps] : systems) {
    const GLuint tex = ps->material ? resources_.texture(ps->material->mainTexture) : 0;
    const glm::vec4 tint = ps->material ? ps->material->color : glm::vec4(1);
    const glm::mat4& toWorld = ps->transform().localToWorld();
    beginEffectDraw(tex ? tex : particleTexture_, false);
    for (const auto& p : ps->particles()) {
      const float life = std::clamp(p.age / std::max(p.lifetime, 1e-4f), 0.0f, 1.0f);
      // At half its life, a particle going from size 1 to 3 is 2 across, so half is 1. Colour
      // follows the same course.
      const float half = glm::mix(ps->startSize, ps->endSize, life) * 0.5f;
      const glm::vec4 color = glm::mix(ps->startColor, ps->endColor, life) * tint;
      // Particles simulated in world space stay where they are when the emitter moves; the others
      // are carried along by its transform.
      const glm::vec3 c = ps->worldSpace ? p.position : glm::vec3(toWorld * glm::vec4(p.position, 1));
      const glm::vec3 r = right * half, u = up * half;
      const glm::vec3 q[4] = {c - r - u, c + r - u, c + r + u, c - r + u};
      effectQuad(q, unitUv, color);
    }
    endEffectDraw();
  }
}

// 3D text in the font atlas, centred on its object. The font loads on first use; a missing
// font is said once and the text is left out.
void GLRenderer::addTexts(RenderRegistry& registry) {
  // Tried only once there is text to draw. fontFailed_ stops a further attempt, and a further
  // warning, on every frame.
  if (!registry.texts.empty() && !font_ && !fontFailed_) {
    font_ = FontAtlas::load(kDefaultFontPath);
    if (!font_) {
      fontFailed_ = true;
      log_.warn("render", std::string("cannot load the font ") + kDefaultFontPath + ": 3D text is not drawn");
    }
  }
  if (!font_) return;
  const GLuint atlas = resources_.texture(font_->texture());
  for (TextMesh* t : registry.texts) {
    if (!usable(t) || t->text.empty()) continue;
    const std::u32string text = decodeUtf8(t->text);
    // Turns font units into object units so that one line height equals characterSize.
    const float scale = t->characterSize / font_->lineHeight();
    float width = 0;
    // The full width is needed before the first glyph is placed, to start half of it left of the
    // origin. Characters without a glyph are skipped here and in the loop below alike, which keeps
    // the text centred.
    for (char32_t c : text)
      if (const auto* g = font_->glyph(c)) width += g->advance;
    const glm::mat4& toWorld = t->transform().localToWorld();
    beginEffectDraw(atlas, true);
    float pen = -width * 0.5f;
    // The baseline sits about a third of a line below the origin, so letters appear centred in
    // height too.
    const float baseline = -font_->lineHeight() * 0.35f;
    for (char32_t c : text) {
      const auto* g = font_->glyph(c);
      if (!g) continue;
      const glm::vec2 lo = (glm::vec2(pen, baseline) + g->min) * scale;
      const glm::vec2 hi = (glm::vec2(pen, baseline) + g->max) * scale;
      const glm::vec3 q[4] = {glm::vec3(toWorld * glm::vec4(lo.x, lo.y, 0, 1)),
                              glm::vec3(toWorld * glm::vec4(hi.x, lo.y, 0, 1)),
                              glm::vec3(toWorld * glm::vec4(hi.x, hi.y, 0, 1)),
                              glm::vec3(toWorld * glm::vec4(lo.x, hi.y, 0, 1))};
      const glm::vec2 uv[4] = {g->uvMin, {g->uvMax.x, g->uvMin.y}, g->uvMax, {g->uvMin.x, g->uvMax.y}};
      effectQuad(q, uv, t->color);
      pen += g->advance;
    }
    endEffectDraw();
  }
}

void GLRenderer::submitEffects(Engine& engine, const glm::mat4& viewProj, const glm::vec3& eye,
                               const glm::vec3& fog) {
  // Each upload uses another buffer of the ring, and attribute pointers remember the buffer they
  // were set with, so the layout has to be declared again every time.
  glBindVertexArray(effectVao_);
  glBindBuffer(GL_ARRAY_BUFFER, streamBuffer(effectRing_, effectRingUsed_));
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(effectVertices_.size() * sizeof(Vertex)),
               effectVertices_.data(), GL_STREAM_DRAW);
  vertexAttributes<Vertex>(3);
  // Ribbons, quads and text are to be seen from both sides.
  glDisable(GL_CULL_FACE);
  effect_.use();
  effect_.set("uViewProj", viewProj);
  effect_.set("uCameraPos", eye);
  effect_.set("uFogColor", engine.shared<RenderSettings>().fogColor);
  effect_.set("uFog", fog);
  effect_.set("uMainTex", 0);
  glBindVertexArray(effectVao_);
  for (const EffectDraw& d : effectDraws_) {
    glBindTexture(GL_TEXTURE_2D, d.texture);
    effect_.set("uAlphaOnly", d.alphaOnly ? 1.0f : 0.0f);
    glDrawArrays(GL_TRIANGLES, d.first, d.count);
    ++stats_.drawCalls;
    stats_.triangles += d.count / 3;
  }
  glBindVertexArray(0);
  glEnable(GL_CULL_FACE);
}

// ------------------------------------------------------------------ 5 post passes

void GLRenderer::applyAmbientOcclusion(const Camera& camera, FrameTarget*& current,
                                       FrameTarget*& spare) {
  // Occlusion at half resolution from the depth buffer, then a blurred multiply.
  const int w = std::max(current->width() / 2, 1), h = std::max(current->height() / 2, 1);
  // Kept between frames; ensureTarget sees the new size after a resize.
  if (!occlusionTarget_) occlusionTarget_ = std::make_shared<RenderTarget>(w, h);
  occlusionTarget_->width = w;
  occlusionTarget_->height = h;
  resources_.ensureTarget(*occlusionTarget_, this);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glDepthMask(GL_FALSE);

  glBindFramebuffer(GL_FRAMEBUFFER, occlusionTarget_->framebuffer);
  glViewport(0, 0, w, h);
  occlusion_.use();
  const float aspect = static_cast<float>(current->width()) / static_cast<float>(std::max(current->height(), 1));
  // Half extents of the view at distance 1: a field of view of 60 degrees gives 0.577 upwards and,
  // at 16:9, 1.026 sideways. With the near and far distances they describe how depth values relate
  // to positions.
  const float t = std::tan(glm::radians(camera.fieldOfView) * 0.5f);
  occlusion_.set("uProjection", glm::vec4(t * aspect, t, camera.nearClip, camera.farClip));
  // One texel of the half-size target, measured across the full-size picture.
  occlusion_.set("uTexel", glm::vec2(2.0f / static_cast<float>(current->width()), 2.0f / static_cast<float>(current->height())));
  occlusion_.set("uRadius", kOcclusionRadius);
  occlusion_.set("uDepth", 0);
  glBindTexture(GL_TEXTURE_2D, current->depthTexture);
  drawFullscreen();

  // The composite reads current's colour, so it must write into the other target.
  glBindFramebuffer(GL_FRAMEBUFFER, spare->target->framebuffer);
  glViewport(0, 0, spare->width(), spare->height());
  occlusionComposite_.use();
  occlusionComposite_.set("uSource", 0);
  occlusionComposite_.set("uOcclusion", 1);
  occlusionComposite_.set("uOcclusionTexel", glm::vec2(1.0f / static_cast<float>(w), 1.0f / static_cast<float>(h)));
  occlusionComposite_.set("uStrength", kOcclusionStrength);
  glBindTexture(GL_TEXTURE_2D, current->target->colorTexture);
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, occlusionTarget_->colorTexture);
  glActiveTexture(GL_TEXTURE0);
  drawFullscreen();
  // The depth stays with the picture so that later cameras still test against it.
  glBindFramebuffer(GL_READ_FRAMEBUFFER, current->target->framebuffer);
  // The depth blit uses GL_NEAREST because GL allows no other filter for depth. Both targets have
  // the same size.
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, spare->target->framebuffer);
  glBlitFramebuffer(0, 0, current->width(), current->height(), 0, 0, spare->width(), spare->height(),
                    GL_DEPTH_BUFFER_BIT, GL_NEAREST);
  // Both pointers are references, so the caller's current now holds the darkened picture.
  std::swap(current, spare);
  glDepthMask(GL_TRUE);
  glEnable(GL_DEPTH_TEST);
}

// Null for a component that is no image effect or is not enabled. hasImageEffect and
// runImageEffects share this test, so the choice of a scene image and the passes run agree.
ImageEffect* GLRenderer::activeEffect(Component& component) {
  auto* effect = dynamic_cast<ImageEffect*>(&component);
  return effect && component.isActiveAndEnabled() ? effect : nullptr;
}

bool GLRenderer::hasImageEffect(const Camera& camera) {
  for (const auto& c : camera.gameObject().components())
    if (activeEffect(*c)) return true;
  return false;
}

bool GLRenderer::runImageEffects(Camera& camera, FrameTarget*& current, FrameTarget*& spare,
                                 RenderTarget* last) {
  // Collected before running any, because the last one has to be recognised when its turn comes.
  std::vector<ImageEffect*> effects;
  for (const auto& c : camera.gameObject().components())
    if (ImageEffect* effect = activeEffect(*c)) effects.push_back(effect);
  for (size_t i = 0; i < effects.size(); ++i) {
    // The final effect writes straight to the destination, which saves a copy. Without effects the
    // result is false even if last is given, and drawFrame then presents the picture itself.
    if (last && i + 1 == effects.size()) {
      effects[i]->onRenderImage(*current->target, *last);
      return true;
    }
    effects[i]->onRenderImage(*current->target, *spare->target);
    std::swap(current, spare);
  }
  return false;
}

GLProgram* GLRenderer::imageProgram(const ImageShader& shader) {
  // Programs are cached by name alone, so two shaders with different source need different names.
  // A failed build keeps its slot too: its error is logged once and null comes back from then on.
  auto& slot = imagePrograms_[shader.name];
  if (slot) return slot->valid() ? slot.get() : nullptr;
  slot = std::make_unique<GLProgram>();
  std::string error;
  if (!slot->build(shaders::prelude(false), shaders::kFullscreenVertex,
                   shaders::kImageEffectPrelude + shader.fragmentSource, error))
    log_.error("render", "image effect " + shader.name + " does not compile: " + error);
  return slot->valid() ? slot.get() : nullptr;
}

// Draws source over all of destination with the given effect, or as a plain copy when shader is
// null. Nothing happens if source has no framebuffer yet. Blending, culling and the scissor are
// off afterwards, and the depth test is on.
void GLRenderer::blit(RenderTarget& source, RenderTarget& destination, const ImageShader* shader,
                      const std::map<std::string, float>& floats) {
  if (!source.framebuffer) return;
  // The window is exempt: its framebuffer is not one that resources_ should create.
  if (&destination != &window_ && (!destination.framebuffer || destination.device != this))
    resources_.ensureTarget(destination, this);
  GLProgram* p = shader ? imageProgram(*shader) : &copy_;
  if (!p) p = &copy_;  // a broken effect passes the picture through
  if (&destination == &window_) beforeWindowWrite();
  glBindFramebuffer(GL_FRAMEBUFFER, destination.framebuffer);
  glViewport(0, 0, destination.width, destination.height);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glDisable(GL_SCISSOR_TEST);
  p->use();
  // The plain copy and the image effects name their source texture differently.
  p->set(p == &copy_ ? "uSource" : "_MainTex", 0);
  if (p != &copy_) {
    p->set("_TexelSize", glm::vec2(1.0f / static_cast<float>(std::max(source.width, 1)),
                                   1.0f / static_cast<float>(std::max(source.height, 1))));
    for (const auto& [name, value] : floats) glUniform1f(p->location(name.c_str()), value);
  }
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, source.colorTexture);
  // shader is null only when p is the copy program, so the left side decides first and the pointer
  // is not followed.
  sampleSource(source, destination, p == &copy_ || shader->texelCentres);
  drawFullscreen();
  glEnable(GL_DEPTH_TEST);
}

// ------------------------------------------------------------------ 6 the 2D layer

void GLRenderer::drawOverlay(Engine& engine, GLuint framebuffer, glm::ivec2 drawable, glm::ivec2 screen) {
  const DrawList2D& list = engine.shared<DrawList2D>();
  // Returning before beforeWindowWrite leaves the previous picture's turn to whatever writes next,
  // or to the end of renderFrame.
  if (list.commands.empty() || !parts.overlay) return;
  if (framebuffer == 0) beforeWindowWrite();
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  glViewport(0, 0, drawable.x, drawable.y);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // Alpha is added up as coverage: a half-transparent draw on an empty target leaves 0.5, where
  // the colour factors would leave 0.25.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glEnable(GL_SCISSOR_TEST);
  overlay_.use();
  overlay_.set("uScreen", glm::vec2(screen));
  overlay_.set("uMainTex", 0);
  glBindVertexArray(overlayVao_);
  glBindBuffer(GL_ARRAY_BUFFER, overlayVertexBuffer_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.vertices.size() * sizeof(Vertex2D)),
               list.vertices.data(), GL_STREAM_DRAW);
  // Goes to the index buffer remembered by overlayVao_, so that array has to be bound already.
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.indices.size() * sizeof(uint32_t)),
               list.indices.data(), GL_STREAM_DRAW);
  // Commands use screen units while the scissor wants pixels: a 960 x 540 screen on a 1920 x 1080
  // drawable gives a factor of 2.
  const glm::vec2 toDrawable = glm::vec2(drawable) / glm::vec2(screen);
  for (const DrawCommand2D& c : list.commands) {
    // A range that runs past the index list would read beyond the buffer, so such a command is
    // skipped.
    if (c.indexCount == 0 || c.firstIndex + c.indexCount > list.indices.size()) continue;
    GLuint tex = whiteTexture_;
    // A render target takes precedence if it has a picture from this renderer, then the command's
    // own texture, and otherwise white, which leaves the plain vertex colour.
    if (c.target && c.target->device == this && c.target->colorTexture)
      tex = c.target->colorTexture;
    else if (GLuint t = resources_.texture(c.texture))
      tex = t;
    glBindTexture(GL_TEXTURE_2D, tex);
    overlay_.set("uAlphaOnly", c.alphaTexture ? 1.0f : 0.0f);
    // Clamping both corners keeps the rectangle inside the picture: with a factor of 2, a clip
    // from -10 with width 50 becomes 0 to 80 pixels. Rows count from the bottom, as glScissor
    // does.
    const glm::vec2 lo = glm::clamp(glm::vec2(c.clipRect.x, c.clipRect.y) * toDrawable, glm::vec2(0), glm::vec2(drawable));
    const glm::vec2 hi = glm::clamp(glm::vec2(c.clipRect.x + c.clipRect.z, c.clipRect.y + c.clipRect.w) * toDrawable,
                                    glm::vec2(0), glm::vec2(drawable));
    glScissor(static_cast<GLint>(lo.x), static_cast<GLint>(lo.y), static_cast<GLsizei>(hi.x - lo.x),
              static_cast<GLsizei>(hi.y - lo.y));
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(c.indexCount), GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(c.firstIndex * sizeof(uint32_t)));
    ++stats_.drawCalls;
    stats_.triangles += c.indexCount / 3;
  }
  glBindVertexArray(0);
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_BLEND);
  // Depth testing is switched back on; culling stays off, and passes that need it enable it
  // themselves.
  glEnable(GL_DEPTH_TEST);
}

// ------------------------------------------------------------------ 7 read-back

bool GLRenderer::readFrame(std::vector<uint8_t>& rgba, int& width, int& height) {
  // Needs an off-screen frame first: drawFrame sets lastFrameSize_ only for captures. Rows arrive
  // bottom first, as glReadPixels delivers them.
  if (!frame_.target || lastFrameSize_.x <= 0) return false;
  width = lastFrameSize_.x;
  height = lastFrameSize_.y;
  rgba.resize(static_cast<size_t>(width) * height * 4);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, frame_.target->framebuffer);
  // Rows are packed without padding, matching the size given to the vector.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  // The frame is opaque whatever the blending left in alpha.
  for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
  return true;
}

// Framebuffer names mean something only in the renderer that made them, so a target of another
// device is refused. Unlike readFrame, this keeps the alpha as drawn.
bool GLRenderer::readTarget(const RenderTarget& target, std::vector<uint8_t>& rgba) {
  if (!target.framebuffer || target.device != this) return false;
  rgba.resize(static_cast<size_t>(target.width) * target.height * 4);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, target.framebuffer);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, target.width, target.height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  return true;
}

}  // namespace dd
