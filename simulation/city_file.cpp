#include "simulation/city_file.h"

#include <cmath>
#include <cstdint>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <utility>

#include "common/number_text.h"
#include "scene/mesh.h"

namespace simulation {

namespace {

[[noreturn]] void fail(const std::string& fileName, const std::string& why) {
  throw std::runtime_error("Cannot enter the city \"" + fileName + "\": " + why);
}

unsigned byteAt(const std::string& b, size_t i) { return i < b.size() ? static_cast<unsigned char>(b[i]) : 0u; }
long long littleEndian(const std::string& b, size_t at, int bytes) {
  unsigned long long v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = v << 8 | byteAt(b, at + size_t(i));
  return bytes == 4 ? static_cast<std::int32_t>(v) : static_cast<long long>(v);
}
long long bigEndian(const std::string& b, size_t at, int bytes) {
  unsigned long long v = 0;
  for (int i = 0; i < bytes; ++i) v = v << 8 | byteAt(b, at + size_t(i));
  return static_cast<long long>(v);
}

// Width and height from the header; nullopt when it is none of the three kinds.
std::optional<std::pair<long long, long long>> headerSize(const std::string& b) {
  if (b.size() >= 26 && b.compare(0, 2, "BM") == 0) {
    if (littleEndian(b, 14, 4) == 12) return std::pair{littleEndian(b, 18, 2), littleEndian(b, 20, 2)};
    const long long h = littleEndian(b, 22, 4);
    return std::pair{littleEndian(b, 18, 4), h < 0 ? -h : h};
  }
  if (b.size() >= 24 && b.compare(0, 8, "\x89PNG\r\n\x1A\n", 8) == 0 && b.compare(12, 4, "IHDR") == 0)
    return std::pair{bigEndian(b, 16, 4), bigEndian(b, 20, 4)};
  if (b.size() >= 4 && b.compare(0, 3, "\xFF\xD8\xFF", 3) == 0) {
    // Marker segments up to the first start of frame.
    for (size_t at = 2; at + 9 <= b.size();) {
      if (byteAt(b, at) != 0xFF) return std::nullopt;
      const unsigned marker = byteAt(b, at + 1);
      if (marker == 0xFF) {
        ++at;
        continue;
      }
      if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC)
        return std::pair{bigEndian(b, at + 7, 2), bigEndian(b, at + 5, 2)};
      at += 2 + size_t(bigEndian(b, at + 2, 2));
    }
  }
  return std::nullopt;
}

}  // namespace

void checkCityPictureSize(const std::string& fileName, int side) {
  std::ifstream in(fileName, std::ios::binary);
  if (!in) fail(fileName, "the picture cannot be opened");
  // A JPEG's frame header can follow large metadata segments.
  std::string head(256 * 1024, '\0');
  in.read(head.data(), std::streamsize(head.size()));
  head.resize(size_t(in.gcount()));
  const auto size = headerSize(head);
  if (!size) fail(fileName, "not a BMP, JPEG or PNG picture");
  if (size->first != side || size->second != side)
    fail(fileName, "the picture is " + std::to_string(size->first) + " x " + std::to_string(size->second) +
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
