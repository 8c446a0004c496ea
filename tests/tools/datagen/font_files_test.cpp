// data/font.gsf and data/fontDigits.bmp as the game's loaders read them.

#include "common/paths.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

namespace {

const std::filesystem::path kData = std::filesystem::path(TARVEX_DIST_DIR) / "data";

unsigned u16(const std::string& d, size_t at) {
    return static_cast<unsigned char>(d[at]) | static_cast<unsigned char>(d[at + 1]) << 8;
}
unsigned u32(const std::string& d, size_t at) { return u16(d, at) | u16(d, at + 2) << 16; }

struct Gsf {
    unsigned width, height, charHeight;
    int spacing;
    unsigned x[256], y[256], w[256];
    std::string pixels;
    unsigned coverageOf(int b) const {  // summed coverage of a glyph cell
        unsigned sum = 0;
        for (unsigned yy = 0; yy < charHeight; ++yy)
            for (unsigned xx = 0; xx < w[b]; ++xx)
                sum += static_cast<unsigned char>(pixels[(y[b] + yy) * width + x[b] + xx]);
        return sum;
    }
};

Gsf readGsf() {
    std::string d = common::readFile(kData / "font.gsf");
    Gsf g{};
    EXPECT_EQ(d.substr(0, 4), "GSF1");
    g.width = u16(d, 4);
    g.height = u16(d, 6);
    g.charHeight = u16(d, 8);
    g.spacing = static_cast<std::int16_t>(u16(d, 10));
    for (int b = 0; b < 256; ++b) {
        g.x[b] = u16(d, 12 + 6 * b);
        g.y[b] = u16(d, 14 + 6 * b);
        g.w[b] = u16(d, 16 + 6 * b);
    }
    size_t header = 12 + 256 * 6;
    EXPECT_EQ(d.size(), header + static_cast<size_t>(g.width) * g.height);
    g.pixels = d.substr(header);
    return g;
}

}  // namespace

TEST(FontFile, HasEveryCodePage1250LetterInsideTheAtlas) {
    Gsf g = readGsf();
    ASSERT_EQ(g.pixels.size(), static_cast<size_t>(g.width) * g.height);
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
