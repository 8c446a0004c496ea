#include "primitives.h"

#include <cmath>

namespace render {

namespace {

void quad(TMeshObject& m, const glm::vec3& o, const glm::vec3& u, const glm::vec3& v, const glm::vec2& uvScale) {
  std::uint32_t b = std::uint32_t(m.Vertices.size());
  glm::vec3 n = glm::normalize(glm::cross(u, v));
  const glm::vec2 uv[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
  const glm::vec3 p[4] = {o, o + u, o + u + v, o + v};
  for (int i = 0; i < 4; ++i) {
    m.Vertices.push_back(p[i]);
    m.Normals.push_back(n);
    m.TexCoords.push_back(uv[i] * uvScale);
  }
  auto& idx = m.FaceGroups[0].Indices;
  idx.insert(idx.end(), {b, b + 1, b + 2, b, b + 2, b + 3});
}

// A surface of revolution about local Y from a profile of (radius, y) rings.
void lathe(TMeshObject& m, const std::vector<glm::vec2>& profile, int slices, float vTop, float vBottom) {
  std::uint32_t base = std::uint32_t(m.Vertices.size());
  int rings = int(profile.size());
  for (int r = 0; r < rings; ++r) {
    glm::vec2 tangent = r + 1 < rings ? profile[r + 1] - profile[r] : profile[r] - profile[r - 1];
    glm::vec2 n2 = glm::normalize(glm::vec2(-tangent.y, tangent.x));
    if (tangent.y > 0) n2 = -n2;
    for (int s = 0; s <= slices; ++s) {
      float a = 2 * float(M_PI) * s / slices;
      glm::vec3 dir(std::sin(a), 0, std::cos(a));
      m.Vertices.push_back(dir * profile[r].x + glm::vec3(0, profile[r].y, 0));
      glm::vec3 n = dir * n2.x + glm::vec3(0, n2.y, 0);
      m.Normals.push_back(glm::length(n) > 0 ? glm::normalize(n) : glm::vec3(0, 1, 0));
      m.TexCoords.push_back({float(s) / slices, glm::mix(vTop, vBottom, float(r) / std::max(rings - 1, 1))});
    }
  }
  auto& idx = m.FaceGroups[0].Indices;
  for (int r = 0; r + 1 < rings; ++r)
    for (int s = 0; s < slices; ++s) {
      std::uint32_t a = base + r * (slices + 1) + s, b = a + slices + 1;
      idx.insert(idx.end(), {a, a + 1, b, a + 1, b + 1, b});
    }
}

void disc(TMeshObject& m, float radius, float y, bool up, int slices) {
  std::uint32_t c = std::uint32_t(m.Vertices.size());
  glm::vec3 n(0, up ? 1 : -1, 0);
  m.Vertices.push_back({0, y, 0});
  m.Normals.push_back(n);
  m.TexCoords.push_back({0.5f, 0.5f});
  for (int s = 0; s <= slices; ++s) {
    float a = 2 * float(M_PI) * s / slices;
    m.Vertices.push_back({std::sin(a) * radius, y, std::cos(a) * radius});
    m.Normals.push_back(n);
    m.TexCoords.push_back({0.5f + 0.5f * std::sin(a), 0.5f + 0.5f * std::cos(a)});
  }
  auto& idx = m.FaceGroups[0].Indices;
  for (int s = 0; s < slices; ++s) {
    std::uint32_t a = c + 1 + s;
    if (up)
      idx.insert(idx.end(), {c, a, a + 1});
    else
      idx.insert(idx.end(), {c, a + 1, a});
  }
}

}  // namespace

TMeshObject buildCube(float w, float h, float d) {
  TMeshObject m;
  m.FaceGroups.resize(1);
  glm::vec3 e(w / 2, h / 2, d / 2);
  glm::vec2 one(1, 1);
  quad(m, {-e.x, -e.y, e.z}, {w, 0, 0}, {0, h, 0}, one);   // +z
  quad(m, {e.x, -e.y, -e.z}, {-w, 0, 0}, {0, h, 0}, one);  // -z
  quad(m, {e.x, -e.y, e.z}, {0, 0, -d}, {0, h, 0}, one);   // +x
  quad(m, {-e.x, -e.y, -e.z}, {0, 0, d}, {0, h, 0}, one);  // -x
  quad(m, {-e.x, e.y, e.z}, {w, 0, 0}, {0, 0, -d}, one);   // +y
  quad(m, {-e.x, -e.y, -e.z}, {w, 0, 0}, {0, 0, d}, one);  // -y
  return m;
}

TMeshObject buildSphere(float radius, int slices, int stacks) {
  TMeshObject m;
  m.FaceGroups.resize(1);
  slices = std::max(slices, 3);
  stacks = std::max(stacks, 2);
  std::vector<glm::vec2> profile;
  for (int i = 0; i <= stacks; ++i) {
    float a = float(M_PI) * i / stacks;  // from the top pole down
    profile.push_back({std::sin(a) * radius, std::cos(a) * radius});
  }
  lathe(m, profile, slices, 0, 1);
  for (size_t i = 0; i < m.Vertices.size(); ++i)
    m.Normals[i] = glm::length(m.Vertices[i]) > 0 ? glm::normalize(m.Vertices[i]) : glm::vec3(0, 1, 0);
  return m;
}

TMeshObject buildPlane(float w, float h, int xTiles, int yTiles) {
  TMeshObject m;
  m.FaceGroups.resize(1);
  quad(m, {-w / 2, -h / 2, 0}, {w, 0, 0}, {0, h, 0}, glm::vec2(std::max(xTiles, 1), std::max(yTiles, 1)));
  return m;
}

TMeshObject buildCylinder(float height, float top, float bottom, int slices, int stacks, bool sides, bool topCap,
                          bool bottomCap) {
  TMeshObject m;
  m.FaceGroups.resize(1);
  slices = std::max(slices, 3);
  stacks = std::max(stacks, 1);
  if (sides) {
    std::vector<glm::vec2> profile;
    for (int i = 0; i <= stacks; ++i) {
      float f = float(i) / stacks;
      profile.push_back({glm::mix(top, bottom, f), height / 2 - f * height});
    }
    lathe(m, profile, slices, 0, 1);
  }
  if (topCap) disc(m, top, height / 2, true, slices);
  if (bottomCap) disc(m, bottom, -height / 2, false, slices);
  return m;
}

TMeshObject buildArrow(const TGLArrowLine& a) {
  // Built along Y like a cylinder, then turned so Y becomes Z.
  float shaft = std::max(a.Height - a.TopArrowHeadHeight, 0.0f);
  TMeshObject m = buildCylinder(shaft, a.TopRadius, a.BottomRadius, a.Slices, 1, true, false, true);
  float y0 = -a.Height / 2 + shaft / 2;
  for (auto& v : m.Vertices) v.y += y0;
  TMeshObject head = buildCylinder(a.TopArrowHeadHeight, 0, a.TopArrowHeadRadius, a.Slices, 1, true, false, true);
  float y1 = a.Height / 2 - a.TopArrowHeadHeight / 2;
  std::uint32_t base = std::uint32_t(m.Vertices.size());
  for (size_t i = 0; i < head.Vertices.size(); ++i) {
    m.Vertices.push_back(head.Vertices[i] + glm::vec3(0, y1, 0));
    m.Normals.push_back(head.Normals[i]);
    m.TexCoords.push_back(head.TexCoords[i]);
  }
  for (std::uint32_t i : head.FaceGroups[0].Indices) m.FaceGroups[0].Indices.push_back(base + i);
  for (size_t i = 0; i < m.Vertices.size(); ++i) {
    glm::vec3 v = m.Vertices[i], n = m.Normals[i];
    m.Vertices[i] = {v.x, -v.z, v.y};
    m.Normals[i] = {n.x, -n.z, n.y};
  }
  return m;
}

}  // namespace render
