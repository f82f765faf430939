#pragma once
#include <map>
#include <string>

#include "engine/render/Texture.h"

namespace dd {

// The shader of an image effect. `fragmentSource` is the body of a fragment shader in the
// GLSL subset shared with GLSL ES 3.00, after this prelude:
//   uniform sampler2D _MainTex;   // the source image
//   uniform vec2 _TexelSize;      // 1 / source size in pixels
//   in vec2 vUv;
//   out vec4 fragColor;
// It declares its own float uniforms (named as in blit's `floats`) and main().
struct ImageShader {
  std::string name;  // programs are cached by name
  std::string fragmentSource;
  // It reads _MainTex only at vUv and whole texels from it: a pass the size of its source may
  // then read the nearest texel, the same colours for a fraction of software GL's cost.
  bool texelCentres = false;
};

// What a back end offers image effects.
class ImageDevice {
 public:
  virtual ~ImageDevice() = default;
  virtual void blit(RenderTarget& source, RenderTarget& destination, const ImageShader* shader,
                    const std::map<std::string, float>& floats) = 0;
};

// A component on a camera's object that works on the camera's picture: a behaviour that
// also derives from this. The renderer calls it for screen cameras while it is active and
// enabled, after ambient occlusion, in component order. The last effect of the last screen
// camera may be handed the window (or the frame kept for read-back) as its destination, at
// the window's size: blit draws the source scaled to fit, so it presents the frame too.
class ImageEffect {
 public:
  virtual ~ImageEffect() = default;
  // Read source, write destination (with blit below).
  virtual void onRenderImage(RenderTarget& source, RenderTarget& destination) = 0;
};

// Draws source into destination through the shader (a plain copy without one). For
// ImageEffect::onRenderImage; does nothing in the null back end.
inline void blit(RenderTarget& source, RenderTarget& destination,
                 const ImageShader* shader = nullptr,
                 const std::map<std::string, float>& floats = {}) {
  ImageDevice* device = source.device ? source.device : destination.device;
  if (device) device->blit(source, destination, shader, floats);
}

}  // namespace dd
