// The city file: the general section and one section per cell, CR LF lines.

#include "generator/city_generator.h"

#include "common/atomic_write.h"
#include "common/paths.h"

#include <cmath>
#include <stdexcept>

namespace generator {

namespace {

void appendLine(std::string& out, const std::string& line) {
  out += line;
  out += "\r\n";
}

std::string flag(bool on) { return on ? "1" : "0"; }

std::string truncated(double value) { return std::to_string(static_cast<long long>(std::trunc(value))); }

}  // namespace

std::string TCityGenerator::structureName(TStructureCode code) const {
  if (code == SpecialBuilding) return settings.landmarkName();
  if (code >= kStructureNames.size()) throw std::out_of_range("structure code " + std::to_string(int(code)));
  return kStructureNames[code];
}

namespace {

// The general section and the cells of columns first .. last, so that the
// writer can report progress between columns.
struct CityTextBuilder {
  const TCityGenerator& city;
  std::string text;

  void general() {
    const TCitySettings& s = city.settings;
    if (s.fakeCarIndex < -1 || s.fakeCarIndex > 5)
      throw std::out_of_range("fake car index " + std::to_string(s.fakeCarIndex));
    text.reserve(64 * 1024);
    appendLine(text, "[General]");
    appendLine(text, "Size=" + std::to_string(s.gridMax));
    // The product of the single-precision value: 0.7 writes 69.
    appendLine(text, "Hillness=" + truncated(static_cast<double>(s.hillness) * 100.0));
    appendLine(text, "Rebels=" + truncated(s.rebels));
    appendLine(text, "Landmark=" + flag(s.landmarkOn));
    appendLine(text, std::string("Landmark name=") + s.landmarkName());
    appendLine(text, "Landmark X=" + std::to_string(city.landmarkX));
    appendLine(text, "Landmark Y=" + std::to_string(city.landmarkY));
    appendLine(text, std::string("Fakecarname=") + kFakeCarNames[static_cast<size_t>(s.fakeCarIndex + 1)]);
    appendLine(text, "Fakegunindex=" + std::to_string(s.fakeGunIndex));
    appendLine(text, "Hangar NW=" + flag(s.hangarNW));
    appendLine(text, "Hangar NE=" + flag(s.hangarNE));
    appendLine(text, "Hangar SE=" + flag(s.hangarSE));
    appendLine(text, "Hangar SW=" + flag(s.hangarSW));
  }

  void column(int x) {
    const std::string column = std::to_string(x);
    for (int y = 0; y <= city.settings.gridMax; ++y) {
      const TCityCell& cell = city.cells[x][y];
      text += '[';
      text += column;
      text += 'x';
      text += std::to_string(y);
      text += "]\r\nStructure=";
      text += city.structureName(cell.structure);
      text += "\r\nOrientation=";
      text += truncated(cell.orientation);
      text += "\r\nRoad=";
      text += flag(cell.road);
      text += "\r\n";
    }
  }
};

void checkGridMax(std::int32_t gridMax) {
  if (gridMax < 0 || gridMax >= kGridCells) throw std::out_of_range("city size " + std::to_string(gridMax));
}

// The name becomes four file names in the atlas folder and nothing else.
void checkCityName(const std::string& name) {
  if (!common::isCityName(name)) throw std::invalid_argument("not a city name: '" + name + "'");
}

}  // namespace

std::string TCityGenerator::cityFileText() const {
  checkGridMax(settings.gridMax);
  CityTextBuilder builder{*this, {}};
  builder.general();
  for (int x = 0; x <= settings.gridMax; ++x) builder.column(x);
  return std::move(builder.text);
}

void TCityGenerator::saveCity(const std::filesystem::path& atlasFolder) {
  const std::string& name = settings.cityName;
  progress().setTaskText((language == "Cze" ? "Právě ukládám: " : "Current task: saving ") + name);
  progress().setTaskBar(0);
  progress().processMessages();

  checkCityName(name);
  checkGridMax(settings.gridMax);
  CityTextBuilder builder{*this, {}};
  builder.general();
  for (int x = 0; x <= settings.gridMax; ++x) {
    progress().setTaskBar(settings.gridMax > 0 ? static_cast<int>(std::trunc(double(x) / settings.gridMax * 100.0))
                                               : 0);
    progress().processMessages();
    builder.column(x);
  }
  common::TAtomicFileSet files;
  stagePictures(atlasFolder, files);
  files.add(atlasFolder / (name + ".ini"), builder.text);
  files.commit();
}

}  // namespace generator
