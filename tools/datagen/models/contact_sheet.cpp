// "datagen contactsheet --data DIR --out sheet.png": every model of DIR as
// the game's loader sees it (read back through Assimp) in a 3/4 view, then
// every picture, each with its name.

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

const DatagenRegistration contactSheet(Command{"contactsheet", "contactsheet --data DIR --out sheet.png [--match TEXT] [--cell PIXELS]", runContactSheet});

}  // namespace

}  // namespace datagen::models
