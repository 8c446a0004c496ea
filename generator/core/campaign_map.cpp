#include "campaign_map.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>

#include <cstdlib>
#include <stdexcept>

namespace generator::moonmap {

namespace {

constexpr const char* kFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr int kFontPixelSize = 11;

QString loadFamily() {
  if (!QGuiApplication::instance()) throw std::runtime_error("painting the Moon map needs a QGuiApplication");
  int id = QFontDatabase::addApplicationFont(QString::fromUtf8(kFontFile));
  QStringList families = id < 0 ? QStringList() : QFontDatabase::applicationFontFamilies(id);
  if (families.isEmpty())
    throw std::runtime_error(std::string("cannot load the font ") + kFontFile + " (package fonts-dejavu-core)");
  return families.first();
}

void putPixel(QImage& image, int x, int y, QRgb colour) {
  if (x < 0 || y < 0 || x >= image.width() || y >= image.height()) return;
  reinterpret_cast<QRgb*>(image.scanLine(y))[x] = colour;
}

}  // namespace

QFont labelFont() {
  static const QString family = loadFamily();
  QFont font(family);
  font.setPixelSize(kFontPixelSize);
  font.setStyleStrategy(QFont::StyleStrategy(QFont::NoAntialias | QFont::NoSubpixelAntialias | QFont::NoFontMerging));
  font.setHintingPreference(QFont::PreferFullHinting);
  font.setKerning(false);
  return font;
}

int textWidth(const std::string& text) { return QFontMetrics(labelFont()).horizontalAdvance(QString::fromUtf8(text)); }

void fill(QImage& image, QRgb colour) { image.fill(colour); }

void drawPicture(QImage& image, const QImage& picture, int x, int y) {
  QImage source = picture.convertToFormat(QImage::Format_RGB32);
  for (int j = 0; j < source.height(); ++j) {
    int ty = y + j;
    if (ty < 0 || ty >= image.height()) continue;
    const QRgb* from = reinterpret_cast<const QRgb*>(source.constScanLine(j));
    for (int i = 0; i < source.width(); ++i) putPixel(image, x + i, ty, from[i] | 0xff000000u);
  }
}

void drawLine(QImage& image, int x0, int y0, int x1, int y1, QRgb colour) {
  int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
  int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
  int err = dx + dy;
  int x = x0, y = y0;
  while (x != x1 || y != y1) {
    putPixel(image, x, y, colour);
    int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y += sy;
    }
  }
}

void drawText(QImage& image, int x, int y, const std::string& text, QRgb colour) {
  QPainter painter(&image);
  painter.setRenderHint(QPainter::TextAntialiasing, false);
  painter.setFont(labelFont());
  painter.setPen(QColor::fromRgb(colour));
  painter.setBackgroundMode(Qt::TransparentMode);
  QFontMetrics metrics(painter.font());
  painter.drawText(x, y + metrics.ascent(), QString::fromUtf8(text));
}

}  // namespace generator::moonmap
