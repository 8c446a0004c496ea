#include "fonts/font_atlas.h"

#include "support/little_endian.h"
#include "common/codepage.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <memory>
#include <stdexcept>

namespace datagen::fonts {

namespace {

// Unicode code point of a code page 1250 byte, 0 when the byte has none.
char32_t cp1250CodePoint(unsigned char byte) {
  if (byte < 0x20 || byte == 0x7F) return 0;
  std::string utf8 = common::cp1250ToUtf8(std::string(1, static_cast<char>(byte)));
  if (utf8.empty() || (utf8 == "?" && byte != '?')) return 0;
  unsigned char c0 = static_cast<unsigned char>(utf8[0]);
  if (c0 < 0x80) return c0;
  if ((c0 & 0xE0) == 0xC0 && utf8.size() >= 2) return ((c0 & 0x1F) << 6) | (utf8[1] & 0x3F);
  if ((c0 & 0xF0) == 0xE0 && utf8.size() >= 3) return ((c0 & 0x0F) << 12) | ((utf8[1] & 0x3F) << 6) | (utf8[2] & 0x3F);
  return 0;
}

struct Library {
  FT_Library lib = nullptr;
  FT_Face face = nullptr;
  Library(const std::filesystem::path& ttf) {
    if (FT_Init_FreeType(&lib)) throw std::runtime_error("FreeType does not start");
    if (FT_New_Face(lib, ttf.c_str(), 0, &face)) {
      FT_Done_FreeType(lib);
      throw std::runtime_error("cannot load the font " + ttf.string());
    }
  }
  ~Library() {
    FT_Done_Face(face);
    FT_Done_FreeType(lib);
  }
};

}  // namespace

std::filesystem::path fontFile() {
  std::filesystem::path p = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
  if (!std::filesystem::exists(p))
    throw std::runtime_error(p.string() + " is missing (Debian package fonts-dejavu-core)");
  return p;
}

FontAtlas rasteriseCp1250(const std::filesystem::path& ttf, int pixelSize) {
  Library ft(ttf);
  FT_Set_Pixel_Sizes(ft.face, 0, pixelSize);
  const int ascender = static_cast<int>((ft.face->size->metrics.ascender + 63) >> 6);
  const int descender = static_cast<int>((-ft.face->size->metrics.descender + 63) >> 6);

  FontAtlas atlas;
  atlas.charHeight = ascender + descender;
  atlas.spacing = 1;
  atlas.width = 512;

  struct Rendered {
    int width = 0;
    int left = 0, top = 0, rows = 0, pitchWidth = 0;
    std::vector<std::uint8_t> pixels;
  };
  std::array<Rendered, 256> rendered;
  for (int b = 0; b < 256; ++b) {
    char32_t cp = cp1250CodePoint(static_cast<unsigned char>(b));
    if (cp == 0) continue;
    if (cp == 0xA0) cp = ' ';  // no-break space draws as a space
    if (FT_Get_Char_Index(ft.face, cp) == 0) continue;
    if (FT_Load_Char(ft.face, cp, FT_LOAD_RENDER)) continue;
    FT_GlyphSlot g = ft.face->glyph;
    Rendered& r = rendered[b];
    r.width = static_cast<int>((g->advance.x + 32) >> 6);
    r.left = std::max(0, g->bitmap_left);  // a glyph never reaches left of its cell
    r.top = ascender - g->bitmap_top;
    r.rows = static_cast<int>(g->bitmap.rows);
    r.pitchWidth = static_cast<int>(g->bitmap.width);
    r.pixels.resize(static_cast<size_t>(r.rows) * r.pitchWidth);
    for (int y = 0; y < r.rows; ++y)
      for (int x = 0; x < r.pitchWidth; ++x)
        r.pixels[static_cast<size_t>(y) * r.pitchWidth + x] = g->bitmap.buffer[y * g->bitmap.pitch + x];
    r.width = std::max(r.width, 1);
  }

  // Shelf packing with a one-pixel gap so that filtering never bleeds.
  int x = 1, y = 1;
  for (int b = 0; b < 256; ++b) {
    if (rendered[b].width == 0) continue;
    if (x + rendered[b].width + 1 > atlas.width) {
      x = 1;
      y += atlas.charHeight + 1;
    }
    atlas.glyphs[b] = {static_cast<std::uint16_t>(x), static_cast<std::uint16_t>(y),
                       static_cast<std::uint16_t>(rendered[b].width)};
    x += rendered[b].width + 1;
  }
  atlas.height = (y + atlas.charHeight + 1 + 3) / 4 * 4;
  atlas.coverage.assign(static_cast<size_t>(atlas.width) * atlas.height, 0);
  for (int b = 0; b < 256; ++b) {
    const Rendered& r = rendered[b];
    const GlyphCell& c = atlas.glyphs[b];
    if (c.width == 0) continue;
    for (int py = 0; py < r.rows; ++py) {
      int cy = r.top + py;
      if (cy < 0 || cy >= atlas.charHeight) continue;
      for (int px = 0; px < r.pitchWidth; ++px) {
        int cx = r.left + px;
        if (cx >= c.width) continue;
        std::uint8_t v = r.pixels[static_cast<size_t>(py) * r.pitchWidth + px];
        auto& dst = atlas.coverage[static_cast<size_t>(c.y + cy) * atlas.width + c.x + cx];
        dst = std::max(dst, v);
      }
    }
  }
  return atlas;
}

std::string encodeGsf(const FontAtlas& a) {
  std::string out = "GSF1";
  put16(out, static_cast<std::uint16_t>(a.width));
  put16(out, static_cast<std::uint16_t>(a.height));
  put16(out, static_cast<std::uint16_t>(a.charHeight));
  put16(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(a.spacing)));
  for (const auto& g : a.glyphs) {
    put16(out, g.x);
    put16(out, g.y);
    put16(out, g.width);
  }
  out.append(reinterpret_cast<const char*>(a.coverage.data()), a.coverage.size());
  return out;
}

std::string digitStripBmp(const std::filesystem::path& ttf) {
  const int w = kDigitCellWidth * 10, h = kDigitCellHeight;
  std::vector<std::uint8_t> grey(static_cast<size_t>(w) * h, 0);
  Library ft(ttf);
  // Wide display digits: stretched sideways to fill the broad cells.
  FT_Set_Pixel_Sizes(ft.face, 96, 70);
  for (int d = 0; d < 10; ++d) {
    if (FT_Load_Char(ft.face, '0' + d, FT_LOAD_RENDER)) throw std::runtime_error("no glyph for a digit");
    FT_GlyphSlot g = ft.face->glyph;
    int bw = static_cast<int>(g->bitmap.width), bh = static_cast<int>(g->bitmap.rows);
    int ox = d * kDigitCellWidth + (kDigitCellWidth - bw) / 2;
    int oy = (h - bh) / 2;
    for (int y = 0; y < bh; ++y)
      for (int x = 0; x < bw; ++x) {
        int tx = ox + x, ty = oy + y;
        if (tx < d * kDigitCellWidth || tx >= (d + 1) * kDigitCellWidth || ty < 0 || ty >= h) continue;
        grey[static_cast<size_t>(ty) * w + tx] = g->bitmap.buffer[y * g->bitmap.pitch + x];
      }
  }
  const int rowBytes = (w * 3 + 3) / 4 * 4;
  std::string out = "BM";
  put32(out, static_cast<std::uint32_t>(54 + rowBytes * h));
  put32(out, 0);
  put32(out, 54);
  put32(out, 40);
  put32(out, static_cast<std::uint32_t>(w));
  put32(out, static_cast<std::uint32_t>(h));
  put16(out, 1);
  put16(out, 24);
  put32(out, 0);
  put32(out, static_cast<std::uint32_t>(rowBytes * h));
  put32(out, 2835);
  put32(out, 2835);
  put32(out, 0);
  put32(out, 0);
  for (int y = h - 1; y >= 0; --y) {  // bottom row first
    std::string row;
    for (int x = 0; x < w; ++x) {
      char v = static_cast<char>(grey[static_cast<size_t>(y) * w + x]);
      row += v;
      row += v;
      row += v;
    }
    row.resize(rowBytes, '\0');
    out += row;
  }
  return out;
}

}  // namespace datagen::fonts
