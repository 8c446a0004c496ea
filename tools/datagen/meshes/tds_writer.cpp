#include "meshes/tds_writer.h"

#include "common/paths.h"

#include <cstring>
#include <stdexcept>

namespace datagen::meshes {

namespace {

class ChunkWriter {
 public:
  void u8(uint8_t v) { out_.push_back(char(v)); }
  void u16(uint16_t v) {
    u8(uint8_t(v & 0xFF));
    u8(uint8_t(v >> 8));
  }
  void u32(uint32_t v) {
    u16(uint16_t(v & 0xFFFF));
    u16(uint16_t(v >> 16));
  }
  void f32(float f) {
    uint32_t v;
    std::memcpy(&v, &f, 4);
    u32(v);
  }
  void cstr(const std::string& s) {
    out_.append(s);
    u8(0);
  }
  // Opens a chunk; its length is patched by end().
  void begin(uint16_t id) {
    u16(id);
    open_.push_back(out_.size());
    u32(0);
  }
  void end() {
    size_t lenPos = open_.back();
    open_.pop_back();
    uint32_t len = uint32_t(out_.size() - (lenPos - 2));
    for (int i = 0; i < 4; ++i) out_[lenPos + i] = char((len >> (8 * i)) & 0xFF);
  }
  std::string take() { return std::move(out_); }

 private:
  std::string out_;
  std::vector<size_t> open_;
};

void colour(ChunkWriter& w, uint16_t id, uint8_t r, uint8_t g, uint8_t b) {
  w.begin(id);
  w.begin(tds::kColor24);
  w.u8(r);
  w.u8(g);
  w.u8(b);
  w.end();
  w.end();
}

void writeMaterial(ChunkWriter& w, const Material& m) {
  w.begin(tds::kMaterial);
  w.begin(tds::kMaterialName);
  w.cstr(m.name);
  w.end();
  colour(w, tds::kAmbient, uint8_t(m.r / 3), uint8_t(m.g / 3), uint8_t(m.b / 3));
  colour(w, tds::kDiffuse, m.r, m.g, m.b);
  colour(w, tds::kSpecular, 40, 40, 40);
  if (!m.texture.empty()) {
    w.begin(tds::kTextureMap);
    w.begin(tds::kPercent);
    w.u16(100);
    w.end();
    w.begin(tds::kMapFile);
    w.cstr(m.texture);
    w.end();
    w.end();
  }
  w.end();
}

void writeObject(ChunkWriter& w, const Model& model, const MeshObject& o) {
  if (o.vertices.size() > 65535 || o.faces.size() > 65535)
    throw std::runtime_error("3ds object '" + o.name + "' is too large");
  w.begin(tds::kObject);
  w.cstr(o.name);
  w.begin(tds::kTriMesh);

  w.begin(tds::kVertices);
  w.u16(uint16_t(o.vertices.size()));
  for (const auto& v : o.vertices) {
    w.f32(v.pos.x());
    w.f32(v.pos.y());
    w.f32(v.pos.z());
  }
  w.end();

  w.begin(tds::kUVs);
  w.u16(uint16_t(o.vertices.size()));
  for (const auto& v : o.vertices) {
    w.f32(v.u);
    w.f32(v.v);
  }
  w.end();

  w.begin(tds::kLocalMatrix);
  const float identity[12] = {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};
  for (float f : identity) w.f32(f);
  w.end();

  w.begin(tds::kFaces);
  w.u16(uint16_t(o.faces.size()));
  for (const auto& f : o.faces) {
    w.u16(f.a);
    w.u16(f.b);
    w.u16(f.c);
    w.u16(0x0007);  // all three edges visible
  }
  for (size_t m = 0; m < model.materials.size(); ++m) {
    std::vector<uint16_t> list;
    for (size_t i = 0; i < o.faces.size(); ++i)
      if (o.faces[i].material == m) list.push_back(uint16_t(i));
    if (list.empty()) continue;
    w.begin(tds::kFaceMaterials);
    w.cstr(model.materials[m].name);
    w.u16(uint16_t(list.size()));
    for (uint16_t i : list) w.u16(i);
    w.end();
  }
  w.begin(tds::kSmoothing);
  for (const auto& f : o.faces) w.u32(f.smoothing);
  w.end();
  w.end();  // faces

  w.end();  // tri mesh
  w.end();  // object
}

}  // namespace

std::string encode3ds(const Model& model) {
  ChunkWriter w;
  w.begin(tds::kMain);
  w.begin(tds::kVersion);
  w.u32(3);
  w.end();
  w.begin(tds::kEditor);
  w.begin(tds::kMeshVersion);
  w.u32(3);
  w.end();
  for (const auto& m : model.materials) writeMaterial(w, m);
  w.begin(tds::kMasterScale);
  w.f32(1.0f);
  w.end();
  for (const auto& o : model.objects) writeObject(w, model, o);
  w.end();
  w.end();
  return w.take();
}

void write3ds(const std::filesystem::path& file, const Model& model) {
  std::string bytes = encode3ds(model);
  common::writeFileAtomically(file, bytes);
}

}  // namespace datagen::meshes
