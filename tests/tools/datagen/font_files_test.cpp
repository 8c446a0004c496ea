// data/font.gsf and data/fontDigits.bmp as the game's loaders read them.

#include "common/paths.h"
#include "gsf_font.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

namespace {

const std::filesystem::path kData = std::filesystem::path(TARVEX_DIST_DIR) / "data";

unsigned u16(const std::string& d, size_t at) { return GsfFont::u16(d, at); }
unsigned u32(const std::string& d, size_t at) { return u16(d, at) | u16(d, at + 2) << 16; }

}  // namespace

TEST(FontFile, HasEveryCodePage1250LetterInsideTheAtlas) {
  GsfFont g = GsfFont::read(kData / "font.gsf");
  ASSERT_TRUE(g.sizeMatches);
  EXPECT_GE(g.charHeight, 20u);
  EXPECT_LE(g.charHeight, 64u);
  EXPECT_GE(g.spacing, 0);
  for (int b = 0; b < 256; ++b) {
    if (g.w[b] == 0) continue;
    EXPECT_LE(g.x[b] + g.w[b], g.width) << b;
    EXPECT_LE(g.y[b] + g.charHeight, g.height) << b;
  }
  // Control bytes have no glyph; CR must not widen a wrapped line.
  for (int b : {0, 10, 13, 31}) EXPECT_EQ(g.w[b], 0u) << b;
  // The space advances but draws nothing.
  EXPECT_GT(g.w[' '], 0u);
  EXPECT_EQ(g.coverageOf(' '), 0u);
  // Latin letters, digits, punctuation of the texts and the Czech letters of
  // code page 1250: š ť ž Š Ť Ž á č é ě í ď ň ó ř ů ú ý Č Ř Ů.
  const std::string needed = std::string("AZaz09%,-.:[]+<>?!") +
                             "\x9A\x9D\x9E\x8A\x8D\x8E\xE1\xE8\xE9\xEC\xED\xEF\xF2\xF3\xF8\xF9\xFA\xFD\xC8\xD8\xD9";
  for (unsigned char b : needed) {
    EXPECT_GT(g.w[b], 0u) << int(b);
    EXPECT_GT(g.coverageOf(b), 255u * 4) << int(b);
  }
  // Accented letters differ from their base letters.
  EXPECT_NE(g.coverageOf(0xE8), g.coverageOf('c'));
  EXPECT_NE(g.coverageOf(0x9A), g.coverageOf('s'));
}

TEST(FontFile, DigitStripIsOneRowOfTenCells) {
  std::string d = common::readFile(kData / "fontDigits.bmp");
  ASSERT_GT(d.size(), 54u);
  EXPECT_EQ(d.substr(0, 2), "BM");
  unsigned w = u32(d, 18), h = u32(d, 22), bpp = u16(d, 28);
  EXPECT_EQ(w, 1000u);
  EXPECT_EQ(h, 60u);
  ASSERT_EQ(bpp, 24u);
  unsigned offset = u32(d, 10), row = (w * 3 + 3) / 4 * 4;
  ASSERT_GE(d.size(), offset + row * h);
  for (unsigned cell = 0; cell < 10; ++cell) {
    unsigned lit = 0;
    for (unsigned y = 0; y < h; ++y)
      for (unsigned x = cell * 100; x < cell * 100 + 100; ++x)
        if (static_cast<unsigned char>(d[offset + y * row + x * 3]) > 128) ++lit;
    EXPECT_GT(lit, 300u) << "digit " << cell;
  }
}
