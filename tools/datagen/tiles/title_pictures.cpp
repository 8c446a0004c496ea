// Korvane's title picture and the city marker of the Moon map.

#include "tiles/tile_pictures.h"

#include "tiles/texture_noise.h"

#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace datagen::tiles {

namespace {

constexpr const char* kTitleFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
constexpr const char* kTextFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

QString family(const char* file) {
  if (!QGuiApplication::instance()) throw std::runtime_error("painting the title picture needs a QGuiApplication");
  const int id = QFontDatabase::addApplicationFont(QString::fromUtf8(file));
  const QStringList families = id < 0 ? QStringList() : QFontDatabase::applicationFontFamilies(id);
  if (families.isEmpty())
    throw std::runtime_error(std::string("cannot load the font ") + file + " (package fonts-dejavu-core)");
  return families.first();
}

QFont fontFrom(const char* file, int pixelSize, bool bold) {
  QFont font(family(file));
  font.setPixelSize(pixelSize);
  font.setBold(bold);
  font.setHintingPreference(QFont::PreferNoHinting);
  font.setStyleStrategy(QFont::StyleStrategy(QFont::NoFontMerging | QFont::NoSubpixelAntialias));
  font.setKerning(false);
  return font;
}

void stars(QImage& image, int horizon) {
  for (int y = 0; y < horizon; ++y) {
    QRgb* row = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      const float t = float(y) / horizon;
      int r = int(4 + 10 * t), g = int(6 + 14 * t), b = int(14 + 34 * t);
      const float s = hashUnit(x, y, 77);
      if (s > 0.9965f) {
        const int v = 120 + int((s - 0.9965f) / 0.0035f * 130);
        r = g = std::min(250, v), b = std::min(250, v + 10);
      }
      row[x] = qRgb(r, g, b);
    }
  }
}

// The Earth: a blue disc with cloud bands, lit from the left.
void earth(QImage& image, float cx, float cy, float radius) {
  for (int y = int(cy - radius) - 1; y <= int(cy + radius) + 1; ++y)
    for (int x = int(cx - radius) - 1; x <= int(cx + radius) + 1; ++x) {
      if (x < 0 || y < 0 || x >= image.width() || y >= image.height()) continue;
      const float dx = (x + 0.5f - cx) / radius, dy = (y + 0.5f - cy) / radius;
      const float d2 = dx * dx + dy * dy;
      if (d2 > 1) continue;
      const float dz = std::sqrt(1 - d2);
      const float lit = std::clamp(-0.75f * dx - 0.2f * dy + 0.6f * dz, 0.0f, 1.0f);
      const float land = fractalNoise(x * 3.0f, y * 3.0f, 24, 91);
      const float cloud = fractalNoise(x * 4.0f, y * 9.0f, 32, 93);
      float r = 30, g = 70, b = 170;
      if (land > 0.55f) r = 70, g = 110, b = 60;
      if (cloud > 0.58f) r = g = b = 235;
      const float edge = std::clamp((1 - d2) * 6, 0.0f, 1.0f);
      const float f = (0.08f + 0.92f * lit) * edge;
      image.setPixel(x, y, qRgb(int(r * f), int(g * f), int(b * f)));
    }
}

// The surface below the horizon: the highland texture in perspective.
void surface(QImage& image, int horizon) {
  const QImage ground = dirtTexture(1, 512);
  for (int y = horizon; y < image.height(); ++y) {
    const float depth = 40.0f / (y - horizon + 4);
    QRgb* row = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      const int u = ((int((x - 256) * depth * 0.5f) + 256) % 512 + 512) % 512;
      const int v = (int(depth * 60) % 512 + 512) % 512;
      const QRgb c = ground.pixel(u, v);
      const float haze = std::clamp(1.0f - depth / 14.0f, 0.35f, 1.0f);
      row[x] = qRgb(int(qRed(c) * haze), int(qGreen(c) * haze), int(qBlue(c) * haze));
    }
  }
}

// Domes and towers of a Moon city on the horizon, windows lit.
void skyline(QPainter& p, int horizon) {
  p.setPen(Qt::NoPen);
  const QColor body(70, 76, 86), lit(235, 210, 120), glass(120, 150, 180);
  struct Dome {
    int x, r;
  } domes[] = {{300, 34}, {352, 20}, {250, 16}, {405, 26}, {455, 14}};
  for (const auto& d : domes) {
    QPainterPath path;
    path.moveTo(d.x - d.r, horizon + 2);
    path.arcTo(d.x - d.r, horizon - d.r + 2, 2 * d.r, 2 * d.r, 180, -180);
    path.closeSubpath();
    p.setBrush(body);
    p.drawPath(path);
    p.setBrush(glass);
    p.drawEllipse(QPointF(d.x - d.r * 0.35, horizon - d.r * 0.6 + 2), d.r * 0.18, d.r * 0.12);
  }
  struct Tower {
    int x, w, h;
  } towers[] = {{270, 9, 58}, {322, 12, 74}, {335, 7, 46}, {382, 10, 62}, {430, 8, 40}};
  for (const auto& t : towers) {
    p.setBrush(body.darker(115));
    p.drawRect(t.x, horizon - t.h, t.w, t.h + 2);
    p.setBrush(lit);
    for (int wy = horizon - t.h + 5; wy < horizon - 4; wy += 7)
      for (int wx = t.x + 2; wx < t.x + t.w - 2; wx += 4)
        if (hashUnit(wx, wy, 55) > 0.35f) p.drawRect(wx, wy, 2, 2);
    p.setBrush(QColor(230, 60, 40));
    p.drawRect(t.x + t.w / 2 - 1, horizon - t.h - 3, 2, 3);
  }
}

}  // namespace

QImage introPicture() {
  constexpr int w = 512, h = 256, horizon = 178;
  QImage image(w, h, QImage::Format_RGB32);
  stars(image, horizon);
  earth(image, 440, 58, 30);
  surface(image, horizon);
  {
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    skyline(p, horizon);

    const QFont title = fontFrom(kTitleFont, 66, true);
    QPainterPath text;
    text.addText(26, 104, title, QStringLiteral("KORVANE"));
    p.setPen(QPen(QColor(10, 14, 30), 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(text);
    QLinearGradient fill(0, 50, 0, 104);
    fill.setColorAt(0, QColor(236, 240, 248));
    fill.setColorAt(1, QColor(150, 164, 188));
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawPath(text);
    // The subtitle below the name is Korvane's own text, drawn by its main
    // window in the generator's language.
  }
  return image;
}

QImage moonBaseMarker() {
  // A dome on a base ring, 9 x 9, on the map's silver.
  static const char* const rows[] = {
      "...###...", "..#ooo#..", ".#oo*oo#.", ".#ooooo#.", "#ooooooo#",
      "#########", "#=======#", "#########", ".........",
  };
  QImage marker(9, 9, QImage::Format_RGB32);
  for (int y = 0; y < 9; ++y)
    for (int x = 0; x < 9; ++x) {
      QRgb c = qRgb(192, 192, 192);
      switch (rows[y][x]) {
        case '#': c = qRgb(30, 40, 70); break;
        case 'o': c = qRgb(110, 170, 230); break;
        case '*': c = qRgb(235, 245, 255); break;
        case '=': c = qRgb(240, 190, 60); break;
        default: break;
      }
      marker.setPixel(x, y, c);
    }
  return marker;
}

std::map<std::string, QImage> allPictures() {
  std::map<std::string, QImage> all = planTiles();
  all.merge(groundTiles());
  all.merge(shadowMasks());
  all["dirt1.bmp"] = dirtTexture(1);
  all["dirt2.bmp"] = dirtTexture(2);
  all["intro.bmp"] = introPicture();
  all["moonBase.bmp"] = moonBaseMarker();
  return all;
}

}  // namespace datagen::tiles
