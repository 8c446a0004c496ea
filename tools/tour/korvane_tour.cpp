// korvane-tour FOLDER OUT: Korvane's main window (korvane.png) and a step of
// its city wizard (korvane-city.png), from program folder FOLDER. A
// developer's tool for judging the look, not part of the program folder.

#include <QApplication>
#include <QPixmap>

#include <cstdio>
#include <filesystem>

#include "generator_ui/campaign_editor.h"
#include "generator_ui/city_editor.h"
#include "generator_ui/dialogs.h"
#include "generator_ui/generator_state.h"
#include "generator_ui/ground_window.h"
#include "generator_ui/main_window.h"
#include "generator_ui/progress_window.h"

namespace fs = std::filesystem;

namespace {

bool save(QWidget& w, const fs::path& file) {
  for (int i = 0; i < 5; ++i) QApplication::processEvents();
  return w.grab().save(QString::fromStdString(file.string()), "PNG");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: korvane-tour FOLDER OUT\n");
    return 2;
  }
  const fs::path folder = fs::absolute(argv[1]), out = fs::absolute(argv[2]);
  QApplication app(argc, argv);
  korvane::TDialogs& dialogs = korvane::qtDialogs();
  korvane::TGeneratorState state;
  state.dialogs = &dialogs;
  fs::current_path(folder);
  korvane::TFormKorvane main(state, folder);
  korvane::TFormGround ground(state, &main);
  korvane::TFormProgress progress(&main);
  korvane::TFormCityEditor city(state, progress, ground, &main);
  main.show();
  bool ok = save(main, out / "korvane.png");
  city.show();
  city.showStep(4);
  ok = save(city, out / "korvane-city.png") && ok;
  if (!ok) std::fprintf(stderr, "korvane-tour: cannot write the views into %s\n", out.c_str());
  return ok ? 0 : 1;
}
