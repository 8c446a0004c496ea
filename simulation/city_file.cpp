#include "simulation/city_file.h"

#include <cmath>
#include <stdexcept>
#include <utility>

#include "common/number_text.h"
#include "scene/mesh.h"

namespace simulation {

namespace {

[[noreturn]] void fail(const std::string& fileName, const std::string& why) {
  throw std::runtime_error("Cannot enter the city \"" + fileName + "\": " + why);
}

}  // namespace

void checkCityPictureSide(const std::string& fileName, int width, int height, int side) {
  if (width != side || height != side)
    fail(fileName, "the picture is " + std::to_string(width) + " x " + std::to_string(height) +
                       " pixels; the city's size needs " + std::to_string(side) + " x " + std::to_string(side));
}

double groundLayers(const TGLBaseMesh& ground) {
  double covered = 0;
  for (const TMeshObject& m : ground.MeshObjects)
    for (const TFaceGroup& g : m.FaceGroups)
      for (size_t i = 0; i + 2 < g.Indices.size(); i += 3) {
        if (g.Indices[i] >= m.Vertices.size() || g.Indices[i + 1] >= m.Vertices.size() ||
            g.Indices[i + 2] >= m.Vertices.size())
          continue;
        const glm::vec3 a = m.Vertices[g.Indices[i]], b = m.Vertices[g.Indices[i + 1]],
                        c = m.Vertices[g.Indices[i + 2]];
        covered += std::fabs(double(b.x - a.x) * (c.y - a.y) - double(b.y - a.y) * (c.x - a.x)) / 2;
      }
  const glm::vec3 extent = ground.BoundsMax() - ground.BoundsMin();
  const double area = double(extent.x) * extent.y;
  return area > 0 ? covered / area : (covered > 0 ? INFINITY : 0);
}

bool isCitySize(long long n) { return n == 3 || n == 7 || n == 15 || n == 31; }

int readCitySize(const common::ProfileFile& city, const std::string& fileName) {
  const auto raw = city.readRaw("General", "Size");
  const auto n = raw ? common::parseInteger(*raw) : std::nullopt;
  if (!n) return 31;  // missing or not a number: the default, as for every key
  if (!isCitySize(*n)) fail(fileName, "[General] Size=" + *raw + " is not 3, 7, 15 or 31");
  return int(*n);
}

float readCityReal(const common::ProfileFile& city, const std::string& fileName, const std::string& section,
                   const std::string& key, double def, double lo, double hi) {
  const double v = city.readReal(section, key, def);
  if (!(v >= lo && v <= hi))
    fail(fileName, "[" + section + "] " + key + "=" + city.readRaw(section, key).value_or("") + " is out of range");
  return float(v);
}

int readCityInteger(const common::ProfileFile& city, const std::string& fileName, const std::string& section,
                    const std::string& key, int def, int lo, int hi) {
  const auto raw = city.readRaw(section, key);
  const auto v = raw ? common::parseInteger(*raw) : std::nullopt;
  if (!v) return def;
  if (*v < lo || *v > hi) fail(fileName, "[" + section + "] " + key + "=" + *raw + " is out of range");
  return int(*v);
}

void checkStructureName(const std::string& structure, const std::string& fileName, const std::string& section) {
  if (structure.empty() || structure.find_first_of("/\\:") != std::string::npos ||
      structure.find("..") != std::string::npos)
    fail(fileName, "[" + section + "] Structure=" + structure + " is not a structure name");
}

}  // namespace simulation
