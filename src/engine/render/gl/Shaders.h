#pragma once
#include <string>

namespace dd::shaders {

// GLSL in the subset shared by desktop GLSL 3.30 and GLSL ES 3.00; the version line and the
// precision statements come from prelude().
std::string prelude(bool es);

extern const char* const kSurfaceCommon;
extern const char* const kSurfaceVertex;
extern const char* const kSurfaceFragment;
extern const char* const kDepthVertex;
extern const char* const kDepthFragment;
extern const char* const kDepthCopyVertex;
extern const char* const kDepthCopyFragment;
extern const char* const kFullscreenVertex;
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
extern const char* const kCopyFragment;
extern const char* const kEffectVertex;
extern const char* const kEffectFragment;
extern const char* const kOverlayVertex;
extern const char* const kOverlayFragment;
extern const char* const kAmbientOcclusionFragment;
extern const char* const kAmbientCompositeFragment;
extern const char* const kImageEffectPrelude;

}  // namespace dd::shaders
