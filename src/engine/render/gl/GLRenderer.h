#pragma once
#include <GL/glew.h>

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/DrawQueue.h"
#include "engine/render/FontAtlas.h"
#include "engine/render/ImageEffect.h"
#include "engine/render/gl/GLResources.h"

namespace dd {

class Camera;
class Component;
class Engine;
class Light;
class Log;
struct RenderRegistry;
struct RenderSettings;
class TrailRenderer;

// The sun's shadow box around a point: a square of the map's size in the sun's view, big
// enough for every point within radius, moved in whole steps so that the map can be kept.
struct SunBox {
  glm::mat4 viewProj{1};
  glm::vec3 centre{0};  // of the box, in the world
  float texel = 0;      // metres
};
SunBox sunBoxAround(const glm::vec3& eye, const glm::vec3& sunDir, float radius, int mapSize);

// Optional parts of the surface program; their sum (below kSurfaceVariants) indexes
// GLRenderer::surfaces_.
constexpr unsigned kLit = 1;       // sun, ambient and highlight; without it the albedo as it is
constexpr unsigned kTextured = 2;  // the material has a main texture
constexpr unsigned kShadowed = 4;  // receives the sun's shadow
constexpr unsigned kGlass = 8;     // the sky mirrored at grazing angles
constexpr unsigned kPointLit = 16; // point lights nearby
constexpr unsigned kVertexLit = 32;  // matte, one-sided, no glass or point lights: lit per vertex

// Parts of the frame that can be left out, to weigh each one (the drawing benchmarks do;
// the game draws them all). surfaceParts masks the surface program's optional parts.
struct FrameParts {
  bool shadowMap = true, sky = true, imageEffects = true, overlay = true;
  bool textureCameras = true, effects = true, depthPrepass = true;
  unsigned surfaceParts = ~0u;
};

struct RenderStats {
  int drawCalls = 0;
  int64_t triangles = 0;
  int culledRenderers = 0;
  int visibleRenderers = 0;
};

// The OpenGL 3.3 back end: every camera by depth (those with a target texture first), the
// sun's shadow map, sky, fog, particles, trails, 3D text, ambient occlusion, image effects,
// resolution scale and the 2D layer on top. Needs a current GL context.
class GLRenderer final : public ImageDevice {
 public:
  explicit GLRenderer(Log& log);
  ~GLRenderer() override;
  bool init(std::string& error);
  // The frame's work that leaves the window alone (the sun's map, the target-texture
  // cameras), started before the last frame is shown: showing it waits until the rasteriser
  // is done, and the rasteriser may as well have this work by then. Optional: renderFrame
  // does it when it was not done.
  void prepareFrame(Engine& engine);
  // One frame into the default framebuffer (the caller swaps). drawable: GL pixels;
  // screen: the 2D layer's pixels (they differ on high-density displays). showLast, if
  // given, shows the last frame: it is called once, just before this one first writes the
  // window, so that the wait for the rasteriser it implies falls where the frame waits anyway.
  void renderFrame(Engine& engine, glm::ivec2 drawable, glm::ivec2 screen,
                   const std::function<void()>& showLast = {});
  // The current picture drawn again off-screen and read back as RGBA8, bottom row first:
  // a frame drawn straight into the window cannot be read once it has been shown.
  bool captureFrame(Engine& engine, glm::ivec2 drawable, glm::ivec2 screen,
                    std::vector<uint8_t>& rgba, int& width, int& height);
  bool readTarget(const RenderTarget& target, std::vector<uint8_t>& rgba);
  const RenderStats& stats() const { return stats_; }
  FrameParts parts;
  // Builds every program with the given prelude, e.g. as GLSL ES 3.00; errors by name.
  bool compileAll(bool es, std::string& errors);

  void blit(RenderTarget& source, RenderTarget& destination, const ImageShader* shader,
            const std::map<std::string, float>& floats) override;

 private:
  struct FrameLights;
  struct EffectDraw {
    GLuint texture;
    bool alphaOnly;
    GLint first;
    GLsizei count;
  };

  bool buildPrograms(bool es, std::string& errors);
  void countFrame();
  // The cameras in order, the lights, the renderers, the sun's map and the target-texture
  // cameras.
  void prepare(Engine& engine);
  // offscreen: the frame stays in frame_ for readFrame and the window is left alone.
  void drawFrame(Engine& engine, glm::ivec2 drawable, glm::ivec2 screen, bool offscreen);
  void beforeWindowWrite();  // runs the pending showLast
  static std::vector<Camera*> drawOrder(RenderRegistry& registry);
  const Light* gatherLights(RenderRegistry& registry);
  static Camera* mainView(const std::vector<Camera*>& cameras);
  void renderTextureCameras(Engine& engine, const std::vector<Camera*>& cameras);
  // presentTo: where the frame is shown, for the last screen camera's last image effect to
  // draw into. True when it did, and the frame is presented already.
  bool renderScreenCameras(Engine& engine, const std::vector<Camera*>& cameras, const Camera* main,
                           bool direct, FrameTarget*& current, FrameTarget*& spare,
                           glm::ivec2 sceneSize, RenderTarget* presentTo);
  void presentScene(const FrameTarget& scene, RenderTarget& destination);
  // Reads the source by its nearest texel when the pass maps its texels one to one.
  void sampleSource(const RenderTarget& source, const RenderTarget& destination, bool texelCentres);
  bool needsSceneImage(const std::vector<Camera*>& cameras, const Camera* main,
                       const RenderSettings& settings) const;
  static ImageEffect* activeEffect(Component& component);  // or null
  static bool hasImageEffect(const Camera& camera);
  bool readFrame(std::vector<uint8_t>& rgba, int& width, int& height);
  void ensureFrameTarget(FrameTarget& t, int w, int h);
  bool makeDepthMap(GLuint& texture, GLuint& framebuffer, bool compared);
  void renderShadowMap(Engine& engine, const Camera& camera, const RenderSettings& settings);
  void drawCasters(const glm::mat4& lightViewProj,
                   const std::vector<const std::vector<DrawBatch>*>& lists);
  int64_t drawBatch(const DrawBatch& b);  // the triangles it drew
  bool shadowLayerHolds(const std::vector<const std::vector<DrawBatch>*>& lists);
  std::vector<glm::vec4> layerRects(const glm::mat4& lightViewProj,
                                    const std::vector<const std::vector<DrawBatch>*>& lists) const;
  void copyCachedShadow(const std::vector<glm::vec4>& rects);
  void renderCamera(Engine& engine, Camera& camera, GLuint framebuffer, glm::ivec4 viewportPx,
                    bool clearColor);
  void drawSurfaces(const std::vector<DrawBatch>& batches);
  void drawOccluderDepths(const std::vector<DrawBatch>& batches);
  GLProgram& useSurface(unsigned features);
  bool inShadowBox(const DrawBatch& b) const;
  void setViewUniforms(GLProgram& p);
  void drawSky(const glm::mat4& viewProj, const glm::vec3& eye, const RenderSettings& s);
  void drawEffects(Engine& engine, const glm::mat4& view, const glm::mat4& viewProj,
                   const glm::vec3& eye, const glm::vec3& fog);
  void beginEffectDraw(GLuint texture, bool alphaOnly);
  void endEffectDraw();  // drops a draw that added nothing
  void effectQuad(const glm::vec3 (&p)[4], const glm::vec2 (&uv)[4], const glm::vec4& color);
  void addTrail(const TrailRenderer& trail);
  void addParticles(RenderRegistry& registry, const glm::mat4& view, const glm::vec3& eye);
  void addTexts(RenderRegistry& registry);
  void submitEffects(Engine& engine, const glm::mat4& viewProj, const glm::vec3& eye,
                     const glm::vec3& fog);
  void applyAmbientOcclusion(const Camera& camera, FrameTarget*& current, FrameTarget*& spare);
  // The last effect draws into last, if given; true when one did.
  bool runImageEffects(Camera& camera, FrameTarget*& current, FrameTarget*& spare, RenderTarget* last);
  void drawOverlay(Engine& engine, GLuint framebuffer, glm::ivec2 drawable, glm::ivec2 screen);
  GLuint streamBuffer(std::vector<GLuint>& ring, size_t& used);
  void uploadInstances(const std::vector<glm::mat4>& instances);
  void bindInstances(uint32_t firstInstance);
  GLProgram* imageProgram(const ImageShader& shader);
  void drawFullscreen();

  Log& log_;
  GLResources resources_;
  GLProgram depth_, depthPrepass_, depthCopy_, sky_, copy_, effect_, overlay_, occlusion_, occlusionComposite_;
  // The surface program in every mix of its optional parts (the feature bits in
  // GLRenderer.cpp), each with the serial of the view its per-view uniforms were set for.
  struct SurfaceProgram {
    GLProgram program;
    int64_t view = -1;
  };
  static constexpr unsigned kSurfaceVariants = 64;
  std::array<SurfaceProgram, kSurfaceVariants> surfaces_;
  int64_t viewSerial_ = 0;
  std::map<std::string, std::unique_ptr<GLProgram>> imagePrograms_;
  GLuint instanceBuffer_ = 0, emptyVao_ = 0, whiteTexture_ = 0, particleTexture_ = 0;
  static constexpr int kCloudTextureSize = 128;
  GLuint cloudTexture_ = 0;
  GLuint effectVao_ = 0;
  std::vector<GLuint> instanceRing_, effectRing_;
  size_t instanceRingUsed_ = 0, effectRingUsed_ = 0;
  GLuint overlayVao_ = 0, overlayVertexBuffer_ = 0, overlayIndexBuffer_ = 0;
  GLuint shadowFramebuffer_ = 0, shadowTexture_ = 0;
  GLuint cachedShadowFramebuffer_ = 0, cachedShadowTexture_ = 0;
  GLuint shadowRectVao_ = 0, shadowRectBuffer_ = 0;
  int shadowSize_ = 1024;
  bool shadowValid_ = false;
  bool cameraShadows_ = true;  // the camera being drawn takes the sun's shadows
  glm::mat4 shadowMatrix_{1};
  float shadowNormalOffset_ = 0;
  Frustum shadowFrustum_{};  // the sun's box: receivers outside it are lit
  // The cached map's box and casters, and the casters last drawn on its copy, so that an
  // unchanged layer over an unchanged map is not drawn again.
  CasterCache casterCache_;
  glm::mat4 cachedBox_{0};
  struct ShadowCaster {
    std::shared_ptr<Mesh> mesh;
    uint64_t revision;
    uint32_t firstIndex, indexCount, instanceCount;
    bool operator==(const ShadowCaster&) const = default;
  };
  bool shadowLayerDrawn_ = false;
  std::vector<ShadowCaster> shadowLayerCasters_;
  std::vector<glm::mat4> shadowLayerInstances_;
  std::vector<glm::vec4> shadowLayerRects_;  // where the layer lies on the copy, -1..1
  FrameTarget sceneA_, sceneB_, frame_;
  RenderTarget window_{0, 0};  // the default framebuffer, as an image effect's destination
  std::shared_ptr<RenderTarget> occlusionTarget_;
  SceneRenderers scene_;  // this frame's, for every view
  std::vector<Camera*> cameras_;  // this frame's, in drawing order
  Camera* mainCamera_ = nullptr;
  bool prepared_ = false;
  std::function<void()> showLast_;
  DrawQueue queue_, shadowQueue_;
  std::vector<Vertex> effectVertices_;
  std::vector<EffectDraw> effectDraws_;
  std::unique_ptr<FontAtlas> font_;
  bool fontFailed_ = false;
  RenderStats stats_;
  int64_t frames_ = 0;
  int64_t trianglesSinceFlush_ = 0;  // drawn since the rasteriser was last given work
  glm::ivec2 lastFrameSize_{0};
  bool windowHasDepth_ = false;  // the window can take the 3D view directly

  // The camera being drawn, for the surface programs' per-view uniforms.
  struct ViewUniforms {
    glm::mat4 viewProj{1};
    glm::vec3 eye{0}, fog{0};
    glm::vec3 ambient{0}, fogColor{0};
  } view_;
  // Per-frame lighting, shared by the cameras.
  glm::vec3 sunDir_{0, -1, 0}, sunColor_{0};
  int pointCount_ = 0;
  glm::vec4 pointPosRange_[4]{};
  glm::vec3 pointColor_[4]{};
};

}  // namespace dd
