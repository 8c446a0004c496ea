#pragma once
// A stored bitmap font built in memory for tests: every byte has the same
// glyph width unless overridden, with a chosen spacing and character height.

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "scene/font.h"

namespace game_test {

inline std::unique_ptr<TGLStoredBitmapFont> makeFont(int glyphWidth, int spacing, int charHeight,
                                                     const std::map<unsigned char, int>& widths = {}) {
  const int atlasW = 64, atlasH = charHeight;
  std::string b = "GSF1";
  auto u16 = [&](int v) {
    b.push_back(static_cast<char>(v & 0xFF));
    b.push_back(static_cast<char>((v >> 8) & 0xFF));
  };
  u16(atlasW);
  u16(atlasH);
  u16(charHeight);
  u16(spacing & 0xFFFF);
  for (int c = 0; c < 256; ++c) {
    auto it = widths.find(static_cast<unsigned char>(c));
    u16(0);
    u16(0);
    u16(it != widths.end() ? it->second : glyphWidth);
  }
  b.append(static_cast<std::size_t>(atlasW * atlasH), '\xff');
  auto font = std::make_unique<TGLStoredBitmapFont>();
  font->LoadFromMemory(b, "test font");
  return font;
}

}  // namespace game_test
