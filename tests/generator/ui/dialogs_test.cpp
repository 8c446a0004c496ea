// Message boxes that wait for OK, and the guards that keep exceptions out of
// the event loop.

#include "generator_ui/dialogs.h"
#include "ui_test_support.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <stdexcept>

namespace korvane::test {

RecordingDialogs& applicationDialogs();

namespace {

TEST(Dialogs, AWarningComesBackUntilOkIsPressed) {
  ensureApplication();
  int shows = 0;
  std::function<void()> answer = [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) {
      QTimer::singleShot(5, answer);
      return;
    }
    ++shows;
    if (shows == 1) {
      box->done(QMessageBox::Cancel);  // closed some other way than OK
      QTimer::singleShot(5, answer);
    } else {
      box->button(QMessageBox::Ok)->click();
    }
  };
  QTimer::singleShot(5, answer);
  qtDialogs().warning(nullptr, "You are not allowed");
  EXPECT_EQ(shows, 2);
}

TEST(Dialogs, AGuardedHandlerShowsTheErrorAndReturns) {
  ensureApplication();
  RecordingDialogs dialogs;
  guarded(dialogs, nullptr, [] { throw std::runtime_error("Cannot open file data/dirt1.bmp"); });
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_EQ(dialogs.shown[0].kind, "error");
  EXPECT_EQ(dialogs.shown[0].text, QString("Cannot open file data/dirt1.bmp"));
}

class Throwing : public QObject {
 public:
  bool event(QEvent* e) override {
    if (e->type() == QEvent::User) throw std::runtime_error("lost in a handler");
    return QObject::event(e);
  }
};

TEST(Dialogs, TheApplicationCatchesWhatEscapesAHandler) {
  ensureApplication();
  applicationDialogs().shown.clear();
  Throwing object;
  QCoreApplication::postEvent(&object, new QEvent(QEvent::User));
  QCoreApplication::processEvents();
  ASSERT_EQ(applicationDialogs().shown.size(), 1u);
  EXPECT_EQ(applicationDialogs().shown[0].text, QString("lost in a handler"));
}

}  // namespace
}  // namespace korvane::test
