// Writes data/font.gsf and data/fontDigits.bmp.

#include "common/paths.h"
#include "fonts/font_atlas.h"
#include "registry.h"

namespace {

// 26 pixels per em gives cells of 31 pixels: HUD texts scale them by H/1024
// and menus by size/24000 of the height, so they stay crisp from 800 x 600
// to 1600 x 1200.
constexpr int kPixelSize = 26;

datagen::DatagenRegistration fontsWriter(datagen::Writer{
    "fonts", datagen::kOrderTexts, [](const std::filesystem::path& programFolder) {
      auto ttf = datagen::fonts::fontFile();
      common::writeFileAtomically(programFolder / "data" / "font.gsf",
                                  datagen::fonts::encodeGsf(datagen::fonts::rasteriseCp1250(ttf, kPixelSize)));
      common::writeFileAtomically(programFolder / "data" / "fontDigits.bmp", datagen::fonts::digitStripBmp(ttf));
    }});

}  // namespace
