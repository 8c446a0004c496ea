#pragma once
// A small software renderer for pictures of models: orthographic view,
// flat-shaded triangles drawn far to near with QPainter, each coloured by its
// texture at the triangle's texture centre (or its material's colour).

#include "meshes/mesh.h"

#include <QColor>
#include <QImage>

namespace datagen::meshes {

struct View {
  float yawDegrees = 35;    // turn about z of the model before looking
  float pitchDegrees = 30;  // 90 looks straight down
  bool silhouette = false;  // every triangle in `ink`
  QColor ink = Qt::white;
  QColor background = Qt::black;
  float margin = 0.08f;      // share of the picture left free at each side
  float clipBelowZ = -1e9f;  // triangles wholly below this height are left out (buried foundations)
};

// The model fitted into w x h pixels. `texture` may be null; `perObject`, when
// given, holds one texture (or null) for each object instead.
QImage renderModel(const Model& model, const QImage* texture, int w, int h, const View& view,
                   const std::vector<const QImage*>* perObject = nullptr);

}  // namespace datagen::meshes
