#pragma once
// Meshes: free-form models from .3ds files (vertices kept in the file's stored
// order, so a model's vertices can be edited by index) and the base shared
// with skeletal actors.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "scene/objects.h"

struct TFaceGroup {
  std::string MaterialName;            // a material of the file, or empty
  std::vector<std::uint32_t> Indices;  // triangles, three per face
};

struct TMeshObject {
  std::string Name;
  std::vector<glm::vec3> Vertices;
  std::vector<glm::vec3> Normals;
  std::vector<glm::vec2> TexCoords;  // v = 0 at the top of the picture
  std::vector<TFaceGroup> FaceGroups;
  void BuildNormals();  // smooth, from the faces' area-weighted normals
  int TriangleCount() const;
};

// The ray-cast grid holds at most this many triangle references, 16 MB (or
// one per triangle, when there are more triangles). The largest shipped mesh,
// ground31.3ds, needs 32258; past the budget the grid gets coarser.
constexpr std::uint64_t kMaxGridReferences = 1u << 20;

class TGLBaseMesh : public TGLSceneObject {
 public:
  std::vector<TMeshObject> MeshObjects;
  // Library searched for the face groups' material names (before the file's own).
  TGLMaterialLibrary* MaterialLibrary = nullptr;
  // The materials the file brought (name, colour, texture loaded next to the file).
  TGLMaterialLibrary MeshMaterials;
  // Call after editing vertices: normals and bounds are rebuilt, the renderer re-uploads.
  void StructureChanged();
  std::uint64_t GeometryVersion() const { return geometryVersion_; }
  glm::vec3 BoundsMin() const { return boundsMin_; }
  glm::vec3 BoundsMax() const { return boundsMax_; }
  // Whether the object's own material (library reference or enabled texture)
  // draws every face instead of the file's materials.
  bool UsesObjectMaterial() const;
  // The material of a face group as drawn.
  TResolvedMaterial FaceGroupMaterial(const TFaceGroup& group) const;
  bool RayCastIntersect(const glm::vec3& start, const glm::vec3& dir, TRayHit* hit) const override;
  // References to triangles in the ray-cast grid (built on first use).
  std::uint64_t GridReferenceCount() const;
  // All triangles: 3 floats per vertex and 3 indices per triangle, in absolute
  // coordinates (the object's current pose) or in the object's own frame.
  void GetTriangleArrays(std::vector<float>& vertices, std::vector<int>& indices, bool absolute = true) const;

 protected:
  void boundsChanged();
  // Geometry versions are unique across all meshes, so a cache keyed by
  // object address never mistakes a new mesh for an old one.
  static std::uint64_t nextGeometryVersion();
  std::uint64_t geometryVersion_ = nextGeometryVersion();
  glm::vec3 boundsMin_{0}, boundsMax_{0};

 private:
  // Triangles binned by their extent in the local XY plane, so that rays along
  // local Z (ground-height probes) test only one cell. Built on first use.
  struct TriangleRef {
    std::uint32_t a, b, c;
    std::uint16_t object;
  };
  struct XYGrid {
    std::uint64_t version = 0;
    glm::vec2 origin{0}, cellSize{1};
    int nx = 0, ny = 0;
    std::vector<std::uint32_t> start;  // nx * ny + 1 offsets into refs
    std::vector<TriangleRef> refs;
  };
  const XYGrid& grid() const;
  mutable XYGrid grid_;
};

class TGLFreeForm : public TGLBaseMesh {
 public:
  // Reads a .3ds file; throws std::runtime_error naming the file and the fault.
  void LoadFromFile(const std::string& fileName);
  void LoadFromMemory(const std::string& bytes, const std::string& fileName);
};

// The largest vertex coordinate a model file may give (a city is 320 units
// across); anything beyond, or not finite, is a load error.
constexpr float kMaxModelCoordinate = 1e6f;
bool isModelCoordinate(float v);

// The texture a model file names, looked up by its base name only, without
// regard to case, in `folder` (the model's own); nullopt when absent.
std::optional<std::string> findModelTexture(const std::string& folder, const std::string& textureName);

// Reads the meshes and materials of a .3ds image in stored vertex order.
// Texture files are looked up in textureFolder, by base name.
void read3DS(const std::string& bytes, const std::string& fileName, const std::string& textureFolder,
             std::vector<TMeshObject>& meshes, TGLMaterialLibrary& materials);

// Ray/triangle test (Moller-Trumbore); t along dir, true on a hit in front.
bool rayTriangle(const glm::vec3& o, const glm::vec3& d, const glm::vec3& a, const glm::vec3& b, const glm::vec3& c,
                 float* t);
