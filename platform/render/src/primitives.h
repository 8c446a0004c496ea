#pragma once
// Geometry of the primitive objects, in their own frames.

#include "scene/scene.h"

namespace render {

TMeshObject buildCube(float w, float h, float d);
TMeshObject buildSphere(float radius, int slices, int stacks);
TMeshObject buildPlane(float w, float h, int xTiles, int yTiles);
// Along local Y (a standing can); parts chosen by the flags.
TMeshObject buildCylinder(float height, float top, float bottom, int slices, int stacks, bool sides, bool topCap,
                          bool bottomCap);
// Along local Z, centred, head at +height/2.
TMeshObject buildArrow(const TGLArrowLine& a);

}  // namespace render
