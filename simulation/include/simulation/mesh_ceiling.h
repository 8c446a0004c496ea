#pragma once
// The highest point of a static triangle mesh over each cell of a grid in x
// and y: a shape whose box lies wholly above the ceiling of every cell it
// covers cannot touch the mesh, so the near callback skips the narrowphase
// that would find nothing.

#include <vector>

#include <ode/ode.h>

namespace simulation {

class TMeshCeiling {
 public:
  // From 3 floats per vertex and 3 indices per triangle (absolute
  // coordinates: the mesh shape sits at the origin, unrotated).
  template <class Index>
  void build(const std::vector<float>& vertices, const std::vector<Index>& indices, float cellSize);
  // True when a box (ODE's order: min x, max x, min y, max y, min z, max z)
  // lies wholly above every triangle it could meet. False before build.
  bool clearAbove(const dReal aabb[6]) const;

 private:
  void addTriangle(const float* a, const float* b, const float* c);
  int column(dReal x) const;
  int row(dReal y) const;
  float minX_ = 0, minY_ = 0, cell_ = 1;
  int columns_ = 0, rows_ = 0;
  std::vector<float> top_;  // columns_ x rows_, -infinity where no triangle reaches
};

}  // namespace simulation
