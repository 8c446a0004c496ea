#include "generator_ui/dialogs.h"

#include <QCoreApplication>
#include <QMessageBox>

#include <stdexcept>

namespace korvane {

namespace {

bool g_quitting = false;
bool g_czech = false;

QString title(const char* english, const char* czech) {
  return g_czech ? QString::fromUtf8(czech) : QString::fromUtf8(english);
}

// Shows a box until it is closed with `wanted` (Escape or the close box
// answer something else and bring it back). Stops when the application quits.
QMessageBox::StandardButton runUntil(QMessageBox& box, QMessageBox::StandardButton wanted) {
  for (;;) {
    const auto answer = static_cast<QMessageBox::StandardButton>(box.exec());
    if (answer == wanted || g_quitting || QCoreApplication::closingDown()) return answer;
  }
}

}  // namespace

void TQtDialogs::stopRepeating() { g_quitting = true; }

void TQtDialogs::setCzech(bool czech) { g_czech = czech; }

void TQtDialogs::warning(QWidget* parent, const QString& text) {
  QMessageBox box(QMessageBox::Warning, title("Warning", "Upozornění"), text, QMessageBox::Ok, parent);
  runUntil(box, QMessageBox::Ok);
}

void TQtDialogs::information(QWidget* parent, const QString& text) {
  QMessageBox box(QMessageBox::Information, title("Information", "Informace"), text, QMessageBox::Ok, parent);
  runUntil(box, QMessageBox::Ok);
}

bool TQtDialogs::confirm(QWidget* parent, const QString& text) {
  QMessageBox box(QMessageBox::Question, title("Confirm", "Potvrzení"), text, QMessageBox::Yes | QMessageBox::No,
                  parent);
  return box.exec() == QMessageBox::Yes;
}

void TQtDialogs::error(QWidget* parent, const QString& text) {
  QMessageBox box(QMessageBox::Critical, QStringLiteral("Korvane"), text, QMessageBox::Ok, parent);
  box.exec();
}

TDialogs& qtDialogs() {
  static TQtDialogs instance;
  return instance;
}

QString exceptionText(std::exception_ptr error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return QString::fromUtf8(e.what());
  } catch (...) {
    return QStringLiteral("Unknown error");
  }
}

}  // namespace korvane
