#pragma once
// Materials, textures and material libraries. Images are decoded here (CPU
// side, RGBA8, top row first); the renderer uploads them and re-uploads when
// an image's Version changes.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

// An RGBA8 picture, rows from the top.
class TGLImage {
 public:
  int Width = 0;
  int Height = 0;
  std::vector<std::uint8_t> Pixels;  // Width * Height * 4
  std::uint64_t Version() const { return version_; }
  bool Empty() const { return Width == 0 || Height == 0; }
  // Loads a BMP, JPEG or PNG picture (decodePicture); throws std::runtime_error naming the file.
  void LoadFromFile(const std::string& fileName);
  void Assign(int width, int height, std::vector<std::uint8_t> rgba);
  void Clear();
  void Changed() { version_ = nextVersion(); }

 private:
  static std::uint64_t nextVersion();
  std::uint64_t version_ = nextVersion();
};

enum class TGLTextureMode { tmDecal, tmModulate, tmBlend, tmReplace };
enum class TGLTextureImageAlpha { tiaDefault, tiaOpaque, tiaLuminance, tiaAlphaFromIntensity };
enum class TGLTextureWrap { twBoth, twNone, twVertical, twHorizontal };
enum class TGLBlendingMode { bmOpaque, bmTransparency, bmAdditive, bmAlphaTest50, bmModulate };
enum class TGLFaceCulling { fcBufferDefault, fcCull, fcNoCull };

class TGLTexture {
 public:
  TGLTexture() : Image(std::make_shared<TGLImage>()) {}
  std::shared_ptr<TGLImage> Image;  // shared, so a picture can serve several materials
  bool Disabled = true;
  TGLTextureMode TextureMode = TGLTextureMode::tmDecal;
  TGLTextureImageAlpha ImageAlpha = TGLTextureImageAlpha::tiaDefault;
  TGLTextureWrap TextureWrap = TGLTextureWrap::twBoth;
  glm::vec4 EnvColor{0, 0, 0, 0};  // mixed in by tmBlend
  bool Enabled() const { return !Disabled; }
  void SetEnabled(bool on) { Disabled = !on; }
};

struct TGLFaceProperties {
  glm::vec4 Ambient{0.2f, 0.2f, 0.2f, 1};
  glm::vec4 Diffuse{0.8f, 0.8f, 0.8f, 1};
  glm::vec4 Emission{0, 0, 0, 1};
  glm::vec4 Specular{0, 0, 0, 1};
  float Shininess = 0;
};

class TGLMaterialLibrary;
class TGLLibMaterial;

class TGLMaterial {
 public:
  TGLFaceProperties FrontProperties;
  TGLBlendingMode BlendingMode = TGLBlendingMode::bmOpaque;
  TGLTexture Texture;
  bool NoLighting = false;  // moNoLighting
  TGLFaceCulling FaceCulling = TGLFaceCulling::fcBufferDefault;
  // A library material used instead of this one when it exists.
  TGLMaterialLibrary* MaterialLibrary = nullptr;
  std::string LibMaterialName;
  // The library material this material refers to, or nullptr.
  TGLLibMaterial* LibMaterial() const;
};

class TGLLibMaterial {
 public:
  std::string Name;
  TGLMaterial Material;
  glm::vec3 TextureOffset{0, 0, 0};
  glm::vec3 TextureScale{1, 1, 1};
  // Name of a second (detail) material of the same library whose texture is
  // laid over this one, or empty.
  std::string Texture2Name;
  TGLMaterialLibrary* Library() const { return library_; }
  int Index() const;

 private:
  friend class TGLMaterialLibrary;
  TGLMaterialLibrary* library_ = nullptr;
};

class TGLMaterialLibrary {
 public:
  std::string Name;
  int Count() const { return static_cast<int>(materials_.size()); }
  TGLLibMaterial* Items(int i) const { return materials_[i].get(); }
  TGLLibMaterial* Add(const std::string& name);
  // First material of that name (case-sensitive), or nullptr.
  TGLLibMaterial* LibMaterialByName(const std::string& name) const;
  // A texture material loaded at once from fileName, texture enabled, mode modulate.
  TGLLibMaterial* AddTextureMaterial(const std::string& name, const std::string& fileName);
  void Clear();
  // Counts changes of the library's content (the renderer watches it).
  std::uint64_t Version() const { return version_; }

 private:
  friend class TGLLibMaterial;
  std::vector<std::unique_ptr<TGLLibMaterial>> materials_;
  std::uint64_t version_ = 0;
};

// The material that decides how something is drawn: the library material when
// the reference resolves, else the object's own.
struct TResolvedMaterial {
  const TGLMaterial* material = nullptr;
  const TGLLibMaterial* libMaterial = nullptr;  // for offset, scale, second texture
};
TResolvedMaterial resolveMaterial(const TGLMaterial& own);
