#pragma once
// Pixel routines of the Moon map picture. Lines and boxes follow the
// platform's rules (a line omits its end point), not Qt's.

#include <QColor>
#include <QFont>
#include <QImage>

#include <string>

namespace generator::moonmap {

// The label font: DejaVu Sans loaded from its file, drawn without
// antialiasing so every machine paints the same pixels. Throws
// std::runtime_error when there is no QGuiApplication or the font file is missing.
QFont labelFont();
int textWidth(const std::string& text);

void fill(QImage& image, QRgb colour);
// Copies `picture` opaque with its top-left corner at (x, y), clipped.
void drawPicture(QImage& image, const QImage& picture, int x, int y);
// One-pixel line from (x0, y0) towards (x1, y1), the end point left out.
void drawLine(QImage& image, int x0, int y0, int x1, int y1, QRgb colour);
// Text with its top-left corner at (x, y), transparent background.
void drawText(QImage& image, int x, int y, const std::string& text, QRgb colour);

}  // namespace generator::moonmap
