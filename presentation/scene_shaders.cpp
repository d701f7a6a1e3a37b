/*
 * GLSL text for three programs: the models, the depth-only pass that fills the sun's shadow map,
 * and the sky. The depth pass places casters with the same instance matrices as the model program,
 * whose vertex stage then finds each corner's place in that map and whose fragment stage compares
 * depths there. Ambient light, sun angle and fog travel from vertex to fragment as interpolated
 * values, so the fragment stage mostly multiplies and blends. The sky repeats the haze's glow
 * formula, which keeps distant models and the background alike around the sun.
 */
#include "presentation/scene_shaders.h"

namespace hs::shaders {

// A texture layer on the vertex wins over the instance's, and a vUV.z of -1 tells the fragment
// stage there is none. With the instance's texture, a cube face from -0.5 to 0.5 scaled to 4 m and
// an iTexture.y of 0.5 runs from -1 to 1, so two tiles show. uSunDir points the way the light
// travels, hence the minus signs, and must have unit length because it is not normalized here. Fog
// from 50 to 150 covers half the colour at distance 100; with fog off, vFog stays zero and changes
// nothing.
const char* const kSceneVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec3 aSmooth;
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;
layout(location = 7) in vec3 iNormal0;
layout(location = 8) in vec3 iNormal1;
layout(location = 9) in vec3 iNormal2;
layout(location = 10) in vec4 iColor;
layout(location = 11) in float iInflate;
layout(location = 12) in vec2 aUV;
layout(location = 13) in vec4 aColor;
layout(location = 14) in float aLayer;
layout(location = 15) in vec2 iTexture;
uniform mat4 uViewProj;
uniform mat4 uShadowMatrix;
uniform float uShadowOffset;
uniform int uUnlit;
uniform vec3 uCameraPos;
uniform vec3 uSunDir;
uniform vec3 uSunGlow;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform vec3 uFog;
uniform vec3 uFogColor;
#ifdef LAMPS
out vec3 vPos;
out vec3 vNormal;
#endif
out vec4 vColor;
out vec3 vUV;
out vec3 vShadow;
// The sun's and the sky's light, and the fog, change little across a face: worked out once a
// corner, which software renderers (shading every sample) feel most.
out vec4 vLight;  // the ambient light and how square the face is to the sun
out vec4 vFog;    // the haze's colour and how much of it lies before the surface
void main() {
    mat3 normalMatrix = mat3(iNormal0, iNormal1, iNormal2);
    vec4 world = mat4(iModel0, iModel1, iModel2, iModel3) * vec4(aPos, 1.0);
    // Outlines grow along the smoothed normals, so the hull has no cracks at hard edges.
    vec3 grow = normalMatrix * aSmooth;
    float len = length(grow);
    if (len > 1e-6) world.xyz += grow / len * iInflate;
    vec3 normal = normalMatrix * aNormal;
#ifdef LAMPS
    vPos = world.xyz;
    vNormal = normal;
#endif
    // An outline is all its own colour; a surface is the instance's colour times its part's.
    vColor = uUnlit == 1 ? iColor : iColor * aColor;
    if (aLayer >= 0.0) {
        vUV = vec3(aUV, aLayer);  // a model part's own texture, its places already in tiles
    } else if (iTexture.x >= 0.0) {
        // The face's two other axes, at the model's size in metres: a long wall shows more
        // planks rather than longer ones.
        vec3 size = vec3(length(iModel0.xyz), length(iModel1.xyz), length(iModel2.xyz));
        vec3 q = aPos * size;
        vec3 a = abs(aNormal);
        vUV = vec3((a.x >= a.y && a.x >= a.z ? q.zy : (a.y >= a.z ? q.xz : q.xy)) * iTexture.y,
                   iTexture.x);
    } else {
        vUV = vec3(0.0, 0.0, -1.0);
    }
    // Read the shadow map a little off the surface, so a face does not shadow itself.
    float nl = length(normal);
    vec3 n = nl > 1e-6 ? normal / nl : vec3(0.0, 1.0, 0.0);
    vShadow = (uShadowMatrix * vec4(world.xyz + n * uShadowOffset, 1.0)).xyz;
    // The sky's light from above, less of it from the ground below.
    vLight = vec4(mix(uAmbientGround, uAmbientSky, 0.5 + 0.5 * n.y), max(dot(n, -uSunDir), 0.0));
    vFog = vec4(0.0);
    if (uFog.z > 0.5) {
        vec3 view = world.xyz - uCameraPos;
        float d = length(view);
        // The haze towards the sun is brighter, as the sky behind it is.
        float glow = max(dot(view / max(d, 1e-4), -uSunDir), 0.0);
        glow *= glow;
        glow *= glow;
        vFog = vec4(uFogColor + uSunGlow * (glow * glow),
                    clamp((d - uFog.x) / max(uFog.y - uFog.x, 1e-3), 0.0, 1.0));
    }
    gl_Position = uViewProj * world;
}
)";

// The layer is rounded because interpolation can leave it slightly off a whole number. Shadow dims
// only the sun's share: at strength 0.6 a fully shadowed sample keeps 0.4 of it and all its
// ambient light. Unlit surfaces skip texture and light but still take fog. A lamp fades with the
// square of the remaining range, so at 5 of 10 units it gives 0.25. uLightDir.w is the cosine of a
// spot's edge, with values below -1.5, which no cosine reaches, marking point lights; an edge of
// 0.8 reaches full strength at 0.85. uLightCount must not exceed the arrays' 8.
const char* const kSceneFragment = R"(
#ifdef LAMPS
in vec3 vPos;
in vec3 vNormal;
#endif
in vec4 vColor;
in vec3 vUV;
in vec3 vShadow;
in vec4 vLight;
in vec4 vFog;
uniform sampler2DArray uTextures;
uniform sampler2DShadow uShadowMap;
uniform float uShadowStrength;
uniform vec3 uSunColor;
uniform int uUnlit;
uniform int uLightCount;
uniform vec4 uLightPos[8];
uniform vec4 uLightColor[8];
uniform vec4 uLightDir[8];
out vec4 outColor;
void main() {
    vec3 col = vColor.rgb;
    if (vUV.z >= 0.0 && uUnlit == 0) col *= texture(uTextures, vec3(vUV.xy, floor(vUV.z + 0.5))).rgb;
    if (uUnlit == 0) {
        float sun = vLight.a;
        // Beyond the shadow map's square nothing is in shadow.
        if (sun > 0.0 && uShadowStrength > 0.0 && vShadow.x >= 0.0 && vShadow.x <= 1.0 &&
            vShadow.y >= 0.0 && vShadow.y <= 1.0)
            sun *= 1.0 - uShadowStrength * (1.0 - texture(uShadowMap, vShadow));
        vec3 light = vLight.rgb + uSunColor * sun;
#ifdef LAMPS
        {
            vec3 n = normalize(vNormal);
            for (int i = 0; i < uLightCount; ++i) {
                vec3 d = uLightPos[i].xyz - vPos;
                float dist = length(d);
                vec3 l = d / max(dist, 1e-4);
                float fall = clamp(1.0 - dist / max(uLightPos[i].w, 1e-4), 0.0, 1.0);
                fall *= fall;
                if (uLightDir[i].w > -1.5) {
                    float c = dot(-l, uLightDir[i].xyz);
                    fall *= smoothstep(uLightDir[i].w, mix(uLightDir[i].w, 1.0, 0.25), c);
                }
                light += uLightColor[i].rgb * max(dot(n, l), 0.0) * fall;
            }
        }
#endif
        col *= light;
    }
    col = mix(col, vFog.rgb, vFog.a);
    outColor = vec4(col, vColor.a);
}
)";

// Attribute locations and the model transform must match kSceneVertex, or shadows would part from
// the models casting them. Inflation is left out, so casters keep their plain size.
const char* const kShadowVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;
uniform mat4 uLightViewProj;
void main() {
    gl_Position = uLightViewProj * (mat4(iModel0, iModel1, iModel2, iModel3) * vec4(aPos, 1.0));
}
)";

// Depth is written without any fragment output, so an empty main is enough.
const char* const kShadowFragment = R"(
void main() {}
)";

// Three vertices without any attributes make one triangle, (-1,-1), (3,-1), (-1,3), which covers
// the whole -1..1 square with no diagonal seam. Its depth equals the far plane's, so the depth
// test has to accept equal values where the buffer was cleared to 1.
const char* const kSkyVertex = R"(
out vec2 vNdc;
void main() {
    vec2 p = vec2((gl_VertexID == 1) ? 3.0 : -1.0, (gl_VertexID == 2) ? 3.0 : -1.0);
    vNdc = p;
    // On the far plane: drawn after the models, only where none of them is.
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

const char* const kSkyFragment = R"(
in vec2 vNdc;
uniform mat4 uInvViewProj;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uGround;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform vec3 uSunGlow;
uniform float uSunCos;
out vec4 outColor;
void main() {
    vec4 a = uInvViewProj * vec4(vNdc, -1.0, 1.0);
    vec4 b = uInvViewProj * vec4(vNdc, 1.0, 1.0);
    vec3 dir = normalize(b.xyz / b.w - a.xyz / a.w);
    vec3 c = dir.y >= 0.0 ? mix(uHorizon, uZenith, pow(dir.y, 0.6))
                          : mix(uHorizon, uGround, min(1.0, -dir.y * 6.0));
    float towards = dot(dir, -uSunDir);
    float glow = max(towards, 0.0);
    glow *= glow;
    glow *= glow;
    c += uSunGlow * (glow * glow);
    if (uSunCos < 1.0) {
        // The disc with a soft rim a tenth of its size.
        float rim = (1.0 - uSunCos) * 0.2;
        c = mix(c, uSunColor, smoothstep(uSunCos - rim, uSunCos + rim, towards));
    }
    outColor = vec4(c, 1.0);
}
)";

}  // namespace hs::shaders
