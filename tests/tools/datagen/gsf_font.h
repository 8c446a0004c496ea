#pragma once
// A reader of data/font.gsf for the checks: glyph cells and their coverage.

#include "common/paths.h"

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>

struct GsfFont {
  unsigned width = 0, height = 0, charHeight = 0;
  int spacing = 0;
  unsigned x[256] = {}, y[256] = {}, w[256] = {};
  std::string pixels;
  bool sizeMatches = false;

  static unsigned u16(const std::string& d, size_t at) {
    return static_cast<unsigned char>(d[at]) | static_cast<unsigned char>(d[at + 1]) << 8;
  }

  static GsfFont read(const std::filesystem::path& path) {
    std::string d = common::readFile(path);
    if (d.size() < 12 + 256 * 6 || d.substr(0, 4) != "GSF1") throw std::runtime_error("not a GSF1 font");
    GsfFont g;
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
    g.sizeMatches = d.size() == header + static_cast<size_t>(g.width) * g.height;
    g.pixels = d.substr(header);
    return g;
  }

  // The game's text width: the characters' widths plus the spacing per character.
  double textWidth(const std::string& text) const {
    double sum = 0;
    for (unsigned char c : text) sum += w[c] + spacing;
    return sum;
  }

  // Summed coverage of a glyph cell.
  unsigned coverageOf(int b) const {
    unsigned sum = 0;
    for (unsigned yy = 0; yy < charHeight; ++yy)
      for (unsigned xx = 0; xx < w[b]; ++xx) sum += static_cast<unsigned char>(pixels[(y[b] + yy) * width + x[b] + xx]);
    return sum;
  }
};
