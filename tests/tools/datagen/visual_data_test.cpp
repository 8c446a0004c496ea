// The visual data as the game will read it: every model, actor and picture
// the game loads exists after the writers ran, loads through Assimp with
// validation, and has the sizes, frame counts and stored vertex order that
// the game relies on.

#include "cars/car_types.h"
#include "models/actors.h"
#include "models/kit.h"
#include "registry.h"
#include "textures/paint.h"

#include <QFont>
#include <QImage>
#include <QPainter>

#if __has_include("texts/cinematic_models.h")
#include "texts/cinematic_models.h"
#define TARVEX_HAVE_CINEMATIC_MODELS 1
#endif

#include <assimp/Importer.hpp>
#include <assimp/postprocess.h>
#include <assimp/scene.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace datagen;

namespace {

// Runs the picture and model writers once into a private folder.
class VisualData : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    textures::ensureGuiApplication();
    root_ = fs::temp_directory_path() / ("tarvex_visual_" + std::to_string(::getpid()));
    fs::remove_all(root_);
    fs::create_directories(root_ / "data");
    for (const auto& w : writers())
      if (w.name == "visual-pictures" || w.name == "visual-models") w.write(root_);
  }
  static void TearDownTestSuite() { fs::remove_all(root_); }
  static fs::path data(const std::string& name) { return root_ / "data" / name; }
  static fs::path root_;
};
fs::path VisualData::root_;

struct Bounds {
  aiVector3D lo{1e9f, 1e9f, 1e9f}, hi{-1e9f, -1e9f, -1e9f};
  void add(const aiVector3D& v) {
    lo = aiVector3D(std::min(lo.x, v.x), std::min(lo.y, v.y), std::min(lo.z, v.z));
    hi = aiVector3D(std::max(hi.x, v.x), std::max(hi.y, v.y), std::max(hi.z, v.z));
  }
  aiVector3D size() const { return hi - lo; }
  aiVector3D centre() const { return (hi + lo) * 0.5f; }
};

// Raw mesh vertices (the file's own frame, z up).
Bounds meshBounds(const aiScene* s) {
  Bounds b;
  for (unsigned m = 0; m < s->mNumMeshes; ++m)
    for (unsigned i = 0; i < s->mMeshes[m]->mNumVertices; ++i) b.add(s->mMeshes[m]->mVertices[i]);
  return b;
}

const aiScene* load(Assimp::Importer& imp, const fs::path& file) {
  const aiScene* s = imp.ReadFile(file.string(), aiProcess_ValidateDataStructure);
  EXPECT_NE(s, nullptr) << file << ": " << imp.GetErrorString();
  return s;
}

// The vertex list of the first mesh object of a 3DS file, in stored order.
std::vector<aiVector3D> storedVertices(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  auto u16 = [&](size_t p) { return uint16_t(uint8_t(bytes[p]) | (uint8_t(bytes[p + 1]) << 8)); };
  auto u32 = [&](size_t p) { return uint32_t(u16(p)) | (uint32_t(u16(p + 2)) << 16); };
  std::vector<aiVector3D> out;
  // Walk into the chunks that contain meshes; stop at the first vertex list.
  std::function<bool(size_t, size_t)> walk = [&](size_t pos, size_t end) -> bool {
    while (pos + 6 <= end) {
      uint16_t id = u16(pos);
      uint32_t len = u32(pos + 2);
      if (len < 6 || pos + len > end) return false;
      size_t body = pos + 6;
      if (id == 0x4D4D || id == 0x3D3D || id == 0x4100) {
        if (walk(body, pos + len)) return true;
      } else if (id == 0x4000) {
        size_t p = body;
        while (p < pos + len && bytes[p] != 0) ++p;
        if (walk(p + 1, pos + len)) return true;
      } else if (id == 0x4110) {
        uint16_t n = u16(body);
        for (uint16_t i = 0; i < n; ++i) {
          float f[3];
          std::memcpy(f, bytes.data() + body + 2 + 12 * i, 12);
          out.emplace_back(f[0], f[1], f[2]);
        }
        return true;
      }
      pos += len;
    }
    return false;
  };
  walk(0, bytes.size());
  return out;
}

std::vector<std::string> expectedPictures() {
  std::vector<std::string> p = {
      // Start-up materials, in their load order.
      "moon.jpg", "barrier.jpg", "sidewall.jpg", "box.jpg", "machinegun.jpg", "rocketlauncher.jpg",
      "mortarlauncher.jpg", "buggy.jpg", "buggywheel.jpg", "rapid.jpg", "rapidwheel.jpg", "tractor.jpg",
      "tractorwheel.jpg", "lunochod.jpg", "lunochodwheel.jpg", "patrol.jpg", "patrolwheel.jpg", "police.jpg",
      "policewheel.jpg", "turret.jpg", "bridgeB.jpg", "bridgeS.jpg", "House1LOW.jpg", "House2LOW.jpg", "House3LOW.jpg",
      "City1LOW.jpg", "City2LOW.jpg", "City3LOW.jpg", "Industrial1LOW.jpg", "Industrial2LOW.jpg", "Industrial3LOW.jpg",
      "HangarLOW.jpg", "GarageLOW.jpg", "CarshopLOW.jpg", "GunshopLOW.jpg", "SpaceportLOW.jpg", "LampLOW.jpg",
      "WallLOW.jpg", "GateLOW.jpg", "StairsLOW.jpg", "PillarLOW.jpg", "FortLOW.jpg", "LabLOW.jpg", "ParkingLOW.jpg",
      "ExcavationLOW.jpg", "walker.bmp", "boss.bmp",
      // Designed materials and HUD pictures.
      "detailmap.jpg", "logo.jpg", "smallSmoke.bmp", "muzzle.bmp", "boom1.bmp", "boom2.bmp", "boom3.bmp", "kompas.bmp",
      "earth.jpg", "pointer.jpg", "moonPos.bmp", "HUDcredits.bmp", "kompasCenter.bmp", "wheeltop.bmp", "shuttle.jpg"};
  for (const char* icon :
       {"iconNO", "iconCUR", "unknown", "iconSpaceport", "iconHangar", "iconGarage", "iconBuyBuggy", "iconBuyRapid",
        "iconBuyTractor", "iconBuyPatrol", "iconBuyLunochod", "iconBuyPolice", "iconBuyMachinegun", "iconBuyRocket",
        "iconBuyMortar", "iconCURmachinegun", "iconCURrocket", "iconCURmortar"})
    p.push_back(std::string(icon) + ".jpg");
  for (const auto& car : models::carNames()) p.push_back(car + "top.bmp");
  for (const auto& s : models::structureNames()) p.push_back(s + "HIGH.jpg");
  return p;
}

std::vector<std::string> expectedModels() {
  std::vector<std::string> m = {
      "ground3", "ground7", "ground15", "ground31", "machinegun", "rocketlauncher", "mortarlauncher", "barrier",
      "turret",  "head",    "torso",    "arm",      "leg",        "BOSShead",       "BOSStorso",      "BOSSarm",
      "BOSSleg", "roof",    "logo",     "cardepot", "shuttle",    "cinground"};
  for (const auto& car : models::carNames()) {
    m.push_back(car);
    m.push_back(car + "wheel");
  }
  for (const auto& s : models::structureNames()) {
    m.push_back(s + "LOW");
    m.push_back(s + "HIGH");
  }
  return m;
}

TEST_F(VisualData, EveryFileTheGameLoadsExists) {
  for (const auto& p : expectedPictures()) EXPECT_TRUE(fs::exists(data(p))) << p;
  for (const auto& m : expectedModels()) EXPECT_TRUE(fs::exists(data(m + ".3ds"))) << m;
  for (const char* a : {"pedestrian", "pedWalk", "boss", "bosswalk", "bossfire", "bossTaunt"})
    EXPECT_TRUE(fs::exists(data(std::string(a) + ".smd"))) << a;
  const std::vector<std::string> structures = {
      "Hangar", "Wall",        "Gate",        "House1",      "House2", "House3",  "City1",      "City2",
      "City3",  "Industrial1", "Industrial2", "Industrial3", "Lamp",   "Stairs",  "Pillar",     "Spaceport",
      "Garage", "Carshop",     "Gunshop",     "Fort",        "Lab",    "Parking", "Excavation", "RebelHQ"};
  EXPECT_EQ(std::set<std::string>(models::structureNames().begin(), models::structureNames().end()),
            std::set<std::string>(structures.begin(), structures.end()));
}

TEST_F(VisualData, CinematicModelsHaveMeshAndTexture) {
  std::vector<std::string> names = {"buggy",   "rapid",  "tractor", "lunochod", "patrol",   "police",
                                    "shuttle", "turret", "barrier", "logo",     "cinground"};
  for (const auto& s : models::structureNames()) names.push_back(s + "HIGH");
#ifdef TARVEX_HAVE_CINEMATIC_MODELS
  // The scripts' own list, when the texts are there.
  for (const auto& n : texts::cinematicModelNames()) names.push_back(n);
#endif
  for (const auto& n : names) {
    EXPECT_TRUE(fs::exists(data(n + ".3ds"))) << n;
    EXPECT_TRUE(fs::exists(data(n + ".jpg"))) << n;
  }
}

TEST_F(VisualData, EveryModelLoadsThroughAssimp) {
  for (const auto& m : expectedModels()) {
    Assimp::Importer imp;
    const aiScene* s = load(imp, data(m + ".3ds"));
    ASSERT_NE(s, nullptr) << m;
    EXPECT_GT(s->mNumMeshes, 0u) << m;
    EXPECT_FALSE(s->mFlags & AI_SCENE_FLAGS_INCOMPLETE) << m;
  }
}

TEST_F(VisualData, PicturesReadBackAtTheirSizes) {
  for (const auto& p : expectedPictures()) {
    QImage img(QString::fromStdString(data(p).string()));
    EXPECT_FALSE(img.isNull()) << p;
  }
  struct Sheet {
    const char* name;
    int w, h;
  };
  // Sprite sheets: four frames a row: 16 of 16 x 16, 8 of 32 x 32, 16 of 64 x 64.
  for (const Sheet& s : {Sheet{"smallSmoke.bmp", 64, 64}, Sheet{"muzzle.bmp", 128, 64}, Sheet{"boom1.bmp", 256, 256},
                         Sheet{"boom2.bmp", 256, 256}, Sheet{"boom3.bmp", 256, 256}}) {
    QImage img(QString::fromStdString(data(s.name).string()));
    EXPECT_EQ(img.width(), s.w) << s.name;
    EXPECT_EQ(img.height(), s.h) << s.name;
  }
  // BMPs are 24-bit.
  for (const auto& p : expectedPictures()) {
    if (p.size() < 4 || p.substr(p.size() - 4) != ".bmp") continue;
    std::ifstream in(data(p), std::ios::binary);
    char header[30];
    in.read(header, 30);
    EXPECT_EQ(header[0], 'B');
    EXPECT_EQ(uint8_t(header[28]) | (uint8_t(header[29]) << 8), 24) << p;
  }
  // The car-top pictures are twice as tall as wide over three.
  QImage top(QString::fromStdString(data("buggytop.bmp").string()));
  EXPECT_EQ(top.height() * 2, top.width() * 3);
}

// Sprites take their opacity from their luminance. An explosion stands out
// from the pale ground only while it is a bright, warm fireball: in its first
// half each frame has a solid core (opaque over a quarter of the frame's
// width across its middle) whose colour is clearly orange, not white or grey.
TEST_F(VisualData, ExplosionsStayBrightWarmFireballsForHalfTheirFrames) {
  for (const char* name : {"boom1.bmp", "boom2.bmp", "boom3.bmp"}) {
    QImage img(QString::fromStdString(data(name).string()));
    ASSERT_EQ(img.width(), 256) << name;
    for (int frame = 0; frame < 8; ++frame) {
      const int x0 = (frame % 4) * 64, y0 = (frame / 4) * 64;
      int opaque = 0, warm = 0;
      for (int x = x0; x < x0 + 64; ++x) {
        const QRgb c = img.pixel(x, y0 + 32);
        if (qGray(c) < 128) continue;
        ++opaque;
        warm += qRed(c) - qBlue(c) >= 120;
      }
      EXPECT_GE(opaque, 16) << name << " frame " << frame;
      if (frame >= 2) EXPECT_GE(warm, opaque / 2) << name << " frame " << frame << ": a pale or grey puff";
    }
  }
}

TEST_F(VisualData, GroundMeshesKeepTheRowOrderTheLevelBuildReads) {
  for (int n : {3, 7, 15, 31}) {
    auto v = storedVertices(data("ground" + std::to_string(n) + ".3ds"));
    const int per = 2 * n + 3;
    ASSERT_EQ(int(v.size()), per * per) << n;
    const float size = 10.0f * (n + 1);
    for (int j = 0; j < per; ++j)
      for (int k = 0; k < per; ++k) {
        const aiVector3D& p = v[j * per + k];
        ASSERT_FLOAT_EQ(p.x, 5.0f * k) << n << " row " << j;
        ASSERT_FLOAT_EQ(p.y, size - 5.0f * j) << n << " row " << j;
        ASSERT_FLOAT_EQ(p.z, 0.0f);
      }
    // Assimp sees the same surface.
    Assimp::Importer imp;
    const aiScene* s = load(imp, data("ground" + std::to_string(n) + ".3ds"));
    ASSERT_NE(s, nullptr);
    Bounds b = meshBounds(s);
    EXPECT_FLOAT_EQ(b.size().x, size);
    EXPECT_FLOAT_EQ(b.size().y, size);
    ASSERT_TRUE(s->mMeshes[0]->HasTextureCoords(0));
  }
}

TEST_F(VisualData, PropsAndPartsAreCentredOnTheirBoxes) {
  struct Case {
    const char* model;
    float sx, sy, sz;
    float tolerance;  // visual parts may stand out of the physics box a little
  };
  const Case cases[] = {
      {"barrier", 1.5f, 0.5f, 1.0f, 0.02f}, {"head", 0.1f, 0.2f, 0.2f, 0.08f}, {"torso", 0.1f, 0.2f, 0.4f, 0.12f},
      {"arm", 0.1f, 0.1f, 0.5f, 0.06f},     {"leg", 0.1f, 0.1f, 0.5f, 0.1f},   {"BOSShead", 1, 2, 2, 0.6f},
      {"BOSStorso", 1, 2, 4, 1.2f},         {"BOSSarm", 1, 1, 5, 0.6f},        {"BOSSleg", 1, 1, 5, 1.0f}};
  for (const auto& c : cases) {
    Assimp::Importer imp;
    const aiScene* s = load(imp, data(std::string(c.model) + ".3ds"));
    ASSERT_NE(s, nullptr);
    Bounds b = meshBounds(s);
    EXPECT_NEAR(b.size().x, c.sx, c.tolerance) << c.model;
    EXPECT_NEAR(b.size().y, c.sy, c.tolerance) << c.model;
    EXPECT_NEAR(b.size().z, c.sz, c.tolerance) << c.model;
    EXPECT_NEAR(b.centre().y, 0, c.tolerance) << c.model;
    EXPECT_NEAR(b.centre().z, 0, c.tolerance) << c.model;
  }
}

TEST_F(VisualData, WeaponsEndAtTheirMuzzles) {
  struct Case {
    const char* model;
    float muzzleZ;
  };
  for (const Case& c : {Case{"machinegun", 0.66f}, Case{"mortarlauncher", 0.27f}, Case{"rocketlauncher", 0.32f},
                        Case{"turret", 2.0f}}) {
    Assimp::Importer imp;
    const aiScene* s = load(imp, data(std::string(c.model) + ".3ds"));
    ASSERT_NE(s, nullptr);
    EXPECT_NEAR(meshBounds(s).hi.z, c.muzzleZ, 0.011f) << c.model;
  }
}

TEST_F(VisualData, CarsAndWheelsFitTheirTypes) {
  for (const auto& t : cars::carTypes()) {
    Assimp::Importer wi;
    const aiScene* w = load(wi, data(std::string(t.name) + "wheel.3ds"));
    ASSERT_NE(w, nullptr);
    Bounds wb = meshBounds(w);
    EXPECT_NEAR(wb.size().x, 2 * t.cRADIUS, 0.01f) << t.name;
    EXPECT_NEAR(wb.size().y, 2 * t.cRADIUS, 0.01f) << t.name;
    EXPECT_NEAR(wb.centre().x, 0, 1e-4f);
    Assimp::Importer bi;
    const aiScene* b = load(bi, data(std::string(t.name) + ".3ds"));
    ASSERT_NE(b, nullptr);
    Bounds bb = meshBounds(b);
    // The body covers its chassis box (within the wheels' reach) and stays near it.
    EXPECT_LE(bb.lo.x, -t.cLENGTH / 2 + 0.05f) << t.name;
    EXPECT_GE(bb.hi.x, t.cLENGTH / 2 - 0.05f) << t.name;
    EXPECT_LE(bb.hi.x, t.cLENGTH / 2 + 0.4f) << t.name;
    EXPECT_LE(bb.size().y, t.cWIDTH + 2 * t.cRADIUS) << t.name;
    EXPECT_LE(bb.lo.z, -t.cHEIGHT / 2 + 0.01f) << t.name;
  }
}

bool segmentHitsTriangle(aiVector3D a, aiVector3D b, aiVector3D p0, aiVector3D p1, aiVector3D p2) {
  aiVector3D d = b - a, e1 = p1 - p0, e2 = p2 - p0;
  aiVector3D h = d ^ e2;
  float det = e1 * h;
  if (std::fabs(det) < 1e-9f) return false;
  aiVector3D s = a - p0;
  float u = (s * h) / det;
  if (u < 0 || u > 1) return false;
  aiVector3D q = s ^ e1;
  float v = (d * q) / det;
  if (v < 0 || u + v > 1) return false;
  float t = (e2 * q) / det;
  return t >= 0 && t <= 1;
}

// The mounted weapon (barrel along the car's +x from the mount) is not buried in the body.
TEST_F(VisualData, CarBodiesLeaveTheWeaponFree) {
  for (const auto& t : cars::carTypes()) {
    Assimp::Importer imp;
    const aiScene* s = load(imp, data(std::string(t.name) + ".3ds"));
    ASSERT_NE(s, nullptr);
    for (float dz : {0.044f, 0.1f}) {
      aiVector3D a(t.cGUN_X - 0.06f, 0, t.cGUN_Z + dz), b(t.cGUN_X + 0.66f, 0, t.cGUN_Z + dz);
      int hits = 0;
      for (unsigned m = 0; m < s->mNumMeshes; ++m) {
        const aiMesh* mesh = s->mMeshes[m];
        for (unsigned f = 0; f < mesh->mNumFaces; ++f) {
          const auto& face = mesh->mFaces[f];
          if (face.mNumIndices == 3 &&
              segmentHitsTriangle(a, b, mesh->mVertices[face.mIndices[0]], mesh->mVertices[face.mIndices[1]],
                                  mesh->mVertices[face.mIndices[2]]))
            ++hits;
        }
      }
      EXPECT_EQ(hits, 0) << t.name << " at height " << dz;
    }
  }
}

// At a car's height the detailed model never reaches past the low one, which
// is what the car collides with: a car touching a wall must not sink into the
// wall it sees.
TEST_F(VisualData, DetailedStructuresStayInsideTheirCollisionModelsAtCarHeight) {
  constexpr float kCarTop = 2.5f, kTolerance = 0.02f;
  // The ground plan of the low model's faces that reach into the band.
  auto lowBand = [&](const aiScene* s) {
    Bounds b;
    for (unsigned m = 0; m < s->mNumMeshes; ++m) {
      const aiMesh* mesh = s->mMeshes[m];
      for (unsigned f = 0; f < mesh->mNumFaces; ++f) {
        const aiFace& face = mesh->mFaces[f];
        float lo = 1e9f, hi = -1e9f;
        for (unsigned k = 0; k < face.mNumIndices; ++k) {
          lo = std::min(lo, mesh->mVertices[face.mIndices[k]].z);
          hi = std::max(hi, mesh->mVertices[face.mIndices[k]].z);
        }
        if (hi < 0 || lo > kCarTop) continue;
        for (unsigned k = 0; k < face.mNumIndices; ++k) b.add(mesh->mVertices[face.mIndices[k]]);
      }
    }
    return b;
  };
  for (const auto& name : models::structureNames()) {
    SCOPED_TRACE(name);
    Assimp::Importer lowImp, highImp;
    const aiScene* low = load(lowImp, data(name + "LOW.3ds"));
    const aiScene* high = load(highImp, data(name + "HIGH.3ds"));
    ASSERT_TRUE(low && high);
    const Bounds outline = lowBand(low);
    int outside = 0;
    for (unsigned m = 0; m < high->mNumMeshes; ++m)
      for (unsigned i = 0; i < high->mMeshes[m]->mNumVertices; ++i) {
        const aiVector3D& v = high->mMeshes[m]->mVertices[i];
        if (v.z < 0.05f || v.z > kCarTop) continue;
        outside += v.x < outline.lo.x - kTolerance || v.x > outline.hi.x + kTolerance ||
                   v.y < outline.lo.y - kTolerance || v.y > outline.hi.y + kTolerance;
      }
    EXPECT_EQ(outside, 0);
  }
}

// Parts of the table that the cars drive on: the ramp's top end, the landmarks' decks.
TEST_F(VisualData, DrivableLevelsOfTheLandmarks) {
  auto hasVertexNear = [&](const std::string& model, aiVector3D p, float tol) {
    Assimp::Importer imp;
    const aiScene* s = load(imp, data(model + ".3ds"));
    if (!s) return false;
    for (unsigned m = 0; m < s->mNumMeshes; ++m)
      for (unsigned i = 0; i < s->mMeshes[m]->mNumVertices; ++i)
        if ((s->mMeshes[m]->mVertices[i] - p).Length() < tol) return true;
    return false;
  };
  EXPECT_TRUE(hasVertexNear("StairsLOW", aiVector3D(13.7f, 5, 14.8f), 0.01f));  // deck top at the ramp's end
  EXPECT_TRUE(hasVertexNear("StairsLOW", aiVector3D(6.3f, -15, 0), 0.01f));     // foot on the ground
  Assimp::Importer imp;
  const aiScene* lamp = load(imp, data("LampLOW.3ds"));
  ASSERT_NE(lamp, nullptr);
  EXPECT_NEAR(meshBounds(lamp).hi.z, 4.71f, 0.01f);
}

TEST_F(VisualData, ActorsLoadWithTheirAnimations) {
  struct Case {
    const char* file;
    int frames;  // 0: reference mesh
    float height;
  };
  for (const Case& c : {Case{"pedestrian", 0, 1.2f}, Case{"boss", 0, 12.0f}, Case{"pedWalk", models::kPedWalkFrames, 0},
                        Case{"bosswalk", models::kBossWalkFrames, 0}, Case{"bossfire", models::kBossFireFrames, 0},
                        Case{"bossTaunt", models::kBossTauntFrames, 0}}) {
    Assimp::Importer imp;
    const aiScene* s = load(imp, data(std::string(c.file) + ".smd"));
    ASSERT_NE(s, nullptr) << c.file;
    ASSERT_GE(s->mNumAnimations, 1u) << c.file;
    if (c.frames > 0) {
      EXPECT_DOUBLE_EQ(s->mAnimations[0]->mDuration, c.frames - 1) << c.file;
      for (unsigned ch = 0; ch < s->mAnimations[0]->mNumChannels; ++ch)
        EXPECT_EQ(int(s->mAnimations[0]->mChannels[ch]->mNumRotationKeys), c.frames) << c.file;
    } else {
      ASSERT_GT(s->mNumMeshes, 0u);
      EXPECT_GT(s->mMeshes[0]->mNumBones, 0u);
      Bounds b = meshBounds(s);
      EXPECT_NEAR(b.lo.z, 0, 0.05f * c.height) << c.file;
      EXPECT_NEAR(b.hi.z, c.height, 0.05f * c.height) << c.file;
    }
  }
}

}  // namespace

namespace {

// A compass letter as the strip draws it, unmirrored, white on black, 80 x 38.
QImage compassLetter(const char* text) {
  QImage img(80, 38, QImage::Format_RGB32);
  img.fill(Qt::black);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  QFont f("DejaVu Sans");
  f.setBold(true);
  f.setPixelSize(30);
  p.setFont(f);
  p.setPen(Qt::white);
  p.drawText(QRectF(0, 0, 80, 38), Qt::AlignCenter, text);
  return img;
}

long difference(const QImage& a, const QImage& b) {
  long d = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) d += std::abs(qGray(a.pixel(x, y)) - qGray(b.pixel(x, y)));
  return d;
}

}  // namespace

// The game reads the strip from right to left with heading d at
// u = d / 360 + 0.812: each letter stands there, drawn mirrored.
TEST_F(VisualData, CompassStripHoldsEachLetterMirroredAtItsHeading) {
  QImage strip(QString::fromStdString(data("kompas.bmp").string()));
  ASSERT_FALSE(strip.isNull());
  strip = strip.convertToFormat(QImage::Format_RGB32);
  const std::pair<int, const char*> letters[] = {{0, "E"}, {90, "N"}, {180, "W"}, {270, "S"}};
  for (const auto& [heading, letter] : letters) {
    SCOPED_TRACE(letter);
    float u = heading / 360.0f + 0.812f;
    u -= std::floor(u);
    const int x = int(std::lround(u * strip.width())) - 40;
    const QImage cell = strip.copy(x, 0, 80, 38);
    const QImage seen = cell.mirrored(true, false);  // as the game shows it
    const char* best = nullptr;
    long bestDifference = 0;
    for (const auto& [other, name] : letters) {
      const long d = difference(seen, compassLetter(name));
      if (!best || d < bestDifference) best = name, bestDifference = d;
    }
    EXPECT_STREQ(best, letter);
    if (std::string(letter) != "W")  // W reads the same either way
      EXPECT_LT(bestDifference, difference(cell, compassLetter(letter))) << "drawn mirrored";
  }
}
