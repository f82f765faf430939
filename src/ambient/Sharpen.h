#pragma once
#include "engine/core/Component.h"
#include "engine/render/ImageEffect.h"

namespace dd {

// Sharpens its camera's picture: each pixel times the central factor, less its four
// neighbours times the side factor. central - 4 x side = 1, so flat areas keep their colour
// and a sharpness of 0 is a plain copy.
class Sharpen : public Behaviour {
 public:
  float Sharpness = 0.3f;
  ImageShader material = shader();

  static float centralFactor(float sharpness) { return 1 + 3.2f * sharpness; }
  static float sideFactor(float sharpness) { return 0.8f * sharpness; }
  static ImageShader shader();

  bool hasImageEffect() const override { return true; }
  void onRenderImage(RenderTarget& source, RenderTarget& destination) override;
};

}  // namespace dd
