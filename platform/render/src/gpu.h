#pragma once
// GL-side resources: uploaded meshes and textures, cached by scene object
// and image and dropped when unused or destroyed.

#include <epoxy/gl.h>

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "occlusion.h"
#include "scene/scene.h"

namespace render {

// FNV-1a over parameter values, for primitive keys.
class KeyHash {
 public:
  template <class T>
  KeyHash& add(const T& v) {
    const unsigned char* p = reinterpret_cast<const unsigned char*>(&v);
    for (size_t i = 0; i < sizeof(T); ++i) h_ = (h_ ^ p[i]) * 1099511628211ull;
    return *this;
  }
  std::uint64_t value() const { return h_; }

 private:
  std::uint64_t h_ = 14695981039346656037ull;
};

// Omni lights one instance names for per-pixel and for per-vertex lighting.
constexpr int kInstanceLights = 4;

// One instance: its model matrix and the omni light slots that reach it, -1 after the last.
struct InstanceData {
  glm::mat4 model;
  glm::ivec4 pixelLights{-1};
  glm::ivec4 vertexLights{-1};
};

struct GpuMesh {
  GLuint vao = 0, vbo = 0, ebo = 0;
  struct Range {
    GLsizei first = 0, count = 0;
  };
  std::vector<std::vector<Range>> groups;  // [mesh object][face group]
  // Flat faces that hide what lies behind them, [mesh object][face group];
  // empty for groups of too many triangles to be worth it.
  std::vector<std::vector<std::vector<OccluderPolygon>>> occluders;
  std::uint64_t version = 0;
  size_t vertexCapacity = 0, indexCapacity = 0;
  std::uint64_t lastUsed = 0;
  bool kept = false;  // not dropped when unused (GpuCache::keepUsed)
  glm::vec3 center{0};
  float radius = 0;
  glm::vec3 lo{0}, hi{0};  // bounding box
  void release();
};

class GpuCache : public TSceneObjectListener {
 public:
  GpuCache();
  ~GpuCache() override;
  void sceneObjectDestroying(TGLBaseSceneObject* obj) override;

  // Uploads or refreshes a mesh object's buffers. The instance buffer
  // (InstanceData) is bound to attributes 3..8 by the caller before each draw.
  GpuMesh* mesh(const TGLBaseMesh& m);
  // A generated primitive cached by a hash of its kind and parameters.
  GpuMesh* primitive(std::uint64_t key, const std::function<void(std::vector<TMeshObject>&)>& build);
  GLuint texture(const TGLImage& image, TGLTextureImageAlpha alpha);
  // Mesh textures: trilinear, anisotropic where offered.
  GLuint sampler(TGLTextureWrap wrap) const { return samplers_[static_cast<int>(wrap)]; }
  GLuint spriteSampler(TGLTextureWrap wrap) const { return spriteSamplers_[static_cast<int>(wrap)]; }
  void beginFrame();
  void endFrame();
  // What was used since the last frame is kept however long it then goes
  // unused, until the next call; the rest is dropped as usual (a level's
  // warm-up keeps what the level may draw).
  void keepUsed();
  std::uint64_t frame() const { return frame_; }
  // Uploads so far.
  int textureUploads() const { return textureUploads_; }
  int meshUploads() const { return meshUploads_; }

 private:
  void upload(GpuMesh& g, const std::vector<TMeshObject>& objects, bool findOccluders);
  struct Tex {
    GLuint id = 0;
    std::uint64_t version = 0;
    std::uint64_t lastUsed = 0;
    bool kept = false;
  };
  std::unordered_map<const TGLBaseMesh*, GpuMesh> meshes_;
  std::unordered_map<std::uint64_t, GpuMesh> primitives_;
  std::unordered_map<std::uint64_t, Tex> textures_;  // key: image address ^ alpha mode
  std::vector<GpuMesh> dead_;
  GLuint samplers_[4] = {0, 0, 0, 0};
  GLuint spriteSamplers_[4] = {0, 0, 0, 0};
  std::uint64_t frame_ = 1;
  int textureUploads_ = 0, meshUploads_ = 0;
};

}  // namespace render
