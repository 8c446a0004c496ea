// The ground meshes: one grid object per city size, vertices row by row from
// the north edge (y = S) to the south edge, west to east within a row, 2N + 3
// per row at 5-unit spacing, so the level build's walk over the stored
// vertices lines them up with the rows and columns of the height picture.

#include "models/kit.h"

namespace datagen::models {

Kit groundKit(int n) {
  Kit kit;
  kit.name = "ground" + std::to_string(n);
  meshes::Material m;
  m.name = "groundMAT";
  m.r = m.g = m.b = 190;
  kit.model.materials.push_back(m);
  meshes::MeshObject obj;
  obj.name = "ground";
  const int per = 2 * n + 3;
  const float size = 10.0f * float(n + 1);
  for (int j = 0; j < per; ++j)
    for (int k = 0; k < per; ++k) {
      float x = 5.0f * k, y = size - 5.0f * j;
      obj.vertices.push_back({QVector3D(x, y, 0), x / size, y / size});
    }
  for (int j = 0; j + 1 < per; ++j)
    for (int k = 0; k + 1 < per; ++k) {
      uint16_t a = uint16_t(j * per + k), b = uint16_t(a + 1), c = uint16_t(a + per), d = uint16_t(c + 1);
      // Row j lies north of row j + 1: counter-clockwise seen from above is c, d, b then c, b, a.
      obj.faces.push_back({c, d, b, 0, 1});
      obj.faces.push_back({c, b, a, 0, 1});
    }
  kit.model.objects.push_back(std::move(obj));
  return kit;
}

}  // namespace datagen::models
