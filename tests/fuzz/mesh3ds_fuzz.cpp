// A .3ds mesh as the level loads a model or the ground: read, normals,
// triangle arrays (the collision mesh) and a ray cast down (ground height);
// then the same file as data/ground3.3ds, the ground of the small city Fuzz,
// entered by the game (raised by its height picture, built into the ODE
// ground, the player's car on it) and run for half a second.
#include <string>
#include <vector>

#include "fuzz_game.h"
#include "fuzz_support.h"
#include "scene/mesh.h"

namespace {

fuzz::Game* session = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  session = &fuzz::Game::start({.ownData = {"ground3.3ds"}});
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size) {
  const auto path = fuzz::writeInput("data/model.3ds", data, size);
  bool read = false;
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
    read = true;
  });
  if (!read) return 0;

  fuzz::writeInput("program/data/ground3.3ds", data, size);
  session->begin();
  if (session->enterFuzzCity("SW")) session->run(0.5);
  session->expectErrorsName({"ground3.3ds", "Fuzz"});
  session->reset();
  return 0;
}
