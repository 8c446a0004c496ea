#include "game/hud/icons.h"

#include <cstdint>
#include <memory>

namespace game {

bool isWeaponCursorIcon(const std::string& name) {
  return name == "iconCURmachinegun" || name == "iconCURrocket" || name == "iconCURmortar";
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
