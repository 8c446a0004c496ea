#include "sim_fixture.h"

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <set>

#include "common/paths.h"

namespace simtest {

namespace {

void put16(std::string& s, int v) {
  s += char(v & 0xFF);
  s += char((v >> 8) & 0xFF);
}
void put32(std::string& s, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) s += char((v >> (8 * i)) & 0xFF);
}
void putFloat(std::string& s, float f) {
  std::uint32_t u;
  std::memcpy(&u, &f, 4);
  put32(s, u);
}
std::string chunk(int id, const std::string& payload) {
  std::string s;
  put16(s, id);
  put32(s, std::uint32_t(payload.size() + 6));
  return s + payload;
}

void writeFile(const std::filesystem::path& p, const std::string& bytes) {
  std::filesystem::create_directories(p.parent_path());
  std::ofstream out(p, std::ios::binary);
  out << bytes;
}

}  // namespace

TestForm::TestForm() {
  FormMain = this;
  GLScene = &scene;
  TGLDummyCube& root = scene.Objects();
  auto group = [&](const char* name) {
    TGLDummyCube* c = root.AddNewChild<TGLDummyCube>();
    c->Name = name;
    return c;
  };
  GLDCproxyMasters = group("GLDCproxyMasters");
  GLDCproxyMasterVar = group("GLDCproxyMasterVar");
  GLDCworld = group("GLDCworld");
  GLDCFX = group("GLDCFX");
  GLDCfake = group("GLDCfake");
  GLDCcam = group("GLDCcam");
  GLDCNW = group("GLDCNW");
  GLDCNE = group("GLDCNE");
  GLDCSW = group("GLDCSW");
  GLDCSE = group("GLDCSE");
  GLDClandmark = group("GLDClandmark");
  menus = group("GLDCmenus");
  loadingMenu = menus->AddNewChild<TGLDummyCube>();
  loadingMenu->Name = "Loading";
  loadingMenu->AddNewChild<TGLHUDText>();
  GLHUDmap = root.AddNewChild<TGLHUDSprite>();
  GLHUDcursor = root.AddNewChild<TGLHUDSprite>();
  GLLensFlare = root.AddNewChild<TGLLensFlare>();
  GLEarth = root.AddNewChild<TGLSphere>();
  GLFFlogo = root.AddNewChild<TGLFreeForm>();
  GLMatLib = &matLib;
  GLMatLibGround = &matLibGround;
  GLMatLibFX = &matLibFX;
  GLMatLibVar = &matLibVar;
  GLMatLibIcons = &matLibIcons;
  matLib.Add("bridgeBMAT");
  matLib.Add("bridgeSMAT");
  for (TGLDummyCube* m : {GLDCNW, GLDCNE, GLDCSW, GLDCSE, GLDClandmark}) m->Position.setZ(-1000);
}

TestForm::~TestForm() {
  if (ODEWorld) ODEWorld->freeWorld();
  FormMain = nullptr;
}

void TestForm::AddProxyMasterVar(const std::string& name) {
  proxyMastersAdded.push_back(name);
  TGLFreeForm* m = GLDCproxyMasterVar->AddNewChild<TGLFreeForm>();
  m->Name = name;
  m->Visible = false;
}

TGLDummyCube* TestForm::getMenu(const std::string& name) { return dynamic_cast<TGLDummyCube*>(menus->FindChild(name)); }

void TestForm::progressLoadingFrame() {
  ++loadingFrames;
  loadingTexts.push_back(static_cast<TGLHUDText*>(loadingMenu->Children(0))->Text);
  scene.Progress(0.025, 0.025 * loadingFrames);
}

std::string write3DS(const Mesh& mesh, const std::string& objectName) {
  std::string verts;
  put16(verts, int(mesh.vertices.size()));
  for (const glm::vec3& v : mesh.vertices) {
    putFloat(verts, v.x);
    putFloat(verts, v.y);
    putFloat(verts, v.z);
  }
  std::string faces;
  put16(faces, int(mesh.faces.size()));
  for (const auto& f : mesh.faces) {
    for (int k = 0; k < 3; ++k) put16(faces, f[k]);
    put16(faces, 0);
  }
  std::string trimesh = chunk(0x4100, chunk(0x4110, verts) + chunk(0x4120, faces));
  std::string object = chunk(0x4000, objectName + '\0' + trimesh);
  return chunk(0x4D4D, chunk(0x3D3D, object));
}

Mesh groundGrid(int n) {
  Mesh m;
  const int per = 2 * n + 3;
  const float size = 10.0f * (n + 1);
  for (int j = 0; j < per; ++j)
    for (int k = 0; k < per; ++k) m.vertices.push_back({5.0f * k, size - 5.0f * j, 0});
  for (int j = 0; j + 1 < per; ++j)
    for (int k = 0; k + 1 < per; ++k) {
      int a = j * per + k, b = a + 1, c = a + per, d = c + 1;
      m.faces.push_back({c, d, b});
      m.faces.push_back({c, b, a});
    }
  return m;
}

Mesh boxMesh(float sx, float sy, float h) {
  Mesh m;
  for (int i = 0; i < 8; ++i)
    m.vertices.push_back({(i & 1 ? 0.5f : -0.5f) * sx, (i & 2 ? 0.5f : -0.5f) * sy, i & 4 ? h : 0.0f});
  const int quads[6][4] = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4}, {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};
  for (const auto& q : quads) {
    m.faces.push_back({q[0], q[1], q[2]});
    m.faces.push_back({q[0], q[2], q[3]});
  }
  return m;
}

std::string writeBMP(int width, int height, const std::function<int(int, int)>& grey) {
  const int rowBytes = (width * 3 + 3) & ~3;
  std::string s = "BM";
  put32(s, std::uint32_t(54 + rowBytes * height));
  put32(s, 0);
  put32(s, 54);
  put32(s, 40);
  put32(s, std::uint32_t(width));
  put32(s, std::uint32_t(height));
  put16(s, 1);
  put16(s, 24);
  for (int i = 0; i < 6; ++i) put32(s, 0);
  for (int row = height - 1; row >= 0; --row) {
    for (int x = 0; x < width; ++x) {
      const char v = char(grey(x, row));
      s += v;
      s += v;
      s += v;
    }
    s.append(size_t(rowBytes - width * 3), '\0');
  }
  return s;
}

std::filesystem::path freshFolder(const std::string& name) {
  const char* tmp = std::getenv("TMPDIR");
  std::filesystem::path p = std::filesystem::path(tmp && *tmp ? tmp : "/tmp") / name;
  std::filesystem::remove_all(p);
  std::filesystem::create_directories(p);
  return p;
}

void CityFixture::write() const {
  const std::filesystem::path& f = folder;
  writeFile(f / "data" / ("ground" + std::to_string(n) + ".3ds"), write3DS(groundGrid(n), "ground"));
  writeFile(f / "data" / "roof.3ds", write3DS(boxMesh(300, 300, 20), "roof"));
  std::set<std::string> models(extraModels.begin(), extraModels.end());
  for (const CityCell& c : cells)
    if (c.structure != "None") models.insert(c.structure);
  for (const std::string& s : models) writeFile(f / "data" / (s + "LOW.3ds"), write3DS(boxMesh(8, 8, 6), s));
  const int pixels = 2 * (n + 1);
  const int v = heightValue;
  writeFile(f / "atlas" / (city + "HIGHT.bmp"), writeBMP(pixels, pixels, [v](int, int) { return v; }));
  writeFile(f / "atlas" / (city + "PLAN.bmp"), writeBMP(8, 8, [](int, int) { return 100; }));
  std::string ini = "[General]\r\nSize=" + std::to_string(n) + "\r\n";
  for (const auto& [k, val] : general) ini += k + "=" + val + "\r\n";
  for (const CityCell& c : cells) {
    char orientation[32];
    std::snprintf(orientation, sizeof orientation, "%g", double(c.orientation));
    ini += "[" + std::to_string(c.x) + "x" + std::to_string(c.row) + "]\r\nStructure=" + c.structure +
           "\r\nOrientation=" + orientation + "\r\nRoad=" + (c.road ? "1" : "0") + "\r\n";
  }
  writeFile(f / "atlas" / (city + ".ini"), ini);
  std::filesystem::current_path(f);
}

}  // namespace simtest
