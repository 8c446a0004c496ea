#pragma once
// The lowest and highest point of a static triangle mesh over each cell of a
// grid in x and y: a shape that lies wholly above or below the mesh in every
// cell it covers (or over cells the mesh never reaches) cannot touch the
// mesh, so the near callback skips the narrowphase that would find nothing.

#include <cstdint>
#include <vector>

#include <ode/ode.h>

namespace simulation {

// Budgets of the grid: cells (two floats each) and cell updates while it is
// filled. The ground of the largest city (320 m a side at 1 m cells) needs
// about a tenth of each.
constexpr std::uint64_t kMaxHeightCells = 1u << 20;
constexpr std::uint64_t kMaxHeightWork = 4u << 20;

class TMeshHeights {
 public:
  // From 3 floats per vertex and 3 indices per triangle (absolute
  // coordinates: the mesh shape sits at the origin, unrotated).
  void build(const std::vector<float>& vertices, const std::vector<dTriIndex>& indices, float cellSize);
  // True when a box (ODE's order: min x, max x, min y, max y, min z, max z)
  // cannot meet any triangle. False before build.
  bool apart(const dReal aabb[6]) const;
  // The same for a shape: a box is bounded over each cell by its own faces
  // (the bounding box of a tilted car body reaches far below the body), any
  // other class by its bounding box.
  bool apart(dGeomID shape) const;
  // The side of a cell: the size asked for, or larger past a budget.
  float cellSize() const { return cell_; }
  std::uint64_t cellCount() const { return top_.size(); }

 private:
  void addTriangle(const float* a, const float* b, const float* c);
  // Lowest and highest z of a shape over a rectangle of x and y (min x,
  // max x, min y, max y). The bounds function of apartOver gives them for
  // each cell that the bounding box does not clear, or false when it knows
  // no more than the bounding box.
  struct TRange {
    dReal low, high;
  };
  template <class Bounds>
  bool apartOver(const dReal aabb[6], Bounds bounds) const;
  int column(dReal x) const;
  int row(dReal y) const;
  float minX_ = 0, minY_ = 0, cell_ = 1;
  int columns_ = 0, rows_ = 0;
  // Per cell (columns_ x rows_): lowest and highest point; +inf and -inf
  // where no triangle reaches.
  std::vector<float> bottom_, top_;
};

}  // namespace simulation
