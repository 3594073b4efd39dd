/*
 * Holds the GLSL 3.30 texts that SceneRenderer::Init compiles in vertex and fragment pairs. The
 * attribute locations written in them must match the Attribute enum, and the uniform names must
 * match the strings the drawing code sets. An `out` of a vertex shader reaches its fragment shader
 * by name, so both texts of a pair change together.
 */
#include "app/desktop/shaders.h"

namespace app::desktop::shaders {

// One directional light (Lambert) plus a flat ambient term; emission is added on top. Shadows
// come from one depth map of the directional light, filtered over 3 x 3 texels.
const char* const kLitVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aUv;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProjection;
uniform mat4 uLightViewProjection;
out vec3 vNormal;
out vec4 vColor;
out vec2 vUv;
out vec4 vLightSpace;
void main() {
  vec4 world = uModel * vec4(aPosition, 1.0);
  vNormal = uNormalMatrix * aNormal;
  vColor = aColor;
  vUv = aUv;
  vLightSpace = uLightViewProjection * world;
  gl_Position = uViewProjection * world;
}
)";

// Points outside the shadow map count as lit. The depth bias grows as the surface turns from the
// light: 0.0008 when facing it, 0.002 at a facing of 0.5, which keeps slanted surfaces from
// shadowing themselves. Shadow dims only the direct light: at strength 0.5, full shadow leaves
// half of it and all the ambient. Normals of back faces are turned round, so they are lit from
// their own side.
const char* const kLitFragment = R"(#version 330 core
in vec3 vNormal;
in vec4 vColor;
in vec2 vUv;
in vec4 vLightSpace;
uniform vec4 uColor;
uniform vec3 uEmission;
uniform vec3 uLightDirection;  // the way the light travels
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform int uUseTexture;
uniform sampler2D uMainTexture;
uniform vec2 uTextureOffset;
uniform int uReceiveShadows;
uniform float uShadowStrength;
uniform sampler2DShadow uShadowMap;
out vec4 fragColor;

float Lightness(float facing) {
  vec3 p = vLightSpace.xyz / vLightSpace.w * 0.5 + 0.5;
  if (p.z > 1.0 || p.x < 0.0 || p.x > 1.0 || p.y < 0.0 || p.y > 1.0) return 1.0;
  float bias = max(0.004 * (1.0 - facing), 0.0008);
  vec2 texel = 1.0 / vec2(textureSize(uShadowMap, 0));
  float sum = 0.0;
  for (int x = -1; x <= 1; ++x)
    for (int y = -1; y <= 1; ++y) sum += texture(uShadowMap, vec3(p.xy + vec2(x, y) * texel, p.z - bias));
  return sum / 9.0;
}

void main() {
  vec4 base = uColor * vColor;
  if (uUseTexture == 1) {
    // Mesh uv has v = 0 at the image's bottom row; images are stored top row first.
    vec2 uv = vUv + uTextureOffset;
    base *= texture(uMainTexture, vec2(uv.x, 1.0 - uv.y));
  }
  vec3 n = normalize(vNormal);
  if (!gl_FrontFacing) n = -n;
  float facing = max(dot(n, -uLightDirection), 0.0);
  float light = facing;
  if (uReceiveShadows == 1 && facing > 0.0) light *= mix(1.0, Lightness(facing), uShadowStrength);
  fragColor = vec4(base.rgb * (uAmbient + uLightColor * light) + uEmission, base.a);
}
)";

// There is no model matrix, so vertices have to arrive in world space already.
const char* const kUnlitVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aUv;
uniform mat4 uViewProjection;
out vec4 vColor;
out vec2 vUv;
void main() {
  vColor = aColor;
  vUv = aUv;
  gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// Almost invisible pixels are dropped altogether, so they touch neither colour nor depth. Unlike
// the lit shader, v is used as it comes, without a flip.
const char* const kUnlitFragment = R"(#version 330 core
in vec4 vColor;
in vec2 vUv;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
  fragColor = vColor * texture(uTexture, vUv);
  if (fragColor.a <= 0.002) discard;
}
)";

const char* const kDepthVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
uniform mat4 uLightMvp;
void main() { gl_Position = uLightMvp * vec4(aPosition, 1.0); }
)";

// Empty because the rasteriser supplies the depth and the map has no colour buffer.
const char* const kDepthFragment = R"(#version 330 core
void main() {}
)";

}  // namespace app::desktop::shaders
