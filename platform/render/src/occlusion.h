#pragma once
// Occlusion culling on the processor: a coarse screen holding, per cell,
// the farthest depth at which opaque faces already drawn cover the whole
// cell. An object whose box lies behind every cell it touches cannot show
// a pixel and is left out. Only faces that certainly cover a cell count, so
// an object is never left out where it would show.

#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

namespace render {

// A flat convex polygon of a mesh (its coplanar triangles merged), in the mesh's coordinates.
struct OccluderPolygon {
  std::vector<glm::vec3> points;  // counter-clockwise seen from the front
};

// The convex polygons that cover exactly a list of triangles (indices into
// vertices): coplanar neighbours merge where together they fill their hull.
std::vector<OccluderPolygon> occluderPolygons(const std::vector<glm::vec3>& vertices,
                                              const std::vector<std::uint32_t>& indices);

class OcclusionBuffer {
 public:
  // Starts a frame: nothing covered. width and height in pixels.
  void begin(const glm::mat4& viewProj, int width, int height);
  // An opaque polygon (world coordinates) that the frame draws; back faces count
  // only when they are drawn too.
  void addPolygon(const std::vector<glm::vec3>& points, const glm::mat4& model, bool drawsBackFace);
  // Whether the box (its eight corners in world coordinates) lies behind covered cells wherever it shows.
  bool hidden(const glm::vec3 (&corners)[8]) const;

  static constexpr int kCell = 4;  // pixels per cell side

 private:
  glm::mat4 viewProj_{1.0f};
  int width_ = 0, height_ = 0, cols_ = 0, rows_ = 0;
  std::vector<float> depth_;     // window depth per cell, 2 where not covered
  std::vector<glm::vec4> clip_;  // scratch
  std::vector<glm::vec3> screen_;
};

}  // namespace render
