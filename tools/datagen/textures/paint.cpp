#include "textures/paint.h"

#include "common/paths.h"

#include <QBuffer>
#include <QFont>
#include <QGuiApplication>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace datagen::textures {

namespace {

std::string encode(const QImage& img, const char* format, int quality) {
  QByteArray bytes;
  QBuffer buf(&bytes);
  buf.open(QIODevice::WriteOnly);
  if (!img.save(&buf, format, quality)) throw std::runtime_error(std::string("cannot encode ") + format + " picture");
  return std::string(bytes.constData(), size_t(bytes.size()));
}

int clamp255(int v) { return std::clamp(v, 0, 255); }

}  // namespace

void saveJpeg(const std::filesystem::path& file, const QImage& img) {
  common::writeFileAtomically(file, encode(img.convertToFormat(QImage::Format_RGB888), "JPG", kJpegQuality));
}

void saveBmp24(const std::filesystem::path& file, const QImage& img) {
  common::writeFileAtomically(file, encode(img.convertToFormat(QImage::Format_RGB888), "BMP", -1));
}

float hashNoise(int x, int y, uint32_t seed) {
  uint32_t h = uint32_t(x) * 374761393u + uint32_t(y) * 668265263u + seed * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  h ^= h >> 16;
  return float(h & 0xFFFFFF) / float(0x1000000);
}

float valueNoise(float x, float y, uint32_t seed) {
  int x0 = int(std::floor(x)), y0 = int(std::floor(y));
  float fx = x - x0, fy = y - y0;
  fx = fx * fx * (3 - 2 * fx);
  fy = fy * fy * (3 - 2 * fy);
  float a = hashNoise(x0, y0, seed), b = hashNoise(x0 + 1, y0, seed);
  float c = hashNoise(x0, y0 + 1, seed), d = hashNoise(x0 + 1, y0 + 1, seed);
  return (a + (b - a) * fx) + ((c + (d - c) * fx) - (a + (b - a) * fx)) * fy;
}

void grain(QImage& img, QRect r, int amplitude, uint32_t seed) {
  r = r.intersected(img.rect());
  for (int y = r.top(); y <= r.bottom(); ++y)
    for (int x = r.left(); x <= r.right(); ++x) {
      int d = int((hashNoise(x, y, seed) * 2 - 1) * amplitude);
      QRgb c = img.pixel(x, y);
      img.setPixel(x, y, qRgb(clamp255(qRed(c) + d), clamp255(qGreen(c) + d), clamp255(qBlue(c) + d)));
    }
}

void blotches(QImage& img, QRect r, float scale, int amplitude, uint32_t seed) {
  r = r.intersected(img.rect());
  for (int y = r.top(); y <= r.bottom(); ++y)
    for (int x = r.left(); x <= r.right(); ++x) {
      float n =
          valueNoise(x / scale, y / scale, seed) * 0.65f + valueNoise(x / scale * 3, y / scale * 3, seed + 7) * 0.35f;
      int d = int((n * 2 - 1) * amplitude);
      QRgb c = img.pixel(x, y);
      img.setPixel(x, y, qRgb(clamp255(qRed(c) + d), clamp255(qGreen(c) + d), clamp255(qBlue(c) + d)));
    }
}

void fillCell(QPainter& p, QRect r, QColor c) { p.fillRect(r, c); }

void facade(QPainter& p, QRect r, QColor wall, QColor glass, int cols, int rows, float litShare, uint32_t seed,
            bool ledges) {
  p.fillRect(r, wall);
  float cw = float(r.width()) / cols, rh = float(r.height()) / rows;
  for (int j = 0; j < rows; ++j) {
    if (ledges) p.fillRect(QRectF(r.left(), r.top() + j * rh + rh * 0.9, r.width(), rh * 0.1), wall.darker(130));
    for (int i = 0; i < cols; ++i) {
      QRectF w(r.left() + i * cw + cw * 0.24, r.top() + j * rh + rh * 0.26, cw * 0.52, rh * 0.46);
      bool lit = hashNoise(i, j, seed) < litShare;
      QColor g = lit ? QColor(255, 226, 150) : glass;
      p.fillRect(w.adjusted(-1, -1, 1, 1), wall.darker(160));
      p.fillRect(w, g);
      p.fillRect(QRectF(w.left(), w.top(), w.width(), w.height() * 0.3), g.lighter(125));
    }
  }
}

void panelLines(QPainter& p, QRect r, QColor base, QColor line, int cols, int rows) {
  p.fillRect(r, base);
  p.setPen(QPen(line, std::max(1, r.width() / 64)));
  for (int i = 1; i < cols; ++i) {
    int x = r.left() + r.width() * i / cols;
    p.drawLine(x, r.top(), x, r.bottom());
  }
  for (int j = 1; j < rows; ++j) {
    int y = r.top() + r.height() * j / rows;
    p.drawLine(r.left(), y, r.right(), y);
  }
  p.setPen(Qt::NoPen);
}

void stripes(QPainter& p, QRect r, QColor a, QColor b, int count, bool diagonal) {
  p.fillRect(r, a);
  p.save();
  p.setClipRect(r);
  p.setPen(Qt::NoPen);
  p.setBrush(b);
  float w = float(r.width()) / count;
  for (int i = -count; i < 2 * count; i += 2) {
    QPolygonF poly;
    float x = r.left() + i * w;
    float shift = diagonal ? r.height() : 0;
    poly << QPointF(x, r.bottom() + 1) << QPointF(x + w, r.bottom() + 1) << QPointF(x + w + shift, r.top())
         << QPointF(x + shift, r.top());
    p.drawPolygon(poly);
  }
  p.restore();
}

void tyre(QPainter& p, QRect r, QColor rubber, QColor rim) {
  p.fillRect(r, rubber);
  p.setPen(Qt::NoPen);
  QPointF c = QRectF(r).center();
  float R = std::min(r.width(), r.height()) / 2.0f;
  p.setBrush(rubber.lighter(130));
  p.drawEllipse(c, R * 0.95, R * 0.95);
  p.setBrush(rubber);
  p.drawEllipse(c, R * 0.85, R * 0.85);
  p.setBrush(rim);
  p.drawEllipse(c, R * 0.55, R * 0.55);
  p.setBrush(rim.darker(150));
  for (int i = 0; i < 5; ++i) {
    float a = i * 2 * 3.14159f / 5;
    p.drawEllipse(QPointF(c.x() + std::cos(a) * R * 0.32, c.y() + std::sin(a) * R * 0.32), R * 0.07, R * 0.07);
  }
  p.setBrush(rim.lighter(140));
  p.drawEllipse(c, R * 0.15, R * 0.15);
}

void glassPane(QPainter& p, QRect r, QColor tint) {
  QLinearGradient g(r.topLeft(), r.bottomRight());
  g.setColorAt(0, tint.lighter(170));
  g.setColorAt(0.45, tint);
  g.setColorAt(0.5, tint.lighter(140));
  g.setColorAt(1, tint.darker(160));
  p.fillRect(r, g);
}

void label(QPainter& p, QRect r, const QString& text, QColor fg, QColor bg, int pixelSize) {
  ensureGuiApplication();
  if (bg.alpha() > 0) p.fillRect(r, bg);
  QFont f("DejaVu Sans");
  f.setPixelSize(pixelSize);
  f.setBold(true);
  p.setFont(f);
  p.setPen(fg);
  p.drawText(r, Qt::AlignCenter, text);
  p.setPen(Qt::NoPen);
}

void ribbedMetal(QPainter& p, QRect r, QColor base, int ribs, bool vertical) {
  p.fillRect(r, base);
  int n = std::max(1, ribs);
  for (int i = 0; i < n; ++i) {
    if (vertical) {
      float w = float(r.width()) / n;
      QLinearGradient g(r.left() + i * w, 0, r.left() + (i + 1) * w, 0);
      g.setColorAt(0, base.darker(140));
      g.setColorAt(0.5, base.lighter(125));
      g.setColorAt(1, base.darker(140));
      p.fillRect(QRectF(r.left() + i * w, r.top(), w, r.height()), g);
    } else {
      float h = float(r.height()) / n;
      QLinearGradient g(0, r.top() + i * h, 0, r.top() + (i + 1) * h);
      g.setColorAt(0, base.darker(140));
      g.setColorAt(0.5, base.lighter(125));
      g.setColorAt(1, base.darker(140));
      p.fillRect(QRectF(r.left(), r.top() + i * h, r.width(), h), g);
    }
  }
}

Atlas::Atlas(int cells, int cellPixels, QColor background)
    : n_(cells), px_(cellPixels), img_(cells * cellPixels, cells * cellPixels, QImage::Format_RGB32) {
  img_.fill(background);
}

QRect Atlas::rectOf(int col, int row) const { return QRect(col * px_, row * px_, px_, px_); }

meshes::UvRect Atlas::cell(int col, int row, const std::function<void(QPainter&, QRect)>& paint) {
  {
    QPainter p(&img_);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setClipRect(rectOf(col, row));
    paint(p, rectOf(col, row));
  }
  return meshes::atlasCell(col, row, n_, 1.5f / float(n_ * px_));
}

meshes::UvRect Atlas::solid(int col, int row, QColor c) {
  return cell(col, row, [&](QPainter& p, QRect r) { p.fillRect(r, c); });
}

}  // namespace datagen::textures
