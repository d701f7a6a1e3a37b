#pragma once
// GLSL sources of the 3D view: the lit, textured, shadowed, fogged, instanced models, the
// depth-only pass of the sun's shadow map, and the sky behind them.
namespace hs::shaders {

/// Point and spot lights the model shader takes at once.
inline constexpr int kMaxLights = 8;

// Every source comes without its #version line (gl::buildProgram puts the one of the context in
// use first), in the GLSL that 3.30 core and 3.00 es share. The renderer builds the model shader
// twice, with LAMPS defined (point and spot lights, worked out for every sample) and without.
extern const char* const kSceneVertex;
extern const char* const kSceneFragment;
extern const char* const kShadowVertex;
extern const char* const kShadowFragment;
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;

}  // namespace hs::shaders
