#include "simulation/ode_support.h"

#include <cmath>
#include <cstdlib>
#include <limits>
#include <stdexcept>

namespace simulation {

namespace {

// Cell of a mesh's height grid (m): a car's box covers a handful.
constexpr float kHeightCell = 1.0f;

void closeODE() { dCloseODE(); }

}  // namespace

void ensureODE() {
  static const bool initialised = [] {
    dInitODE2(0);
    dAllocateODEDataForThread(dAllocateMaskAll);
    std::atexit(closeODE);
    return true;
  }();
  (void)initialised;
}

void markStatic(dGeomID geom) {
  dGeomSetCategoryBits(geom, kCategoryStatic);
  dGeomSetCollideBits(geom, ~kCategoryStatic);
}

void checkShapeSize(dReal size, const std::string& what) {
  if (!(size > 0) || !std::isfinite(size))
    throw std::invalid_argument(what + ": a shape needs a positive size, not " + std::to_string(size));
}

void checkMass(dReal mass, const std::string& what) {
  if (!(mass > 0) || !std::isfinite(mass))
    throw std::invalid_argument(what + ": a body needs a positive mass, not " + std::to_string(mass));
}

dGeomID createStaticBox(dSpaceID space, dReal lx, dReal ly, dReal lz, dReal x, dReal y, dReal z,
                        const std::string& what) {
  if (!(lx > 0) || !(ly > 0) || !(lz > 0) || !std::isfinite(lx) || !std::isfinite(ly) || !std::isfinite(lz))
    throw std::invalid_argument(what + ": a box needs positive sides, not " + std::to_string(lx) + " x " +
                                std::to_string(ly) + " x " + std::to_string(lz));
  dGeomID g = dCreateBox(space, lx, ly, lz);
  dGeomSetPosition(g, x, y, z);
  markStatic(g);
  return g;
}

void buildTriMesh(dSpaceID space, TTriMesh& mesh, const std::string& what) {
  const std::size_t vertexCount = mesh.vertices.size() / 3;
  if (mesh.indices.empty() || mesh.indices.size() % 3 != 0 || mesh.vertices.size() % 3 != 0 || vertexCount < 3)
    throw std::invalid_argument(what + ": a collision mesh needs triangles, not " +
                                std::to_string(mesh.indices.size() / 3) + " triangles over " +
                                std::to_string(vertexCount) + " vertices");
  if (mesh.indices.size() / 3 > std::size_t(std::numeric_limits<int>::max() / 3) ||
      vertexCount > std::size_t(std::numeric_limits<int>::max()))
    throw std::invalid_argument(what + ": a collision mesh of " + std::to_string(mesh.indices.size() / 3) +
                                " triangles is more than ODE takes");
  for (dTriIndex i : mesh.indices)
    if (std::size_t(i) >= vertexCount)
      throw std::invalid_argument(what + ": a triangle names vertex " + std::to_string(i) + " of " +
                                  std::to_string(vertexCount));
  for (float v : mesh.vertices)
    if (!std::isfinite(v)) throw std::invalid_argument(what + ": a vertex coordinate is not a finite number");
  mesh.data = dGeomTriMeshDataCreate();
  dGeomTriMeshDataBuildSingle(mesh.data, mesh.vertices.data(), 3 * sizeof(float), int(mesh.vertices.size() / 3),
                              mesh.indices.data(), int(mesh.indices.size()), 3 * sizeof(dTriIndex));
  mesh.geom = dCreateTriMesh(space, mesh.data, nullptr, nullptr, nullptr);
  markStatic(mesh.geom);
  mesh.heights.build(mesh.vertices, mesh.indices, kHeightCell);
}

void releaseTriMesh(TTriMesh& mesh, bool destroyGeom) {
  if (destroyGeom && mesh.geom) dGeomDestroy(mesh.geom);
  mesh.geom = nullptr;
  if (mesh.data) dGeomTriMeshDataDestroy(mesh.data);
  mesh.data = nullptr;
  mesh.vertices.clear();
  mesh.vertices.shrink_to_fit();
  mesh.indices.clear();
  mesh.indices.shrink_to_fit();
  mesh.heights = TMeshHeights();
}

void setBodyMassCentred(dBodyID body, dMass mass) {
  mass.c[0] = mass.c[1] = mass.c[2] = 0;
  dBodySetMass(body, &mass);
}

void setHinge2Axes(dJointID joint, const dReal axis1[3], const dReal axis2[3]) {
  dJointSetHinge2Axes(joint, axis1, axis2);
}

}  // namespace simulation
