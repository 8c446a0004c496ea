#include "scene/material.h"

#include <atomic>
#include <stdexcept>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_JPEG
#define STBI_ONLY_BMP
#define STBI_ONLY_PNG
#define STBI_ONLY_TGA
#include <stb_image.h>

std::uint64_t TGLImage::nextVersion() {
  static std::atomic<std::uint64_t> counter{1};
  return counter++;
}

void TGLImage::LoadFromFile(const std::string& fileName) {
  int w = 0, h = 0, n = 0;
  unsigned char* data = stbi_load(fileName.c_str(), &w, &h, &n, 4);
  if (!data) {
    const char* why = stbi_failure_reason();
    throw std::runtime_error("Cannot load picture \"" + fileName + "\": " + (why ? why : "unknown error"));
  }
  std::vector<std::uint8_t> px(data, data + static_cast<size_t>(w) * h * 4);
  stbi_image_free(data);
  Assign(w, h, std::move(px));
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
