#pragma once
// The message boxes of Korvane's windows behind a small interface, so that tests
// answer them without a blocking dialog.

#include <QString>

#include <exception>

class QWidget;

namespace korvane {

class TDialogs {
 public:
  virtual ~TDialogs() = default;
  // A warning with a single OK button, shown again until it is closed with OK.
  virtual void warning(QWidget* parent, const QString& text) = 0;
  // An information box with a single OK button, shown again until OK.
  virtual void information(QWidget* parent, const QString& text) = 0;
  // A confirmation with Yes and No; true for Yes.
  virtual bool confirm(QWidget* parent, const QString& text) = 0;
  // The error box of the application's default handler.
  virtual void error(QWidget* parent, const QString& text) = 0;
};

// The real boxes (QMessageBox).
class TQtDialogs final : public TDialogs {
 public:
  void warning(QWidget* parent, const QString& text) override;
  void information(QWidget* parent, const QString& text) override;
  bool confirm(QWidget* parent, const QString& text) override;
  void error(QWidget* parent, const QString& text) override;

  // The program is quitting: a box closed by the quit is not shown again.
  static void stopRepeating();
  // Box titles in Czech ("Upozornění", "Informace", "Potvrzení"); the
  // buttons follow Qt's own translation (installQtTranslation).
  static void setCzech(bool czech);
};

// The process-wide real boxes.
TDialogs& qtDialogs();

// The text shown for an exception that reached a handler.
QString exceptionText(std::exception_ptr error);

// Runs an event handler; an exception never leaves it: it is shown in the
// error box and the program goes on.
template <class F>
void guarded(TDialogs& dialogs, QWidget* parent, F&& handler) {
  try {
    handler();
  } catch (...) {
    dialogs.error(parent, exceptionText(std::current_exception()));
  }
}

}  // namespace korvane
