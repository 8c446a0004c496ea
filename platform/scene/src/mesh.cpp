#include "scene/mesh.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <limits>
#include <stdexcept>

#include "common/paths.h"

void TMeshObject::BuildNormals() {
  Normals.assign(Vertices.size(), glm::vec3(0));
  for (const TFaceGroup& g : FaceGroups) {
    for (size_t i = 0; i + 2 < g.Indices.size(); i += 3) {
      std::uint32_t a = g.Indices[i], b = g.Indices[i + 1], c = g.Indices[i + 2];
      if (a >= Vertices.size() || b >= Vertices.size() || c >= Vertices.size()) continue;
      glm::vec3 n = glm::cross(Vertices[b] - Vertices[a], Vertices[c] - Vertices[a]);
      Normals[a] += n;
      Normals[b] += n;
      Normals[c] += n;
    }
  }
  for (glm::vec3& n : Normals) {
    float len = glm::length(n);
    n = len > 1e-12f ? n / len : glm::vec3(0, 0, 1);
  }
}

int TMeshObject::TriangleCount() const {
  size_t n = 0;
  for (const TFaceGroup& g : FaceGroups) n += g.Indices.size() / 3;
  return static_cast<int>(n);
}

void TGLBaseMesh::StructureChanged() {
  for (TMeshObject& m : MeshObjects) m.BuildNormals();
  boundsChanged();
}

std::uint64_t TGLBaseMesh::nextGeometryVersion() {
  static std::uint64_t counter = 1;
  return counter++;
}

void TGLBaseMesh::boundsChanged() {
  geometryVersion_ = nextGeometryVersion();
  bool any = false;
  glm::vec3 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
  for (const TMeshObject& m : MeshObjects)
    for (const glm::vec3& v : m.Vertices) {
      lo = glm::min(lo, v);
      hi = glm::max(hi, v);
      any = true;
    }
  boundsMin_ = any ? lo : glm::vec3(0);
  boundsMax_ = any ? hi : glm::vec3(0);
}

bool TGLBaseMesh::UsesObjectMaterial() const { return !Material.LibMaterialName.empty() || Material.Texture.Enabled(); }

TResolvedMaterial TGLBaseMesh::FaceGroupMaterial(const TFaceGroup& group) const {
  if (UsesObjectMaterial() || group.MaterialName.empty()) return resolveMaterial(Material);
  if (MaterialLibrary)
    if (TGLLibMaterial* m = MaterialLibrary->LibMaterialByName(group.MaterialName)) return {&m->Material, m};
  if (TGLLibMaterial* m = MeshMaterials.LibMaterialByName(group.MaterialName)) return {&m->Material, m};
  return resolveMaterial(Material);
}

bool rayTriangle(const glm::vec3& o, const glm::vec3& d, const glm::vec3& a, const glm::vec3& b, const glm::vec3& c,
                 float* t) {
  glm::vec3 e1 = b - a, e2 = c - a;
  glm::vec3 p = glm::cross(d, e2);
  float det = glm::dot(e1, p);
  if (std::fabs(det) < 1e-12f) return false;
  float inv = 1.0f / det;
  glm::vec3 s = o - a;
  float u = glm::dot(s, p) * inv;
  if (u < 0 || u > 1) return false;
  glm::vec3 q = glm::cross(s, e1);
  float v = glm::dot(d, q) * inv;
  if (v < 0 || u + v > 1) return false;
  float tt = glm::dot(e2, q) * inv;
  if (tt < 0) return false;
  *t = tt;
  return true;
}

namespace {

// The grid cell of an offset from the grid's origin, clamped to the grid; in
// float, so that a far or NaN offset never reaches an int conversion.
int clampedCell(float offset, float cellSize, int count) {
  const float c = std::floor(offset / cellSize);
  if (!(c > 0)) return 0;
  if (c >= float(count - 1)) return count - 1;
  return int(c);
}

// Slab test of a ray against a box, in the box's frame; the ray's stretch
// inside the box is [*enter, *exit].
bool rayHitsBox(const glm::vec3& o, const glm::vec3& d, const glm::vec3& lo, const glm::vec3& hi,
                float* enter = nullptr, float* exit = nullptr) {
  float tmin = 0, tmax = std::numeric_limits<float>::max();
  for (int i = 0; i < 3; ++i) {
    if (std::fabs(d[i]) < 1e-12f) {
      if (o[i] < lo[i] || o[i] > hi[i]) return false;
      continue;
    }
    float t1 = (lo[i] - o[i]) / d[i], t2 = (hi[i] - o[i]) / d[i];
    if (t1 > t2) std::swap(t1, t2);
    tmin = std::max(tmin, t1);
    tmax = std::min(tmax, t2);
    if (tmin > tmax) return false;
  }
  if (enter) *enter = tmin;
  if (exit) *exit = tmax;
  return true;
}

}  // namespace

const TGLBaseMesh::XYGrid& TGLBaseMesh::grid() const {
  if (grid_.version == geometryVersion_) return grid_;
  XYGrid g;
  g.version = geometryVersion_;
  size_t tris = 0;
  for (const TMeshObject& m : MeshObjects) tris += size_t(m.TriangleCount());
  const glm::vec2 lo(boundsMin_), hi(boundsMax_);
  g.origin = lo;
  // Calls f(cell range) for every valid triangle: x0, x1, y0, y1 and its refs.
  auto eachTriangle = [&](auto&& f) {
    auto cellOf = [&](float v, int axis) {
      return clampedCell(v - g.origin[axis], g.cellSize[axis], axis == 0 ? g.nx : g.ny);
    };
    for (size_t o = 0; o < MeshObjects.size(); ++o) {
      const TMeshObject& m = MeshObjects[o];
      for (const TFaceGroup& fg : m.FaceGroups)
        for (size_t i = 0; i + 2 < fg.Indices.size(); i += 3) {
          std::uint32_t a = fg.Indices[i], b = fg.Indices[i + 1], c = fg.Indices[i + 2];
          if (a >= m.Vertices.size() || b >= m.Vertices.size() || c >= m.Vertices.size()) continue;
          glm::vec2 tlo =
              glm::min(glm::min(glm::vec2(m.Vertices[a]), glm::vec2(m.Vertices[b])), glm::vec2(m.Vertices[c]));
          glm::vec2 thi =
              glm::max(glm::max(glm::vec2(m.Vertices[a]), glm::vec2(m.Vertices[b])), glm::vec2(m.Vertices[c]));
          f(cellOf(tlo.x, 0), cellOf(thi.x, 0), cellOf(tlo.y, 1), cellOf(thi.y, 1),
            TriangleRef{a, b, c, std::uint16_t(o)});
        }
    }
  };
  // A triangle is in every cell its extent touches: faces that each span the
  // mesh would fill every cell. Counted in 64 bits; past the budget the grid
  // gets coarser, down to one cell (one reference per triangle).
  int side = std::clamp(int(std::sqrt(double(tris) / 2)), 1, 256);
  std::uint64_t total = 0;
  for (;;) {
    g.nx = g.ny = side;
    g.cellSize = glm::max((hi - lo) / float(side), glm::vec2(1e-6f));
    total = 0;
    eachTriangle([&](int x0, int x1, int y0, int y1, const TriangleRef&) {
      total += std::uint64_t(x1 - x0 + 1) * std::uint64_t(y1 - y0 + 1);
    });
    if (total <= std::max<std::uint64_t>(kMaxGridReferences, tris) || side == 1) break;
    side /= 2;
  }
  if (total > std::numeric_limits<std::uint32_t>::max()) {
    // Beyond what 32-bit offsets reach: no grid, every ray tests every triangle.
    g.nx = g.ny = 0;
    grid_ = std::move(g);
    return grid_;
  }
  g.start.assign(size_t(g.nx) * g.ny + 1, 0);
  eachTriangle([&](int x0, int x1, int y0, int y1, const TriangleRef&) {
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) ++g.start[size_t(y) * g.nx + x + 1];
  });
  for (size_t i = 1; i < g.start.size(); ++i) g.start[i] += g.start[i - 1];
  g.refs.resize(g.start.back());
  std::vector<std::uint32_t> fill(g.start.begin(), g.start.end() - 1);
  eachTriangle([&](int x0, int x1, int y0, int y1, const TriangleRef& r) {
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) g.refs[fill[size_t(y) * g.nx + x]++] = r;
  });
  grid_ = std::move(g);
  return grid_;
}

std::uint64_t TGLBaseMesh::GridReferenceCount() const { return grid().refs.size(); }

bool TGLBaseMesh::RayCastIntersect(const glm::vec3& start, const glm::vec3& dir, TRayHit* hit) const {
  glm::mat4 abs = AbsoluteMatrix();
  glm::mat4 inv = glm::inverse(abs);
  glm::vec3 o = glm::vec3(inv * glm::vec4(start, 1));
  glm::vec3 d = glm::vec3(inv * glm::vec4(dir, 0));
  glm::vec3 pad(1e-4f);
  float enter = 0, exit = 0;
  if (!rayHitsBox(o, d, boundsMin_ - pad, boundsMax_ + pad, &enter, &exit)) return false;
  float best = std::numeric_limits<float>::max();
  glm::vec3 bestN(0, 0, 1);
  auto test = [&](const std::vector<glm::vec3>& v, std::uint32_t ia, std::uint32_t ib, std::uint32_t ic) {
    float t;
    if (rayTriangle(o, d, v[ia], v[ib], v[ic], &t) && t < best) {
      best = t;
      bestN = glm::cross(v[ib] - v[ia], v[ic] - v[ia]);
    }
  };
  float dl = glm::length(d);
  const bool gridded = dl > 0 && MeshObjects.size() < 65536 && grid().nx > 0;
  bool alongZ = gridded && std::fabs(d.z) > 0.9999f * dl;
  if (gridded && !alongZ) {
    // Through the cells the ray crosses, nearest first, until a hit lies
    // before the end of the cell being searched (each triangle is in every
    // cell its extent touches, so no later cell holds a nearer hit).
    const XYGrid& g = grid();
    const glm::vec2 at = glm::vec2(o + d * enter), step2(d);
    int cx = clampedCell(at.x - g.origin.x, g.cellSize.x, g.nx);
    int cy = clampedCell(at.y - g.origin.y, g.cellSize.y, g.ny);
    const int sx = step2.x > 0 ? 1 : -1, sy = step2.y > 0 ? 1 : -1;
    // The ray's parameter where it leaves the current cell across x and y.
    auto boundary = [&](int cell, int axis, int dirSign) {
      const float delta = step2[axis];
      if (std::fabs(delta) < 1e-12f) return std::numeric_limits<float>::max();
      const float edge = g.origin[axis] + g.cellSize[axis] * float(dirSign > 0 ? cell + 1 : cell);
      return (edge - o[axis]) / delta;
    };
    float nextX = boundary(cx, 0, sx), nextY = boundary(cy, 1, sy);
    while (true) {
      const size_t cell = size_t(cy) * g.nx + cx;
      for (std::uint32_t k = g.start[cell]; k < g.start[cell + 1]; ++k) {
        const TriangleRef& r = g.refs[k];
        test(MeshObjects[r.object].Vertices, r.a, r.b, r.c);
      }
      const float cellExit = std::min(nextX, nextY);
      // A small margin keeps rounding at the cell's edge from ending early.
      if (best < cellExit - 1e-4f * (1 + std::fabs(cellExit)) || cellExit >= exit) break;
      if (nextX < nextY) {
        cx += sx;
        nextX = boundary(cx, 0, sx);
      } else {
        cy += sy;
        nextY = boundary(cy, 1, sy);
      }
      if (cx < 0 || cy < 0 || cx >= g.nx || cy >= g.ny) break;
    }
  } else if (alongZ) {
    const XYGrid& g = grid();
    const int cx = clampedCell(o.x - g.origin.x, g.cellSize.x, g.nx);
    const int cy = clampedCell(o.y - g.origin.y, g.cellSize.y, g.ny);
    size_t cell = size_t(cy) * g.nx + cx;
    for (std::uint32_t k = g.start[cell]; k < g.start[cell + 1]; ++k) {
      const TriangleRef& r = g.refs[k];
      test(MeshObjects[r.object].Vertices, r.a, r.b, r.c);
    }
  } else {
    for (const TMeshObject& m : MeshObjects)
      for (const TFaceGroup& fg : m.FaceGroups)
        for (size_t i = 0; i + 2 < fg.Indices.size(); i += 3) {
          std::uint32_t ia = fg.Indices[i], ib = fg.Indices[i + 1], ic = fg.Indices[i + 2];
          if (ia >= m.Vertices.size() || ib >= m.Vertices.size() || ic >= m.Vertices.size()) continue;
          test(m.Vertices, ia, ib, ic);
        }
  }
  if (best == std::numeric_limits<float>::max()) return false;
  if (hit) {
    glm::vec3 local = o + d * best;
    hit->point = glm::vec3(abs * glm::vec4(local, 1));
    glm::vec3 n = glm::vec3(glm::transpose(inv) * glm::vec4(bestN, 0));
    hit->normal = glm::length(n) > 0 ? glm::normalize(n) : glm::vec3(0, 0, 1);
    hit->distance = glm::length(hit->point - start);
  }
  return true;
}

void TGLBaseMesh::GetTriangleArrays(std::vector<float>& vertices, std::vector<int>& indices, bool absolute) const {
  vertices.clear();
  indices.clear();
  glm::mat4 m = absolute ? AbsoluteMatrix() : glm::mat4(1.0f);
  int base = 0;
  for (const TMeshObject& mo : MeshObjects) {
    for (const glm::vec3& v : mo.Vertices) {
      glm::vec3 w = glm::vec3(m * glm::vec4(v, 1));
      vertices.push_back(w.x);
      vertices.push_back(w.y);
      vertices.push_back(w.z);
    }
    for (const TFaceGroup& g : mo.FaceGroups)
      for (std::uint32_t i : g.Indices) indices.push_back(base + static_cast<int>(i));
    base += static_cast<int>(mo.Vertices.size());
  }
}

// --- .3ds reading ---

bool isModelCoordinate(float v) { return std::fabs(v) <= kMaxModelCoordinate; }  // false for NaN

std::optional<std::string> findModelTexture(const std::string& folder, const std::string& textureName) {
  const std::string base = common::baseFileName(textureName);
  if (base.empty()) return std::nullopt;
  auto found = common::findFileNoCase(folder.empty() ? "." : folder, base);
  if (!found) return std::nullopt;
  return found->string();
}

namespace {

std::string numberText(float v) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", double(v));
  return text;
}

class ChunkReader {
 public:
  ChunkReader(const std::string& bytes, const std::string& file) : b_(bytes), file_(file) {}
  [[noreturn]] void fail(const std::string& why) const {
    throw std::runtime_error("Cannot load model \"" + file_ + "\": " + why);
  }
  void need(size_t pos, size_t n) const {
    if (pos + n > b_.size()) fail("the file ends inside a chunk");
  }
  // n bytes from pos must lie inside the chunk data ending at end.
  void within(size_t pos, size_t n, size_t end) const {
    if (pos > end || n > end - pos) fail("a chunk's data runs past its end");
  }
  std::uint8_t u8(size_t pos) const {
    need(pos, 1);
    return std::uint8_t(b_[pos]);
  }
  std::uint16_t u16(size_t pos) const {
    need(pos, 2);
    return static_cast<std::uint16_t>(std::uint8_t(b_[pos]) | (std::uint8_t(b_[pos + 1]) << 8));
  }
  std::uint32_t u32(size_t pos) const {
    need(pos, 4);
    return std::uint32_t(std::uint8_t(b_[pos])) | (std::uint32_t(std::uint8_t(b_[pos + 1])) << 8) |
           (std::uint32_t(std::uint8_t(b_[pos + 2])) << 16) | (std::uint32_t(std::uint8_t(b_[pos + 3])) << 24);
  }
  float f32(size_t pos) const {
    std::uint32_t u = u32(pos);
    float f;
    std::memcpy(&f, &u, 4);
    return f;
  }
  std::string cstr(size_t pos, size_t end, size_t* after) const {
    size_t p = pos;
    while (p < end && b_[p] != '\0') ++p;
    if (p >= end) fail("a name is not terminated");
    *after = p + 1;
    return b_.substr(pos, p - pos);
  }
  // Calls f(id, dataStart, chunkEnd) for each chunk in [pos, end).
  template <class F>
  void each(size_t pos, size_t end, F&& f) const {
    while (pos + 6 <= end) {
      std::uint16_t id = u16(pos);
      std::uint32_t len = u32(pos + 2);
      if (len < 6 || pos + len > end) fail("a chunk's length runs past its parent");
      f(id, pos + 6, pos + len);
      pos += len;
    }
  }
  size_t size() const { return b_.size(); }

 private:
  const std::string& b_;
  std::string file_;
};

glm::vec4 readColor(const ChunkReader& r, size_t pos, size_t end) {
  glm::vec4 c(0.8f, 0.8f, 0.8f, 1);
  r.each(pos, end, [&](std::uint16_t id, size_t p, size_t) {
    if (id == 0x0010 || id == 0x0013) c = glm::vec4(r.f32(p), r.f32(p + 4), r.f32(p + 8), 1);
    if (id == 0x0011 || id == 0x0012) {
      c = glm::vec4(r.u8(p), r.u8(p + 1), r.u8(p + 2), 255) / 255.0f;
    }
  });
  return c;
}

void readTrimesh(const ChunkReader& r, size_t pos, size_t end, TMeshObject& mesh) {
  std::vector<std::uint32_t> faces;
  r.each(pos, end, [&](std::uint16_t id, size_t p, size_t e) {
    if (id == 0x4110) {
      r.within(p, 2, e);
      std::uint16_t n = r.u16(p);
      r.within(p, 2 + size_t(n) * 12, e);
      mesh.Vertices.resize(n);
      for (int i = 0; i < n; ++i) {
        mesh.Vertices[i] = glm::vec3(r.f32(p + 2 + i * 12), r.f32(p + 6 + i * 12), r.f32(p + 10 + i * 12));
        for (int k = 0; k < 3; ++k)
          if (!isModelCoordinate(mesh.Vertices[i][k]))
            r.fail("vertex " + std::to_string(i) + " of \"" + mesh.Name + "\" has the coordinate " +
                   numberText(mesh.Vertices[i][k]) + ", not a number within 1000000");
      }
    } else if (id == 0x4140) {
      r.within(p, 2, e);
      std::uint16_t n = r.u16(p);
      r.within(p, 2 + size_t(n) * 8, e);
      mesh.TexCoords.resize(n);
      for (int i = 0; i < n; ++i) mesh.TexCoords[i] = glm::vec2(r.f32(p + 2 + i * 8), 1.0f - r.f32(p + 6 + i * 8));
    } else if (id == 0x4120) {
      r.within(p, 2, e);
      std::uint16_t n = r.u16(p);
      r.within(p, 2 + size_t(n) * 8, e);
      faces.resize(size_t(n) * 3);
      for (int i = 0; i < n; ++i)
        for (int k = 0; k < 3; ++k) faces[i * 3 + k] = r.u16(p + 2 + i * 8 + k * 2);
      std::vector<bool> grouped(n, false);
      r.each(p + 2 + size_t(n) * 8, e, [&](std::uint16_t sid, size_t sp, size_t se) {
        if (sid != 0x4130) return;
        size_t after;
        TFaceGroup g;
        g.MaterialName = r.cstr(sp, se, &after);
        r.within(after, 2, se);
        std::uint16_t count = r.u16(after);
        r.within(after, 2 + size_t(count) * 2, se);
        for (int i = 0; i < count; ++i) {
          std::uint16_t f = r.u16(after + 2 + i * 2);
          if (f >= n) r.fail("a material names a face that does not exist");
          grouped[f] = true;
          for (int k = 0; k < 3; ++k) g.Indices.push_back(faces[f * 3 + k]);
        }
        mesh.FaceGroups.push_back(std::move(g));
      });
      TFaceGroup rest;
      for (int i = 0; i < n; ++i)
        if (!grouped[i])
          for (int k = 0; k < 3; ++k) rest.Indices.push_back(faces[i * 3 + k]);
      if (!rest.Indices.empty()) mesh.FaceGroups.insert(mesh.FaceGroups.begin(), std::move(rest));
    }
  });
  for (const TFaceGroup& g : mesh.FaceGroups)
    for (std::uint32_t i : g.Indices)
      if (i >= mesh.Vertices.size()) r.fail("a face refers to a vertex that does not exist");
  if (!mesh.TexCoords.empty() && mesh.TexCoords.size() != mesh.Vertices.size())
    mesh.TexCoords.resize(mesh.Vertices.size());
}

}  // namespace

void read3DS(const std::string& bytes, const std::string& fileName, const std::string& textureFolder,
             std::vector<TMeshObject>& meshes, TGLMaterialLibrary& materials) {
  ChunkReader r(bytes, fileName);
  if (bytes.size() < 6 || r.u16(0) != 0x4D4D) r.fail("not a 3DS file");
  std::uint32_t mainLen = r.u32(2);
  size_t end = std::min<size_t>(mainLen, bytes.size());
  r.each(6, end, [&](std::uint16_t id, size_t p, size_t e) {
    if (id != 0x3D3D) return;
    r.each(p, e, [&](std::uint16_t oid, size_t op, size_t oe) {
      if (oid == 0x4000) {
        size_t after;
        std::string name = r.cstr(op, oe, &after);
        r.each(after, oe, [&](std::uint16_t tid, size_t tp, size_t te) {
          if (tid != 0x4100) return;
          TMeshObject mesh;
          mesh.Name = name;
          readTrimesh(r, tp, te, mesh);
          mesh.BuildNormals();
          meshes.push_back(std::move(mesh));
        });
      } else if (oid == 0xAFFF) {
        std::string name, map;
        glm::vec4 ambient(0.2f, 0.2f, 0.2f, 1), diffuse(0.8f, 0.8f, 0.8f, 1), specular(0, 0, 0, 1);
        r.each(op, oe, [&](std::uint16_t mid, size_t mp, size_t me) {
          size_t after;
          if (mid == 0xA000) name = r.cstr(mp, me, &after);
          if (mid == 0xA010) ambient = readColor(r, mp, me);
          if (mid == 0xA020) diffuse = readColor(r, mp, me);
          if (mid == 0xA030) specular = readColor(r, mp, me);
          if (mid == 0xA200)
            r.each(mp, me, [&](std::uint16_t xid, size_t xp, size_t xe) {
              size_t a2;
              if (xid == 0xA300) map = r.cstr(xp, xe, &a2);
            });
        });
        TGLLibMaterial* m = materials.Add(name);
        m->Material.FrontProperties.Ambient = ambient;
        m->Material.FrontProperties.Diffuse = diffuse;
        m->Material.FrontProperties.Specular = specular;
        if (!map.empty()) {
          if (auto found = findModelTexture(textureFolder, map)) {
            m->Material.Texture.Image->LoadFromFile(*found);
            m->Material.Texture.Disabled = false;
            m->Material.Texture.TextureMode = TGLTextureMode::tmModulate;
          }
        }
      }
    });
  });
}

void TGLFreeForm::LoadFromFile(const std::string& fileName) {
  std::string bytes;
  try {
    bytes = common::readFile(fileName);
  } catch (const std::exception& e) {
    throw std::runtime_error("Cannot load model \"" + fileName + "\": the file cannot be read");
  }
  LoadFromMemory(bytes, fileName);
}

void TGLFreeForm::LoadFromMemory(const std::string& bytes, const std::string& fileName) {
  std::vector<TMeshObject> meshes;
  TGLMaterialLibrary mats;
  std::string folder = std::filesystem::path(fileName).parent_path().string();
  read3DS(bytes, fileName, folder, meshes, mats);
  MeshObjects = std::move(meshes);
  MeshMaterials.Clear();
  for (int i = 0; i < mats.Count(); ++i) {
    TGLLibMaterial* m = MeshMaterials.Add(mats.Items(i)->Name);
    m->Material = mats.Items(i)->Material;
  }
  boundsChanged();
}
