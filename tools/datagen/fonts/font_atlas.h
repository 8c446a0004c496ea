#pragma once
// The game's bitmap fonts, rasterised with FreeType from the DejaVu fonts:
//
// data/font.gsf, indexed by byte value (code page 1250), little-endian:
//   "GSF1"; uint16 atlas width W; uint16 atlas height H; uint16 character
//   height (every glyph cell is this tall); int16 spacing (pixels added per
//   character); 256 records by byte value of uint16 x, uint16 y (top-left of
//   the glyph cell in the atlas), uint16 width (0 = no glyph); then W*H bytes
//   of 8-bit coverage, row-major from the top row. Glyphs are white: the
//   coverage is their alpha.
//
// data/fontDigits.bmp: the digits "0" to "9" in one row of fixed cells
//   kDigitCellWidth x kDigitCellHeight, white on black (brightness is coverage).

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace datagen::fonts {

struct GlyphCell {
  std::uint16_t x = 0, y = 0, width = 0;
};

struct FontAtlas {
  int width = 0, height = 0;
  int charHeight = 0;
  int spacing = 0;
  std::array<GlyphCell, 256> glyphs{};
  std::vector<std::uint8_t> coverage;  // width * height, top row first
};

inline constexpr int kDigitCellWidth = 100;
inline constexpr int kDigitCellHeight = 60;

// The Debian font that both are made from.
std::filesystem::path fontFile();

// Rasterises bytes 0x20..0xFF through code page 1250 at `pixelSize`.
FontAtlas rasteriseCp1250(const std::filesystem::path& ttf, int pixelSize);

std::string encodeGsf(const FontAtlas& atlas);

// 24-bit BMP of the ten digit cells.
std::string digitStripBmp(const std::filesystem::path& ttf);

}  // namespace datagen::fonts
