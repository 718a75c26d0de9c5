#include "engine/render/gl_programs.h"

#include <glm/gtc/type_ptr.hpp>

#include <stdexcept>
#include <string>

namespace engine {

namespace {
// The lit program's sources take their version after the defines of a variant.
const char* kVersion = "#version 330 core\n";

// Lighting is worked out per vertex (exact for the flat faces of boxes, smooth enough on the
// round primitives), fog by view depth: a software rasteriser pays for every fragment operation,
// and runs both sides of a branch, so the shadow lookups are chosen per view by compiling the
// program in variants (SHADOW_TAPS: 0, 1 or 4 lookups of the shadow map) rather than by
// branching per pixel.
const char* kLitVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
// Each mesh is drawn as instances: a loose renderer's part is an instance of its primitive, a
// scenery batch the one instance of itself, untransformed.
layout(location = 3) in mat4 aModel;
layout(location = 7) in mat3 aNormalMatrix;
layout(location = 10) in vec4 aTint;
uniform mat4 uViewProj;
uniform mat4 uLightViewProj;
uniform vec3 uLightDir;
uniform vec2 uFogRange;
uniform vec3 uShadowTexel;  // the scenery map's texel in uv, and its bias per unit of slope
out vec4 vBase;
out float vDiffuse;
out float vFog;
invariant gl_Position;  // the same in every variant, so a depth pass drawn with one holds for all
#if SHADOW_TAPS > 0
out vec3 vShadow;
out float vDepth;
#endif
void main() {
    vec4 world = aModel * vec4(aPos, 1.0);
    vBase = aColor * aTint;
    vDiffuse = max(dot(normalize(aNormalMatrix * aNormal), -uLightDir), 0.0);
    gl_Position = uViewProj * world;
#if SHADOW_TAPS > 0
    vShadow = (uLightViewProj * world).xyz * 0.5 + 0.5;  // orthographic: no division
    // The bias grows with the slope of the lit face, so that faces the light grazes do not
    // shade themselves; faces turned away are dark already. Worked out here rather than per
    // pixel: it is linear across a flat face, and smooth enough across a round one.
    float d = max(vDiffuse, 1e-3);
    float slope = min(sqrt(max(1.0 - d * d, 0.0)) / d, 4.0);
    vShadow.z -= uShadowTexel.z * (1.0 + slope);
    vDepth = gl_Position.w;  // the view depth
#endif
    vFog = (gl_Position.w - uFogRange.x) / max(uFogRange.y - uFogRange.x, 0.001);
})";

const char* kLitFragment = R"(
in vec4 vBase;
in float vDiffuse;
in float vFog;
#if SHADOW_TAPS > 0
in vec3 vShadow;
in float vDepth;
#endif
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec4 uFog;        // colour rgb, enabled in a
uniform float uShadowStrength;
uniform sampler2DShadow uShadowMap;
uniform vec3 uShadowTexel;  // the scenery map's texel in uv, and its bias per unit of slope
out vec4 fragColor;
float Inside(vec3 p) { return float(all(greaterThan(p, vec3(0.0))) && all(lessThan(p, vec3(1.0)))); }
void main() {
    float lit = 1.0;
#if SHADOW_TAPS > 0
    float shade = 1.0;
#if SHADOW_TAPS == 1
    // Texels smaller than the pixel: one filtered compare (four texels) is smooth.
    shade = texture(uShadowMap, vShadow);
#elif SHADOW_TAPS == 4
    // Texels the pixel can see, as in the scope or close by: four filtered compares on a rotated
    // grid (sixteen texels) smooth their steps away, wider with the view depth: crisp near, soft far.
    float z = vShadow.z;
    vec2 o = uShadowTexel.xy * (0.75 + vDepth * 0.02);
    shade = 0.25 * (texture(uShadowMap, vec3(vShadow.xy + vec2(-o.x, -0.4 * o.y), z)) +
                    texture(uShadowMap, vec3(vShadow.xy + vec2(o.x, 0.4 * o.y), z)) +
                    texture(uShadowMap, vec3(vShadow.xy + vec2(0.4 * o.x, -o.y), z)) +
                    texture(uShadowMap, vec3(vShadow.xy + vec2(-0.4 * o.x, o.y), z)));
#endif
    shade = mix(1.0, shade, Inside(vShadow));
    lit = mix(1.0, shade, uShadowStrength);
#endif
    vec3 color = vBase.rgb * (uAmbient + uLightColor * (vDiffuse * lit));
    color = mix(color, uFog.rgb, clamp(vFog, 0.0, 1.0) * uFog.a);
    fragColor = vec4(color, vBase.a);
})";

const char* kDepthVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 3) in mat4 aModel;
uniform mat4 uLightViewProj;
void main() { gl_Position = uLightViewProj * aModel * vec4(aPos, 1.0); })";

const char* kDepthFragment = R"(#version 330 core
void main() {})";

// The sky is drawn after the scenery at the far plane, so the depth test skips every pixel that
// geometry already covers. The view ray is linear across the screen: corner rays interpolate.
const char* kSkyVertex = R"(#version 330 core
uniform vec3 uForward;
uniform vec3 uRight;  // camera right scaled by tan(fov / 2) * aspect
uniform vec3 uUp;     // camera up scaled by tan(fov / 2)
out vec3 vDir;
void main() {
    vec2 p = vec2((gl_VertexID == 1) ? 3.0 : -1.0, (gl_VertexID == 2) ? 3.0 : -1.0);
    vDir = uForward + p.x * uRight + p.y * uUp;
    gl_Position = vec4(p, 1.0, 1.0);
})";

const char* kSkyFragment = R"(#version 330 core
in vec3 vDir;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uBottom;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
out vec4 fragColor;
void main() {
    vec3 dir = normalize(vDir);
    float h = dir.y;
    vec3 c = h >= 0.0 ? mix(uHorizon, uTop, sqrt(h)) : mix(uHorizon, uBottom, clamp(-h * 4.0, 0.0, 1.0));
    float sun = max(dot(dir, -uSunDir), 0.0);
    // Powers by squaring: a glow (8) and the disc (512), without pow per pixel.
    float s8 = sun * sun; s8 *= s8; s8 *= s8;
    float s512 = s8 * s8; s512 *= s512; s512 *= s512;
    c += uSunColor * (s512 * 0.8 + s8 * 0.12);
    fragColor = vec4(c, 1.0);
})";

// The 3D view copied onto the window over the rectangle the cameras drew: one plain read per
// window pixel, which the rasteriser does on its fast path.
const char* kStretchVertex = R"(#version 330 core
uniform vec4 uRect;  // the window's rectangle in clip space: x0, y0, x1, y1
uniform vec4 uUv;    // the view's matching rectangle in texture space
out vec2 vUv;
void main() {
    // Two triangles rather than a strip: the rasteriser fills a pair that makes a rectangle as
    // one, on its fastest path.
    const vec2 corners[6] = vec2[6](vec2(0, 0), vec2(1, 0), vec2(0, 1), vec2(0, 1), vec2(1, 0), vec2(1, 1));
    vec2 corner = corners[gl_VertexID];
    vUv = mix(uUv.xy, uUv.zw, corner);
    gl_Position = vec4(mix(uRect.xy, uRect.zw, corner), 0.0, 1.0);
})";

const char* kStretchFragment = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uView;
out vec4 fragColor;
void main() { fragColor = texture(uView, vUv); })";

// The same triangle at the near plane.
const char* kNearVertex = R"(#version 330 core
void main() {
    vec2 p = vec2((gl_VertexID == 1) ? 3.0 : -1.0, (gl_VertexID == 2) ? 3.0 : -1.0);
    gl_Position = vec4(p, -1.0, 1.0);
})";

// Outside a camera's disc: the nearest depth, so that nothing of the view is drawn there.
const char* kDiscMaskFragment = R"(#version 330 core
uniform vec3 uDisc;  // centre and radius in the buffer's pixels
void main() {
    vec2 d = gl_FragCoord.xy - uDisc.xy;
    if (dot(d, d) < uDisc.z * uDisc.z) discard;
})";

// Depths copied texel for texel from another map of the same size, over rectangles given by
// their corners in texels.
const char* kTexelRectVertex = R"(#version 330 core
layout(location = 0) in vec2 aTexel;
uniform float uSize;  // the maps' texels a side
void main() { gl_Position = vec4(aTexel / uSize * 2.0 - 1.0, 0.0, 1.0); })";

const char* kCopyDepthFragment = R"(#version 330 core
uniform sampler2D uDepths;
void main() { gl_FragDepth = texelFetch(uDepths, ivec2(gl_FragCoord.xy), 0).r; })";

const char* k2DVertex = R"(#version 330 core
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPos / uScreen * 2.0 - 1.0, 0.0, 1.0);
})";

const char* k2DFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() { fragColor = texture(uTexture, vUv) * vColor; })";

// Panels, bars and the sight's black: colour alone, with no texture to read for every pixel.
const char* k2DColourFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; })";

GLuint Compile(GLenum kind, const char* source) {
    GLuint s = glCreateShader(kind);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048];
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        throw std::runtime_error(std::string("shader does not compile: ") + log);
    }
    return s;
}

GLuint Link(const char* vs, const char* fs) {
    GLuint p = glCreateProgram();
    GLuint v = Compile(GL_VERTEX_SHADER, vs), f = Compile(GL_FRAGMENT_SHADER, fs);
    glAttachShader(p, v);
    glAttachShader(p, f);
    glLinkProgram(p);
    glDeleteShader(v);
    glDeleteShader(f);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048];
        glGetProgramInfoLog(p, sizeof log, nullptr, log);
        throw std::runtime_error(std::string("shader program does not link: ") + log);
    }
    return p;
}
}  // namespace

GlPrograms::GlPrograms() {
    viewDepth = Link((std::string(kVersion) + "#define SHADOW_TAPS 0\n" + kLitVertex).c_str(),
                     kDepthFragment);
    Lit(0);  // a driver that cannot compile it fails here, not in the first frame
    depth = Link(kDepthVertex, kDepthFragment);
    sky = Link(kSkyVertex, kSkyFragment);
    flat = Link(k2DVertex, k2DFragment);
    flatColour = Link(k2DVertex, k2DColourFragment);
    stretch = Link(kStretchVertex, kStretchFragment);
    discMask = Link(kNearVertex, kDiscMaskFragment);
    copyDepth = Link(kTexelRectVertex, kCopyDepthFragment);
}

GlPrograms::~GlPrograms() {
    for (GLuint p : lit_)
        if (p) glDeleteProgram(p);
    for (GLuint p : {viewDepth, depth, sky, flat, flatColour, stretch, discMask, copyDepth})
        if (p) glDeleteProgram(p);
}

GLuint GlPrograms::Lit(int taps) {
    const int t = taps >= 4 ? 4 : taps > 0 ? 1 : 0;
    GLuint& p = lit_[static_cast<size_t>(t == 4 ? 2 : t)];
    if (!p) {
        const std::string defines = kVersion + ("#define SHADOW_TAPS " + std::to_string(t) + "\n");
        p = Link((defines + kLitVertex).c_str(), (defines + kLitFragment).c_str());
    }
    return p;
}

namespace gl {
GLint U(GLuint program, const char* name) {
    return glGetUniformLocation(program, name);
}
void SetMat4(GLuint p, const char* n, const Matrix4& m) {
    glUniformMatrix4fv(U(p, n), 1, GL_FALSE, glm::value_ptr(m));
}
void SetVec3(GLuint p, const char* n, Vector3 v) {
    glUniform3f(U(p, n), v.x, v.y, v.z);
}
}  // namespace gl

}  // namespace engine
