#include "render/renderer.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <unordered_set>

#include <glm/gtc/matrix_transform.hpp>

#include "gpu.h"
#include "primitives.h"
#include "programs.h"

using namespace render;

namespace {

struct FlatVertex {
  glm::vec3 pos;
  glm::vec2 uv;
  glm::vec4 color;
};

// Draw state of flat geometry; consecutive pieces with equal state share a draw.
struct FlatState {
  GLuint texture = 0;
  GLuint sampler = 0;
  int texMode = -1;
  glm::vec4 envColor{0};
  TGLBlendingMode blend = TGLBlendingMode::bmOpaque;
  float alphaTest = 0;
  GLenum primitive = GL_TRIANGLES;
  float size = 1;  // line width or point size
  bool operator==(const FlatState& o) const {
    return texture == o.texture && sampler == o.sampler && texMode == o.texMode && envColor == o.envColor &&
           blend == o.blend && alphaTest == o.alphaTest && primitive == o.primitive && size == o.size;
  }
};

struct MeshItem {
  GpuMesh* gpu;
  int object, group;
  TResolvedMaterial material;
  glm::vec2 uvScale;  // plane tiles
  glm::mat4 model;
  float depth;       // distance along the view axis
  bool closed;       // a model or box: back faces are culled unless the material says otherwise
  glm::vec3 center;  // bounding sphere
  float radius;
  glm::ivec4 pixelLights{-1}, vertexLights{-1};  // light slots that reach it, -1 after the last
  bool pixelLit() const { return pixelLights[0] >= 0; }
  bool vertexLit() const { return vertexLights[0] >= 0; }
};

struct Billboard {
  glm::vec3 center;
  float width, height, rotation;  // rotation in degrees
  glm::vec4 uv;                   // u0, v0, u1, v1
  glm::vec4 color;
  FlatState state;
  float depth;
};

struct LightItem {
  const TGLLightSource* light;
  glm::vec4 pos;  // w = 0: direction toward the light
  float distance;
};

int texModeOf(const TGLTexture& t) {
  switch (t.TextureMode) {
    case TGLTextureMode::tmDecal: return 0;
    case TGLTextureMode::tmModulate: return 1;
    case TGLTextureMode::tmBlend: return 2;
    case TGLTextureMode::tmReplace: return 3;
  }
  return 1;
}

void applyBlend(TGLBlendingMode mode) {
  switch (mode) {
    case TGLBlendingMode::bmOpaque:
    case TGLBlendingMode::bmAlphaTest50:
      glDisable(GL_BLEND);
      glDepthMask(GL_TRUE);
      break;
    case TGLBlendingMode::bmTransparency:
      glEnable(GL_BLEND);
      glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
      glDepthMask(GL_FALSE);
      break;
    case TGLBlendingMode::bmAdditive:
      glEnable(GL_BLEND);
      glBlendFunc(GL_SRC_ALPHA, GL_ONE);
      glDepthMask(GL_FALSE);
      break;
    case TGLBlendingMode::bmModulate:
      glEnable(GL_BLEND);
      glBlendFunc(GL_DST_COLOR, GL_ZERO);
      glDepthMask(GL_FALSE);
      break;
  }
}

bool isTransparent(TGLBlendingMode m) { return m != TGLBlendingMode::bmOpaque && m != TGLBlendingMode::bmAlphaTest50; }

// A soft round spot (glow) or a star of thin rays, white with alpha.
std::shared_ptr<TGLImage> makeFlareImage(bool rays) {
  const int n = 64;
  std::vector<std::uint8_t> px(n * n * 4);
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      float u = (x + 0.5f) / n * 2 - 1, v = (y + 0.5f) / n * 2 - 1;
      float r = std::sqrt(u * u + v * v);
      float a;
      if (!rays) {
        a = std::clamp(1 - r, 0.0f, 1.0f);
        a = a * a;
      } else {
        float ang = std::atan2(v, u);
        float spokes = std::pow(std::fabs(std::cos(ang * 4)), 40.0f);
        a = std::clamp(1 - r, 0.0f, 1.0f) * spokes;
      }
      size_t i = (size_t(y) * n + x) * 4;
      px[i] = px[i + 1] = px[i + 2] = 255;
      px[i + 3] = std::uint8_t(a * 255);
    }
  auto img = std::make_shared<TGLImage>();
  img->Assign(n, n, std::move(px));
  return img;
}

}  // namespace

// Omni lights one object sums per pixel (the rest that reach it per vertex):
// each costs a share of the object's pixels on a software rasterizer.
constexpr int kObjectPixelLights = 2;
// How far from a light (beyond an object's bounds) its pool of light shows.
constexpr float kPixelLightReach = 15.0f;
// Only lights this near the camera are lit per pixel; farther pools are small on the screen.
constexpr float kPixelLightRange = 30.0f;
// Objects larger than this (the ground) are lit per vertex only: a pool
// covers a small share of them, and per pixel every one of their pixels
// would pay for it.
constexpr float kPixelLitRadius = 60.0f;
// A light adding less than this to an object's colour anywhere on it is left out.
constexpr float kLeastLight = 1.0f / 255;

struct TGLRenderer::Impl {
  ProgramCache programs;
  const MeshProgram* prog = nullptr;  // the one in use
  const bool baseInstance = epoxy_gl_version() >= 42 || epoxy_has_gl_extension("GL_ARB_base_instance");
  GpuCache cache;
  GLuint instanceVbo = 0;
  size_t instanceCapacity = 0;
  GLuint flatVao = 0, flatVbo = 0;
  size_t flatCapacity = 0;
  std::shared_ptr<TGLImage> glowImage = makeFlareImage(false), raysImage = makeFlareImage(true);
  GLuint blurTex = 0, blurFbo = 0;
  int blurW = 0, blurH = 0;
  bool blurValid = false;

  // Per-frame lists, kept to reuse their memory.
  std::vector<MeshItem> opaque, transparent;
  std::vector<Billboard> billboards;
  std::vector<LightItem> lights;
  std::vector<const TGLBaseSceneObject*> hud;
  std::vector<std::pair<const TGLSkyDome*, glm::mat4>> skies;
  std::vector<std::pair<const TGLLensFlare*, glm::vec3>> flares;
  std::vector<const TGLParticleFXRenderer*> pfxRenderers;
  std::vector<std::pair<const TGLLines*, glm::mat4>> lines;
  const TGLBlur* blur = nullptr;
  std::vector<InstanceData> instances;
  std::vector<FlatVertex> flat;
  std::vector<TGLLinesNode> polyline;
  std::vector<std::pair<size_t, size_t>> textLines;
  FlatState flatState;
  glm::mat4 flatMvp{1.0f};
  Statistics* stats = nullptr;

  // Frame constants.
  glm::mat4 view{1.0f}, proj{1.0f}, viewProj{1.0f};
  glm::vec3 eye{0}, camRight{1, 0, 0}, camUp{0, 1, 0}, camForward{0, 0, -1};
  glm::vec4 planes[6];
  int width = 0, height = 0;
  float skyRadius = 10;  // between the near and far planes

  Impl() {
    // The variants every scene uses, built now so that a driver that cannot compile them fails here.
    programs.flat(-1, false);
    programs.flat(1, false);
    programs.mesh(MeshShaderKey{});
    glGenBuffers(1, &instanceVbo);
    glGenVertexArrays(1, &flatVao);
    glGenBuffers(1, &flatVbo);
    glBindVertexArray(flatVao);
    glBindBuffer(GL_ARRAY_BUFFER, flatVbo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(FlatVertex), reinterpret_cast<void*>(0));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(FlatVertex), reinterpret_cast<void*>(12));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(FlatVertex), reinterpret_cast<void*>(20));
    glBindVertexArray(0);
  }

  ~Impl() {
    glDeleteBuffers(1, &instanceVbo);
    glDeleteBuffers(1, &flatVbo);
    glDeleteVertexArrays(1, &flatVao);
    if (blurTex) glDeleteTextures(1, &blurTex);
    if (blurFbo) glDeleteFramebuffers(1, &blurFbo);
  }

  // --- collection ---

  bool culling = true;                   // the scene's object-based visibility culling
  int parallelCount = 0, slotCount = 0;  // lights[0, slotCount) are in the light slots, parallel ones first
  int maxLights = 8;
  struct Reach {
    float most;     // the light's largest contribution on the object
    float nearest;  // its distance to the object's bounds
    int slot;
  };
  std::vector<Reach> reach;

  bool sphereVisible(const glm::vec3& c, float r) const {
    if (!culling) return true;
    for (const glm::vec4& p : planes)
      if (glm::dot(glm::vec3(p), c) + p.w < -r) return false;
    return true;
  }

  float viewDepth(const glm::vec3& p) const { return glm::dot(p - eye, camForward); }

  void addMeshItems(GpuMesh* gpu, const TGLBaseMesh* mesh, const TGLSceneObject* prim, const glm::mat4& m,
                    glm::vec2 uvScale = {1, 1}) {
    bool closed = mesh || dynamic_cast<const TGLCube*>(prim);
    if (glm::determinant(glm::mat3(m)) < 0) closed = false;  // mirrored: the winding flips
    glm::vec3 c = glm::vec3(m * glm::vec4(gpu->center, 1));
    float s = std::max({glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])), glm::length(glm::vec3(m[2]))});
    if (!sphereVisible(c, gpu->radius * s)) {
      ++stats->culled;
      return;
    }
    ++stats->meshInstances;
    float depth = viewDepth(c);
    for (int o = 0; o < int(gpu->groups.size()); ++o)
      for (int g = 0; g < int(gpu->groups[o].size()); ++g) {
        TResolvedMaterial rm =
            mesh ? mesh->FaceGroupMaterial(mesh->MeshObjects[o].FaceGroups[g]) : resolveMaterial(prim->Material);
        MeshItem item{gpu, o, g, rm, uvScale, m, depth, closed, c, gpu->radius * s};
        (isTransparent(rm.material->BlendingMode) ? transparent : opaque).push_back(item);
      }
  }

  void addBillboard(const glm::vec3& center, float w, float h, float rot, const glm::vec4& uv, const glm::vec4& color,
                    const FlatState& st) {
    if (!sphereVisible(center, std::max(w, h))) return;
    billboards.push_back({center, w, h, rot, uv, color, st, viewDepth(center)});
  }

  FlatState materialState(const TResolvedMaterial& rm) {
    FlatState st;
    const TGLMaterial& mat = *rm.material;
    st.blend = mat.BlendingMode;
    st.alphaTest = mat.BlendingMode == TGLBlendingMode::bmAlphaTest50 ? 0.5f : 0.0f;
    if (mat.Texture.Enabled() && mat.Texture.Image && !mat.Texture.Image->Empty()) {
      st.texture = cache.texture(*mat.Texture.Image, mat.Texture.ImageAlpha);
      st.sampler = cache.spriteSampler(mat.Texture.TextureWrap);
      st.texMode = texModeOf(mat.Texture);
      st.envColor = mat.Texture.EnvColor;
    }
    return st;
  }

  void visitDrawable(const TGLBaseSceneObject* o, const glm::mat4& m) {
    if (auto* mesh = dynamic_cast<const TGLBaseMesh*>(o)) {
      if (!mesh->MeshObjects.empty()) addMeshItems(cache.mesh(*mesh), mesh, nullptr, m);
    } else if (auto* proxy = dynamic_cast<const TGLProxyObject*>(o)) {
      if (const TGLBaseSceneObject* master = proxy->MasterObject()) {
        visitDrawable(master, m);
        for (int i = 0; i < master->Count(); ++i) collect(master->Children(i), m);
      }
    } else if (auto* cube = dynamic_cast<const TGLCube*>(o)) {
      GpuMesh* g = cache.primitive(KeyHash().add('c').value(),
                                   [](std::vector<TMeshObject>& v) { v.push_back(buildCube(1, 1, 1)); });
      addMeshItems(g, nullptr, cube,
                   m * glm::scale(glm::mat4(1.0f), {cube->CubeWidth, cube->CubeHeight, cube->CubeDepth}));
    } else if (auto* sph = dynamic_cast<const TGLSphere*>(o)) {
      std::uint64_t key = KeyHash().add('s').add(sph->Slices).add(sph->Stacks).value();
      GpuMesh* g = cache.primitive(
          key, [&](std::vector<TMeshObject>& v) { v.push_back(buildSphere(1, sph->Slices, sph->Stacks)); });
      addMeshItems(g, nullptr, sph, m * glm::scale(glm::mat4(1.0f), glm::vec3(sph->Radius)));
    } else if (auto* pl = dynamic_cast<const TGLPlane*>(o)) {
      GpuMesh* g = cache.primitive(KeyHash().add('p').value(),
                                   [](std::vector<TMeshObject>& v) { v.push_back(buildPlane(1, 1, 1, 1)); });
      addMeshItems(g, nullptr, pl, m * glm::scale(glm::mat4(1.0f), {pl->Width, pl->Height, 1}),
                   glm::vec2(std::max(pl->XTiles, 1), std::max(pl->YTiles, 1)));
    } else if (auto* cy = dynamic_cast<const TGLCylinder*>(o)) {
      std::uint64_t key = KeyHash()
                              .add('y')
                              .add(cy->Height)
                              .add(cy->TopRadius)
                              .add(cy->BottomRadius)
                              .add(cy->Slices)
                              .add(cy->Stacks)
                              .add(cy->Sides)
                              .add(cy->Top)
                              .add(cy->Bottom)
                              .value();
      GpuMesh* g = cache.primitive(key, [&](std::vector<TMeshObject>& v) {
        v.push_back(buildCylinder(cy->Height, cy->TopRadius, cy->BottomRadius, cy->Slices, cy->Stacks, cy->Sides,
                                  cy->Top, cy->Bottom));
      });
      addMeshItems(g, nullptr, cy, m);
    } else if (auto* ar = dynamic_cast<const TGLArrowLine*>(o)) {
      std::uint64_t key = KeyHash()
                              .add('a')
                              .add(ar->Height)
                              .add(ar->TopRadius)
                              .add(ar->BottomRadius)
                              .add(ar->TopArrowHeadHeight)
                              .add(ar->TopArrowHeadRadius)
                              .add(ar->Slices)
                              .value();
      GpuMesh* g = cache.primitive(key, [&](std::vector<TMeshObject>& v) { v.push_back(buildArrow(*ar)); });
      addMeshItems(g, nullptr, ar, m);
    } else if (auto* ln = dynamic_cast<const TGLLines*>(o)) {
      lines.push_back({ln, m});
    } else if (auto* asp = dynamic_cast<const TGLAnimatedSprite*>(o)) {
      addAnimatedSprite(*asp, m);
    } else if (auto* sp = dynamic_cast<const TGLSprite*>(o)) {
      TResolvedMaterial rm = resolveMaterial(sp->Material);
      glm::vec3 sc(glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])), 1);
      addBillboard(glm::vec3(m[3]), sp->Width * sc.x, sp->Height * sc.y, sp->Rotation, {0, 0, 1, 1},
                   rm.material->FrontProperties.Diffuse, materialState(rm));
    }
  }

  void addAnimatedSprite(const TGLAnimatedSprite& s, const glm::mat4& m) {
    const TSpriteAnimation* a = s.CurrentAnimation();
    if (!a || !s.MaterialLibrary) return;
    const TGLLibMaterial* lm = s.MaterialLibrary->LibMaterialByName(a->LibMaterialName);
    if (!lm) return;
    FlatState st = materialState({&lm->Material, lm});
    glm::vec4 uv(0, 0, 1, 1);
    const TGLImage* img = lm->Material.Texture.Image.get();
    if (img && !img->Empty() && a->FrameWidth > 0 && a->FrameHeight > 0) {
      int cols = std::max(img->Width / a->FrameWidth, 1);
      int f = std::max(s.Frame, 0);
      float fw = float(a->FrameWidth) / img->Width, fh = float(a->FrameHeight) / img->Height;
      uv = {(f % cols) * fw, (f / cols) * fh, (f % cols + 1) * fw, (f / cols + 1) * fh};
    }
    addBillboard(glm::vec3(m[3]), s.SpriteWidth(), s.SpriteHeight(), s.Rotation, uv,
                 lm->Material.FrontProperties.Diffuse, st);
  }

  static bool isHud(const TGLBaseSceneObject* o) {
    return dynamic_cast<const TGLHUDSprite*>(o) || dynamic_cast<const TGLHUDText*>(o);
  }

  void addLight(const TGLLightSource& l, const glm::mat4& m) {
    if (!l.Shining) return;
    if (l.LightStyle == TLightStyle::lsParallel) {
      glm::vec3 d = glm::vec3(m * glm::vec4(l.SpotDirection, 0));
      lights.push_back({&l, glm::vec4(-glm::normalize(d), 0), -1});
    } else {
      glm::vec3 p(m[3]);
      lights.push_back({&l, glm::vec4(p, 1), glm::length(p - eye)});
    }
  }

  // A light shines whether or not it or its parents are drawn (a lamp's
  // light hangs under the low-detail model that the high one replaces).
  void collectHiddenLights(const TGLBaseSceneObject* o, const glm::mat4& parent) {
    glm::mat4 m = isHud(o) ? parent : parent * o->LocalMatrix();
    if (auto* l = dynamic_cast<const TGLLightSource*>(o)) addLight(*l, m);
    for (int i = 0; i < o->Count(); ++i) collectHiddenLights(o->Children(i), m);
  }

  void collect(const TGLBaseSceneObject* o, const glm::mat4& parent) {
    if (!o->Visible) {
      collectHiddenLights(o, parent);
      return;
    }
    if (isHud(o)) {
      hud.push_back(o);
      for (int i = 0; i < o->Count(); ++i) collect(o->Children(i), parent);
      return;
    }
    glm::mat4 m = parent * o->LocalMatrix();
    if (auto* l = dynamic_cast<const TGLLightSource*>(o)) {
      addLight(*l, m);
    } else if (auto* sky = dynamic_cast<const TGLSkyDome*>(o)) {
      skies.push_back({sky, m});
    } else if (auto* fl = dynamic_cast<const TGLLensFlare*>(o)) {
      flares.push_back({fl, glm::vec3(m[3])});
    } else if (auto* pr = dynamic_cast<const TGLParticleFXRenderer*>(o)) {
      pfxRenderers.push_back(pr);
    } else if (auto* b = dynamic_cast<const TGLBlur*>(o)) {
      blur = b;
    } else {
      visitDrawable(o, m);
    }
    for (int i = 0; i < o->Count(); ++i) collect(o->Children(i), m);
  }

  void addParticles() {
    for (const TGLParticleFXRenderer* r : pfxRenderers)
      for (TGLPerlinPFXManager* mgr : r->Managers()) {
        FlatState st;
        st.blend = mgr->BlendingMode;
        st.texture = cache.texture(*mgr->Texture(), TGLTextureImageAlpha::tiaDefault);
        st.sampler = cache.spriteSampler(TGLTextureWrap::twNone);
        st.texMode = 1;
        for (const TParticle& p : mgr->Particles()) {
          glm::vec4 c;
          float size, rot;
          mgr->Appearance(p, &c, &size, &rot);
          addBillboard(p.Position, size, size, rot, {0, 0, 1, 1}, c, st);
        }
      }
  }

  // --- drawing ---

  void setFrustum() {
    glm::mat4 t = glm::transpose(viewProj);
    planes[0] = t[3] + t[0];
    planes[1] = t[3] - t[0];
    planes[2] = t[3] + t[1];
    planes[3] = t[3] - t[1];
    planes[4] = t[3] + t[2];
    planes[5] = t[3] - t[2];
    for (glm::vec4& p : planes) p /= glm::length(glm::vec3(p));
  }

  static bool dark(const TGLLightSource& l) {
    auto black = [](const glm::vec4& c) { return c.r <= 0 && c.g <= 0 && c.b <= 0; };
    return black(l.Ambient) && black(l.Diffuse) && black(l.Specular);
  }

  // Fills the light slots: parallel lights, then the omni lights nearest the camera.
  void setLights(const glm::vec4& sceneAmbient, int objectLights) {
    maxLights = std::clamp(objectLights, 0, 8);
    lights.erase(std::remove_if(lights.begin(), lights.end(), [](const LightItem& l) { return dark(*l.light); }),
                 lights.end());
    std::stable_sort(lights.begin(), lights.end(),
                     [](const LightItem& a, const LightItem& b) { return a.distance < b.distance; });
    int n = std::min<int>(int(lights.size()), kLightSlots);
    for (int i = 0; i < n; ++i) {
      const TGLLightSource* l = lights[i].light;
      slotPos[i] = lights[i].pos;
      slotAmbient[i] = l->Ambient;
      slotDiffuse[i] = l->Diffuse;
      slotSpecular[i] = l->Specular;
      slotAtt[i] = l->LightStyle == TLightStyle::lsParallel
                       ? glm::vec3(1, 0, 0)
                       : glm::vec3(l->ConstAttenuation, l->LinearAttenuation, l->QuadraticAttenuation);
    }
    slotCount = n;
    int parallel = 0;
    while (parallel < std::min(n, maxLights) && lights[parallel].pos.w == 0) ++parallel;
    parallelCount = parallel;
    frameAmbient = sceneAmbient;
    stats->lights = n;
  }
  glm::vec4 slotPos[kLightSlots], slotAmbient[kLightSlots], slotDiffuse[kLightSlots], slotSpecular[kLightSlots];
  glm::vec3 slotAtt[kLightSlots];
  glm::vec4 frameAmbient{0};

  // A program gets the frame's camera and lights when the frame first uses it.
  void useMeshProgram(MeshProgram& p) {
    if (prog != &p) {
      prog = &p;
      glUseProgram(p.id);
    }
    if (p.frameSet == cache.frame()) return;
    p.frameSet = cache.frame();
    if (slotCount > 0) {
      glUniform4fv(p.lightPos, slotCount, &slotPos[0].x);
      glUniform4fv(p.lightAmbient, slotCount, &slotAmbient[0].x);
      glUniform4fv(p.lightDiffuse, slotCount, &slotDiffuse[0].x);
      glUniform4fv(p.lightSpecular, slotCount, &slotSpecular[0].x);
      glUniform3fv(p.lightAtt, slotCount, &slotAtt[0].x);
    }
    glUniform4fv(p.sceneAmbient, 1, &frameAmbient.x);
    glUniformMatrix4fv(p.viewProj, 1, GL_FALSE, &viewProj[0][0]);
    glUniform3fv(p.eye, 1, &eye.x);
  }

  // The omni lights that reach an item, strongest first, up to the lights
  // an object may have: per pixel those whose pool shows across it, the
  // rest per vertex.
  void assignLights(MeshItem& it) {
    it.pixelLights = it.vertexLights = glm::ivec4(-1);
    const TGLMaterial& mat = *it.material.material;
    if (mat.NoLighting) return;
    const TGLFaceProperties& f = mat.FrontProperties;
    reach.clear();
    for (int i = parallelCount; i < slotCount; ++i) {
      const TGLLightSource& l = *lights[i].light;
      if (l.LightStyle == TLightStyle::lsParallel) continue;  // beyond the object's budget
      glm::vec3 c = glm::vec3(l.Ambient) * glm::vec3(f.Ambient) + glm::vec3(l.Diffuse) * glm::vec3(f.Diffuse);
      if (f.Shininess > 0) c += glm::vec3(l.Specular) * glm::vec3(f.Specular);
      float nearest = std::max(glm::distance(glm::vec3(lights[i].pos), it.center) - it.radius, 0.0f);
      float k = l.ConstAttenuation + l.LinearAttenuation * nearest + l.QuadraticAttenuation * nearest * nearest;
      float most = std::max({c.r, c.g, c.b}) / std::max(k, 1e-5f);
      if (most >= kLeastLight) reach.push_back({most, nearest, i});
    }
    std::sort(reach.begin(), reach.end(),
              [](const Reach& a, const Reach& b) { return a.most != b.most ? a.most > b.most : a.slot < b.slot; });
    int budget = maxLights - parallelCount, pixel = 0, vertex = 0;
    for (const Reach& r : reach) {
      if (pixel + vertex >= budget) break;
      if (pixel < kObjectPixelLights && r.nearest < kPixelLightReach && lights[r.slot].distance < kPixelLightRange &&
          it.radius < kPixelLitRadius)
        it.pixelLights[pixel++] = r.slot;
      else if (vertex < kInstanceLights)
        it.vertexLights[vertex++] = r.slot;
    }
  }

  // The second texture of a material (a detail map), if it has one to show.
  static const TGLLibMaterial* secondTexture(const TGLLibMaterial* lib) {
    if (!lib || lib->Texture2Name.empty() || !lib->Library()) return nullptr;
    const TGLLibMaterial* second = lib->Library()->LibMaterialByName(lib->Texture2Name);
    if (!second || !second->Material.Texture.Enabled() || !second->Material.Texture.Image ||
        second->Material.Texture.Image->Empty())
      return nullptr;
    return second;
  }

  static bool hasTexture(const TGLMaterial& mat) {
    return mat.Texture.Enabled() && mat.Texture.Image && !mat.Texture.Image->Empty();
  }

  // The program variant of an item's material, for instances lit per vertex by omni lights or not.
  MeshShaderKey shaderKey(const MeshItem& it, bool vertexLit) const {
    const TGLMaterial& mat = *it.material.material;
    const TGLFaceProperties& f = mat.FrontProperties;
    MeshShaderKey key;
    key.lighting = !mat.NoLighting;
    key.specular = key.lighting && f.Shininess > 0;
    key.alphaTest = mat.BlendingMode == TGLBlendingMode::bmAlphaTest50;
    key.texture2 = secondTexture(it.material.libMaterial) != nullptr;
    key.texMode = hasTexture(mat) ? texModeOf(mat.Texture) : -1;
    key.parallelLights = key.lighting ? parallelCount : 0;
    // Light loops stop when every instance of the draw has summed its own
    // lights: a program for the most lights serves fewer as fast, and fewer
    // programs are compiled.
    key.pixelLights = key.lighting && it.pixelLit() ? kObjectPixelLights : 0;
    key.vertexLights = key.lighting && vertexLit ? kInstanceLights : 0;
    return key;
  }

  // Binds the program and state of an item's material, for instances lit
  // per vertex by omni lights or not.
  void bindMeshMaterial(const MeshItem& it, bool vertexLit) {
    const TGLMaterial& mat = *it.material.material;
    const TGLLibMaterial* lib = it.material.libMaterial;
    const TGLFaceProperties& f = mat.FrontProperties;
    const bool textured = hasTexture(mat);
    const TGLLibMaterial* second = secondTexture(lib);
    const MeshShaderKey key = shaderKey(it, vertexLit);
    MeshProgram& meshProg = programs.mesh(key);
    useMeshProgram(meshProg);
    glUniform4fv(meshProg.matAmbient, 1, &f.Ambient.x);
    glUniform4fv(meshProg.matDiffuse, 1, &f.Diffuse.x);
    glUniform4fv(meshProg.matEmission, 1, &f.Emission.x);
    glUniform4fv(meshProg.matSpecular, 1, &f.Specular.x);
    glUniform1f(meshProg.shininess, f.Shininess);
    if (textured) {
      glActiveTexture(GL_TEXTURE0);
      glBindTexture(GL_TEXTURE_2D, cache.texture(*mat.Texture.Image, mat.Texture.ImageAlpha));
      glBindSampler(0, cache.sampler(mat.Texture.TextureWrap));
      glUniform4fv(meshProg.envColor, 1, &mat.Texture.EnvColor.x);
    }
    glm::vec4 uvt(it.uvScale, 0, 0);
    if (lib) uvt = glm::vec4(glm::vec2(lib->TextureScale) * it.uvScale, glm::vec2(lib->TextureOffset));
    glUniform4fv(meshProg.uvTransform, 1, &uvt.x);
    if (second) {
      glActiveTexture(GL_TEXTURE1);
      glBindTexture(GL_TEXTURE_2D, cache.texture(*second->Material.Texture.Image, second->Material.Texture.ImageAlpha));
      glBindSampler(1, cache.sampler(second->Material.Texture.TextureWrap));
      glActiveTexture(GL_TEXTURE0);
      glm::vec4 uv2(glm::vec2(second->TextureScale), glm::vec2(second->TextureOffset));
      glUniform4fv(meshProg.uv2Transform, 1, &uv2.x);
    }
    applyBlend(mat.BlendingMode);
    if (key.alphaTest) glUniform1f(meshProg.alphaTest, 0.5f);
    setFaceCulling(it);
  }

  std::string describe(const MeshItem& it, bool vertexLit) {
    const TGLMaterial& mat = *it.material.material;
    const MeshShaderKey k = shaderKey(it, vertexLit);
    char text[400];
    std::snprintf(
        text, sizeof text,
        "mesh %s lib %s key %x (light %d spec %d alpha %d tex2 %d mode %d par %d pix %d vert %d) blend %d cull %d "
        "tex %dx%d",
        it.material.libMaterial ? it.material.libMaterial->Name.c_str() : "-",
        it.material.libMaterial && it.material.libMaterial->Library() ? it.material.libMaterial->Library()->Name.c_str()
                                                                      : "-",
        k.packed(), k.lighting, k.specular, k.alphaTest, k.texture2, k.texMode, k.parallelLights, k.pixelLights,
        k.vertexLights, int(mat.BlendingMode), cullsBackFaces(it), hasTexture(mat) ? mat.Texture.Image->Width : 0,
        hasTexture(mat) ? mat.Texture.Image->Height : 0);
    return text;
  }
  std::string describeFlat() {
    char text[200];
    std::snprintf(text, sizeof text, "flat tex %u sampler %u mode %d blend %d alpha %d prim %d size %g depth %d",
                  flatState.texture, flatState.sampler, flatState.texMode, int(flatState.blend),
                  flatState.alphaTest > 0, int(flatState.primitive), flatState.size, glIsEnabled(GL_DEPTH_TEST));
    return text;
  }

  static bool sameBatch(const MeshItem& a, const MeshItem& b) {
    return a.closed == b.closed && a.pixelLit() == b.pixelLit() && a.gpu == b.gpu && a.object == b.object &&
           a.group == b.group && a.material.material == b.material.material &&
           a.material.libMaterial == b.material.libMaterial && a.uvScale == b.uvScale;
  }

  // Copies the instances into the instance buffer (from its start).
  void uploadInstances(const InstanceData* data, size_t count) {
    size_t bytes = count * sizeof(InstanceData);
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
    if (bytes > instanceCapacity) instanceCapacity = std::max(bytes, instanceCapacity * 2);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(instanceCapacity), nullptr, GL_STREAM_DRAW);  // orphan
    glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(bytes), data);
  }

  // Draws count instances of the item's face group, their data at
  // instance slot `first` of the instance buffer. Where the driver takes a
  // base instance, a mesh's attribute pointers stay where its first draw
  // set them: Mesa lays out the vertex buffers of a VAO whose pointers
  // keep moving otherwise (after a few changes), and its draw module then
  // compiles each program's vertex code again in the middle of a frame.
  void drawInstances(const MeshItem& item, size_t first, int count) {
    const GpuMesh::Range& r = item.gpu->groups[item.object][item.group];
    if (r.count == 0) return;
    glBindVertexArray(item.gpu->vao);
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
    const size_t at = baseInstance ? 0 : first * sizeof(InstanceData);
    for (int i = 0; i < 4; ++i)
      glVertexAttribPointer(3 + i, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
                            reinterpret_cast<void*>(at + sizeof(glm::vec4) * i));
    glVertexAttribIPointer(7, 4, GL_INT, sizeof(InstanceData),
                           reinterpret_cast<void*>(at + offsetof(InstanceData, pixelLights)));
    glVertexAttribIPointer(8, 4, GL_INT, sizeof(InstanceData),
                           reinterpret_cast<void*>(at + offsetof(InstanceData, vertexLights)));
    const auto* indices = reinterpret_cast<void*>(sizeof(std::uint32_t) * size_t(r.first));
    if (baseInstance)
      glDrawElementsInstancedBaseInstance(GL_TRIANGLES, r.count, GL_UNSIGNED_INT, indices, count, GLuint(first));
    else
      glDrawElementsInstanced(GL_TRIANGLES, r.count, GL_UNSIGNED_INT, indices, count);
    ++stats->drawCalls;
  }

  static bool cullsBackFaces(const MeshItem& it) {
    const TGLFaceCulling fc = it.material.material->FaceCulling;
    return fc == TGLFaceCulling::fcCull || (fc == TGLFaceCulling::fcBufferDefault && it.closed);
  }

  void setFaceCulling(const MeshItem& it) {
    if (cullsBackFaces(it))
      glEnable(GL_CULL_FACE);
    else
      glDisable(GL_CULL_FACE);
  }

  // Leaves out the opaque parts that lie behind nearer opaque faces. Parts
  // are taken nearest first, and each one drawn adds its flat faces to what
  // hides the rest.
  void leaveOutHidden() {
    occlusion.begin(viewProj, width, height);
    nearFirst.resize(opaque.size());
    for (size_t i = 0; i < nearFirst.size(); ++i) nearFirst[i] = i;
    std::sort(nearFirst.begin(), nearFirst.end(), [this](size_t a, size_t b) {
      float da = opaque[a].depth - opaque[a].radius, db = opaque[b].depth - opaque[b].radius;
      return da != db ? da < db : a < b;
    });
    hiddenItem.assign(opaque.size(), 0);
    for (size_t i : nearFirst) {
      const MeshItem& it = opaque[i];
      const glm::vec3 &lo = it.gpu->lo, &hi = it.gpu->hi;
      glm::vec3 corners[8];
      for (int k = 0; k < 8; ++k)
        corners[k] = glm::vec3(it.model * glm::vec4(k & 1 ? hi.x : lo.x, k & 2 ? hi.y : lo.y, k & 4 ? hi.z : lo.z, 1));
      if (occlusion.hidden(corners)) {
        hiddenItem[i] = 1;
        ++stats->occluded;
        continue;
      }
      if (it.material.material->BlendingMode != TGLBlendingMode::bmOpaque) continue;  // holes in it
      const bool backFaces = !cullsBackFaces(it);
      for (const OccluderPolygon& p : it.gpu->occluders[it.object][it.group])
        occlusion.addPolygon(p.points, it.model, backFaces);
    }
    size_t kept = 0;
    for (size_t i = 0; i < opaque.size(); ++i)
      if (!hiddenItem[i]) opaque[kept++] = opaque[i];
    opaque.resize(kept);
  }
  OcclusionBuffer occlusion;
  std::vector<size_t> nearFirst;
  std::vector<char> hiddenItem;

  void drawOpaque() {
    if (culling) leaveOutHidden();
    for (MeshItem& it : opaque) assignLights(it);
    std::sort(opaque.begin(), opaque.end(), [](const MeshItem& a, const MeshItem& b) {
      if (a.material.material != b.material.material) return a.material.material < b.material.material;
      if (a.pixelLit() != b.pixelLit()) return a.pixelLit() < b.pixelLit();
      if (a.gpu != b.gpu) return a.gpu < b.gpu;
      if (a.object != b.object) return a.object < b.object;
      if (a.group != b.group) return a.group < b.group;
      if (a.uvScale.x != b.uvScale.x) return a.uvScale.x < b.uvScale.x;
      if (a.uvScale.y != b.uvScale.y) return a.uvScale.y < b.uvScale.y;
      return a.depth < b.depth;
    });
    batches.clear();
    for (size_t i = 0; i < opaque.size();) {
      Batch b{i, i, opaque[i].depth};
      for (; b.end < opaque.size() && sameBatch(opaque[i], opaque[b.end]); ++b.end)
        b.vertexLit = b.vertexLit || opaque[b.end].vertexLit();
      batches.push_back(b);
      i = b.end;
    }
    // Face groups of one instance are equally near: their order, which decides
    // coplanar faces, must not depend on where their materials lie in memory.
    std::sort(batches.begin(), batches.end(), [this](const Batch& a, const Batch& b) {
      const MeshItem &x = opaque[a.begin], &y = opaque[b.begin];
      if (a.nearest != b.nearest) return a.nearest < b.nearest;
      if (x.object != y.object) return x.object < y.object;
      return x.group < y.group;
    });
    instances.clear();
    for (const MeshItem& it : opaque) instances.push_back({it.model, it.pixelLights, it.vertexLights});
    uploadInstances(instances.data(), instances.size());

    // Batches near to far, instances near to far, so hidden surfaces cost little.
    prog = nullptr;
    for (const Batch& b : batches) {
      noteState(meshState(opaque[b.begin], b.vertexLit), [&] { return describe(opaque[b.begin], b.vertexLit); });
      bindMeshMaterial(opaque[b.begin], b.vertexLit);
      drawInstances(opaque[b.begin], b.begin, int(b.end - b.begin));
    }
  }
  struct Batch {
    size_t begin, end;
    float nearest;
    bool vertexLit = false;  // any of its instances
  };
  std::vector<Batch> batches;

  void drawTransparent() {
    std::stable_sort(transparent.begin(), transparent.end(),
                     [](const MeshItem& a, const MeshItem& b) { return a.depth > b.depth; });
    prog = nullptr;
    instances.clear();
    for (MeshItem& it : transparent) {
      assignLights(it);
      instances.push_back({it.model, it.pixelLights, it.vertexLights});
    }
    uploadInstances(instances.data(), instances.size());
    for (size_t k = 0; k < transparent.size(); ++k) {
      const MeshItem& it = transparent[k];
      noteState(meshState(it, it.vertexLit()), [&] { return describe(it, it.vertexLit()); });
      bindMeshMaterial(it, it.vertexLit());
      drawInstances(transparent[k], k, 1);
    }
  }

  // Flat geometry accumulates until its state changes.
  void flushFlat() {
    if (flat.empty()) return;
    noteState(flatStateKey(flatState, glIsEnabled(GL_DEPTH_TEST)), [&] { return describeFlat(); });
    const FlatProgram& flatProg = programs.flat(flatState.texture ? flatState.texMode : -1, flatState.alphaTest > 0);
    glUseProgram(flatProg.id);
    prog = nullptr;
    glUniformMatrix4fv(flatProg.mvp, 1, GL_FALSE, &flatMvp[0][0]);
    glUniform4fv(flatProg.envColor, 1, &flatState.envColor.x);
    glUniform1f(flatProg.alphaTest, flatState.alphaTest);
    if (flatState.texture) {
      glActiveTexture(GL_TEXTURE0);
      glBindTexture(GL_TEXTURE_2D, flatState.texture);
      glBindSampler(0, flatState.sampler);
    }
    applyBlend(flatState.blend);
    glDisable(GL_CULL_FACE);
    if (flatState.primitive == GL_LINES) glLineWidth(std::clamp(flatState.size, 1.0f, lineWidthMax));
    if (flatState.primitive == GL_POINTS) glPointSize(std::max(flatState.size, 1.0f));
    size_t bytes = flat.size() * sizeof(FlatVertex);
    glBindBuffer(GL_ARRAY_BUFFER, flatVbo);
    if (bytes > flatCapacity) {
      flatCapacity = std::max(bytes, flatCapacity * 2);
      glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(flatCapacity), nullptr, GL_STREAM_DRAW);
    } else {
      glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(flatCapacity), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(bytes), flat.data());
    glBindVertexArray(flatVao);
    glDrawArrays(flatState.primitive, 0, GLsizei(flat.size()));
    ++stats->drawCalls;
    flat.clear();
  }

  void useFlat(const FlatState& st, const glm::mat4& mvp) {
    if (!(st == flatState) || mvp != flatMvp) {
      flushFlat();
      flatState = st;
      flatMvp = mvp;
    }
  }

  void flatQuad(const glm::vec3 p[4], const glm::vec4& uv, const glm::vec4& c) {
    const glm::vec2 t[4] = {{uv.x, uv.w}, {uv.z, uv.w}, {uv.z, uv.y}, {uv.x, uv.y}};
    const int order[6] = {0, 1, 2, 0, 2, 3};
    for (int k : order) flat.push_back({p[k], t[k], c});
  }

  float lineWidthMax = 1;

  void drawLines() {
    for (auto& [ln, m] : lines) {
      ln->Polyline(polyline);
      if (polyline.size() < 2) continue;
      FlatState st;
      st.blend = TGLBlendingMode::bmTransparency;
      st.primitive = GL_LINES;
      st.size = ln->LineWidth;
      useFlat(st, viewProj);
      for (size_t i = 0; i + 1 < polyline.size(); ++i) {
        for (size_t k = i; k <= i + 1; ++k) {
          glm::vec4 c = ln->UseNodeColorForLines ? polyline[k].Color : ln->LineColor;
          flat.push_back({glm::vec3(m * glm::vec4(polyline[k].Position, 1)), {0, 0}, c});
        }
      }
    }
    flushFlat();
  }

  void drawBillboards() {
    std::stable_sort(billboards.begin(), billboards.end(),
                     [](const Billboard& a, const Billboard& b) { return a.depth > b.depth; });
    for (const Billboard& b : billboards) {
      useFlat(b.state, viewProj);
      float a = glm::radians(b.rotation), ca = std::cos(a), sa = std::sin(a);
      glm::vec3 r = (camRight * ca + camUp * sa) * (b.width / 2);
      glm::vec3 u = (-camRight * sa + camUp * ca) * (b.height / 2);
      glm::vec3 p[4] = {b.center - r - u, b.center + r - u, b.center + r + u, b.center - r + u};
      flatQuad(p, b.uv, b.color);
    }
    flushFlat();
  }

  // After the opaque objects, at the far plane: only the pixels that nothing
  // covers are coloured.
  void drawSkies() {
    glDepthRange(1, 1);
    glDepthMask(GL_FALSE);
    for (auto& [sky, m] : skies) {
      glm::mat4 rot(
          glm::mat3(glm::normalize(glm::vec3(m[0])), glm::normalize(glm::vec3(m[1])), glm::normalize(glm::vec3(m[2]))));
      glm::mat4 mvp = proj * glm::mat4(glm::mat3(view)) * rot;
      float radius = skyRadius;
      FlatState st;
      st.blend = TGLBlendingMode::bmOpaque;
      useFlat(st, mvp);
      for (const TSkyDomeBand& band : sky->Bands) {
        int slices = std::max(band.Slices, 3);
        int stacks = std::max(band.Stacks, 1);
        for (int k = 0; k < stacks; ++k) {
          float e0 = glm::radians(glm::mix(band.StartAngle, band.StopAngle, float(k) / stacks));
          float e1 = glm::radians(glm::mix(band.StartAngle, band.StopAngle, float(k + 1) / stacks));
          glm::vec4 c0 = glm::mix(band.StartColor, band.StopColor, float(k) / stacks);
          glm::vec4 c1 = glm::mix(band.StartColor, band.StopColor, float(k + 1) / stacks);
          for (int s = 0; s < slices; ++s) {
            float a0 = 2 * float(M_PI) * s / slices, a1 = 2 * float(M_PI) * (s + 1) / slices;
            auto pt = [&](float az, float el) {
              return radius * glm::vec3(std::cos(el) * std::cos(az), std::cos(el) * std::sin(az), std::sin(el));
            };
            glm::vec3 p00 = pt(a0, e0), p10 = pt(a1, e0), p11 = pt(a1, e1), p01 = pt(a0, e1);
            flat.insert(flat.end(), {{p00, {0, 0}, c0},
                                     {p10, {0, 0}, c0},
                                     {p11, {0, 0}, c1},
                                     {p00, {0, 0}, c0},
                                     {p11, {0, 0}, c1},
                                     {p01, {0, 0}, c1}});
          }
        }
      }
      flushFlat();
      if (!sky->Stars.empty()) {
        FlatState stars;
        stars.blend = TGLBlendingMode::bmAdditive;
        stars.primitive = GL_POINTS;
        stars.size = 2;
        useFlat(stars, mvp);
        std::uint32_t twinkle = std::uint32_t(cache.frame()) * 2654435761u;
        for (size_t i = 0; i < sky->Stars.size(); ++i) {
          const TSkyDomeStar& s = sky->Stars[i];
          glm::vec4 c = s.Color;
          c.a *= std::clamp(1.2f - s.Magnitude * 0.1f, 0.2f, 1.0f);
          if (sky->Twinkle && ((twinkle + std::uint32_t(i) * 40503u) >> 28) == 0) c.a *= 0.4f;
          flat.push_back({TGLSkyDome::StarDirection(s) * radius, {0, 0}, c});
        }
        flushFlat();
      }
    }
    glDepthRange(0, 1);
    glDepthMask(GL_TRUE);
  }

  glm::mat4 hudMatrix() const { return glm::ortho(0.0f, float(width), float(height), 0.0f, -1.0f, 1.0f); }

  void drawFlares() {
    if (flares.empty()) return;
    glDisable(GL_DEPTH_TEST);
    for (auto& [fl, pos] : flares) {
      glm::vec4 clip = viewProj * glm::vec4(pos, 1);
      if (clip.w <= 0) continue;
      glm::vec3 ndc = glm::vec3(clip) / clip.w;
      if (std::fabs(ndc.x) > 1.2f || std::fabs(ndc.y) > 1.2f) continue;
      glm::vec2 s((ndc.x * 0.5f + 0.5f) * width, (0.5f - ndc.y * 0.5f) * height);
      auto draw = [&](const std::shared_ptr<TGLImage>& img, const glm::vec4& color, float size) {
        FlatState st;
        st.blend = TGLBlendingMode::bmAdditive;
        st.texture = cache.texture(*img, TGLTextureImageAlpha::tiaDefault);
        st.sampler = cache.spriteSampler(TGLTextureWrap::twNone);
        st.texMode = 1;
        useFlat(st, hudMatrix());
        float h = size / 2;
        glm::vec3 p[4] = {{s.x - h, s.y + h, 0}, {s.x + h, s.y + h, 0}, {s.x + h, s.y - h, 0}, {s.x - h, s.y - h, 0}};
        flatQuad(p, {0, 0, 1, 1}, color);
      };
      if (fl->Elements & feGlow) draw(glowImage, fl->GlowGradient.From, fl->Size);
      if (fl->Elements & feRays) draw(raysImage, fl->RaysGradient.From * glm::vec4(1, 1, 1, 8), fl->Size * 1.5f);
      flushFlat();
    }
    glEnable(GL_DEPTH_TEST);
  }

  void drawBlur(GLint targetFbo) {
    if (!blur) {
      blurValid = false;
      return;
    }
    int bw = std::max(blur->RenderWidth, 16), bh = std::max(blur->RenderHeight, 16);
    if (!blurTex || bw != blurW || bh != blurH) {
      if (!blurTex) glGenTextures(1, &blurTex);
      if (!blurFbo) glGenFramebuffers(1, &blurFbo);
      glBindTexture(GL_TEXTURE_2D, blurTex);
      glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, bw, bh, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
      glBindFramebuffer(GL_FRAMEBUFFER, blurFbo);
      glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, blurTex, 0);
      glBindFramebuffer(GL_FRAMEBUFFER, GLuint(targetFbo));
      blurW = bw;
      blurH = bh;
      blurValid = false;
    }
    glDisable(GL_DEPTH_TEST);
    if (blurValid) {
      // The last frames, slightly enlarged, laid over the new one.
      FlatState st;
      st.blend = TGLBlendingMode::bmTransparency;
      st.texture = blurTex;
      st.sampler = cache.spriteSampler(TGLTextureWrap::twNone);
      st.texMode = 1;
      useFlat(st, hudMatrix());
      float l = -blur->BlurLeft * width, t = -blur->BlurTop * height;
      float r = width * (1 + blur->BlurRight), b = height * (1 + blur->BlurBottom);
      glm::vec3 p[4] = {{l, b, 0}, {r, b, 0}, {r, t, 0}, {l, t, 0}};
      flatQuad(p, {0, 1, 1, 0}, {1, 1, 1, blur->BlurAlpha});
      flushFlat();
    }
    if (blur->TakeSnapshotDue() || !blurValid) {
      glBindFramebuffer(GL_READ_FRAMEBUFFER, GLuint(targetFbo));
      glBindFramebuffer(GL_DRAW_FRAMEBUFFER, blurFbo);
      glBlitFramebuffer(0, 0, width, height, 0, 0, bw, bh, GL_COLOR_BUFFER_BIT, GL_LINEAR);
      glBindFramebuffer(GL_FRAMEBUFFER, GLuint(targetFbo));
      blurValid = true;
    }
    glEnable(GL_DEPTH_TEST);
  }

  void drawHudText(const TGLHUDText& t) {
    const TGLCustomBitmapFont* font = t.BitmapFont;
    if (!font || !font->Atlas() || font->Atlas()->Empty() || t.Text.empty()) return;
    const TGLImage& atlas = *font->Atlas();
    FlatState st;
    st.blend = TGLBlendingMode::bmTransparency;
    st.texture = cache.texture(atlas, TGLTextureImageAlpha::tiaDefault);
    st.sampler = cache.spriteSampler(TGLTextureWrap::twNone);
    st.texMode = 1;
    useFlat(st, hudMatrix());
    float sx = t.Scale.X(), sy = t.Scale.Y();
    float lineH = font->CharHeight() * sy;
    // Lines split at CR (a following LF is part of the break) or a lone LF.
    std::vector<std::pair<size_t, size_t>>& ranges = textLines;
    ranges.clear();
    size_t start = 0;
    for (size_t i = 0; i <= t.Text.size(); ++i) {
      if (i == t.Text.size() || t.Text[i] == '\r' || t.Text[i] == '\n') {
        ranges.push_back({start, i});
        if (i < t.Text.size() && t.Text[i] == '\r' && i + 1 < t.Text.size() && t.Text[i + 1] == '\n') ++i;
        start = i + 1;
      }
    }
    if (!ranges.empty() && ranges.back().first == ranges.back().second && ranges.size() > 1 &&
        (t.Text.back() == '\r' || t.Text.back() == '\n'))
      ranges.pop_back();
    float y = t.Position.Y();
    float total = lineH * float(ranges.size());
    if (t.Layout == TGLTextLayout::tlCenter) y -= total / 2;
    if (t.Layout == TGLTextLayout::tlBottom) y -= total;
    // Glyphs start on whole pixels: at their own size every texel meets one pixel.
    y = std::round(y);
    for (auto [a, b] : ranges) {
      float w = 0;
      if (t.Alignment != TGLTextAlignment::taLeftJustify)
        for (size_t i = a; i < b; ++i)
          w += (font->CharWidth(static_cast<unsigned char>(t.Text[i])) + font->Spacing()) * sx;
      float x = t.Position.X();
      if (t.Alignment == TGLTextAlignment::taCenter) x -= w / 2;
      if (t.Alignment == TGLTextAlignment::taRightJustify) x -= w;
      x = std::round(x);
      for (size_t i = a; i < b; ++i) {
        const TGlyph& g = font->Glyph(static_cast<unsigned char>(t.Text[i]));
        if (g.Width > 0) {
          float gw = g.Width * sx;
          glm::vec4 uv(float(g.X) / atlas.Width, float(g.Y) / atlas.Height, float(g.X + g.Width) / atlas.Width,
                       float(g.Y + font->CharHeight()) / atlas.Height);
          glm::vec3 p[4] = {{x, y + lineH, 0}, {x + gw, y + lineH, 0}, {x + gw, y, 0}, {x, y, 0}};
          flatQuad(p, uv, t.ModulateColor);
        }
        x += (g.Width + font->Spacing()) * sx;
      }
      y += lineH;
    }
  }

  void drawHud() {
    glDisable(GL_DEPTH_TEST);
    for (const TGLBaseSceneObject* o : hud) {
      if (auto* s = dynamic_cast<const TGLHUDSprite*>(o)) {
        TResolvedMaterial rm = resolveMaterial(s->Material);
        FlatState st = materialState(rm);
        if (st.blend == TGLBlendingMode::bmOpaque && rm.material->FrontProperties.Diffuse.a < 1)
          st.blend = TGLBlendingMode::bmTransparency;
        useFlat(st, hudMatrix());
        glm::vec2 c(s->Position.X(), s->Position.Y());
        float a = glm::radians(s->Rotation), ca = std::cos(a), sa = std::sin(a);
        // Counter-clockwise on the screen, whose y grows downward.
        glm::vec2 r = glm::vec2(ca, -sa) * (s->Width / 2), u = glm::vec2(-sa, -ca) * (s->Height / 2);
        glm::vec3 p[4] = {glm::vec3(c - r - u, 0), glm::vec3(c + r - u, 0), glm::vec3(c + r + u, 0),
                          glm::vec3(c - r + u, 0)};
        glm::vec4 uv(0, 0, 1, 1);
        if (rm.libMaterial) {
          glm::vec2 sc(rm.libMaterial->TextureScale), of(rm.libMaterial->TextureOffset);
          uv = glm::vec4(of, of + sc);
        }
        flatQuad(p, uv, rm.material->FrontProperties.Diffuse);
      } else if (auto* t = dynamic_cast<const TGLHUDText*>(o)) {
        drawHudText(*t);
      }
    }
    flushFlat();
    glEnable(GL_DEPTH_TEST);
  }

  // --- warm-up (Prepare) ---

  // Draw states drawn once already: the driver keeps the variants it built for them.
  std::unordered_set<std::uint64_t> warmed;
  int warmDraws = 0;
  // The corner of the framebuffer the warm-up draws into.
  static constexpr int kWarmSize = 16;

  static bool powerOfTwo(int v) { return v > 0 && (v & (v - 1)) == 0; }

  // What of a bound texture decides the driver's variant: its shape and its sampler.
  static void addTextureState(KeyHash& h, const TGLImage* image, GLuint sampler) {
    h.add(image ? powerOfTwo(image->Width) : false).add(image ? powerOfTwo(image->Height) : false).add(sampler);
  }

  // The draw state of a mesh item as the driver's variants tell states apart.
  std::uint64_t meshState(const MeshItem& it, bool vertexLit) {
    const TGLMaterial& mat = *it.material.material;
    const TGLLibMaterial* second = secondTexture(it.material.libMaterial);
    KeyHash h;
    h.add('m').add(shaderKey(it, vertexLit).packed()).add(mat.BlendingMode).add(cullsBackFaces(it));
    addTextureState(h, hasTexture(mat) ? mat.Texture.Image.get() : nullptr,
                    hasTexture(mat) ? cache.sampler(mat.Texture.TextureWrap) : 0);
    addTextureState(h, second ? second->Material.Texture.Image.get() : nullptr,
                    second ? cache.sampler(second->Material.Texture.TextureWrap) : 0);
    return h.value();
  }
  static std::uint64_t flatStateKey(const FlatState& st, bool depthTest) {
    KeyHash h;
    h.add('f').add(st.texture).add(st.sampler).add(st.texMode).add(st.blend).add(st.alphaTest > 0).add(st.primitive);
    h.add(depthTest).add(st.primitive == GL_TRIANGLES ? 1.0f : st.size);
    return h.value();
  }
  // Counts a draw state met for the first time in this context (a frame's first-time work).
  // RENDER_LOG_STATES=1 names each on stderr.
  template <class Describe>
  void noteState(std::uint64_t key, Describe describe) {
    if (!warmed.insert(key).second) return;
    ++stats->newStates;
    if (logStates) std::fprintf(stderr, "new draw state: %s\n", describe().c_str());
  }
  const bool logStates = std::getenv("RENDER_LOG_STATES") != nullptr;

  // Every drawable of the tree, hidden ones included, as the frame's lists
  // hold them (proxies are left out: their masters are in the tree).
  void collectAll(const TGLBaseSceneObject* o) {
    if (isHud(o)) {
      hud.push_back(o);
    } else if (auto* pr = dynamic_cast<const TGLParticleFXRenderer*>(o)) {
      pfxRenderers.push_back(pr);
    } else if (auto* l = dynamic_cast<const TGLLightSource*>(o)) {
      (void)l;
    } else if (!dynamic_cast<const TGLProxyObject*>(o) && !dynamic_cast<const TGLSkyDome*>(o) &&
               !dynamic_cast<const TGLLensFlare*>(o) && !dynamic_cast<const TGLBlur*>(o)) {
      visitDrawable(o, glm::mat4(1.0f));
    }
    for (int i = 0; i < o->Count(); ++i) collectAll(o->Children(i));
  }

  // A mesh item drawn once with each light variant a frame may give it.
  void warmMesh(MeshItem& it) {
    const TGLMaterial& mat = *it.material.material;
    const TGLLibMaterial* second = secondTexture(it.material.libMaterial);
    if (hasTexture(mat)) cache.texture(*mat.Texture.Image, mat.Texture.ImageAlpha);
    if (second) cache.texture(*second->Material.Texture.Image, second->Material.Texture.ImageAlpha);
    const GpuMesh::Range& range = it.gpu->groups[it.object][it.group];
    if (range.count == 0) return;
    for (int variant = 0; variant < (mat.NoLighting ? 1 : 4); ++variant) {
      const bool pixel = variant & 1, vertex = variant & 2;
      if (pixel && it.radius >= kPixelLitRadius) continue;
      it.pixelLights = pixel ? glm::ivec4(0, -1, -1, -1) : glm::ivec4(-1);
      it.vertexLights = vertex ? glm::ivec4(0, -1, -1, -1) : glm::ivec4(-1);
      if (!warmed.insert(meshState(it, vertex)).second) continue;
      // The mesh fills the corner: its box scaled into the view volume.
      const float r = std::max(it.gpu->radius, 1e-3f);
      viewProj = glm::scale(glm::mat4(1.0f), glm::vec3(0.9f / r)) * glm::translate(glm::mat4(1.0f), -it.gpu->center);
      bindMeshMaterial(it, vertex);
      glUniformMatrix4fv(prog->viewProj, 1, GL_FALSE, &viewProj[0][0]);
      const InstanceData instance{glm::mat4(1.0f), it.pixelLights, it.vertexLights};
      uploadInstances(&instance, 1);
      drawInstances(it, 0, 1);
      ++warmDraws;
    }
  }

  // A flat draw state drawn once, with the depth test as its pass has it.
  void warmFlat(const FlatState& st, bool depthTest) {
    if (!warmed.insert(flatStateKey(st, depthTest)).second) return;
    if (depthTest)
      glEnable(GL_DEPTH_TEST);
    else
      glDisable(GL_DEPTH_TEST);
    flatState = st;
    flatMvp = glm::mat4(1.0f);
    const glm::vec4 white(1);
    if (st.primitive == GL_TRIANGLES) {
      const glm::vec3 p[4] = {{-0.9f, -0.9f, 0}, {0.9f, -0.9f, 0}, {0.9f, 0.9f, 0}, {-0.9f, 0.9f, 0}};
      flatQuad(p, {0, 0, 1, 1}, white);
    } else {
      flat.push_back({{-0.5f, 0, 0}, {0, 0}, white});
      flat.push_back({{0.5f, 0, 0}, {0, 0}, white});
    }
    flushFlat();
    ++warmDraws;
  }

  // The HUD's blending of a sprite material (as drawHud sets it).
  FlatState hudState(const TResolvedMaterial& rm) {
    FlatState st = materialState(rm);
    if (st.blend == TGLBlendingMode::bmOpaque && rm.material->FrontProperties.Diffuse.a < 1)
      st.blend = TGLBlendingMode::bmTransparency;
    return st;
  }

  void prepare(TGLScene& scene, const glm::vec4& sceneAmbient, int objectLights,
               const std::vector<const TGLMaterialLibrary*>& billboardLibraries,
               const std::vector<const TGLMaterialLibrary*>& hudLibraries) {
    opaque.clear();
    transparent.clear();
    billboards.clear();
    lights.clear();
    hud.clear();
    pfxRenderers.clear();
    lines.clear();
    culling = false;
    eye = glm::vec3(0);
    collectHiddenLights(&scene.Objects(), glm::mat4(1.0f));
    setLights(sceneAmbient, objectLights);
    collectAll(&scene.Objects());

    glViewport(0, 0, kWarmSize, kWarmSize);
    glDepthMask(GL_TRUE);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    flatState = FlatState{};
    flatState.texture = ~0u;
    prog = nullptr;
    // Meshes and primitives: the variants of every program with the scene's parallel lights.
    for (MeshItem& it : opaque) warmMesh(it);
    for (MeshItem& it : transparent) warmMesh(it);
    // Billboards (sprites, particles, effects' materials), trails and the HUD.
    for (const Billboard& b : billboards) warmFlat(b.state, true);
    for (const TGLParticleFXRenderer* r : pfxRenderers)
      for (TGLPerlinPFXManager* mgr : r->Managers()) {
        FlatState st;
        st.blend = mgr->BlendingMode;
        st.texture = cache.texture(*mgr->Texture(), TGLTextureImageAlpha::tiaDefault);
        st.sampler = cache.spriteSampler(TGLTextureWrap::twNone);
        st.texMode = 1;
        warmFlat(st, true);
      }
    for (const TGLMaterialLibrary* lib : billboardLibraries)
      for (int i = 0; lib && i < lib->Count(); ++i)
        warmFlat(materialState({&lib->Items(i)->Material, lib->Items(i)}), true);
    for (auto& [ln, m] : lines) {
      FlatState st;
      st.blend = TGLBlendingMode::bmTransparency;
      st.primitive = GL_LINES;
      st.size = ln->LineWidth;
      warmFlat(st, true);
    }
    for (const TGLMaterialLibrary* lib : hudLibraries)
      for (int i = 0; lib && i < lib->Count(); ++i)
        warmFlat(hudState({&lib->Items(i)->Material, lib->Items(i)}), false);
    for (const TGLBaseSceneObject* o : hud) {
      if (auto* sp = dynamic_cast<const TGLHUDSprite*>(o)) {
        warmFlat(hudState(resolveMaterial(sp->Material)), false);
      } else if (auto* t = dynamic_cast<const TGLHUDText*>(o)) {
        const TGLCustomBitmapFont* font = t->BitmapFont;
        if (!font || !font->Atlas() || font->Atlas()->Empty()) continue;
        FlatState st;
        st.blend = TGLBlendingMode::bmTransparency;
        st.texture = cache.texture(*font->Atlas(), TGLTextureImageAlpha::tiaDefault);
        st.sampler = cache.spriteSampler(TGLTextureWrap::twNone);
        st.texMode = 1;
        warmFlat(st, false);
      }
    }
    // Lens flares, as lamps coming near add them.
    for (const auto& image : {glowImage, raysImage}) {
      FlatState st;
      st.blend = TGLBlendingMode::bmAdditive;
      st.texture = cache.texture(*image, TGLTextureImageAlpha::tiaDefault);
      st.sampler = cache.spriteSampler(TGLTextureWrap::twNone);
      st.texMode = 1;
      warmFlat(st, false);
    }

    // Nothing of it stays: the corner is cleared, the lists emptied, the
    // programs take the next frame's camera and lights again.
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glBindVertexArray(0);
    glBindSampler(0, 0);
    glBindSampler(1, 0);
    programs.forgetFrame();
    prog = nullptr;
    opaque.clear();
    transparent.clear();
    billboards.clear();
    lights.clear();
    hud.clear();
    pfxRenderers.clear();
    lines.clear();
    cache.keepUsed();
  }
};

namespace {

void requireGL33() {
  if (epoxy_gl_version() < 33)
    throw std::runtime_error("OpenGL 3.3 is needed; the current context offers " +
                             std::to_string(epoxy_gl_version() / 10) + "." + std::to_string(epoxy_gl_version() % 10));
}

}  // namespace

TGLRenderer::TGLRenderer() : impl_((requireGL33(), std::make_unique<Impl>())) {
  GLfloat range[2] = {1, 1};
  glGetFloatv(GL_ALIASED_LINE_WIDTH_RANGE, range);
  impl_->lineWidthMax = range[1];
}

TGLRenderer::~TGLRenderer() = default;

void TGLRenderer::Prepare(TGLScene& scene, int width, int height,
                          const std::vector<const TGLMaterialLibrary*>& billboardLibraries,
                          const std::vector<const TGLMaterialLibrary*>& hudLibraries) {
  Impl& r = *impl_;
  const auto start = std::chrono::steady_clock::now();
  Statistics stats;
  r.stats = &stats;
  r.width = std::max(width, 1);
  r.height = std::max(height, 1);
  const int programsBefore = r.programs.built(), texturesBefore = r.cache.textureUploads(),
            meshesBefore = r.cache.meshUploads(), drawsBefore = r.warmDraws;
  r.prepare(scene, SceneAmbient, MaxLights, billboardLibraries, hudLibraries);
  r.stats = &stats_;
  prepareStats_.programsBuilt = r.programs.built() - programsBefore;
  prepareStats_.texturesUploaded = r.cache.textureUploads() - texturesBefore;
  prepareStats_.meshesUploaded = r.cache.meshUploads() - meshesBefore;
  prepareStats_.draws = r.warmDraws - drawsBefore;
  glFinish();
  prepareStats_.milliseconds =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

void TGLRenderer::Render(TGLScene& scene, const TGLCamera& camera, int width, int height) {
  Impl& r = *impl_;
  stats_ = Statistics{};
  r.stats = &stats_;
  r.width = std::max(width, 1);
  r.height = std::max(height, 1);
  GLint targetFbo = 0;
  glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &targetFbo);
  r.cache.beginFrame();
  const int programsBefore = r.programs.built(), texturesBefore = r.cache.textureUploads(),
            meshesBefore = r.cache.meshUploads();

  r.view = camera.ViewMatrix();
  r.proj = camera.ProjectionMatrix(r.width, r.height);
  r.viewProj = r.proj * r.view;
  glm::mat4 inv = glm::inverse(r.view);
  r.eye = glm::vec3(inv[3]);
  r.camRight = glm::vec3(inv[0]);
  r.camUp = glm::vec3(inv[1]);
  r.camForward = -glm::vec3(inv[2]);
  r.setFrustum();
  r.culling = scene.VisibilityCulling == TGLVisibilityCulling::vcObjectBased;
  float nearPlane = camera.NearPlane(r.width, r.height), farPlane = nearPlane + camera.DepthOfView;
  r.skyRadius = std::min(nearPlane * 4, (nearPlane + farPlane) / 2);

  r.opaque.clear();
  r.transparent.clear();
  r.billboards.clear();
  r.lights.clear();
  r.hud.clear();
  r.skies.clear();
  r.flares.clear();
  r.pfxRenderers.clear();
  r.lines.clear();
  r.blur = nullptr;
  r.collect(&scene.Objects(), glm::mat4(1.0f));
  r.addParticles();

  glViewport(0, 0, r.width, r.height);
  glClearColor(BackgroundColor.r, BackgroundColor.g, BackgroundColor.b, BackgroundColor.a);
  glDepthMask(GL_TRUE);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  r.flatState = FlatState{};
  r.flatState.texture = ~0u;  // forces the first state to apply

  r.setLights(SceneAmbient, MaxLights);
  r.drawOpaque();
  r.drawSkies();
  r.drawLines();
  r.drawTransparent();
  r.drawBillboards();
  r.drawFlares();
  r.drawBlur(targetFbo);
  r.drawHud();

  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glBindVertexArray(0);
  glBindSampler(0, 0);
  glBindSampler(1, 0);
  r.cache.endFrame();
  stats_.programsBuilt = r.programs.built() - programsBefore;
  stats_.texturesUploaded = r.cache.textureUploads() - texturesBefore;
  stats_.meshesUploaded = r.cache.meshUploads() - meshesBefore;
}

std::vector<std::uint8_t> ReadFramebufferRGBA(int width, int height) {
  std::vector<std::uint8_t> pixels(size_t(width) * size_t(height) * 4);
  if (pixels.empty()) return pixels;
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  // GL rows start at the bottom.
  const size_t row = size_t(width) * 4;
  for (int y = 0; y < height / 2; ++y)
    std::swap_ranges(pixels.begin() + long(y * row), pixels.begin() + long((y + 1) * row),
                     pixels.begin() + long((height - 1 - y) * row));
  return pixels;
}
