#include "scene/material.h"

#include <atomic>
#include <filesystem>
#include <stdexcept>

#include "common/paths.h"
#include "scene/picture_file.h"

std::uint64_t TGLImage::nextVersion() {
  static std::atomic<std::uint64_t> counter{1};
  return counter++;
}

void TGLImage::LoadFromFile(const std::string& fileName) {
  std::string bytes;
  std::error_code sizeError;
  const auto fileBytes = std::filesystem::file_size(fileName, sizeError);
  if (!sizeError && fileBytes > std::uintmax_t(kMaxPictureFileBytes))
    throw std::runtime_error("Cannot load picture \"" + fileName + "\": the file has " + std::to_string(fileBytes) +
                             " bytes, more than any picture within " + std::to_string(kMaxPicturePixels) +
                             " pixels needs");
  try {
    bytes = common::readFile(fileName);
  } catch (const std::exception&) {
    throw std::runtime_error("Cannot load picture \"" + fileName + "\": the file cannot be read");
  }
  TDecodedPicture picture = decodePicture(bytes, fileName);
  Assign(picture.width, picture.height, std::move(picture.rgba));
}

void TGLImage::Assign(int width, int height, std::vector<std::uint8_t> rgba) {
  Width = width;
  Height = height;
  Pixels = std::move(rgba);
  Changed();
}

void TGLImage::Clear() {
  Width = Height = 0;
  Pixels.clear();
  Changed();
}

TGLLibMaterial* TGLMaterial::LibMaterial() const {
  if (!MaterialLibrary || LibMaterialName.empty()) return nullptr;
  return MaterialLibrary->LibMaterialByName(LibMaterialName);
}

int TGLLibMaterial::Index() const {
  if (!library_) return -1;
  for (int i = 0; i < library_->Count(); ++i)
    if (library_->Items(i) == this) return i;
  return -1;
}

TGLLibMaterial* TGLMaterialLibrary::Add(const std::string& name) {
  auto m = std::make_unique<TGLLibMaterial>();
  m->Name = name;
  m->library_ = this;
  materials_.push_back(std::move(m));
  ++version_;
  return materials_.back().get();
}

TGLLibMaterial* TGLMaterialLibrary::LibMaterialByName(const std::string& name) const {
  for (const auto& m : materials_)
    if (m->Name == name) return m.get();
  return nullptr;
}

TGLLibMaterial* TGLMaterialLibrary::AddTextureMaterial(const std::string& name, const std::string& fileName) {
  auto image = std::make_shared<TGLImage>();
  image->LoadFromFile(fileName);  // throws before the library changes
  TGLLibMaterial* m = Add(name);
  m->Material.Texture.Image = std::move(image);
  m->Material.Texture.TextureMode = TGLTextureMode::tmModulate;
  m->Material.Texture.Disabled = false;
  return m;
}

void TGLMaterialLibrary::Clear() {
  materials_.clear();
  ++version_;
}

TResolvedMaterial resolveMaterial(const TGLMaterial& own) {
  if (TGLLibMaterial* lib = own.LibMaterial()) return {&lib->Material, lib};
  return {&own, nullptr};
}
