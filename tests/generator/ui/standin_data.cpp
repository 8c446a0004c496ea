#include "standin_data.h"

#include "generator/tile_set.h"

#include <QColor>

#include <fstream>
#include <stdexcept>

namespace korvane::test {

namespace fs = std::filesystem;

std::map<std::string, QImage> standInTiles(int dirtSide) {
  std::map<std::string, QImage> pictures;
  for (const std::string& file : generator::TTileSet::fileNames()) {
    QImage image;
    if (file.rfind("dirt", 0) == 0) {
      image = QImage(dirtSide, dirtSide, QImage::Format_RGB32);
      image.fill(file == "dirt1.bmp" ? QColor(120, 110, 100) : QColor(90, 85, 80));
    } else if (file.rfind("road", 0) == 0) {
      image = QImage(32, 32, QImage::Format_RGB32);
      image.fill(Qt::white);
      for (int i = 8; i < 24; ++i)
        for (int j = 8; j < 24; ++j) image.setPixel(i, j, qRgb(60, 60, 60));
    } else if (file.find("shadow") != std::string::npos) {
      image = QImage(12, 12, QImage::Format_RGB32);
      image.fill(qRgb(0, 0, 0));
    } else {
      image = QImage(10, 10, QImage::Format_RGB32);
      image.fill(qRgb(200, 40, 40));
    }
    pictures.emplace(file, image);
  }
  return pictures;
}

namespace {

void saveBitmap(const QImage& image, const fs::path& file, bool onlyMissing) {
  if (onlyMissing && fs::exists(file)) return;
  if (!image.convertToFormat(QImage::Format_RGB888).save(QString::fromStdString(file.string()), "BMP"))
    throw std::runtime_error("cannot write " + file.string());
}

}  // namespace

void writeStandInData(const fs::path& data, bool onlyMissing) {
  fs::create_directories(data);
  for (const auto& [file, image] : standInTiles(64)) saveBitmap(image, data / file, onlyMissing);
  QImage intro(512, 256, QImage::Format_RGB32);
  intro.fill(qRgb(20, 20, 60));
  saveBitmap(intro, data / "intro.bmp", onlyMissing);
  QImage marker(6, 6, QImage::Format_RGB32);
  marker.fill(qRgb(0, 0, 255));
  saveBitmap(marker, data / "moonBase.bmp", onlyMissing);
  if (!onlyMissing || !fs::exists(data / "citynames.txt")) {
    std::ofstream names(data / "citynames.txt", std::ios::binary);
    for (int i = 1; i <= 100; ++i) names << "Town" << i << "\r\n";
  }
}

}  // namespace korvane::test
