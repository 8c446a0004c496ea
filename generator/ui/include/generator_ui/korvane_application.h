#pragma once
// Korvane's application object and program start.

#include <QApplication>
#include <QTranslator>

namespace korvane {

class TDialogs;

// The last guard: an exception that escapes a handler anyway is shown in the
// error box and the event loop goes on.
class KorvaneApplication : public QApplication {
 public:
  KorvaneApplication(int& argc, char** argv, TDialogs& dialogs);
  bool notify(QObject* receiver, QEvent* event) override;

 private:
  TDialogs& dialogs_;
};

// Creates the windows, shows the main window and runs the event loop until it
// closes. With KORVANE_QUIT_AFTER_MS set, quits that many milliseconds after
// the main window is shown: exit code 0 when it was visible and exposed, 3 if not.
int generatorMain(int argc, char** argv);

// Loads Qt's own Czech texts (standard buttons, its dialogs) from Qt's
// translations folder and installs them; false when they are not there.
bool installQtTranslation(QCoreApplication& app, QTranslator& translator);

}  // namespace korvane
