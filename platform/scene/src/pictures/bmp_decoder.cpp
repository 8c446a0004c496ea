// Windows bitmaps: uncompressed 1, 4, 8 (palette), 16, 24 and 32 bits a
// pixel, bit fields for 16 and 32, bottom-up or top-down rows.

#include <algorithm>
#include <bit>
#include <cstdint>

#include "picture_decoders.h"

namespace {

constexpr std::size_t kFileHeaderBytes = 14;
constexpr std::uint32_t kUncompressed = 0, kBitFields = 3;

class Bytes {
 public:
  explicit Bytes(const std::string& b) : b_(b) {}
  bool has(std::size_t pos, std::size_t n) const { return pos <= b_.size() && n <= b_.size() - pos; }
  std::uint8_t u8(std::size_t p) const { return std::uint8_t(b_[p]); }
  std::uint16_t u16(std::size_t p) const { return std::uint16_t(u8(p) | (u8(p + 1) << 8)); }
  std::uint32_t u32(std::size_t p) const { return u16(p) | (std::uint32_t(u16(p + 2)) << 16); }
  std::size_t size() const { return b_.size(); }

 private:
  const std::string& b_;
};

// One colour channel of a bit-field pixel, scaled to 0..255.
class Channel {
 public:
  explicit Channel(std::uint32_t mask) : mask_(mask) {
    if (!mask) return;
    shift_ = std::countr_zero(mask);
    max_ = std::uint64_t(mask >> shift_);
    max_ = (std::uint64_t(1) << std::bit_width(max_)) - 1;
  }
  bool present() const { return mask_ != 0; }
  std::uint8_t of(std::uint32_t pixel) const {
    if (!mask_) return 0;
    return std::uint8_t(std::uint64_t((pixel & mask_) >> shift_) * 255 / max_);
  }

 private:
  std::uint32_t mask_ = 0;
  int shift_ = 0;
  std::uint64_t max_ = 1;
};

}  // namespace

TDecodedPicture decodeBmp(const std::string& file) {
  const Bytes b(file);
  if (!b.has(0, kFileHeaderBytes + 4)) throw TPictureFault("the BMP header is cut short");
  const std::uint32_t dataOffset = b.u32(10);
  const std::uint32_t infoBytes = b.u32(14);
  if (infoBytes < 40) throw TPictureFault("the BMP header is not a Windows bitmap header");
  if (!b.has(kFileHeaderBytes, infoBytes)) throw TPictureFault("the BMP header is cut short");
  const long long width = std::int32_t(b.u32(18));
  const long long declaredHeight = std::int32_t(b.u32(22));
  const int bits = b.u16(28);
  const std::uint32_t compression = b.u32(30);
  const std::uint32_t coloursUsed = b.u32(46);
  const bool topDown = declaredHeight < 0;
  const long long height = topDown ? -declaredHeight : declaredHeight;

  if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32)
    throw TPictureFault("a BMP of " + std::to_string(bits) + " bits a pixel is not supported");
  if (!(compression == kUncompressed || (compression == kBitFields && (bits == 16 || bits == 32))))
    throw TPictureFault("a compressed BMP is not supported");
  checkPictureSize(width, height);
  const std::string size = std::to_string(width) + " x " + std::to_string(height);
  const std::size_t stride = std::size_t((width * bits + 31) / 32 * 4);
  const std::size_t pixelBytes = stride * std::size_t(height);
  if (!b.has(dataOffset, pixelBytes))
    throw TPictureFault("the picture declares " + size + " pixels, " + std::to_string(pixelBytes) +
                        " bytes that the file does not hold");

  // Palette (BGRx entries after the header) or bit fields.
  std::size_t paletteSize = 0;
  const std::size_t palette = kFileHeaderBytes + infoBytes;
  if (bits <= 8) {
    // Without a count, the palette fills the gap up to the pixels.
    const std::size_t gap = dataOffset > palette ? (dataOffset - palette) / 4 : 0;
    paletteSize = coloursUsed ? coloursUsed : std::min(gap, std::size_t(1) << bits);
    if (paletteSize == 0 || paletteSize > 256 || !b.has(palette, paletteSize * 4))
      throw TPictureFault("the BMP palette is missing or cut short");
  }
  std::uint32_t masks[4] = {0, 0, 0, 0};
  if (compression == kBitFields) {
    if (!b.has(54, 12)) throw TPictureFault("the BMP bit fields are cut short");
    for (int i = 0; i < 3; ++i) masks[i] = b.u32(54 + 4 * i);
    if (infoBytes >= 56) masks[3] = b.u32(66);
  } else if (bits == 16) {
    masks[0] = 0x7C00, masks[1] = 0x03E0, masks[2] = 0x001F;
  } else if (bits == 32) {
    masks[0] = 0xFF0000, masks[1] = 0xFF00, masks[2] = 0xFF, masks[3] = 0xFF000000;
  }
  const Channel red(masks[0]), green(masks[1]), blue(masks[2]), alpha(masks[3]);

  TDecodedPicture out;
  out.width = int(width);
  out.height = int(height);
  out.rgba.resize(std::size_t(width) * std::size_t(height) * 4);
  bool anyAlpha = false;
  for (long long y = 0; y < height; ++y) {
    const std::size_t row = dataOffset + stride * std::size_t(topDown ? y : height - 1 - y);
    std::uint8_t* px = &out.rgba[std::size_t(y) * std::size_t(width) * 4];
    for (long long x = 0; x < width; ++x, px += 4) {
      px[3] = 255;
      if (bits <= 8) {
        const std::size_t bit = std::size_t(x) * bits;
        const unsigned index = (b.u8(row + bit / 8) >> (8 - bits - bit % 8)) & ((1u << bits) - 1);
        const std::size_t entry = palette + 4 * std::size_t(index);
        const bool known = index < paletteSize;
        px[0] = known ? b.u8(entry + 2) : 0;
        px[1] = known ? b.u8(entry + 1) : 0;
        px[2] = known ? b.u8(entry) : 0;
      } else if (bits == 24) {
        const std::size_t p = row + std::size_t(x) * 3;
        px[0] = b.u8(p + 2);
        px[1] = b.u8(p + 1);
        px[2] = b.u8(p);
      } else {
        const std::size_t p = row + std::size_t(x) * (bits / 8);
        const std::uint32_t v = bits == 16 ? b.u16(p) : b.u32(p);
        px[0] = red.of(v);
        px[1] = green.of(v);
        px[2] = blue.of(v);
        if (alpha.present()) {
          px[3] = alpha.of(v);
          anyAlpha = anyAlpha || px[3] != 0;
        }
      }
    }
  }
  // Many writers leave the fourth byte zero: such a picture is opaque.
  if (alpha.present() && !anyAlpha)
    for (std::size_t i = 3; i < out.rgba.size(); i += 4) out.rgba[i] = 255;
  return out;
}
