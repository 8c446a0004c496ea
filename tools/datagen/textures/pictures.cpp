// Textures and HUD pictures that belong to no single model: ground detail,
// crate, boundary wall, bridge, Moon and Earth globes, compass strip, sprite
// sheets of the effects, icons and cursors (luminance is their alpha: white
// on black), car-top pictures and the small HUD marks.

#include "textures/pictures.h"

#include "meshes/soft_render.h"
#include "models/actors.h"
#include "models/kit.h"
#include "textures/paint.h"

#include <QPainterPath>

#include <cmath>

namespace datagen::textures {

namespace {

constexpr float kPi = 3.14159265f;

QImage blank(int w, int h, QColor c = Qt::black) {
  QImage img(w, h, QImage::Format_RGB32);
  img.fill(c);
  return img;
}

QImage moonSurface(int w, int h, uint32_t seed) {
  QImage img = blank(w, h, QColor(150, 148, 142));
  blotches(img, img.rect(), w / 8.0f, 40, seed);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  for (int i = 0; i < 90; ++i) {
    float x = hashNoise(i, 0, seed) * w, y = hashNoise(i, 1, seed) * h;
    float r = 2 + std::pow(hashNoise(i, 2, seed), 3.0f) * w / 14;
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 60));
    p.drawEllipse(QPointF(x, y), r, r);
    p.setBrush(QColor(255, 255, 255, 45));
    p.drawEllipse(QPointF(x - r * 0.15, y - r * 0.15), r * 0.8, r * 0.8);
  }
  p.end();
  grain(img, img.rect(), 8, seed + 1);
  return img;
}

QImage earth() {
  const int w = 512, h = 256;
  QImage img(w, h, QImage::Format_RGB32);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      float n = valueNoise(x / 40.0f, y / 40.0f, 11) * 0.6f + valueNoise(x / 12.0f, y / 12.0f, 12) * 0.4f;
      float lat = std::fabs(y - h / 2.0f) / (h / 2.0f);
      QColor c =
          n > 0.55f ? QColor(60 + int(n * 80), 120 + int(n * 40), 50) : QColor(20, 50 + int(n * 60), 140 + int(n * 60));
      if (lat > 0.85f) c = QColor(235, 240, 245);
      float cloud = valueNoise(x / 18.0f, y / 9.0f, 13);
      if (cloud > 0.68f) c = c.lighter(100 + int((cloud - 0.68f) * 400));
      img.setPixelColor(x, y, c);
    }
  return img;
}

QImage crate() {
  QImage img = blank(128, 128, QColor(150, 110, 60));
  QPainter p(&img);
  for (int i = 0; i < 8; ++i) p.fillRect(0, i * 16, 128, 15, QColor(150 + (i % 3) * 8, 108 + (i % 2) * 6, 58));
  p.setPen(QPen(QColor(90, 62, 30), 10));
  p.drawRect(5, 5, 118, 118);
  p.drawLine(10, 10, 118, 118);
  p.setPen(QPen(QColor(40, 40, 40), 3));
  p.drawText(QRect(20, 40, 90, 50), Qt::AlignCenter, "TVX");
  p.end();
  grain(img, img.rect(), 10, 3);
  return img;
}

QImage sideWall() {
  // One 10-unit bay of the dome's base wall, 30 high.
  QImage img = blank(128, 384, QColor(170, 174, 182));
  QPainter p(&img);
  panelLines(p, QRect(0, 0, 128, 384), QColor(178, 182, 192), QColor(96, 100, 110), 2, 8);
  p.fillRect(0, 0, 8, 384, QColor(222, 224, 230));
  p.fillRect(120, 0, 8, 384, QColor(222, 224, 230));
  stripes(p, QRect(0, 340, 128, 44), QColor(230, 180, 0), QColor(30, 30, 30), 8, true);
  p.fillRect(30, 100, 68, 14, QColor(120, 200, 255));
  p.end();
  grain(img, img.rect(), 6, 4);
  return img;
}

QImage bridgeDeck() {
  // One 10-unit length of the 8-wide deck: two lanes along u, in the tone
  // of the city's roads.
  QImage img = blank(256, 256, QColor(176, 176, 180));
  grain(img, img.rect(), 12, 5);
  QPainter p(&img);
  p.fillRect(0, 14, 256, 8, QColor(246, 246, 246));
  p.fillRect(0, 234, 256, 8, QColor(246, 246, 246));
  p.fillRect(0, 124, 128, 8, QColor(250, 220, 90));
  return img;
}

QImage bridgeSide() {
  QImage img = blank(256, 64, QColor(170, 170, 165));
  QPainter p(&img);
  stripes(p, QRect(0, 0, 256, 20), QColor(230, 40, 30), QColor(240, 240, 240), 8, true);
  p.fillRect(0, 56, 256, 8, QColor(110, 110, 105));
  p.end();
  grain(img, img.rect(), 10, 6);
  return img;
}

// Draws `shape` at its place and at the neighbouring copies one picture away,
// so marks that cross an edge continue on the opposite one (the map tiles).
void drawWrapped(QPainter& p, int side, const std::function<void(QPainter&)>& shape) {
  for (int dx : {-side, 0, side})
    for (int dy : {-side, 0, side}) {
      p.save();
      p.translate(dx, dy);
      shape(p);
      p.restore();
    }
}

QImage detailMap() {
  // Multiplied into the ground texture as its second texture, repeated once
  // per 10-unit cell: near white, so it adds grit without darkening. Small
  // craters and faint tyre tracks, spread evenly and crossing the edges, show
  // speed at a car's height without one landmark that would mark the repeat.
  const int side = 1024;
  QImage img = blank(side, side, QColor(254, 254, 254));
  blotches(img, img.rect(), 24, 12, 21);
  blotches(img, img.rect(), 90, 8, 23);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  for (int i = 0; i < 140; ++i) {
    QPointF c(hashNoise(i, 1, 91) * side, hashNoise(i, 2, 91) * side);
    float r = 3 + 15 * hashNoise(i, 3, 91) * hashNoise(i, 4, 91);
    drawWrapped(p, side, [&](QPainter& q) {
      q.setBrush(QColor(255, 255, 255, 150));  // sunlit far rim
      q.drawEllipse(c + QPointF(r * 0.25, r * 0.25), r * 1.15, r * 1.15);
      q.setBrush(QColor(190, 190, 190, 170));  // shaded pit
      q.drawEllipse(c, r, r);
    });
  }
  // Two tracks of a pair of tyres each, gently winding, wrapping across the picture.
  for (int t = 0; t < 2; ++t) {
    float base = side * (0.3f + 0.45f * t), amp = 40 + 30 * t, gauge = 34;
    for (float off : {-gauge / 2, gauge / 2}) {
      QPainterPath path;
      for (int x = 0; x <= side; x += 8) {
        float y = base + off + amp * std::sin(2 * kPi * (t + 1) * x / side);
        if (x == 0)
          path.moveTo(x, y);
        else
          path.lineTo(x, y);
      }
      QPainterPath track = t == 0 ? path : QTransform(0, 1, 1, 0, 0, 0).map(path);  // the second runs north-south
      drawWrapped(p, side, [&](QPainter& q) {
        q.strokePath(track, QPen(QColor(205, 205, 205, 120), 9));
        q.strokePath(track, QPen(QColor(228, 228, 228, 120), 3, Qt::DashLine));
      });
    }
  }
  p.end();
  grain(img, img.rect(), 14, 22);
  return img;
}

// Heading strip: the sprite's centre shows u = heading / 360 + 0.812 (heading
// 0 = east, counter-clockwise). The game reads the strip from right to left
// (its texture scale is -1), so that east stands right of north; the picture
// is therefore the mirror image of the strip the player sees: headings grow
// to the right and every label is drawn mirrored.
QImage compass() {
  const int w = 1024, h = 64;
  QImage img = blank(w, h);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  auto uOf = [](float heading) {
    float u = heading / 360.0f + 0.812f;
    return u - std::floor(u);
  };
  QFont f("DejaVu Sans");
  f.setBold(true);
  for (int d = 0; d < 360; d += 5) {
    float x = uOf(float(d)) * w;
    int len = d % 45 == 0 ? 22 : d % 15 == 0 ? 14 : 7;
    p.fillRect(QRectF(x - 1, h - len, 2, len), Qt::white);
  }
  const std::pair<int, const char*> marks[] = {{0, "E"},   {45, "NE"},  {90, "N"},  {135, "NW"},
                                               {180, "W"}, {225, "SW"}, {270, "S"}, {315, "SE"}};
  for (const auto& [deg, text] : marks) {
    float x = uOf(float(deg)) * w;
    f.setPixelSize(std::string(text).size() == 1 ? 30 : 18);
    p.setFont(f);
    p.setPen(Qt::white);
    for (float shift : {-float(w), 0.0f, float(w)}) {
      p.save();
      p.translate(x + shift, 0);
      p.scale(-1, 1);
      p.drawText(QRectF(-40, 0, 80, 38), Qt::AlignCenter, text);
      p.restore();
    }
  }
  return img;
}

// A sprite sheet of `frames` frames of size px, four frames a row, left to right, top to bottom.
QImage sheet(int frames, int px, const std::function<void(QPainter&, QRectF, float)>& frame) {
  int cols = 4, rows = (frames + cols - 1) / cols;
  QImage img = blank(cols * px, rows * px);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  for (int i = 0; i < frames; ++i) {
    QRectF r((i % cols) * px, (i / cols) * px, px, px);
    p.save();
    p.setClipRect(r);
    frame(p, r, frames > 1 ? float(i) / (frames - 1) : 0);
    p.restore();
  }
  return img;
}

void puff(QPainter& p, QRectF r, float t, float grow, QColor inner, uint32_t seed) {
  QPointF c = r.center();
  float R = r.width() / 2 * (0.3f + grow * t);
  int alpha = int(255 * (1 - t));
  for (int k = 0; k < 6; ++k) {
    float a = 2 * kPi * hashNoise(k, 0, seed), d = R * 0.35f * hashNoise(k, 1, seed);
    QPointF q(c.x() + std::cos(a) * d, c.y() + std::sin(a) * d);
    QRadialGradient g(q, R * 0.7f);
    QColor ic = inner;
    ic.setAlpha(alpha);
    g.setColorAt(0, ic);
    g.setColorAt(1, QColor(0, 0, 0, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(q, R * 0.7f, R * 0.7f);
  }
}

QImage smoke() {
  return sheet(16, 16, [](QPainter& p, QRectF r, float t) { puff(p, r, t, 0.7f, QColor(235, 235, 235), 31); });
}

QImage muzzleSheet() {
  return sheet(8, 32, [](QPainter& p, QRectF r, float t) {
    QPointF c = r.center();
    float R = r.width() / 2 * (1 - 0.6f * t);
    p.setPen(Qt::NoPen);
    // Broad, near-white spikes: the sprite's alpha is its luminance, so a bright flash stays opaque.
    for (int k = 0; k < 6; ++k) {
      float a = k * kPi / 3 + t;
      QPainterPath path;
      path.moveTo(c);
      path.lineTo(c.x() + std::cos(a - 0.35f) * R * 0.5f, c.y() + std::sin(a - 0.35f) * R * 0.5f);
      path.lineTo(c.x() + std::cos(a) * R, c.y() + std::sin(a) * R);
      path.lineTo(c.x() + std::cos(a + 0.35f) * R * 0.5f, c.y() + std::sin(a + 0.35f) * R * 0.5f);
      path.closeSubpath();
      p.setBrush(QColor(255, 238, 170, int(255 * (1 - t))));
      p.drawPath(path);
    }
    QRadialGradient g(c, R * 0.75f);
    g.setColorAt(0, QColor(255, 255, 245, int(255 * (1 - t))));
    g.setColorAt(0.5f, QColor(255, 245, 200, int(220 * (1 - t))));
    g.setColorAt(1, QColor(0, 0, 0, 0));
    p.setBrush(g);
    p.drawEllipse(c, R * 0.75f, R * 0.75f);
  });
}

// A fireball: lobes of flame round a white-hot core that fades first. The
// sprite's alpha is its luminance, so the flame is kept bright and saturated
// (it must show against the pale ground as well as the black sky), and each
// lobe has a solid middle and a short soft rim rather than a blur.
QImage boom(int variant) {
  return sheet(16, 64, [variant](QPainter& p, QRectF r, float t) {
    const QPointF c = r.center();
    const float half = r.width() / 2;
    const float R = half * (0.35f + 0.55f * std::sqrt(t));
    const float strength = 1 - t * t;
    auto mix = [](QColor a, QColor b, float k) {
      return QColor(int(a.red() + (b.red() - a.red()) * k), int(a.green() + (b.green() - a.green()) * k),
                    int(a.blue() + (b.blue() - a.blue()) * k));
    };
    const QColor flame = t < 0.5f ? mix(QColor(255, 225, 100), QColor(255, 125, 25), t * 2)
                                  : mix(QColor(255, 125, 25), QColor(140, 60, 30), (t - 0.5f) * 2);
    p.setPen(Qt::NoPen);
    const uint32_t seed = 40 + variant * 7;
    for (int k = 0; k < 9; ++k) {
      const float a = 2 * kPi * (k + hashNoise(k, 0, seed)) / 9, d = R * (0.2f + 0.3f * hashNoise(k, 1, seed));
      const float rr = R * (0.42f + 0.18f * hashNoise(k, 2, seed));
      const QPointF q(c.x() + std::cos(a) * d, c.y() + std::sin(a) * d);
      QRadialGradient g(q, rr);
      QColor solid = flame;
      solid.setAlphaF(strength);
      g.setColorAt(0, solid);
      g.setColorAt(0.7, solid);
      g.setColorAt(1, QColor(0, 0, 0, 0));
      p.setBrush(g);
      p.drawEllipse(q, rr, rr);
    }
    if (t < 0.6f) {
      const float k = 1 - t / 0.6f, rc = R * (0.3f + 0.25f * k);
      QRadialGradient g(c, rc);
      g.setColorAt(0, QColor(255, 252, 225, int(255 * k)));
      g.setColorAt(0.6, QColor(255, 235, 150, int(230 * k)));
      g.setColorAt(1, QColor(0, 0, 0, 0));
      p.setBrush(g);
      p.drawEllipse(c, rc, rc);
    }
  });
}

// Icons are 128 x 128, white on black.
QImage icon(const std::function<void(QPainter&)>& draw) {
  QImage img = blank(128, 128);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(Qt::white, 6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(Qt::NoBrush);
  draw(p);
  return img;
}

QImage modelSilhouette(const std::string& car, int w, int h, float yaw, float pitch) {
  models::Kit k = models::carKit(car);
  meshes::View v;
  v.yawDegrees = yaw;
  v.pitchDegrees = pitch;
  v.silhouette = true;
  v.margin = 0.04f;
  return meshes::renderModel(k.model, nullptr, w, h, v);
}

void dollar(QPainter& p, QRectF r) {
  QFont f("DejaVu Sans");
  f.setBold(true);
  f.setPixelSize(int(r.height()));
  p.setFont(f);
  p.setPen(Qt::white);
  p.drawText(r, Qt::AlignCenter, "$");
}

QImage buyCar(const std::string& car) {
  QImage img = blank(128, 128);
  QImage s = modelSilhouette(car, 120, 70, 0, 0);
  QPainter p(&img);
  p.drawImage(4, 44, s);
  dollar(p, QRectF(40, 0, 48, 44));
  return img;
}

QImage buyWeapon(int kind) {
  return icon([kind](QPainter& p) {
    dollar(p, QRectF(40, 0, 48, 44));
    p.setBrush(Qt::white);
    if (kind == 0) {
      p.drawRect(20, 70, 50, 16);
      p.drawRect(70, 75, 40, 6);
      p.drawRect(35, 86, 10, 22);
    } else if (kind == 1) {
      for (int i = 0; i < 2; ++i) {  // two rockets in a pod
        float y = 66 + i * 20;
        p.drawRect(QRectF(24, y, 64, 12));
        p.drawPolygon(QPolygonF({QPointF(88, y), QPointF(104, y + 6), QPointF(88, y + 12)}));
        p.drawPolygon(QPolygonF(
            {QPointF(24, y), QPointF(14, y - 5), QPointF(18, y + 6), QPointF(14, y + 17), QPointF(24, y + 12)}));
      }
      p.drawRect(44, 62, 8, 36);
    } else {
      p.save();
      p.translate(64, 90);
      p.rotate(-50);
      p.drawRect(-8, -40, 16, 46);
      p.restore();
      p.drawRect(36, 100, 56, 8);
    }
  });
}

QImage crosshair(int kind) {
  return icon([kind](QPainter& p) {
    p.setPen(QPen(Qt::white, 5));
    p.drawEllipse(QPointF(64, 64), 36, 36);
    for (auto [x0, y0, x1, y1] :
         {std::array<int, 4>{64, 8, 64, 40}, {64, 88, 64, 120}, {8, 64, 40, 64}, {88, 64, 120, 64}})
      p.drawLine(x0, y0, x1, y1);
    p.setBrush(Qt::white);
    if (kind == 0) p.drawEllipse(QPointF(64, 64), 4, 4);
    if (kind == 1) p.drawPolygon(QPolygonF({QPointF(64, 52), QPointF(76, 64), QPointF(64, 76), QPointF(52, 64)}));
    if (kind == 2) {
      p.setBrush(Qt::NoBrush);
      p.drawArc(QRectF(40, 40, 48, 48), 30 * 16, 120 * 16);
      p.setBrush(Qt::white);
      p.drawEllipse(QPointF(64, 64), 4, 4);
    }
  });
}

// Car seen from above, nose up, in greys on black (the HUD tints it by health).
QImage carTop(const std::string& car) {
  models::Kit k = models::carKit(car);
  meshes::View v;
  v.yawDegrees = 90;  // nose (+x) toward the top of the picture, left side on the left
  v.pitchDegrees = 90;
  v.margin = 0.05f;
  QImage img = meshes::renderModel(k.model, &k.texture, 64, 96, v);
  QImage grey = img.convertToFormat(QImage::Format_Grayscale8).convertToFormat(QImage::Format_RGB32);
  for (int y = 0; y < grey.height(); ++y)
    for (int x = 0; x < grey.width(); ++x) {
      int g = qRed(grey.pixel(x, y));
      if (g > 0) g = std::min(255, 90 + g);
      grey.setPixel(x, y, qRgb(g, g, g));
    }
  return grey;
}

}  // namespace

std::vector<Picture> standalonePictures() {
  ensureGuiApplication();
  std::vector<Picture> out;
  auto add = [&](const std::string& name, QImage img) { out.push_back({name, std::move(img)}); };
  add("moon.jpg", moonSurface(512, 256, 1));
  add("sidewall.jpg", sideWall());
  add("box.jpg", crate());
  add("bridgeB.jpg", bridgeDeck());
  add("bridgeS.jpg", bridgeSide());
  add("walker.bmp", models::walkerPicture());
  add("boss.bmp", models::bossPicture());
  add("detailmap.jpg", detailMap());
  add("kompas.bmp", compass());
  add("earth.jpg", earth());
  add("smallSmoke.bmp", smoke());
  add("muzzle.bmp", muzzleSheet());
  for (int i = 1; i <= 3; ++i) add("boom" + std::to_string(i) + ".bmp", boom(i));

  add("iconNO.jpg", icon([](QPainter& p) {
        p.setPen(QPen(Qt::white, 12));
        p.drawEllipse(QPointF(64, 64), 50, 50);
        p.drawLine(29, 99, 99, 29);
      }));
  add("iconCUR.jpg", icon([](QPainter& p) {
        p.setBrush(Qt::white);
        p.drawPolygon(QPolygonF({QPointF(10, 8), QPointF(10, 100), QPointF(36, 76), QPointF(58, 118), QPointF(74, 110),
                                 QPointF(52, 70), QPointF(86, 70)}));
      }));
  add("unknown.jpg", icon([](QPainter& p) {
        p.drawRect(8, 8, 112, 112);
        QFont f("DejaVu Sans");
        f.setBold(true);
        f.setPixelSize(90);
        p.setFont(f);
        p.drawText(QRect(0, 0, 128, 128), Qt::AlignCenter, "?");
      }));
  add("iconSpaceport.jpg", icon([](QPainter& p) {
        p.setBrush(Qt::white);
        p.drawPolygon(QPolygonF({QPointF(64, 8), QPointF(84, 40), QPointF(84, 90), QPointF(44, 90), QPointF(44, 40)}));
        p.drawPolygon(QPolygonF({QPointF(44, 70), QPointF(26, 100), QPointF(44, 96)}));
        p.drawPolygon(QPolygonF({QPointF(84, 70), QPointF(102, 100), QPointF(84, 96)}));
        p.setBrush(Qt::NoBrush);
        p.drawLine(54, 100, 50, 120);
        p.drawLine(74, 100, 78, 120);
      }));
  add("iconHangar.jpg", icon([](QPainter& p) {
        p.drawArc(QRectF(12, 20, 104, 120), 0, 180 * 16);
        p.drawLine(12, 80, 12, 116);
        p.drawLine(116, 80, 116, 116);
        p.drawLine(4, 116, 124, 116);
        p.drawRect(40, 70, 48, 46);
      }));
  add("iconGarage.jpg", icon([](QPainter& p) {
        p.save();
        p.translate(64, 64);
        p.rotate(-45);
        p.setBrush(Qt::white);
        p.drawRect(-8, -10, 16, 60);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(Qt::white, 14));
        p.drawArc(QRectF(-26, -56, 52, 52), 300 * 16, 300 * 16);
        p.restore();
      }));
  const std::pair<const char*, const char*> buy[] = {{"iconBuyBuggy", "buggy"},       {"iconBuyRapid", "rapid"},
                                                     {"iconBuyTractor", "tractor"},   {"iconBuyPatrol", "patrol"},
                                                     {"iconBuyLunochod", "lunochod"}, {"iconBuyPolice", "police"}};
  for (const auto& [name, car] : buy) add(std::string(name) + ".jpg", buyCar(car));
  add("iconBuyMachinegun.jpg", buyWeapon(0));
  add("iconBuyRocket.jpg", buyWeapon(1));
  add("iconBuyMortar.jpg", buyWeapon(2));
  add("iconCURmachinegun.jpg", crosshair(0));
  add("iconCURrocket.jpg", crosshair(1));
  add("iconCURmortar.jpg", crosshair(2));

  // Radar pointer: an arrow pointing east (+x) at rotation 0.
  add("pointer.jpg", icon([](QPainter& p) {
        p.setBrush(QColor(120, 255, 120));
        p.setPen(QPen(QColor(120, 255, 120), 2));
        p.drawPolygon(QPolygonF({QPointF(118, 64), QPointF(30, 20), QPointF(50, 64), QPointF(30, 108)}));
      }));
  add("moonPos.bmp", icon([](QPainter& p) {
                       p.setPen(QPen(QColor(255, 80, 60), 10));
                       p.drawEllipse(QPointF(64, 64), 40, 40);
                       p.setBrush(QColor(255, 80, 60));
                       p.drawEllipse(QPointF(64, 64), 10, 10);
                     }).scaled(64, 64, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
  {
    QImage img = blank(128, 64);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(255, 210, 60), 5));
    p.setBrush(QColor(200, 150, 20));
    p.drawEllipse(QPointF(32, 32), 24, 24);
    QFont f("DejaVu Sans");
    f.setBold(true);
    f.setPixelSize(26);
    p.setFont(f);
    p.setPen(QColor(255, 240, 180));
    p.drawText(QRect(8, 8, 48, 48), Qt::AlignCenter, "C");
    p.drawText(QRect(60, 8, 68, 48), Qt::AlignCenter, "CR");
    p.end();
    add("HUDcredits.bmp", img);
  }
  add("kompasCenter.bmp", [] {
    QImage img = blank(32, 64);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(255, 200, 40));
    p.setPen(Qt::NoPen);
    p.drawPolygon(QPolygonF({QPointF(16, 30), QPointF(4, 4), QPointF(28, 4)}));
    p.fillRect(14, 30, 4, 34, QColor(255, 200, 40));
    return img;
  }());
  for (const auto& car : models::carNames()) add(car + "top.bmp", carTop(car));
  {
    QImage img = blank(32, 51);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(220, 220, 220));
    p.setPen(Qt::NoPen);
    p.drawRoundedRect(QRectF(3, 2, 26, 47), 6, 6);
    for (int i = 0; i < 7; ++i) p.fillRect(QRectF(3, 5 + i * 6.5, 26, 2), QColor(120, 120, 120));
    add("wheeltop.bmp", img);
  }
  return out;
}

void writePicture(const std::filesystem::path& dataFolder, const Picture& pic) {
  std::string ext = pic.name.substr(pic.name.size() - 4);
  if (ext == ".bmp")
    saveBmp24(dataFolder / pic.name, pic.image);
  else
    saveJpeg(dataFolder / pic.name, pic.image);
}

}  // namespace datagen::textures
