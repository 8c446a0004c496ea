#pragma once
// Exact pixel routines of the city pictures on 32-bit images: rectangles
// cover left <= x < right, top <= y < bottom; every access is clipped.

#include <QImage>

#include <algorithm>

namespace generator::pixels {

inline bool inside(const QImage& image, int x, int y) {
  return x >= 0 && y >= 0 && x < image.width() && y < image.height();
}

inline void put(QImage& image, int x, int y, QRgb colour) {
  if (inside(image, x, y)) reinterpret_cast<QRgb*>(image.scanLine(y))[x] = colour;
}

inline void fill(QImage& image, int left, int top, int right, int bottom, QRgb colour) {
  left = std::max(left, 0);
  top = std::max(top, 0);
  right = std::min(right, image.width());
  bottom = std::min(bottom, image.height());
  for (int y = top; y < bottom; ++y) {
    QRgb* row = reinterpret_cast<QRgb*>(image.scanLine(y));
    std::fill(row + left, row + std::max(left, right), colour);
  }
}

// The inside filled with the brush, the one-pixel border drawn with the pen.
inline void rectangle(QImage& image, int left, int top, int right, int bottom, QRgb pen, QRgb brush) {
  if (right <= left || bottom <= top) return;
  fill(image, left, top, right, bottom, brush);
  fill(image, left, top, right, top + 1, pen);
  fill(image, left, bottom - 1, right, bottom, pen);
  fill(image, left, top, left + 1, bottom, pen);
  fill(image, right - 1, top, right, bottom, pen);
}

// `picture` copied opaque with its top-left corner at (x, y).
inline void drawOpaque(QImage& image, const QImage& picture, int x, int y) {
  for (int j = 0; j < picture.height(); ++j) {
    int ty = y + j;
    if (ty < 0 || ty >= image.height()) continue;
    const QRgb* from = reinterpret_cast<const QRgb*>(picture.constScanLine(j));
    QRgb* to = reinterpret_cast<QRgb*>(image.scanLine(ty));
    for (int i = 0; i < picture.width(); ++i) {
      int tx = x + i;
      if (tx >= 0 && tx < image.width()) to[tx] = from[i] | 0xFF000000u;
    }
  }
}

}  // namespace generator::pixels
