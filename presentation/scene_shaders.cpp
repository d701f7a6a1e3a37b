#include "presentation/scene_shaders.h"

namespace hs::shaders {

const char* const kSceneVertex = R"(#version 330 core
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
uniform mat4 uViewProj;
uniform mat4 uShadowMatrix;
uniform float uShadowOffset;
uniform int uMapping;
uniform float uTexScale;
out vec3 vPos;
out vec3 vNormal;
out vec4 vColor;
out vec2 vUV;
out vec4 vShadow;
void main() {
    mat3 normalMatrix = mat3(iNormal0, iNormal1, iNormal2);
    vec4 world = mat4(iModel0, iModel1, iModel2, iModel3) * vec4(aPos, 1.0);
    // Outlines grow along the smoothed normals, so the hull has no cracks at hard edges.
    vec3 grow = normalMatrix * aSmooth;
    float len = length(grow);
    if (len > 1e-6) world.xyz += grow / len * iInflate;
    vPos = world.xyz;
    vNormal = normalMatrix * aNormal;
    vColor = iColor;
    if (uMapping == 1) {
        // The face's two other axes, at the model's size in metres: a long wall shows more
        // planks rather than longer ones.
        vec3 size = vec3(length(iModel0.xyz), length(iModel1.xyz), length(iModel2.xyz));
        vec3 q = aPos * size;
        vec3 a = abs(aNormal);
        vUV = (a.x >= a.y && a.x >= a.z ? q.zy : (a.y >= a.z ? q.xz : q.xy)) * uTexScale;
    } else {
        vUV = aUV * uTexScale;
    }
    // Read the shadow map a little off the surface, so a face does not shadow itself.
    float nl = length(vNormal);
    vec3 off = nl > 1e-6 ? vNormal / nl * uShadowOffset : vec3(0.0);
    vShadow = uShadowMatrix * vec4(world.xyz + off, 1.0);
    gl_Position = uViewProj * world;
}
)";

const char* const kSceneFragment = R"(#version 330 core
in vec3 vPos;
in vec3 vNormal;
in vec4 vColor;
in vec2 vUV;
in vec4 vShadow;
uniform sampler2D uTexture;
uniform sampler2DShadow uShadowMap;
uniform float uShadowStrength;
uniform int uMapping;
uniform vec3 uCameraPos;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform vec3 uSunGlow;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform vec3 uFog;
uniform vec3 uFogColor;
uniform int uUnlit;
uniform int uLightCount;
uniform vec4 uLightPos[8];
uniform vec4 uLightColor[8];
uniform vec4 uLightDir[8];
out vec4 outColor;
void main() {
    vec3 col = vColor.rgb;
    if (uMapping != 0) col *= texture(uTexture, vUV).rgb;
    if (uUnlit == 0) {
        vec3 n = normalize(vNormal);
        // The sky's light from above, less of it from the ground below.
        vec3 light = mix(uAmbientGround, uAmbientSky, 0.5 + 0.5 * n.y);
        float sun = max(dot(n, -uSunDir), 0.0);
        if (sun > 0.0 && uShadowStrength > 0.0)
            sun *= 1.0 - uShadowStrength * (1.0 - texture(uShadowMap, vShadow.xyz));
        light += uSunColor * sun;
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
        col *= light;
    }
    if (uFog.z > 0.5) {
        vec3 view = vPos - uCameraPos;
        float d = length(view);
        float f = clamp((d - uFog.x) / max(uFog.y - uFog.x, 1e-3), 0.0, 1.0);
        // The haze towards the sun is brighter, as the sky behind it is.
        float glow = max(dot(view / max(d, 1e-4), -uSunDir), 0.0);
        glow *= glow;
        glow *= glow;
        glow *= glow;
        col = mix(col, uFogColor + uSunGlow * glow, f);
    }
    outColor = vec4(col, vColor.a);
}
)";

const char* const kShadowVertex = R"(#version 330 core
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

const char* const kShadowFragment = R"(#version 330 core
void main() {}
)";

const char* const kSkyVertex = R"(#version 330 core
out vec2 vNdc;
void main() {
    vec2 p = vec2((gl_VertexID == 1) ? 3.0 : -1.0, (gl_VertexID == 2) ? 3.0 : -1.0);
    vNdc = p;
    // On the far plane: drawn after the models, only where none of them is.
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

const char* const kSkyFragment = R"(#version 330 core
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
