#include "scene/font.h"

#include <stdexcept>

#include "common/paths.h"
#include "scene/picture_file.h"

int TGLCustomBitmapFont::TextWidth(const std::string& text) const {
  int w = 0;
  for (unsigned char c : text) w += glyphs_[c].Width + spacing_;
  return w;
}

void TGLStoredBitmapFont::LoadFromFile(const std::string& fileName) {
  std::string bytes;
  try {
    bytes = common::readFile(fileName);
  } catch (const std::exception&) {
    throw std::runtime_error("Cannot load font \"" + fileName + "\": the file cannot be read");
  }
  LoadFromMemory(bytes, fileName);
}

void TGLStoredBitmapFont::LoadFromMemory(const std::string& b, const std::string& name) {
  auto fail = [&](const std::string& why) { throw std::runtime_error("Cannot load font \"" + name + "\": " + why); };
  auto u16 = [&](size_t p) { return unsigned(std::uint8_t(b[p])) | (unsigned(std::uint8_t(b[p + 1])) << 8); };
  const size_t header = 4 + 2 * 4, table = 256 * 6;
  if (b.size() < 4 || b.compare(0, 4, "GSF1") != 0) fail("not a GSF1 font");
  if (b.size() < header + table) fail("the glyph table is incomplete");
  int w = int(u16(4)), h = int(u16(6)), ch = int(u16(8));
  int spacing = int(std::int16_t(u16(10)));
  // A font that draws nothing would leave every menu and message blank.
  if (w == 0 || h == 0 || ch == 0)
    fail("the glyph picture is " + std::to_string(w) + " x " + std::to_string(h) + " with characters " +
         std::to_string(ch) + " high");
  if (ch > h) fail("characters " + std::to_string(ch) + " high do not fit a picture " + std::to_string(h) + " high");
  if (w > kMaxPictureSide || h > kMaxPictureSide || (long long)w * h > kMaxPicturePixels)
    fail("the glyph picture of " + std::to_string(w) + " x " + std::to_string(h) + " is larger than a picture may be");
  if (b.size() < header + table + size_t(w) * h) fail("the glyph picture is incomplete");
  TGlyph glyphs[256];
  bool anyGlyph = false;
  for (int i = 0; i < 256; ++i) {
    size_t p = header + size_t(i) * 6;
    glyphs[i] = {int(u16(p)), int(u16(p + 2)), int(u16(p + 4))};
    if (glyphs[i].Width > 0 && (glyphs[i].X + glyphs[i].Width > w || glyphs[i].Y + ch > h))
      fail("glyph " + std::to_string(i) + " lies outside the picture");
    anyGlyph = anyGlyph || glyphs[i].Width > 0;
  }
  if (!anyGlyph) fail("no character has a glyph");
  std::vector<std::uint8_t> px(size_t(w) * h * 4);
  const size_t cov = header + table;
  for (size_t i = 0; i < size_t(w) * h; ++i) {
    px[i * 4] = px[i * 4 + 1] = px[i * 4 + 2] = 255;
    px[i * 4 + 3] = std::uint8_t(b[cov + i]);
  }
  for (int i = 0; i < 256; ++i) glyphs_[i] = glyphs[i];
  charHeight_ = ch;
  spacing_ = spacing;
  atlas_ = std::make_shared<TGLImage>();
  atlas_->Assign(w, h, std::move(px));
}

void TGLBitmapFont::LoadGlyphsFromFile(const std::string& fileName) {
  auto img = std::make_shared<TGLImage>();
  img->LoadFromFile(fileName);
  SetGlyphs(std::move(img));
}

void TGLBitmapFont::SetGlyphs(std::shared_ptr<TGLImage> picture) {
  // Glyph pictures are drawn light on black: the brightness becomes the alpha.
  std::vector<std::uint8_t> px = picture->Pixels;
  for (size_t i = 0; i + 3 < px.size(); i += 4)
    px[i + 3] = std::uint8_t((px[i] * 299 + px[i + 1] * 587 + px[i + 2] * 114) / 1000);
  atlas_ = std::make_shared<TGLImage>();
  atlas_->Assign(picture->Width, picture->Height, std::move(px));
  charHeight_ = GlyphHeight;
  spacing_ = CharSpacing;
  for (auto& g : glyphs_) g = TGlyph{};
  int cols = GlyphWidth + HSpace > 0 ? (atlas_->Width + HSpace) / (GlyphWidth + HSpace) : 0;
  if (cols <= 0) return;
  for (int c = StartChar; c <= StopChar; ++c) {
    int g = FirstGlyph + (c - StartChar);
    int cx = g % cols, cy = g / cols;
    int x = cx * (GlyphWidth + HSpace), y = cy * (GlyphHeight + VSpace);
    if (y + GlyphHeight > atlas_->Height) continue;
    glyphs_[c] = {x, y, GlyphWidth};
  }
}
