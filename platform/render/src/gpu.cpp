#include "gpu.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace render {

namespace {

// The current context draws on the processor (Mesa's llvmpipe or softpipe).
bool softwareRasterizer() {
  const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  const std::string renderer = name ? name : "";
  return renderer.find("llvmpipe") != std::string::npos || renderer.find("softpipe") != std::string::npos;
}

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
// summed there, as are the farther omni lights; the omni lights nearest the
// camera fall off visibly across a face, so they are summed per pixel.
const char* kLightModel = R"(
uniform bool uLighting;
uniform vec4 uMatAmbient, uMatDiffuse, uMatEmission, uMatSpecular;
uniform float uShininess;
uniform vec4 uSceneAmbient;
uniform vec3 uEye;
uniform int uParallelCount;
uniform int uPixelLightEnd;  // lights uParallelCount .. uPixelLightEnd - 1 are summed per pixel
uniform int uLightCount;
uniform vec4 uLightPos[8];
uniform vec4 uLightAmbient[8];
uniform vec4 uLightDiffuse[8];
uniform vec4 uLightSpecular[8];
uniform vec3 uLightAtt[8];
vec3 lightTerm(int i, vec3 n, vec3 wp) {
  vec3 L;
  float att = 1.0;
  if (uLightPos[i].w == 0.0) {
    L = normalize(uLightPos[i].xyz);
  } else {
    vec3 d = uLightPos[i].xyz - wp;
    float dist = length(d);
    L = d / max(dist, 1e-5);
    att = 1.0 / max(uLightAtt[i].x + uLightAtt[i].y * dist + uLightAtt[i].z * dist * dist, 1e-5);
  }
  float nl = max(dot(n, L), 0.0);
  vec3 col = uLightAmbient[i].rgb * uMatAmbient.rgb + nl * uLightDiffuse[i].rgb * uMatDiffuse.rgb;
  if (nl > 0.0 && uShininess > 0.0) {
    vec3 h = normalize(L + normalize(uEye - wp));
    col += pow(max(dot(n, h), 0.0), uShininess) * uLightSpecular[i].rgb * uMatSpecular.rgb;
  }
  return att * col;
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
uniform mat4 uViewProj;
uniform vec4 uUVTransform;
uniform vec4 uUV2Transform;
out vec4 vColor;
#ifdef PIXEL_LIGHTS
out vec3 vWorld;
out vec3 vNormal;
#endif
out vec2 vUV;
out vec2 vUV2;
void main() {
  mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
  vec4 wp = model * vec4(aPos, 1.0);
  gl_Position = uViewProj * wp;
  vUV = aUV * uUVTransform.xy + uUVTransform.zw;
  vUV2 = aUV * uUV2Transform.xy + uUV2Transform.zw;
  vec3 normal = mat3(model) * aNormal;
#ifdef PIXEL_LIGHTS
  vWorld = wp.xyz;
  vNormal = normal;
  int perVertexFrom = uPixelLightEnd;
#else
  int perVertexFrom = uParallelCount;
#endif
  if (!uLighting) { vColor = uMatDiffuse; return; }
  vec3 n = normalize(normal);
  vec3 c = uMatEmission.rgb + uSceneAmbient.rgb * uMatAmbient.rgb;
  for (int i = 0; i < uParallelCount; ++i) c += lightTerm(i, n, wp.xyz);
  for (int i = perVertexFrom; i < uLightCount; ++i) c += lightTerm(i, n, wp.xyz);
  vColor = vec4(c, uMatDiffuse.a);
}
)";

const char* kTexturing = R"(
uniform sampler2D uTex;
uniform int uTexMode;
uniform vec4 uEnvColor;
uniform float uAlphaTest;
vec4 applyTexture(vec4 c, vec2 uv) {
  if (uTexMode < 0) return c;
  vec4 t = texture(uTex, uv);
  if (uTexMode == 0) return vec4(mix(c.rgb, t.rgb, t.a), c.a);
  if (uTexMode == 1) return c * t;
  if (uTexMode == 2) return vec4(mix(c.rgb, uEnvColor.rgb, t.rgb), c.a * t.a);
  return t;
}
)";

std::string meshFragment(bool alphaTest, const std::string& defines) {
  // Without discard the rasterizer can reject hidden fragments before shading.
  return std::string("#version 330 core\n") + (alphaTest ? "#define ALPHA_TEST\n" : "") + defines + kLightModel +
         kTexturing + R"(
uniform sampler2D uTex2;
uniform bool uTex2On;
in vec4 vColor;
#ifdef PIXEL_LIGHTS
in vec3 vWorld;
in vec3 vNormal;
#endif
in vec2 vUV;
in vec2 vUV2;
out vec4 frag;
void main() {
  vec4 lit = vColor;
#ifdef PIXEL_LIGHTS
  if (uLighting) {
    vec3 n = normalize(vNormal);
    for (int i = uParallelCount; i < uPixelLightEnd; ++i) lit.rgb += lightTerm(i, n, vWorld);
  }
#endif
  vec4 c = applyTexture(lit, vUV);
  if (uTex2On) c.rgb *= texture(uTex2, vUV2).rgb;
#ifdef ALPHA_TEST
  if (c.a < uAlphaTest) discard;
#endif
  frag = c;
}
)";
}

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

std::string flatFragment() {
  return std::string("#version 330 core\n") + kTexturing + R"(
in vec4 vColor;
in vec2 vUV;
out vec4 frag;
void main() {
  vec4 c = applyTexture(vColor, vUV);
  if (c.a < uAlphaTest) discard;
  frag = c;
}
)";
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

void MeshProgram::build(bool alphaTest, bool pixelLights) {
  const std::string defines = pixelLights ? "#define PIXEL_LIGHTS\n" : "";
  std::string fs = meshFragment(alphaTest, defines);
  std::string vs = std::string("#version 330 core\n") + defines + kLightModel + kMeshVertex;
  id = compileProgram(vs.c_str(), fs.c_str(), "mesh");
  auto u = [&](const char* n) { return glGetUniformLocation(id, n); };
  viewProj = u("uViewProj");
  eye = u("uEye");
  lighting = u("uLighting");
  matAmbient = u("uMatAmbient");
  matDiffuse = u("uMatDiffuse");
  matEmission = u("uMatEmission");
  matSpecular = u("uMatSpecular");
  shininess = u("uShininess");
  sceneAmbient = u("uSceneAmbient");
  lightCount = u("uLightCount");
  parallelCount = u("uParallelCount");
  pixelLightEnd = u("uPixelLightEnd");
  lightPos = u("uLightPos");
  lightAmbient = u("uLightAmbient");
  lightDiffuse = u("uLightDiffuse");
  lightSpecular = u("uLightSpecular");
  lightAtt = u("uLightAtt");
  uvTransform = u("uUVTransform");
  uv2Transform = u("uUV2Transform");
  tex = u("uTex");
  tex2 = u("uTex2");
  texMode = u("uTexMode");
  tex2On = u("uTex2On");
  envColor = u("uEnvColor");
  alphaTest = u("uAlphaTest");
  glUseProgram(id);
  glUniform1i(tex, 0);
  glUniform1i(tex2, 1);
}

void FlatProgram::build() {
  std::string fs = flatFragment();
  id = compileProgram(kFlatVertex, fs.c_str(), "flat");
  mvp = glGetUniformLocation(id, "uMVP");
  tex = glGetUniformLocation(id, "uTex");
  texMode = glGetUniformLocation(id, "uTexMode");
  envColor = glGetUniformLocation(id, "uEnvColor");
  alphaTest = glGetUniformLocation(id, "uAlphaTest");
  glUseProgram(id);
  glUniform1i(tex, 0);
}

void GpuMesh::release() {
  if (vao) glDeleteVertexArrays(1, &vao);
  if (vbo) glDeleteBuffers(1, &vbo);
  if (ebo) glDeleteBuffers(1, &ebo);
  vao = vbo = ebo = 0;
}

GpuCache::GpuCache() {
  addSceneObjectListener(this);
  glGenSamplers(4, samplers_);
  const GLint wraps[4][2] = {{GL_REPEAT, GL_REPEAT},
                             {GL_CLAMP_TO_EDGE, GL_CLAMP_TO_EDGE},
                             {GL_CLAMP_TO_EDGE, GL_REPEAT},
                             {GL_REPEAT, GL_CLAMP_TO_EDGE}};
  for (int i = 0; i < 4; ++i) {
    glSamplerParameteri(samplers_[i], GL_TEXTURE_WRAP_S, wraps[i][0]);
    glSamplerParameteri(samplers_[i], GL_TEXTURE_WRAP_T, wraps[i][1]);
    glSamplerParameteri(samplers_[i], GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    glSamplerParameteri(samplers_[i], GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  }
  // Ground and walls seen at a grazing angle stay sharp where the driver
  // filters anisotropically. Mesa's software rasterizer offers it too, but a
  // frame with a car close to the camera then takes minutes there.
  if ((epoxy_gl_version() >= 46 || epoxy_has_gl_extension("GL_EXT_texture_filter_anisotropic") ||
       epoxy_has_gl_extension("GL_ARB_texture_filter_anisotropic")) &&
      !softwareRasterizer()) {
    GLfloat most = 1;
    glGetFloatv(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT, &most);
    for (GLuint s : samplers_) glSamplerParameterf(s, GL_TEXTURE_MAX_ANISOTROPY_EXT, std::min(most, 4.0f));
  }
  // Sprites, particles and texts face the screen: no mipmaps, so that a glyph
  // or icon drawn at its own size keeps every pixel (and costs one fetch).
  glGenSamplers(4, spriteSamplers_);
  for (int i = 0; i < 4; ++i) {
    glSamplerParameteri(spriteSamplers_[i], GL_TEXTURE_WRAP_S, wraps[i][0]);
    glSamplerParameteri(spriteSamplers_[i], GL_TEXTURE_WRAP_T, wraps[i][1]);
    glSamplerParameteri(spriteSamplers_[i], GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glSamplerParameteri(spriteSamplers_[i], GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  }
}

GpuCache::~GpuCache() {
  removeSceneObjectListener(this);
  for (auto& [k, m] : meshes_) m.release();
  for (auto& [k, m] : primitives_) m.release();
  for (auto& m : dead_) m.release();
  for (auto& [k, t] : textures_) glDeleteTextures(1, &t.id);
  glDeleteSamplers(4, samplers_);
  glDeleteSamplers(4, spriteSamplers_);
}

void GpuCache::sceneObjectDestroying(TGLBaseSceneObject* obj) {
  // The GL context may not be current here: the buffers go at the next frame.
  auto it = meshes_.find(static_cast<const TGLBaseMesh*>(obj));
  if (it == meshes_.end()) return;
  dead_.push_back(it->second);
  meshes_.erase(it);
}

void GpuCache::upload(GpuMesh& g, const std::vector<TMeshObject>& objects) {
  size_t nv = 0, ni = 0;
  for (const auto& o : objects) {
    nv += o.Vertices.size();
    for (const auto& fg : o.FaceGroups) ni += fg.Indices.size();
  }
  std::vector<float> vert;
  vert.reserve(nv * 8);
  std::vector<std::uint32_t> idx;
  idx.reserve(ni);
  g.groups.clear();
  glm::vec3 lo(1e30f), hi(-1e30f);
  std::uint32_t base = 0;
  for (const auto& o : objects) {
    for (size_t i = 0; i < o.Vertices.size(); ++i) {
      const glm::vec3& p = o.Vertices[i];
      glm::vec3 n = i < o.Normals.size() ? o.Normals[i] : glm::vec3(0, 0, 1);
      glm::vec2 t = i < o.TexCoords.size() ? o.TexCoords[i] : glm::vec2(0);
      vert.insert(vert.end(), {p.x, p.y, p.z, n.x, n.y, n.z, t.x, t.y});
      lo = glm::min(lo, p);
      hi = glm::max(hi, p);
    }
    std::vector<GpuMesh::Range> ranges;
    for (const auto& fg : o.FaceGroups) {
      GpuMesh::Range r{GLsizei(idx.size()), GLsizei(fg.Indices.size())};
      for (std::uint32_t i : fg.Indices) idx.push_back(base + i);
      ranges.push_back(r);
    }
    g.groups.push_back(std::move(ranges));
    base += std::uint32_t(o.Vertices.size());
  }
  if (nv == 0) lo = hi = glm::vec3(0);
  g.center = (lo + hi) * 0.5f;
  g.radius = glm::length(hi - lo) * 0.5f;
  if (!g.vao) {
    glGenVertexArrays(1, &g.vao);
    glGenBuffers(1, &g.vbo);
    glGenBuffers(1, &g.ebo);
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ebo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 32, reinterpret_cast<void*>(0));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 32, reinterpret_cast<void*>(12));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, 32, reinterpret_cast<void*>(24));
    for (int i = 0; i < 4; ++i) {
      glEnableVertexAttribArray(3 + i);
      glVertexAttribDivisor(3 + i, 1);
    }
  } else {
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
  }
  if (nv <= g.vertexCapacity && ni <= g.indexCapacity) {
    glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(vert.size() * 4), vert.data());
    glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, GLsizeiptr(idx.size() * 4), idx.data());
  } else {
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vert.size() * 4), vert.data(), GL_DYNAMIC_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(idx.size() * 4), idx.data(), GL_DYNAMIC_DRAW);
    g.vertexCapacity = nv;
    g.indexCapacity = ni;
  }
  glBindVertexArray(0);
}

GpuMesh* GpuCache::mesh(const TGLBaseMesh& m) {
  GpuMesh& g = meshes_[&m];
  if (g.version != m.GeometryVersion()) {
    upload(g, m.MeshObjects);
    g.version = m.GeometryVersion();
  }
  g.lastUsed = frame_;
  return &g;
}

GpuMesh* GpuCache::primitive(std::uint64_t key, const std::function<void(std::vector<TMeshObject>&)>& build) {
  auto it = primitives_.find(key);
  if (it == primitives_.end()) {
    std::vector<TMeshObject> objs;
    build(objs);
    GpuMesh g;
    upload(g, objs);
    g.version = 1;
    it = primitives_.emplace(key, g).first;
  }
  it->second.lastUsed = frame_;
  return &it->second;
}

GLuint GpuCache::texture(const TGLImage& image, TGLTextureImageAlpha alpha) {
  if (image.Empty()) return 0;
  std::uint64_t key = reinterpret_cast<std::uintptr_t>(&image) * 4 + static_cast<std::uint64_t>(alpha);
  Tex& t = textures_[key];
  t.lastUsed = frame_;
  if (t.id && t.version == image.Version()) return t.id;
  if (!t.id) glGenTextures(1, &t.id);
  glBindTexture(GL_TEXTURE_2D, t.id);
  const std::uint8_t* data = image.Pixels.data();
  std::vector<std::uint8_t> converted;
  if (alpha == TGLTextureImageAlpha::tiaLuminance || alpha == TGLTextureImageAlpha::tiaOpaque ||
      alpha == TGLTextureImageAlpha::tiaAlphaFromIntensity) {
    converted = image.Pixels;
    for (size_t i = 0; i + 3 < converted.size(); i += 4) {
      if (alpha == TGLTextureImageAlpha::tiaOpaque)
        converted[i + 3] = 255;
      else
        converted[i + 3] = std::uint8_t((converted[i] * 299 + converted[i + 1] * 587 + converted[i + 2] * 114) / 1000);
    }
    data = converted.data();
  }
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.Width, image.Height, 0, GL_RGBA, GL_UNSIGNED_BYTE, data);
  glGenerateMipmap(GL_TEXTURE_2D);
  t.version = image.Version();
  return t.id;
}

void GpuCache::beginFrame() {
  for (auto& m : dead_) m.release();
  dead_.clear();
}

void GpuCache::endFrame() {
  // Drop what has not been drawn for a while (objects gone, pictures replaced).
  const std::uint64_t keep = 600;
  if (frame_ % 120 == 0) {
    for (auto it = textures_.begin(); it != textures_.end();) {
      if (frame_ - it->second.lastUsed > keep) {
        glDeleteTextures(1, &it->second.id);
        it = textures_.erase(it);
      } else {
        ++it;
      }
    }
    for (auto it = meshes_.begin(); it != meshes_.end();) {
      if (frame_ - it->second.lastUsed > keep) {
        it->second.release();
        it = meshes_.erase(it);
      } else {
        ++it;
      }
    }
  }
  ++frame_;
}

}  // namespace render
