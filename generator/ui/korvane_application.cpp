#include "generator_ui/korvane_application.h"

#include "generator_ui/campaign_editor.h"
#include "generator_ui/city_editor.h"
#include "generator_ui/dialogs.h"
#include "generator_ui/generator_state.h"
#include "generator_ui/ground_window.h"
#include "generator_ui/main_window.h"
#include "generator_ui/progress_window.h"

#include <QLibraryInfo>
#include <QTimer>
#include <QWindow>

#include <cstdlib>

namespace korvane {

KorvaneApplication::KorvaneApplication(int& argc, char** argv, TDialogs& dialogs)
    : QApplication(argc, argv), dialogs_(dialogs) {}

bool KorvaneApplication::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (...) {
    dialogs_.error(nullptr, exceptionText(std::current_exception()));
    return false;
  }
}

bool installQtTranslation(QCoreApplication& app, QTranslator& translator) {
  if (!translator.load(QStringLiteral("qtbase_cs"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) return false;
  return app.installTranslator(&translator);
}

int generatorMain(int argc, char** argv) {
  TDialogs& dialogs = qtDialogs();
  KorvaneApplication app(argc, argv, dialogs);
  QApplication::setApplicationName(QStringLiteral("Korvane"));
  QApplication::setApplicationDisplayName(QStringLiteral("Korvane"));

  // Armed before the windows exist, so that a box that holds up the start
  // cannot keep a test run waiting.
  TFormKorvane* mainWindow = nullptr;
  int quitCode = -1;
  if (const char* quitAfter = std::getenv("KORVANE_QUIT_AFTER_MS")) {
    const int ms = std::atoi(quitAfter);
    QTimer::singleShot(ms > 0 ? ms : 0, &app, [&] {
      const QWindow* window = mainWindow ? mainWindow->windowHandle() : nullptr;
      const bool shown =
          mainWindow && mainWindow->isVisible() && window && window->isExposed() && !QApplication::activeModalWidget();
      quitCode = shown ? 0 : 3;
      TQtDialogs::stopRepeating();
      QCoreApplication::exit(quitCode);
    });
  }

  TGeneratorState state;
  state.dialogs = &dialogs;

  // The main window first: it sets the folder, the seed and the language
  // that the others read when they are created.
  TFormKorvane formKorvane(state);
  QTranslator qtCzech;
  if (state.czech()) {
    installQtTranslation(app, qtCzech);
    TQtDialogs::setCzech(true);
  }
  TFormGround formGround(state, &formKorvane);
  TFormProgress formProgress(&formKorvane);
  if (state.czech()) formProgress.setCzechTexts();
  TFormCityEditor formCityEditor(state, formProgress, formGround, &formKorvane);
  TFormCampaignEditor formCampaignEditor(state, formProgress, formCityEditor, &formKorvane);

  formKorvane.onSingle = [&] { formCityEditor.exec(); };
  formKorvane.onCampaign = [&] { formCampaignEditor.exec(); };

  if (quitCode >= 0) return quitCode;
  formKorvane.show();
  mainWindow = &formKorvane;
  return app.exec();
}

}  // namespace korvane
