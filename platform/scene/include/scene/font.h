#pragma once
// Bitmap fonts indexed by byte value. Glyph pictures are white; their alpha is
// the coverage. Text width = sum over characters of (glyph width + Spacing);
// the empty text has width 0.

#include <cstdint>
#include <memory>
#include <string>

#include "scene/material.h"

struct TGlyph {
  int X = 0, Y = 0, Width = 0;  // top-left of the cell in the atlas; Width 0 = no glyph
};

class TGLCustomBitmapFont {
 public:
  virtual ~TGLCustomBitmapFont() = default;
  int CharHeight() const { return charHeight_; }
  int Spacing() const { return spacing_; }
  const TGlyph& Glyph(unsigned char c) const { return glyphs_[c]; }
  int CharWidth(unsigned char c) const { return glyphs_[c].Width; }
  int TextWidth(const std::string& text) const;
  // The glyph atlas (RGBA, white with coverage alpha for stored fonts).
  const std::shared_ptr<TGLImage>& Atlas() const { return atlas_; }

 protected:
  TGlyph glyphs_[256];
  int charHeight_ = 0;
  int spacing_ = 0;
  std::shared_ptr<TGLImage> atlas_ = std::make_shared<TGLImage>();
};

// Our stored font format "GSF1" (data/font.gsf), little-endian:
//   "GSF1", uint16 atlas width W, uint16 atlas height H, uint16 character height,
//   int16 spacing, 256 x (uint16 x, uint16 y, uint16 width) by byte value,
//   then W*H bytes of 8-bit coverage, rows from the top.
class TGLStoredBitmapFont : public TGLCustomBitmapFont {
 public:
  // Throws std::runtime_error naming the file and the fault.
  void LoadFromFile(const std::string& fileName);
  void LoadFromMemory(const std::string& bytes, const std::string& nameForErrors);
};

// Fixed cells cut from a picture: characters StartChar..StopChar map to glyphs
// FirstGlyph.. ; glyph g is the cell (g mod columns, g div columns), cells of
// CharWidth x CharHeight laid left to right, top to bottom, separated by
// HSpace/VSpace pixels. No spacing between characters unless Spacing is set.
class TGLBitmapFont : public TGLCustomBitmapFont {
 public:
  int GlyphWidth = 16, GlyphHeight = 16;
  int HSpace = 0, VSpace = 0;
  unsigned char StartChar = '0', StopChar = '9';
  int FirstGlyph = 0;
  int CharSpacing = 0;
  void LoadGlyphsFromFile(const std::string& fileName);  // throws naming the file
  void SetGlyphs(std::shared_ptr<TGLImage> picture);
};
