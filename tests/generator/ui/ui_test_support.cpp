#include "ui_test_support.h"

#include "standin_data.h"

#include "generator/tile_set.h"
#include "generator_ui/korvane_application.h"

#include <cstdlib>
#include <map>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace korvane::test {

namespace fs = std::filesystem;

RecordingDialogs& applicationDialogs() {
  static RecordingDialogs dialogs;
  return dialogs;
}

void ensureApplication() {
  static int argc = 1;
  static char name[] = "generator_ui_tests";
  static char* argv[] = {name, nullptr};
  static KorvaneApplication* app = new KorvaneApplication(argc, argv, applicationDialogs());
  (void)app;
  QApplication::setQuitOnLastWindowClosed(false);
}

int RecordingDialogs::count(const std::string& kind) const {
  int n = 0;
  for (const auto& box : shown) n += box.kind == kind;
  return n;
}

ProgramFolder::ProgramFolder() {
  std::string pattern = (fs::temp_directory_path() / "korvane-ui-XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
  path_ = pattern;
  fs::create_directory(path_ / "atlas");
  writeStandInData(path_ / "data", false);
}

ProgramFolder::~ProgramFolder() {
  std::error_code ignored;
  fs::remove_all(path_, ignored);
}

void ProgramFolder::writeConfig(const std::string& text) const {
  std::ofstream(path_ / "config.ini", std::ios::binary) << text;
}

void loadTiles(TGeneratorState& state) {
  static const std::shared_ptr<const generator::TTileSet> tiles = generator::TTileSet::fromPictures(standInTiles(1024));
  state.tiles = tiles;
}

std::string readText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace korvane::test
