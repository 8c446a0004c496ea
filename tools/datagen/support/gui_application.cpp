#include "support/gui_application.h"

#include <QGuiApplication>

#include <cstdlib>

namespace datagen {

void ensureGuiApplication() {
  if (QGuiApplication::instance()) return;
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  static int argc = 1;
  static char name[] = "datagen";
  static char* argv[] = {name, nullptr};
  // Never deleted: tearing Qt down during static destruction crashes.
  new QGuiApplication(argc, argv);
}

}  // namespace datagen
