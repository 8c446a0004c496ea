// Registers the visual data with datagen: the pictures (model textures and
// the stand-alone pictures) with the picture writers, the meshes and actors
// with the model writers, and the "contactsheet" command.

#include "meshes/smd_writer.h"
#include "meshes/tds_writer.h"
#include "models/actors.h"
#include "models/kit.h"
#include "registry.h"
#include "textures/paint.h"
#include "textures/pictures.h"

namespace datagen::models {

std::vector<Kit> allKits() {
  std::vector<Kit> kits;
  for (int n : {3, 7, 15, 31}) kits.push_back(groundKit(n));
  for (const auto& car : carNames()) {
    kits.push_back(carKit(car));
    kits.push_back(wheelKit(car));
  }
  for (const char* w : {"machinegun", "rocketlauncher", "mortarlauncher"}) kits.push_back(weaponKit(w));
  for (auto& k : propKits()) kits.push_back(std::move(k));
  for (auto& k : ragdollKits()) kits.push_back(std::move(k));
  for (auto& k : structureKits()) kits.push_back(std::move(k));
  return kits;
}

std::vector<std::string> modelNames() {
  std::vector<std::string> names;
  for (const auto& k : allKits()) names.push_back(k.name);
  return names;
}

namespace {

void writeTextures(const std::filesystem::path& programFolder) {
  auto data = programFolder / "data";
  for (const auto& k : allKits())
    if (!k.texture.isNull() && !k.textureFile.empty()) textures::saveJpeg(data / k.textureFile, k.texture);
  for (const auto& pic : textures::standalonePictures()) textures::writePicture(data, pic);
}

void writeModels(const std::filesystem::path& programFolder) {
  auto data = programFolder / "data";
  for (const auto& k : allKits()) meshes::write3ds(data / (k.name + ".3ds"), k.model);
  for (const auto& a : actorFiles()) meshes::writeSmd(data / (a.name + ".smd"), a.smd);
}

const DatagenRegistration textureWriter(Writer{"visual-pictures", kOrderPictures, writeTextures});
const DatagenRegistration modelWriter(Writer{"visual-models", kOrderModels, writeModels});

}  // namespace

}  // namespace datagen::models
