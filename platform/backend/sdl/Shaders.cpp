/*
 * Keeps the GPU programs as GLSL text: lit meshes in a per-pixel and a per-vertex form, flat
 * colour, shadow depth, and interface quads. A vertex source hands its values to its fragment
 * source by name, so an `out` renamed or retyped in one must change in the other. Both lit pairs
 * read the map that ShadowPass draws, through its matrix and texel size. They also repeat the same
 * light, ambient and rim constants, so a change to the look belongs in both.
 */
#include "platform/backend/sdl/Shaders.h"

namespace platform::sdl::shaders {

// The normal goes on unnormalised, since interpolation would shorten it anyway, and the fragment
// source normalises it for each pixel. The shadow offset is two texels in world units, which is
// part of the four-texel margin ShadowPass keeps around a changed area; a larger offset needs a
// larger margin there.
const char* const kLitVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat3 uNormalMatrix;
uniform mat4 uShadowMatrix;
uniform float uShadowTexel;   // world units of one shadow-map texel
out vec3 vNormal;
out vec2 vUv;
out vec4 vShadow;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vNormal = uNormalMatrix * aNormal;
    vUv = aUv;
    // Looked up a little off the surface, along its normal: no self-shadowing stripes
    // on faces the light grazes.
    vShadow = uShadowMatrix * vec4(world.xyz + normalize(vNormal) * uShadowTexel * 2.0, 1.0);
    gl_Position = uViewProjection * world;
}
)";

// Diffuse blends plain and wrapped light, so a face side-on to the sun (ndl 0) still gets 0.2, and
// one turned fully away gets 0. Full shadow leaves 0.45 of the diffuse and all of the ambient. The
// bounds test in Sunlit matters because the high map clamps to its edge: without it, edge depths
// would smear shadows outward. An emission of 29 maps to 29/30, about 0.97.
const char* const kLitFragment = R"(#version 330 core
in vec3 vNormal;
in vec2 vUv;
in vec4 vShadow;
uniform vec4 uColor;
uniform vec3 uEmission;
uniform vec3 uLightDir;   // towards the light
uniform vec3 uViewDir;    // the camera's forward
uniform sampler2D uTexture;
uniform vec2 uTextureOffset;
uniform int uTextured;
uniform sampler2DShadow uShadowMap;
uniform int uShadowed;
uniform int uShadowReach; // taps each way: 1 gives nine, 0 one (its compare is filtered too)
out vec4 fragColor;
// How much of the sun reaches this point: 1 in the open, 0 deep in shadow, soft
// at the edges (filtered taps: each compare is blended over four texels).
float Sunlit() {
    if (uShadowed == 0) return 1.0;
    vec3 c = vShadow.xyz / vShadow.w;
    if (any(lessThan(c, vec3(0.0))) || any(greaterThan(c, vec3(1.0)))) return 1.0;
    float bias = 0.0005;
    vec2 texel = 1.0 / vec2(textureSize(uShadowMap, 0));
    float lit = 0.0;
    for (int x = -uShadowReach; x <= uShadowReach; ++x)
        for (int y = -uShadowReach; y <= uShadowReach; ++y)
            lit += texture(uShadowMap, vec3(c.xy + vec2(x, y) * texel * 1.5, c.z - bias));
    float taps = float(2 * uShadowReach + 1);
    return lit / (taps * taps);
}
void main() {
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    vec4 albedo = clamp(uColor, 0.0, 1.0);
    if (uTextured == 1) albedo *= texture(uTexture, vUv + uTextureOffset);
    float ndl = dot(n, uLightDir);
    float diffuse = mix(max(ndl, 0.0), ndl * 0.5 + 0.5, 0.4) * mix(0.45, 1.0, Sunlit());
    vec3 ambient = mix(vec3(0.46, 0.42, 0.40), vec3(0.70, 0.74, 0.82), n.y * 0.5 + 0.5) * 0.72;
    vec3 light = ambient + vec3(1.0, 0.96, 0.90) * diffuse * 0.58;
    float rim = pow(1.0 - clamp(dot(n, -uViewDir), 0.0, 1.0), 3.0) * 0.07;
    vec3 e = max(uEmission, vec3(0.0));
    e = e / (1.0 + e);
    fragColor = vec4(clamp(albedo.rgb * light + rim + e, 0.0, 1.0), albedo.a);
}
)";

// The sun is split into 0.45 that shadow cannot take and 0.55 that it can, matching the per-pixel
// mix(0.45, 1.0, ...). SHADOWED must therefore be defined for both stages or neither: with it here
// alone, the 0.55 is never added. vShadow drops w without a divide, which holds because ShadowPass
// builds an orthographic matrix.
const char* const kLitLowVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat3 uNormalMatrix;
uniform mat4 uShadowMatrix;
uniform float uShadowTexel;
uniform vec3 uLightDir;
uniform vec3 uViewDir;
uniform vec3 uEmission;   // already mapped by x / (1 + x)
out vec2 vUv;
out vec3 vShadow;
out vec3 vShade;          // the light that reaches the point in the shadow
out vec3 vSun;            // what the sun adds where it is not shadowed
out vec3 vAdd;            // rim and emission
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vec3 n = normalize(uNormalMatrix * aNormal);
    vUv = aUv;
    vShadow = (uShadowMatrix * vec4(world.xyz + n * uShadowTexel * 2.0, 1.0)).xyz;
    float ndl = dot(n, uLightDir);
    vec3 sun = vec3(1.0, 0.96, 0.90) * mix(max(ndl, 0.0), ndl * 0.5 + 0.5, 0.4) * 0.58;
    vec3 ambient = mix(vec3(0.46, 0.42, 0.40), vec3(0.70, 0.74, 0.82), n.y * 0.5 + 0.5) * 0.72;
#ifdef SHADOWED
    vShade = ambient + sun * 0.45;
    vSun = sun * 0.55;
#else
    vShade = ambient + sun;
    vSun = vec3(0.0);
#endif
    vAdd = vec3(pow(1.0 - clamp(dot(n, -uViewDir), 0.0, 1.0), 3.0) * 0.07) + uEmission;
    gl_Position = uViewProjection * world;
}
)";

// The ramp is fully lit while the stored depth is at most 0.0005 nearer than the point, the same
// bias as in kLitFragment, and fully dark from 0.001. At 0.00075 it gives -1.5 + 2.0 = 0.5.
const char* const kLitLowFragment = R"(
in vec2 vUv;
in vec3 vShadow;
in vec3 vShade;
in vec3 vSun;
in vec3 vAdd;
uniform vec4 uColor;      // clamped to [0, 1]
uniform sampler2D uTexture;
uniform vec2 uTextureOffset;
uniform sampler2D uShadowMap;
out vec4 fragColor;
void main() {
    vec4 albedo = uColor;
#ifdef TEXTURED
    albedo *= texture(uTexture, vUv + uTextureOffset);
#endif
    vec3 light = vShade;
#ifdef SHADOWED
    // Outside the map the border reads as farthest: lit. The filtered depth puts the
    // edge between texels, and the short ramp softens it like a filtered compare.
    light += vSun * clamp((texture(uShadowMap, vShadow.xy).r - vShadow.z) * 2000.0 + 2.0, 0.0, 1.0);
#endif
    fragColor = vec4(clamp(albedo.rgb * light + vAdd, 0.0, 1.0), albedo.a);
}
)";

// Window depth runs from 0 to 1, the same scale as the z of the shadow matrix, so the two compare
// directly.
const char* const kShadowDepthFragment = R"(#version 330 core
out vec4 fragColor;
void main() { fragColor = vec4(gl_FragCoord.z); }
)";

const char* const kFlatVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform float uExtrude;   // pixels
uniform vec2 uViewport;   // pixels
void main() {
    vec4 clip = uViewProjection * (uModel * vec4(aPosition, 1.0));
    if (uExtrude > 0.0) {
        vec2 onScreen = (uViewProjection * vec4(mat3(uModel) * aPosition, 0.0)).xy * uViewport;
        float len = length(onScreen);
        if (len > 1e-6) clip.xy += onScreen / len * uExtrude * 2.0 / uViewport * clip.w;
    }
    gl_Position = clip;
}
)";

// The colour is written as given, neither lit nor clamped.
const char* const kFlatFragment = R"(#version 330 core
uniform vec4 uColor;
out vec4 fragColor;
void main() { fragColor = uColor; }
)";

// Locations follow the field order of SpriteVertex. The shape is flat, taken from one vertex of
// each triangle, so all four corners of a quad must carry the same one.
const char* const kSpriteVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aShape;  // half width, half height, corner radius (pixels), kind
layout(location = 4) in vec2 aLocal;  // pixels from the shape's centre
uniform mat4 uViewProjection;
out vec2 vUv;
out vec4 vColor;
flat out vec4 vShape;
out vec2 vLocal;
void main() {
    vUv = aUv;
    vColor = aColor;
    vShape = aShape;
    vLocal = aLocal;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// KIND has to be defined ahead of this text; any value but 0, 1 or 2 gives the ellipse. Shape
// distances are in pixels, negative inside, and coverage is 0.5 right on the edge and 0 half a
// pixel out, so a quad needs that much room around its shape. For half size 50 by 20 and radius 8,
// the point (50, 0) gives q = (8, -12) and d = 8 - 8 = 0. The ellipse's distance is exact only for
// a circle. The floor of 1e-4 keeps smoothstep's two edges apart where the field is constant.
const char* const kSpriteFragment = R"(
in vec2 vUv;
in vec4 vColor;
flat in vec4 vShape;
in vec2 vLocal;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    float coverage = 1.0;
    vec4 base = vec4(1.0);
#if KIND == 0
    base = texture(uTexture, vUv);
#elif KIND == 1
    float d = texture(uTexture, vUv).r;
    float w = max(fwidth(d) * 0.7, 1e-4);
    coverage = smoothstep(0.5 - w, 0.5 + w, d);
#elif KIND == 2
    vec2 q = abs(vLocal) - vShape.xy + vShape.z;
    float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - vShape.z;
    coverage = clamp(0.5 - d, 0.0, 1.0);
#else
    vec2 q = vLocal / max(vShape.xy, vec2(1e-3));
    float d = (length(q) - 1.0) * min(vShape.x, vShape.y);
    coverage = clamp(0.5 - d, 0.0, 1.0);
#endif
    fragColor = base * vColor * vec4(1.0, 1.0, 1.0, coverage);
    // Every kind reads every input, all of each: a software renderer then builds one
    // triangle set-up routine for the four kinds instead of one each (milliseconds
    // apiece in the first frame). Inputs are pixels and texture coordinates, so the
    // second test never holds.
    float inputs = vUv.x + vUv.y + vShape.x + vShape.y + vShape.z + vShape.w + vLocal.x + vLocal.y;
    if (fragColor.a <= 0.002 || abs(inputs) > 1e30) discard;
}
)";

} // namespace platform::sdl::shaders
