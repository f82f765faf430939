/*
 * Filters the camera's picture with a five-sample shader whose two weights are worked out afresh
 * from `Sharpness` at every blit.
 */
#include "ambient/Sharpen.h"

namespace dd {

ImageShader Sharpen::shader() {
  return {"sharpen", R"glsl(
uniform float _CentralFactor;
uniform float _SideFactor;
void main() {
  vec3 c = texture(_MainTex, vUv).rgb * _CentralFactor;
  vec3 sides = texture(_MainTex, vUv + vec2(_TexelSize.x, 0.0)).rgb +
               texture(_MainTex, vUv - vec2(_TexelSize.x, 0.0)).rgb +
               texture(_MainTex, vUv + vec2(0.0, _TexelSize.y)).rgb +
               texture(_MainTex, vUv - vec2(0.0, _TexelSize.y)).rgb;
  fragColor = vec4(clamp(c - sides * _SideFactor, 0.0, 1.0), 1.0);
}
)glsl",
          true};
}

void Sharpen::onRenderImage(RenderTarget& source, RenderTarget& destination) {
  // A sharpness of 0.3 gives 1.96 and 0.24; 1.96 - 4 x 0.24 = 1, which keeps flat areas unchanged.
  blit(source, destination, &material,
       {{"_CentralFactor", centralFactor(Sharpness)}, {"_SideFactor", sideFactor(Sharpness)}});
}

}  // namespace dd
