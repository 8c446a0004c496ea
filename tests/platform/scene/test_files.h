#pragma once
// Small files written by the tests: .3ds bytes, .bmp pictures, temp folders.

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace testfiles {

inline void put16(std::string& s, unsigned v) {
  s.push_back(char(v & 0xFF));
  s.push_back(char((v >> 8) & 0xFF));
}
inline void put32(std::string& s, std::uint32_t v) {
  put16(s, v & 0xFFFF);
  put16(s, v >> 16);
}
inline void putF(std::string& s, float f) {
  std::uint32_t u;
  std::memcpy(&u, &f, 4);
  put32(s, u);
}
inline std::string chunk(unsigned id, const std::string& body) {
  std::string s;
  put16(s, id);
  put32(s, std::uint32_t(body.size() + 6));
  return s + body;
}
inline std::string cstr(const std::string& t) { return t + std::string(1, '\0'); }

struct Face {
  unsigned a, b, c;
};

// One named object with vertices, faces, optional UVs and one material group.
inline std::string mesh3ds(const std::string& name, const std::vector<glm::vec3>& v, const std::vector<Face>& f,
                           const std::vector<glm::vec2>& uv = {}, const std::string& material = "",
                           const std::string& textureFile = "") {
  std::string verts;
  put16(verts, unsigned(v.size()));
  for (auto& p : v) {
    putF(verts, p.x);
    putF(verts, p.y);
    putF(verts, p.z);
  }
  std::string faces;
  put16(faces, unsigned(f.size()));
  for (auto& t : f) {
    put16(faces, t.a);
    put16(faces, t.b);
    put16(faces, t.c);
    put16(faces, 7);
  }
  if (!material.empty()) {
    std::string g = cstr(material);
    put16(g, unsigned(f.size()));
    for (unsigned i = 0; i < f.size(); ++i) put16(g, i);
    faces += chunk(0x4130, g);
  }
  std::string tri = chunk(0x4110, verts) + chunk(0x4120, faces);
  if (!uv.empty()) {
    std::string t;
    put16(t, unsigned(uv.size()));
    for (auto& p : uv) {
      putF(t, p.x);
      putF(t, p.y);
    }
    tri += chunk(0x4140, t);
  }
  std::string edit = chunk(0x4000, cstr(name) + chunk(0x4100, tri));
  if (!material.empty()) {
    std::string col;
    col.push_back(char(255));
    col.push_back(char(0));
    col.push_back(char(0));
    std::string m = chunk(0xA000, cstr(material)) + chunk(0xA020, chunk(0x0011, col));
    if (!textureFile.empty()) m += chunk(0xA200, chunk(0xA300, cstr(textureFile)));
    edit += chunk(0xAFFF, m);
  }
  return chunk(0x4D4D, chunk(0x3D3D, edit));
}

inline std::filesystem::path tempFolder(const std::string& name) {
  auto p = std::filesystem::temp_directory_path() / ("tarvex_scene_" + name);
  std::filesystem::remove_all(p);
  std::filesystem::create_directories(p);
  return p;
}

inline void writeFile(const std::filesystem::path& p, const std::string& bytes) {
  std::ofstream(p, std::ios::binary) << bytes;
}

// 24-bit BMP, rgb given per pixel row-major from the top.
inline std::string bmp24(int w, int h, const std::vector<std::uint32_t>& rgbTopDown) {
  int stride = (w * 3 + 3) & ~3;
  std::string s = "BM";
  put32(s, 54 + stride * h);
  put32(s, 0);
  put32(s, 54);
  put32(s, 40);
  put32(s, std::uint32_t(w));
  put32(s, std::uint32_t(h));
  put16(s, 1);
  put16(s, 24);
  put32(s, 0);
  put32(s, std::uint32_t(stride * h));
  put32(s, 2835);
  put32(s, 2835);
  put32(s, 0);
  put32(s, 0);
  for (int y = h - 1; y >= 0; --y) {
    std::string row;
    for (int x = 0; x < w; ++x) {
      std::uint32_t c = rgbTopDown[y * w + x];
      row.push_back(char(c & 0xFF));          // blue
      row.push_back(char((c >> 8) & 0xFF));   // green
      row.push_back(char((c >> 16) & 0xFF));  // red
    }
    row.resize(stride, '\0');
    s += row;
  }
  return s;
}

}  // namespace testfiles
