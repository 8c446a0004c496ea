#pragma once
// Small helpers over ODE as this machine ships it (double precision, 0.16):
// library set-up, static shapes that never test each other, guarded boxes,
// triangle meshes, and the mass and hinge calls that changed between versions.

#include <string>
#include <vector>

#include <ode/ode.h>

#include "simulation/mesh_heights.h"

namespace simulation {

// dInitODE2 and the thread's collision data, once per process; dCloseODE at exit.
void ensureODE();

// Static shapes (no body) are kept from testing one another: they carry the
// static category and collide with everything but it.
constexpr unsigned long kCategoryStatic = 1ul << 0;
void markStatic(dGeomID geom);

// A box side, sphere radius or mass that is not positive and finite aborts
// ODE: each is refused with std::invalid_argument naming `what`.
void checkShapeSize(dReal size, const std::string& what);
void checkMass(dReal mass, const std::string& what);

// A static box in the space. A side that is not positive (or not a number)
// would abort ODE: such a box is refused with std::invalid_argument naming `what`.
dGeomID createStaticBox(dSpaceID space, dReal lx, dReal ly, dReal lz, dReal x, dReal y, dReal z,
                        const std::string& what);

// A triangle mesh shape over arrays the caller keeps alive until the shape
// and its data are destroyed (3 floats per vertex, 3 indices per triangle).
struct TTriMesh {
  std::vector<float> vertices;
  std::vector<dTriIndex> indices;
  dTriMeshDataID data = nullptr;
  dGeomID geom = nullptr;
  TMeshHeights heights;  // where shapes cannot meet it
};
// Builds `mesh.data`, `mesh.geom` (static) and `mesh.heights` from the arrays
// already in it. A mesh ODE would abort on (no triangles, an index past the
// vertices, a coordinate not finite) is refused first with
// std::invalid_argument naming `what`.
void buildTriMesh(dSpaceID space, TTriMesh& mesh, const std::string& what = "a triangle mesh");
// Destroys the shape (when destroyGeom; a space being destroyed takes it
// otherwise) and the data, and empties the arrays.
void releaseTriMesh(TTriMesh& mesh, bool destroyGeom);

// Sets a body's mass after dMassTranslate: ODE 0.16 insists on a centred
// mass, so the centre is zeroed (keeping the translated inertia).
void setBodyMassCentred(dBodyID body, dMass mass);

// Both hinge-2 axes in one call (the single-axis setters are deprecated).
void setHinge2Axes(dJointID joint, const dReal axis1[3], const dReal axis2[3]);

}  // namespace simulation
