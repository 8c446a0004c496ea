#include "picture_test_support.h"

#include "generator/bmp_file.h"

#include <QGuiApplication>

#include <unistd.h>

#include <algorithm>

#include <gtest/gtest.h>

namespace picturetest {

namespace {

class GuiEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    if (QGuiApplication::instance()) return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    app_ = new QGuiApplication(argc_, argv_);
  }

 private:
  int argc_ = 1;
  char name_[16] = "picture_tests";
  char* argv_[2] = {name_, nullptr};
  QGuiApplication* app_ = nullptr;
};

[[maybe_unused]] auto* const environment = ::testing::AddGlobalTestEnvironment(new GuiEnvironment);

QImage solid(int w, int h, QRgb colour) {
  QImage image(w, h, QImage::Format_RGB32);
  image.fill(colour);
  return image;
}

}  // namespace

QRgb tileColour(const std::string& file) {
  // Distinct, never white, never grey.
  unsigned hash = 2166136261u;
  for (char c : file) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
  return qRgb(20 + hash % 200, 10 + (hash >> 8) % 60, 30 + (hash >> 16) % 200);
}

std::map<std::string, QImage> fixturePictures() {
  std::map<std::string, QImage> pictures;
  for (const auto& file : generator::TTileSet::fileNames()) {
    QImage image;
    if (file.rfind("road", 0) == 0) {
      image = solid(32, 32, tileColour(file));
      if (file == "roadNS.bmp")
        for (int y = 0; y < 32; ++y)
          for (int x = 0; x < 16; ++x) image.setPixel(x, y, kWhite);
    } else if (file.find("shadow") != std::string::npos) {
      image = solid(4, 3, 0xFF000000u);
      if (file == "stairsshadow.bmp") {
        image.fill(kWhite);
        image.setPixel(0, 0, 0xFF000000u);
      }
    } else if (file == "houseground.bmp") {
      image = solid(32, 32, kFoundation);
    } else if (file == "carshopground.bmp") {
      image = solid(64, 64, kWhite);
      for (int y = 8; y < 56; ++y)
        for (int x = 8; x < 56; ++x) image.setPixel(x, y, kYard);
    } else if (file == "dirt1.bmp") {
      image = solid(1024, 1024, kDirt1);
    } else if (file == "dirt2.bmp") {
      image = solid(1024, 1024, kDirt2);
    } else if (file == "stairsL.bmp" || file == "stairsR.bmp") {
      image = solid(20, 10, tileColour(file));
    } else {
      image = solid(10, 10, tileColour(file));
    }
    pictures[file] = image;
  }
  return pictures;
}

std::shared_ptr<const generator::TTileSet> fixtureTiles() {
  static const auto tiles = generator::TTileSet::fromPictures(fixturePictures());
  return tiles;
}

void writeFixtureFiles(const std::filesystem::path& folder, const std::vector<std::string>& skip) {
  std::filesystem::create_directories(folder);
  for (const auto& [file, image] : fixturePictures()) {
    if (std::find(skip.begin(), skip.end(), file) != skip.end()) continue;
    generator::saveBmp24(image, folder / file);
  }
}

std::filesystem::path scratchFolder(const std::string& name) {
  auto folder =
      std::filesystem::temp_directory_path() / ("korvane_pictures_" + name + "_" + std::to_string(::getpid()));
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  return folder;
}

}  // namespace picturetest
