// "datagen contactsheet --data DIR --out sheet.png": every model of DIR as
// the game's loader sees it (read back through Assimp) in a 3/4 view, then
// every picture, each with its name.

#include "common/profile_file.h"
#include "meshes/soft_render.h"
#include "registry.h"
#include "textures/paint.h"

#include <QImage>
#include <QPainter>

#include <assimp/Importer.hpp>
#include <assimp/postprocess.h>
#include <assimp/scene.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <stdexcept>

namespace fs = std::filesystem;

namespace datagen::models {

namespace {

struct Loaded {
  meshes::Model model;
  QImage texture;
};

Loaded loadThroughAssimp(const fs::path& file) {
  Assimp::Importer importer;
  const aiScene* scene = importer.ReadFile(file.string(), aiProcess_Triangulate | aiProcess_ValidateDataStructure);
  if (!scene) throw std::runtime_error("cannot load " + file.string() + ": " + importer.GetErrorString());
  Loaded out;
  for (unsigned m = 0; m < scene->mNumMeshes; ++m) {
    const aiMesh* mesh = scene->mMeshes[m];
    meshes::MeshObject o;
    o.name = mesh->mName.C_Str();
    for (unsigned i = 0; i < mesh->mNumVertices; ++i) {
      meshes::Vertex v;
      v.pos = QVector3D(mesh->mVertices[i].x, mesh->mVertices[i].y, mesh->mVertices[i].z);
      if (mesh->HasTextureCoords(0)) {
        v.u = mesh->mTextureCoords[0][i].x;
        v.v = mesh->mTextureCoords[0][i].y;
      }
      o.vertices.push_back(v);
    }
    for (unsigned f = 0; f < mesh->mNumFaces; ++f)
      if (mesh->mFaces[f].mNumIndices == 3)
        o.faces.push_back({uint16_t(mesh->mFaces[f].mIndices[0]), uint16_t(mesh->mFaces[f].mIndices[1]),
                           uint16_t(mesh->mFaces[f].mIndices[2]), 0, 0});
    out.model.objects.push_back(std::move(o));
    if (out.texture.isNull() && mesh->mMaterialIndex < scene->mNumMaterials) {
      aiString path;
      if (scene->mMaterials[mesh->mMaterialIndex]->GetTexture(aiTextureType_DIFFUSE, 0, &path) == AI_SUCCESS)
        out.texture.load(QString::fromStdString((file.parent_path() / path.C_Str()).string()));
    }
  }
  meshes::Material grey;
  out.model.materials.push_back(grey);
  return out;
}

// Appends `part` to `into`, each vertex mapped by `m`.
void appendMapped(meshes::Model& into, std::vector<const QImage*>& textures, const Loaded& part, const QMatrix4x4& m) {
  for (auto o : part.model.objects) {
    for (auto& v : o.vertices) v.pos = m.map(v.pos);
    into.objects.push_back(std::move(o));
    textures.push_back(part.texture.isNull() ? nullptr : &part.texture);
  }
}

// A car as the game shows it: the body with its four wheels and a machine gun
// placed by the car-type numbers of data/cars.ini (when the file is there).
bool assembleCar(const fs::path& data, const std::string& car, meshes::Model& model,
                 std::vector<const QImage*>& textures, std::vector<Loaded>& keep) {
  const char* sections[] = {"buggy",    "Buggy",    "rapid",  "Rapid",  "tractor", "Tractor",
                            "lunochod", "Lunochod", "patrol", "Patrol", "police",  "Police"};
  std::string section;
  for (int i = 0; i < 12; i += 2)
    if (car == sections[i]) section = sections[i + 1];
  if (section.empty() || !fs::exists(data / "cars.ini") || !fs::exists(data / (car + "wheel.3ds"))) return false;
  common::ProfileFile ini(data / "cars.ini");
  auto num = [&](const char* key) { return float(ini.readReal(section, key, 0)); };
  float L = num("cLENGTH"), W = num("cWIDTH"), H = num("cHEIGHT"), wo = num("cWHEEL_OFFSET"),
        ox = num("cWHEEL_OFFSET_X");
  keep.reserve(2);
  keep.push_back(loadThroughAssimp(data / (car + "wheel.3ds")));
  const Loaded& wheel = keep.back();
  for (int sx : {1, -1})
    for (int sy : {1, -1}) {
      QMatrix4x4 m;
      m.translate(sx * L * ox, sy * W / 2, -H / 2 - wo);
      m.rotate(sy > 0 ? -90.0f : 90.0f, 1, 0, 0);  // the wheel's +z outward
      appendMapped(model, textures, wheel, m);
    }
  if (fs::exists(data / "machinegun.3ds")) {
    keep.push_back(loadThroughAssimp(data / "machinegun.3ds"));
    const Loaded& gun = keep.back();
    QMatrix4x4 m(0, 0, 1, num("cGUN_X"), 1, 0, 0, 0, 0, 1, 0, num("cGUN_Z"), 0, 0, 0,
                 1);  // barrel +z to +x, up +y to +z
    appendMapped(model, textures, gun, m);
  }
  return true;
}

int runContactSheet(const Args& args) {
  args.allowOnly({"data", "out", "match", "cell"});
  const std::string match = args.get("match");
  fs::path data = args.require("data");
  fs::path out = args.require("out");
  textures::ensureGuiApplication();
  std::vector<fs::path> models, pictures;
  for (const auto& e : fs::directory_iterator(data)) {
    std::string ext = e.path().extension().string();
    if (!match.empty() && e.path().filename().string().find(match) == std::string::npos) continue;
    if (ext == ".3ds" || ext == ".smd") models.push_back(e.path());
    if (ext == ".jpg" || ext == ".bmp") pictures.push_back(e.path());
  }
  std::sort(models.begin(), models.end());
  std::sort(pictures.begin(), pictures.end());
  const int cell = int(args.getInt("cell", 220)), cols = std::max(1, 2640 / cell);
  int count = int(models.size() + pictures.size());
  int rows = (count + cols - 1) / cols;
  QImage sheet(cols * cell, rows * cell, QImage::Format_RGB32);
  sheet.fill(QColor(24, 26, 30));
  QPainter p(&sheet);
  QFont f("DejaVu Sans");
  f.setPixelSize(13);
  p.setFont(f);
  int index = 0;
  auto place = [&](const QImage& img, const std::string& name) {
    int x = (index % cols) * cell, y = (index / cols) * cell;
    QImage fit = img.scaled(cell - 8, cell - 26, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    p.drawImage(x + (cell - fit.width()) / 2, y + 4 + (cell - 26 - fit.height()) / 2, fit);
    p.setPen(QColor(230, 230, 230));
    p.drawText(QRect(x, y + cell - 20, cell, 18), Qt::AlignCenter, QString::fromStdString(name));
    ++index;
  };
  for (const auto& file : models) {
    Loaded l = loadThroughAssimp(file);
    if (file.extension() == ".3ds") {
      meshes::Model car;
      car.objects = l.model.objects;
      std::vector<const QImage*> textures(car.objects.size(), l.texture.isNull() ? nullptr : &l.texture);
      std::vector<Loaded> keep;
      if (assembleCar(data, file.stem().string(), car, textures, keep)) {
        meshes::View v;
        v.yawDegrees = 215;
        v.pitchDegrees = 28;
        v.background = QColor(46, 50, 58);
        place(meshes::renderModel(car, nullptr, cell * 2, cell * 2, v, &textures),
              file.filename().string() + " (assembled)");
        continue;
      }
    }
    meshes::View v;
    v.yawDegrees = 215;
    v.pitchDegrees = 28;
    v.background = QColor(46, 50, 58);
    std::string stem = file.stem().string();
    if (stem.size() > 3 && (stem.substr(stem.size() - 3) == "LOW" || stem.substr(stem.size() - 4) == "HIGH"))
      v.clipBelowZ = 0.01f;  // structures reach below the ground
    place(meshes::renderModel(l.model, l.texture.isNull() ? nullptr : &l.texture, cell * 2, cell * 2, v),
          file.filename().string());
  }
  for (const auto& file : pictures) {
    QImage img(QString::fromStdString(file.string()));
    if (img.isNull()) throw std::runtime_error("cannot read picture " + file.string());
    place(img, file.filename().string());
  }
  p.end();
  if (!sheet.save(QString::fromStdString(out.string()))) throw std::runtime_error("cannot write " + out.string());
  std::printf("%d models, %d pictures -> %s\n", int(models.size()), int(pictures.size()), out.string().c_str());
  return 0;
}

const DatagenRegistration contactSheet(Command{
    "contactsheet", "contactsheet --data DIR --out sheet.png [--match TEXT] [--cell PIXELS]", runContactSheet});

}  // namespace

}  // namespace datagen::models
