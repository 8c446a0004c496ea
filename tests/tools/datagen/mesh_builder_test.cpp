// Faces of the built primitives face outward (the renderer culls back faces),
// and the 3DS writer refuses what the format cannot hold.

#include "meshes/mesh.h"
#include "meshes/tds_writer.h"
#include "models/kit.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

using namespace datagen::meshes;

namespace {

// Every face's normal points away from `inside`.
void expectOutward(const MeshObject& o, QVector3D inside, const char* what) {
  ASSERT_FALSE(o.faces.empty()) << what;
  for (const auto& f : o.faces) {
    QVector3D a = o.vertices[f.a].pos, b = o.vertices[f.b].pos, c = o.vertices[f.c].pos;
    QVector3D n = QVector3D::crossProduct(b - a, c - a);
    QVector3D centre = (a + b + c) / 3;
    EXPECT_GT(QVector3D::dotProduct(n, centre - inside), 0) << what;
  }
}

TEST(MeshBuilder, PrimitivesWindOutward) {
  const UvRect uv;
  const std::vector<std::pair<const char*, std::function<void(MeshBuilder&)>>> cases = {
      {"box",
       [&](MeshBuilder& b) {
         b.box({1, 2, 3}, {2, 4, 6}, uv, uv);
       }},
      {"tiled box",
       [&](MeshBuilder& b) {
         b.boxTiled({1, 2, 3}, {8, 4, 6}, uv, uv, 2, 2);
       }},
      {"frustum",
       [&](MeshBuilder& b) {
         b.frustumBox({1, 2, 3}, {2, 4, 6}, 0.5f, 0.7f, uv, uv);
       }},
      {"cylinder", [&](MeshBuilder& b) { b.cylinder(1, 2, 0, 6, 1, 0.5f, 12, true, uv, uv); }},
      {"sphere",
       [&](MeshBuilder& b) {
         b.sphere({1, 2, 3}, 1, 2, 3, 12, 6, 180, uv);
       }},
      {"prism",
       [&](MeshBuilder& b) {
         b.prism({{-1, -1}, {2, -1}, {2, 1}, {-1, 3}}, 0, 6, uv, uv);
       }},
  };
  const QVector3D centres[] = {{1, 2, 3}, {1, 2, 3}, {1, 2, 3}, {1, 2, 3}, {1, 2, 3}, {0.5f, 0.5f, 3}};
  for (size_t i = 0; i < cases.size(); ++i) {
    MeshObject o;
    MeshBuilder b(o);
    cases[i].second(b);
    expectOutward(o, centres[i], cases[i].first);
  }
}

TEST(MeshBuilder, TransformsApplyToLaterPrimitives) {
  MeshObject o;
  MeshBuilder b(o);
  b.push();
  b.translate(10, 0, 0);
  b.rotate(90, 0, 0, 1);
  b.box({1, 0, 0}, {0.1f, 0.1f, 0.1f});
  b.pop();
  b.box({0, 0, 0}, {0.1f, 0.1f, 0.1f});
  Model m;
  m.objects.push_back(o);
  QVector3D lo, hi;
  ASSERT_TRUE(m.bounds(lo, hi));
  EXPECT_NEAR(hi.y(), 1.05f, 1e-5f);  // (1, 0, 0) turned to (0, 1, 0), then moved to x 10
  EXPECT_NEAR(hi.x(), 10.05f, 1e-5f);
  EXPECT_NEAR(lo.x(), -0.05f, 1e-5f);
}

TEST(MeshBuilder, GroundFacesLookUp) {
  for (int n : {3, 31}) {
    auto kit = datagen::models::groundKit(n);
    const MeshObject& o = kit.model.objects.at(0);
    for (const auto& f : o.faces) {
      QVector3D a = o.vertices[f.a].pos, b = o.vertices[f.b].pos, c = o.vertices[f.c].pos;
      ASSERT_GT(QVector3D::crossProduct(b - a, c - a).z(), 0) << n;
    }
  }
}

TEST(TdsWriter, RefusesObjectsTheFormatCannotHold) {
  Model m;
  m.materials.push_back({});
  MeshObject big;
  big.name = "big";
  big.vertices.resize(65536);
  m.objects.push_back(big);
  EXPECT_THROW(encode3ds(m), std::runtime_error);
  MeshObject o;
  MeshBuilder b(o);
  o.vertices.resize(65535);
  EXPECT_THROW(b.box({0, 0, 0}, {1, 1, 1}), std::runtime_error);  // the builder stops at the limit too
}

TEST(TdsWriter, ChunksNestWithTheirLengths) {
  Model m;
  m.materials.push_back({"matA", "a.jpg", 1, 2, 3});
  MeshObject o;
  o.name = "obj";
  MeshBuilder b(o);
  b.box({0, 0, 0}, {1, 1, 1});
  m.objects.push_back(o);
  std::string bytes = encode3ds(m);
  auto u32 = [&](size_t p) {
    return uint32_t(uint8_t(bytes[p])) | uint32_t(uint8_t(bytes[p + 1])) << 8 | uint32_t(uint8_t(bytes[p + 2])) << 16 |
           uint32_t(uint8_t(bytes[p + 3])) << 24;
  };
  ASSERT_GE(bytes.size(), 6u);
  EXPECT_EQ(uint8_t(bytes[0]) | uint8_t(bytes[1]) << 8, 0x4D4D);
  EXPECT_EQ(u32(2), bytes.size());  // the main chunk spans the file
  EXPECT_NE(bytes.find("matA"), std::string::npos);
  EXPECT_NE(bytes.find("a.jpg"), std::string::npos);
}

}  // namespace
