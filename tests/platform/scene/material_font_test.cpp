#include <gtest/gtest.h>

#include "scene/scene.h"
#include "test_files.h"

namespace {

TEST(MaterialLibrary, TextureMaterialLookupOffsetAndClear) {
  auto dir = testfiles::tempFolder("mat");
  testfiles::writeFile(dir / "kompas.bmp", testfiles::bmp24(2, 2, {0xFFFFFF, 0, 0x808080, 0x102030}));
  TGLMaterialLibrary lib;
  TGLLibMaterial* m = lib.AddTextureMaterial("compasMAT", (dir / "kompas.bmp").string());
  EXPECT_EQ(lib.LibMaterialByName("compasMAT"), m);
  EXPECT_EQ(lib.LibMaterialByName("compasmat"), nullptr);  // names match exactly
  EXPECT_FALSE(m->Material.Texture.Disabled);
  EXPECT_EQ(m->Material.Texture.TextureMode, TGLTextureMode::tmModulate);
  const TGLImage& img = *m->Material.Texture.Image;
  ASSERT_EQ(img.Width, 2);
  EXPECT_EQ(img.Pixels[0], 255);           // top-left white
  EXPECT_EQ(img.Pixels[3 * 4 + 0], 0x10);  // bottom-right red
  EXPECT_EQ(img.Pixels[3 * 4 + 2], 0x30);  // and blue
  m->TextureOffset.x = 0.312f;             // the compass turns at run time
  TGLHUDSprite sprite;
  sprite.Material.MaterialLibrary = &lib;
  sprite.Material.LibMaterialName = "compasMAT";
  EXPECT_FLOAT_EQ(resolveMaterial(sprite.Material).libMaterial->TextureOffset.x, 0.312f);
  // A texture swapped at run time changes its version for the renderer.
  auto before = img.Version();
  m->Material.Texture.Image->LoadFromFile((dir / "kompas.bmp").string());
  EXPECT_NE(m->Material.Texture.Image->Version(), before);
  lib.Clear();
  EXPECT_EQ(lib.Count(), 0);
  EXPECT_EQ(resolveMaterial(sprite.Material).material, &sprite.Material);  // falls back to its own
  try {
    lib.AddTextureMaterial("x", (dir / "missing.jpg").string());
    ADD_FAILURE();
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("missing.jpg"), std::string::npos);
  }
  EXPECT_EQ(lib.Count(), 0);
}

std::string gsf(int w, int h, int charHeight, int spacing, const std::vector<std::pair<int, TGlyph>>& glyphs) {
  std::string s = "GSF1";
  testfiles::put16(s, w);
  testfiles::put16(s, h);
  testfiles::put16(s, charHeight);
  testfiles::put16(s, unsigned(std::uint16_t(std::int16_t(spacing))));
  std::vector<TGlyph> table(256);
  for (auto& [c, g] : glyphs) table[c] = g;
  for (auto& g : table) {
    testfiles::put16(s, g.X);
    testfiles::put16(s, g.Y);
    testfiles::put16(s, g.Width);
  }
  for (int i = 0; i < w * h; ++i) s.push_back(char(i % 251));
  return s;
}

TEST(BitmapFont, StoredFontMetricsAndTextWidth) {
  TGLStoredBitmapFont font;
  font.LoadFromMemory(gsf(32, 16, 12, 1, {{'A', {0, 0, 7}}, {'i', {8, 0, 3}}, {0xE1, {12, 0, 6}}}), "font.gsf");
  EXPECT_EQ(font.CharHeight(), 12);
  EXPECT_EQ(font.Spacing(), 1);
  EXPECT_EQ(font.CharWidth('A'), 7);
  EXPECT_EQ(font.Glyph('i').X, 8);
  EXPECT_EQ(font.TextWidth(""), 0);
  EXPECT_EQ(font.TextWidth("Ai"), 7 + 1 + 3 + 1);
  EXPECT_EQ(font.TextWidth("\xE1"), 7);                  // Czech letters by byte value
  EXPECT_EQ(font.TextWidth("?"), 1);                     // no glyph: spacing only
  EXPECT_EQ(font.TextWidth("A\rA"), 7 + 1 + 1 + 7 + 1);  // line breaks count as characters
  const TGLImage& atlas = *font.Atlas();
  EXPECT_EQ(atlas.Width, 32);
  EXPECT_EQ(atlas.Pixels[0], 255);
  EXPECT_EQ(atlas.Pixels[4 * 5 + 3], 5);  // coverage becomes alpha
}

TEST(BitmapFont, StoredFontFaultsNameTheFile) {
  struct Case {
    std::string bytes, fault;
  };
  std::string good = gsf(16, 16, 8, 0, {{'A', {0, 0, 7}}});
  const Case cases[] = {
      {"GSF2" + good.substr(4), "not a GSF1 font"},
      {good.substr(0, 100), "glyph table is incomplete"},
      {good.substr(0, good.size() - 1), "glyph picture is incomplete"},
      {gsf(16, 16, 8, 0, {{'A', {12, 0, 7}}}), "outside the picture"},
  };
  for (const Case& c : cases) {
    TGLStoredBitmapFont font;
    try {
      font.LoadFromMemory(c.bytes, "data/font.gsf");
      ADD_FAILURE() << c.fault;
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find("data/font.gsf"), std::string::npos);
      EXPECT_NE(std::string(e.what()).find(c.fault), std::string::npos) << e.what();
    }
  }
}

TEST(BitmapFont, FixedCellDigitsFromAPicture) {
  TGLBitmapFont digits;
  digits.GlyphWidth = 100;
  digits.GlyphHeight = 60;
  auto pic = std::make_shared<TGLImage>();
  pic->Assign(500, 120, std::vector<std::uint8_t>(500 * 120 * 4, 255));
  digits.SetGlyphs(pic);
  EXPECT_EQ(digits.CharHeight(), 60);
  EXPECT_EQ(digits.Glyph('0').X, 0);
  EXPECT_EQ(digits.Glyph('4').X, 400);
  EXPECT_EQ(digits.Glyph('5').X, 0);
  EXPECT_EQ(digits.Glyph('5').Y, 60);
  EXPECT_EQ(digits.CharWidth('A'), 0);
  EXPECT_EQ(digits.TextWidth("0123456789"), 1000);
}

}  // namespace
