#include "meshes/soft_render.h"

#include <QPainter>
#include <QPolygonF>

#include <algorithm>
#include <cmath>
#include <limits>

namespace datagen::meshes {

namespace {

struct Tri {
  QPointF p[3];
  float depth;
  QColor colour;
};

QColor sample(const QImage& tex, float u, float v) {
  int x = std::clamp(int(u * tex.width()), 0, tex.width() - 1);
  int y = std::clamp(int((1 - v) * tex.height()), 0, tex.height() - 1);
  return tex.pixelColor(x, y);
}

}  // namespace

QImage renderModel(const Model& model, const QImage* texture, int w, int h, const View& view,
                   const std::vector<const QImage*>* perObject) {
  QImage img(w, h, QImage::Format_RGB32);
  img.fill(view.background);
  QMatrix4x4 m;
  m.rotate(view.pitchDegrees, 1, 0, 0);  // the viewer looks along +y; pitch 90 looks down on the model
  m.rotate(view.yawDegrees, 0, 0, 1);
  const QVector3D light = QVector3D(0.4f, -0.5f, 0.75f).normalized();
  std::vector<Tri> tris;
  float minx = std::numeric_limits<float>::max(), maxx = -minx, miny = minx, maxy = -minx;
  for (size_t oi = 0; oi < model.objects.size(); ++oi) {
    const auto& o = model.objects[oi];
    if (perObject) texture = oi < perObject->size() ? (*perObject)[oi] : nullptr;
    for (const auto& f : o.faces) {
      const Vertex* v[3] = {&o.vertices[f.a], &o.vertices[f.b], &o.vertices[f.c]};
      QVector3D q[3];
      for (int i = 0; i < 3; ++i) q[i] = m.map(v[i]->pos);
      QVector3D n = QVector3D::crossProduct(q[1] - q[0], q[2] - q[0]);
      if (n.length() < 1e-12f) continue;
      n.normalize();
      // After the tilt the viewer looks along +y (screen x = x, screen up = z).
      if (n.y() > 0.02f) continue;  // facing away
      if (std::max({v[0]->pos.z(), v[1]->pos.z(), v[2]->pos.z()}) < view.clipBelowZ) continue;
      Tri t;
      for (int i = 0; i < 3; ++i) {
        t.p[i] = QPointF(q[i].x(), -q[i].z());
        minx = std::min(minx, q[i].x());
        maxx = std::max(maxx, q[i].x());
        miny = std::min(miny, -q[i].z());
        maxy = std::max(maxy, -q[i].z());
      }
      t.depth = (q[0].y() + q[1].y() + q[2].y()) / 3;
      QColor base;
      if (view.silhouette) {
        base = view.ink;
      } else {
        if (texture && !texture->isNull()) {
          // Mean of a few points spread over the triangle, so that patterned cells read as their average.
          static const float w[7][3] = {{1 / 3.f, 1 / 3.f, 1 / 3.f}, {0.6f, 0.2f, 0.2f},   {0.2f, 0.6f, 0.2f},
                                        {0.2f, 0.2f, 0.6f},          {0.45f, 0.45f, 0.1f}, {0.1f, 0.45f, 0.45f},
                                        {0.45f, 0.1f, 0.45f}};
          int r = 0, g = 0, bl = 0;
          for (const auto& k : w) {
            QColor c = sample(*texture, k[0] * v[0]->u + k[1] * v[1]->u + k[2] * v[2]->u,
                              k[0] * v[0]->v + k[1] * v[1]->v + k[2] * v[2]->v);
            r += c.red();
            g += c.green();
            bl += c.blue();
          }
          base = QColor(r / 7, g / 7, bl / 7);
        } else if (f.material < model.materials.size()) {
          const auto& mat = model.materials[f.material];
          base = QColor(mat.r, mat.g, mat.b);
        } else {
          base = QColor(200, 200, 200);
        }
        // Light direction in the view frame.
        QVector3D l = m.mapVector(light).normalized();
        float s = 0.45f + 0.55f * std::max(0.0f, QVector3D::dotProduct(n, l));
        base = QColor(std::min(255, int(base.red() * s)), std::min(255, int(base.green() * s)),
                      std::min(255, int(base.blue() * s)));
      }
      t.colour = base;
      tris.push_back(t);
    }
  }
  if (tris.empty()) return img;
  std::sort(tris.begin(), tris.end(), [](const Tri& a, const Tri& b) { return a.depth > b.depth; });
  float sx = (maxx - minx), sy = (maxy - miny);
  float usable = 1 - 2 * view.margin;
  float scale = std::min(w * usable / std::max(sx, 1e-6f), h * usable / std::max(sy, 1e-6f));
  float ox = w / 2.0f - (minx + maxx) / 2 * scale, oy = h / 2.0f - (miny + maxy) / 2 * scale;
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing, true);
  for (const auto& t : tris) {
    QPolygonF poly;
    for (const auto& pt : t.p) poly << QPointF(pt.x() * scale + ox, pt.y() * scale + oy);
    p.setPen(QPen(t.colour, 0.6));
    p.setBrush(t.colour);
    p.drawPolygon(poly);
  }
  return img;
}

}  // namespace datagen::meshes
