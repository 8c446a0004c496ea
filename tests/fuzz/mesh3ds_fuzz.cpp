// A .3ds mesh as the level loads a model or the ground: read, normals,
// triangle arrays (the collision mesh) and a ray cast down (ground height).
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "scene/mesh.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size) {
  const auto path = fuzz::writeInput("data/model.3ds", data, size);
  // A texture it names that cannot be loaded is reported by its own name.
  fuzz::expectCleanRefusal({"model.3ds", "/data/"}, [&] {
    TGLFreeForm mesh;
    mesh.LoadFromFile(path.string());
    for (auto& object : mesh.MeshObjects) object.BuildNormals();
    std::vector<float> vertices;
    std::vector<int> indices;
    mesh.GetTriangleArrays(vertices, indices, true);
    const glm::vec3 low = mesh.BoundsMin(), high = mesh.BoundsMax();
    TRayHit hit;
    mesh.RayCastIntersect({(low.x + high.x) / 2, (low.y + high.y) / 2, 1000}, {0, 0, -1}, &hit);
    mesh.RayCastIntersect({low.x, low.y, 1000}, {0, 0, -1}, &hit);
  });
  return 0;
}
