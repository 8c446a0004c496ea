#pragma once
// Painting helpers for the game's textures and pictures, and the two file
// writers: JPEG at a fixed quality and 24-bit BMP. Everything is
// deterministic: grain comes from a hash of the pixel and a seed.

#include "support/gui_application.h"

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QRect>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "meshes/mesh.h"

namespace datagen::textures {

inline constexpr int kJpegQuality = 90;

// Text painting needs a Qt GUI application object; makes one when the program has none.
using datagen::ensureGuiApplication;

void saveJpeg(const std::filesystem::path& file, const QImage& img);
void saveBmp24(const std::filesystem::path& file, const QImage& img);

// Hash noise in [0, 1) of an integer point and seed.
float hashNoise(int x, int y, uint32_t seed);
// Smooth value noise in [0, 1) at a real point (lattice spacing 1).
float valueNoise(float x, float y, uint32_t seed);

// Adds grain of +-amplitude (0..255 levels) to the pixels of `r`.
void grain(QImage& img, QRect r, int amplitude, uint32_t seed);
// Adds cloudy light and dark patches (scale in pixels) of +-amplitude.
void blotches(QImage& img, QRect r, float scale, int amplitude, uint32_t seed);

// Cell painters.
void fillCell(QPainter& p, QRect r, QColor c);
// Facade: wall colour with cols x rows windows; some windows lit.
void facade(QPainter& p, QRect r, QColor wall, QColor glass, int cols, int rows, float litShare, uint32_t seed,
            bool ledges = true);
void panelLines(QPainter& p, QRect r, QColor base, QColor line, int cols, int rows);
void stripes(QPainter& p, QRect r, QColor a, QColor b, int count, bool diagonal);
void tyre(QPainter& p, QRect r, QColor rubber, QColor rim);
void glassPane(QPainter& p, QRect r, QColor tint);
void label(QPainter& p, QRect r, const QString& text, QColor fg, QColor bg, int pixelSize);
void ribbedMetal(QPainter& p, QRect r, QColor base, int ribs, bool vertical);

// A texture atlas of n x n square cells; each cell is painted by a callback
// and its texture rectangle handed back for the mesh builder.
class Atlas {
 public:
  Atlas(int cells, int cellPixels, QColor background = QColor(128, 128, 128));
  meshes::UvRect cell(int col, int row, const std::function<void(QPainter&, QRect)>& paint);
  meshes::UvRect solid(int col, int row, QColor c);
  QImage& image() { return img_; }
  QRect rectOf(int col, int row) const;
  int cells() const { return n_; }

 private:
  int n_, px_;
  QImage img_;
};

}  // namespace datagen::textures
