#include "game/hud/icons.h"

#include <cstdint>
#include <memory>

namespace game {

bool isWeaponCursorIcon(const std::string& name) {
  return name == "iconCURmachinegun" || name == "iconCURrocket" || name == "iconCURmortar";
}

glm::vec2 cursorHotSpot(const std::string& iconName) {
  if (iconName == "iconCUR") return {10.0f / 128.0f, 8.0f / 128.0f};
  return {0.5f, 0.5f};
}

glm::vec2 cursorSpriteCentre(glm::vec2 pointer, glm::vec2 size, const std::string& iconName) {
  return pointer + size * (glm::vec2(0.5f) - cursorHotSpot(iconName));
}

void luminanceToAlpha(TGLImage& image) {
  auto& px = image.Pixels;
  for (std::size_t i = 0; i + 3 < px.size(); i += 4) {
    // Rec. 601 weights, the same the renderer uses for tiaLuminance.
    const unsigned luma = (299u * px[i] + 587u * px[i + 1] + 114u * px[i + 2]) / 1000u;
    px[i + 3] = static_cast<std::uint8_t>(luma);
  }
  image.Changed();
}

TGLLibMaterial* addIcon(TGLMaterialLibrary& library, const std::string& name, const std::filesystem::path& dataFolder) {
  auto image = std::make_shared<TGLImage>();
  image->LoadFromFile((dataFolder / (name + ".jpg")).string());  // throws before the library changes
  luminanceToAlpha(*image);

  TGLLibMaterial* icon = library.Add(name);
  TGLMaterial& m = icon->Material;
  m.BlendingMode = TGLBlendingMode::bmTransparency;
  m.NoLighting = true;
  m.Texture.Image = std::move(image);
  m.Texture.ImageAlpha = TGLTextureImageAlpha::tiaLuminance;
  m.Texture.TextureMode = isWeaponCursorIcon(name) ? TGLTextureMode::tmBlend : TGLTextureMode::tmReplace;
  m.Texture.TextureWrap = TGLTextureWrap::twNone;
  m.Texture.SetEnabled(true);
  return icon;
}

}  // namespace game
