#pragma once
// HUD objects, drawn over the 3D view in tree order. Coordinates are window
// pixels from the top-left corner.

#include <string>

#include "scene/font.h"
#include "scene/objects.h"

// A picture centred on (Position.X, Position.Y), Width x Height pixels, turned
// counter-clockwise by Rotation degrees; tinted by the material's diffuse colour
// (white unless set). Parents' frames do not move HUD objects; a hidden parent hides them.
class TGLHUDSprite : public TGLSprite {
 public:
  TGLHUDSprite() {
    Material.Texture.TextureMode = TGLTextureMode::tmModulate;
    Material.FrontProperties.Diffuse = {1, 1, 1, 1};
  }
};

enum class TGLTextAlignment { taLeftJustify, taCenter, taRightJustify };
enum class TGLTextLayout { tlTop, tlCenter, tlBottom };

// Text whose first line's top-left corner is at (Position.X, Position.Y);
// character 13 breaks lines (a following 10 is skipped); glyphs scaled by Scale X/Y.
class TGLHUDText : public TGLBaseSceneObject {
 public:
  std::string Text;  // bytes (code page 1250 for Czech)
  TGLCustomBitmapFont* BitmapFont = nullptr;
  glm::vec4 ModulateColor{1, 1, 1, 1};
  TGLTextAlignment Alignment = TGLTextAlignment::taLeftJustify;
  TGLTextLayout Layout = TGLTextLayout::tlTop;
};
