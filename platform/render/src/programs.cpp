#include "programs.h"

#include <stdexcept>
#include <string>

namespace render {

namespace {

GLuint compileShader(GLenum type, const char* source, const char* what) {
  GLuint s = glCreateShader(type);
  glShaderSource(s, 1, &source, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[2048];
    glGetShaderInfoLog(s, sizeof log, nullptr, log);
    glDeleteShader(s);
    throw std::runtime_error(std::string("Shader \"") + what + "\" does not compile: " + log);
  }
  return s;
}

// Lighting: the fixed-function model (emission, scene ambient, per light
// ambient, diffuse and specular with constant, linear and quadratic
// attenuation). Parallel lights are exact per vertex on flat faces and are
// summed there for every object. Each instance names the omni lights that
// reach it: those whose pool shows across its faces are summed per pixel,
// the rest per vertex, and a light that does not reach it costs nothing.
const char* kLightModel = R"(
uniform vec4 uMatAmbient, uMatDiffuse, uMatEmission, uMatSpecular;
uniform float uShininess;
uniform vec4 uSceneAmbient;
uniform vec3 uEye;
uniform vec4 uLightPos[LIGHT_SLOTS];
uniform vec4 uLightAmbient[LIGHT_SLOTS];
uniform vec4 uLightDiffuse[LIGHT_SLOTS];
uniform vec4 uLightSpecular[LIGHT_SLOTS];
uniform vec3 uLightAtt[LIGHT_SLOTS];
// Light i arriving from direction L at a point wp with normal n, unattenuated.
vec3 lightColor(int i, vec3 n, vec3 L, vec3 wp) {
  float nl = max(dot(n, L), 0.0);
  vec3 col = uLightAmbient[i].rgb * uMatAmbient.rgb + nl * uLightDiffuse[i].rgb * uMatDiffuse.rgb;
#ifdef SPECULAR
  if (nl > 0.0) {
    vec3 h = normalize(L + normalize(uEye - wp));
    col += pow(max(dot(n, h), 0.0), uShininess) * uLightSpecular[i].rgb * uMatSpecular.rgb;
  }
#endif
  return col;
}
vec3 parallelTerm(int i, vec3 n, vec3 wp) {
  return lightColor(i, n, normalize(uLightPos[i].xyz), wp);
}
vec3 omniTerm(int i, vec3 n, vec3 wp) {
  vec3 d = uLightPos[i].xyz - wp;
  float dist = length(d);
  float att = 1.0 / max(uLightAtt[i].x + uLightAtt[i].y * dist + uLightAtt[i].z * dist * dist, 1e-5);
  return att * lightColor(i, n, d / max(dist, 1e-5), wp);
}
)";

const char* kMeshVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUV;
layout(location = 3) in vec4 aModel0;
layout(location = 4) in vec4 aModel1;
layout(location = 5) in vec4 aModel2;
layout(location = 6) in vec4 aModel3;
layout(location = 7) in ivec4 aPixelLights;   // light slots, -1 after the last
layout(location = 8) in ivec4 aVertexLights;
uniform mat4 uViewProj;
uniform vec4 uUVTransform;
uniform vec4 uUV2Transform;
out vec3 vColor;
#if PIXEL_LIGHTS > 0
out vec3 vWorld;
out vec3 vNormal;
flat out ivec4 vPixelLights;
#endif
#if TEX_MODE >= 0
out vec2 vUV;
#endif
#ifdef TEXTURE2
out vec2 vUV2;
#endif
void main() {
  mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
  vec4 wp = model * vec4(aPos, 1.0);
  gl_Position = uViewProj * wp;
#if TEX_MODE >= 0
  vUV = aUV * uUVTransform.xy + uUVTransform.zw;
#endif
#ifdef TEXTURE2
  vUV2 = aUV * uUV2Transform.xy + uUV2Transform.zw;
#endif
#ifdef LIGHTING
  vec3 normal = mat3(model) * aNormal;
#if PIXEL_LIGHTS > 0
  vWorld = wp.xyz;
  vNormal = normal;
  vPixelLights = aPixelLights;
#endif
  vec3 n = normalize(normal);
  vec3 c = uMatEmission.rgb + uSceneAmbient.rgb * uMatAmbient.rgb;
  for (int i = 0; i < PARALLEL_LIGHTS; ++i) c += parallelTerm(i, n, wp.xyz);
  for (int k = 0; k < VERTEX_LIGHTS && aVertexLights[k] >= 0; ++k) c += omniTerm(aVertexLights[k], n, wp.xyz);
  vColor = c;
#else
  vColor = uMatDiffuse.rgb;
#endif
}
)";

const char* kTexturing = R"(
uniform sampler2D uTex;
uniform vec4 uEnvColor;
vec4 applyTexture(vec4 c, vec2 uv) {
  vec4 t = texture(uTex, uv);
#if TEX_MODE == 0
  return vec4(mix(c.rgb, t.rgb, t.a), c.a);
#elif TEX_MODE == 1
  return c * t;
#elif TEX_MODE == 2
  return vec4(mix(c.rgb, uEnvColor.rgb, t.rgb), c.a * t.a);
#else
  return t;
#endif
}
)";

const char* kMeshFragment = R"(
uniform sampler2D uTex2;
uniform float uAlphaTest;
in vec3 vColor;
#if PIXEL_LIGHTS > 0
in vec3 vWorld;
in vec3 vNormal;
flat in ivec4 vPixelLights;
#endif
#if TEX_MODE >= 0
in vec2 vUV;
#endif
#ifdef TEXTURE2
in vec2 vUV2;
#endif
out vec4 frag;
void main() {
  vec4 c = vec4(vColor, uMatDiffuse.a);
#if PIXEL_LIGHTS > 0
  vec3 n = normalize(vNormal);
  for (int k = 0; k < PIXEL_LIGHTS && vPixelLights[k] >= 0; ++k) c.rgb += omniTerm(vPixelLights[k], n, vWorld);
#endif
#if TEX_MODE >= 0
  c = applyTexture(c, vUV);
#endif
#ifdef TEXTURE2
  c.rgb *= texture(uTex2, vUV2).rgb;
#endif
#ifdef ALPHA_TEST
  if (c.a < uAlphaTest) discard;
#endif
  frag = c;
}
)";

const char* kFlatVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUV;
layout(location = 2) in vec4 aColor;
uniform mat4 uMVP;
out vec4 vColor;
out vec2 vUV;
void main() {
  gl_Position = uMVP * vec4(aPos, 1.0);
  vColor = aColor;
  vUV = aUV;
}
)";

const char* kFlatFragment = R"(
uniform float uAlphaTest;
in vec4 vColor;
in vec2 vUV;
out vec4 frag;
void main() {
  vec4 c = vColor;
#if TEX_MODE >= 0
  c = applyTexture(c, vUV);
#endif
#ifdef ALPHA_TEST
  if (c.a < uAlphaTest) discard;
#endif
  frag = c;
}
)";

std::string define(const char* name, int value) {
  return std::string("#define ") + name + " " + std::to_string(value) + "\n";
}

}  // namespace

GLuint compileProgram(const char* vs, const char* fs, const char* what) {
  GLuint v = compileShader(GL_VERTEX_SHADER, vs, what);
  GLuint f = compileShader(GL_FRAGMENT_SHADER, fs, what);
  GLuint p = glCreateProgram();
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
    glDeleteProgram(p);
    throw std::runtime_error(std::string("Shader \"") + what + "\" does not link: " + log);
  }
  return p;
}

std::uint32_t MeshShaderKey::packed() const {
  // Counts below 16, texture mode -1..3.
  return std::uint32_t(lighting) | std::uint32_t(specular) << 1 | std::uint32_t(alphaTest) << 2 |
         std::uint32_t(texture2) << 3 | std::uint32_t(texMode + 1) << 4 | std::uint32_t(parallelLights) << 8 |
         std::uint32_t(pixelLights) << 12 | std::uint32_t(vertexLights) << 16;
}

void MeshProgram::build(const MeshShaderKey& key) {
  std::string defines = "#version 330 core\n" + define("LIGHT_SLOTS", kLightSlots) + define("TEX_MODE", key.texMode) +
                        define("PARALLEL_LIGHTS", key.parallelLights) + define("PIXEL_LIGHTS", key.pixelLights) +
                        define("VERTEX_LIGHTS", key.vertexLights);
  if (key.lighting) defines += "#define LIGHTING\n";
  if (key.specular) defines += "#define SPECULAR\n";
  if (key.alphaTest) defines += "#define ALPHA_TEST\n";
  if (key.texture2) defines += "#define TEXTURE2\n";
  const std::string vs = defines + kLightModel + kMeshVertex;
  const std::string fs = defines + kLightModel + (key.texMode >= 0 ? kTexturing : "") + kMeshFragment;
  id = compileProgram(vs.c_str(), fs.c_str(), "mesh");
  auto u = [&](const char* n) { return glGetUniformLocation(id, n); };
  viewProj = u("uViewProj");
  eye = u("uEye");
  matAmbient = u("uMatAmbient");
  matDiffuse = u("uMatDiffuse");
  matEmission = u("uMatEmission");
  matSpecular = u("uMatSpecular");
  shininess = u("uShininess");
  sceneAmbient = u("uSceneAmbient");
  lightPos = u("uLightPos");
  lightAmbient = u("uLightAmbient");
  lightDiffuse = u("uLightDiffuse");
  lightSpecular = u("uLightSpecular");
  lightAtt = u("uLightAtt");
  uvTransform = u("uUVTransform");
  uv2Transform = u("uUV2Transform");
  envColor = u("uEnvColor");
  alphaTest = u("uAlphaTest");
  glUseProgram(id);
  glUniform1i(u("uTex"), 0);
  glUniform1i(u("uTex2"), 1);
}

void FlatProgram::build(int texMode, bool alphaTestOn) {
  std::string fs = "#version 330 core\n" + define("TEX_MODE", texMode);
  if (alphaTestOn) fs += "#define ALPHA_TEST\n";
  fs += std::string(texMode >= 0 ? kTexturing : "") + kFlatFragment;
  id = compileProgram(kFlatVertex, fs.c_str(), "flat");
  mvp = glGetUniformLocation(id, "uMVP");
  envColor = glGetUniformLocation(id, "uEnvColor");
  alphaTest = glGetUniformLocation(id, "uAlphaTest");
  glUseProgram(id);
  glUniform1i(glGetUniformLocation(id, "uTex"), 0);
}

ProgramCache::~ProgramCache() {
  for (auto& [k, p] : mesh_) glDeleteProgram(p.id);
  for (auto& row : flat_)
    for (FlatProgram& p : row)
      if (p.id) glDeleteProgram(p.id);
}

MeshProgram& ProgramCache::mesh(const MeshShaderKey& key) {
  MeshProgram& p = mesh_[key.packed()];
  if (!p.id) p.build(key), ++built_;
  return p;
}

void ProgramCache::forgetFrame() {
  for (auto& [k, p] : mesh_) p.frameSet = 0;
}

FlatProgram& ProgramCache::flat(int texMode, bool alphaTest) {
  FlatProgram& p = flat_[texMode + 1][alphaTest];
  if (!p.id) p.build(texMode, alphaTest), ++built_;
  return p;
}

}  // namespace render
