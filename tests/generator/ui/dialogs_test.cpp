// Message boxes that wait for OK, and the guards that keep exceptions out of
// the event loop.

#include "generator_ui/dialogs.h"
#include "generator_ui/korvane_application.h"
#include "ui_test_support.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QTranslator>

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

TEST(Dialogs, InCzechTheBoxesHaveCzechTitlesAndQtsOwnCzechButtons) {
  ensureApplication();
  QTranslator translator;
  ASSERT_TRUE(installQtTranslation(*QCoreApplication::instance(), translator))
      << "Qt's Czech translations (qtbase_cs.qm) are missing";
  TQtDialogs::setCzech(true);
  struct Seen {
    QString title, yes, no, ok;
  };
  auto answerWith = [](Seen& seen, QMessageBox::StandardButton press) {
    std::function<void()> answer;
    answer = [&seen, press, answer]() mutable {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box) {
        QTimer::singleShot(5, answer);
        return;
      }
      seen.title = box->windowTitle();
      for (auto [button, text] : {std::pair{QMessageBox::Yes, &seen.yes}, std::pair{QMessageBox::No, &seen.no},
                                  std::pair{QMessageBox::Ok, &seen.ok}})
        if (QAbstractButton* b = box->button(button)) *text = b->text();
      box->button(press)->click();
    };
    QTimer::singleShot(5, answer);
  };
  Seen confirm, information, warning;
  answerWith(confirm, QMessageBox::No);
  EXPECT_FALSE(qtDialogs().confirm(nullptr, QString::fromUtf8("Kampaň již existuje.")));
  answerWith(information, QMessageBox::Ok);
  qtDialogs().information(nullptr, QString::fromUtf8("Kampaň uložena."));
  answerWith(warning, QMessageBox::Ok);
  qtDialogs().warning(nullptr, QString::fromUtf8("Není možné"));
  TQtDialogs::setCzech(false);
  QCoreApplication::removeTranslator(&translator);
  EXPECT_EQ(confirm.title, QString::fromUtf8("Potvrzení"));
  EXPECT_EQ(confirm.yes.remove('&'), QString::fromUtf8("Ano"));
  EXPECT_EQ(confirm.no.remove('&'), QString::fromUtf8("Ne"));
  EXPECT_EQ(information.title, QString::fromUtf8("Informace"));
  EXPECT_EQ(warning.title, QString::fromUtf8("Upozornění"));
  EXPECT_FALSE(information.ok.isEmpty());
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
