#include "gpu.h"

#include <algorithm>
#include <string>

namespace render {

namespace {

// Larger face groups (a ground of many small faces) hide little for the time their faces take.
constexpr size_t kMostOccluderTriangles = 256;

// The current context draws on the processor (Mesa's llvmpipe or softpipe).
bool softwareRasterizer() {
  const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  const std::string renderer = name ? name : "";
  return renderer.find("llvmpipe") != std::string::npos || renderer.find("softpipe") != std::string::npos;
}

}  // namespace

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

void GpuCache::upload(GpuMesh& g, const std::vector<TMeshObject>& objects, bool findOccluders) {
  ++meshUploads_;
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
  g.occluders.clear();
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
    std::vector<std::vector<OccluderPolygon>> occluders;
    for (const auto& fg : o.FaceGroups) {
      GpuMesh::Range r{GLsizei(idx.size()), GLsizei(fg.Indices.size())};
      for (std::uint32_t i : fg.Indices) idx.push_back(base + i);
      ranges.push_back(r);
      occluders.push_back(findOccluders && fg.Indices.size() <= 3 * kMostOccluderTriangles
                              ? occluderPolygons(o.Vertices, fg.Indices)
                              : std::vector<OccluderPolygon>{});
    }
    g.groups.push_back(std::move(ranges));
    g.occluders.push_back(std::move(occluders));
    base += std::uint32_t(o.Vertices.size());
  }
  if (nv == 0) lo = hi = glm::vec3(0);
  g.lo = lo;
  g.hi = hi;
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
    for (int i = 3; i <= 8; ++i) {
      glEnableVertexAttribArray(i);
      glVertexAttribDivisor(i, 1);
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
    // Geometry that changes after it was first drawn (a skinned actor) changes
    // every frame: finding its flat faces each time would cost more than they save.
    upload(g, m.MeshObjects, g.version == 0);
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
    upload(g, objs, true);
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
  ++textureUploads_;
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

void GpuCache::keepUsed() {
  for (auto& [k, t] : textures_) t.kept = t.lastUsed == frame_;
  for (auto& [k, m] : meshes_) m.kept = m.lastUsed == frame_;
  // Primitives are never dropped.
}

void GpuCache::endFrame() {
  // Drop what has not been drawn for a while (objects gone, pictures replaced).
  const std::uint64_t keep = 600;
  if (frame_ % 120 == 0) {
    for (auto it = textures_.begin(); it != textures_.end();) {
      if (frame_ - it->second.lastUsed > keep && !it->second.kept) {
        glDeleteTextures(1, &it->second.id);
        it = textures_.erase(it);
      } else {
        ++it;
      }
    }
    for (auto it = meshes_.begin(); it != meshes_.end();) {
      if (frame_ - it->second.lastUsed > keep && !it->second.kept) {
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
