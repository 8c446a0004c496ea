#include "generator/bmp_file.h"

#include "common/paths.h"

#include <QString>

#include <cstdint>
#include <stdexcept>

namespace generator {

namespace {

void put16(std::string& out, std::uint16_t v) {
  out += static_cast<char>(v & 0xFF);
  out += static_cast<char>(v >> 8);
}

void put32(std::string& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
}

}  // namespace

std::string encodeBmp24(const QImage& picture) {
  if (picture.isNull()) throw std::invalid_argument("cannot write an empty picture as a bitmap");
  const QImage image = picture.format() == QImage::Format_RGB32 || picture.format() == QImage::Format_ARGB32
                           ? picture
                           : picture.convertToFormat(QImage::Format_RGB32);
  const std::uint32_t w = static_cast<std::uint32_t>(image.width());
  const std::uint32_t h = static_cast<std::uint32_t>(image.height());
  const std::uint32_t stride = (w * 3 + 3) & ~3u;
  const std::uint32_t pixelBytes = stride * h;
  std::string out;
  out.reserve(54 + pixelBytes);
  out += "BM";
  put32(out, 54 + pixelBytes);
  put32(out, 0);
  put32(out, 54);
  put32(out, 40);  // BITMAPINFOHEADER
  put32(out, w);
  put32(out, h);  // positive: bottom-up
  put16(out, 1);
  put16(out, 24);
  put32(out, 0);  // no compression
  put32(out, pixelBytes);
  put32(out, 2835);  // 72 dpi
  put32(out, 2835);
  put32(out, 0);
  put32(out, 0);
  const size_t start = out.size();
  out.resize(start + pixelBytes, '\0');
  char* data = out.data() + start;
  for (std::uint32_t y = 0; y < h; ++y) {
    const QRgb* row = reinterpret_cast<const QRgb*>(image.constScanLine(static_cast<int>(h - 1 - y)));
    char* to = data + static_cast<size_t>(y) * stride;
    for (std::uint32_t x = 0; x < w; ++x) {
      to[3 * x] = static_cast<char>(qBlue(row[x]));
      to[3 * x + 1] = static_cast<char>(qGreen(row[x]));
      to[3 * x + 2] = static_cast<char>(qRed(row[x]));
    }
  }
  return out;
}

void saveBmp24(const QImage& picture, const std::filesystem::path& path) {
  common::writeFileAtomically(path, encodeBmp24(picture));
}

QImage loadPicture(const std::filesystem::path& path) {
  QImage image;
  if (!image.load(QString::fromStdString(path.string()))) return {};
  return image.convertToFormat(QImage::Format_RGB32);
}

}  // namespace generator
