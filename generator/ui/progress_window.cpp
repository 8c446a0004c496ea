#include "generator_ui/progress_window.h"

#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include <algorithm>

namespace korvane {

namespace {
constexpr Qt::WindowFlags kFrame =
    Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::CustomizeWindowHint;
}

TFormProgress::TFormProgress(QWidget* parent) : QDialog(parent, kFrame), home_(parent) {
  setWindowTitle(QStringLiteral("Work in progress..."));
  setFixedSize(393, 137);

  ProgressBarTask = new QProgressBar(this);
  ProgressBarTask->setGeometry(8, 8, 377, 17);
  ProgressBarTask->setRange(0, 100);
  ProgressBarTask->setTextVisible(false);

  LabelTask = new QLabel(QStringLiteral("Current task:"), this);
  LabelTask->setGeometry(8, 30, 377, 17);

  ButtonCancel = new QPushButton(QStringLiteral("Cancel"), this);
  ButtonCancel->setGeometry(296, 104, 89, 25);

  ProgressBarTotal = new QProgressBar(this);
  ProgressBarTotal->setGeometry(8, 56, 377, 17);
  ProgressBarTotal->setRange(0, 100);
  ProgressBarTotal->setTextVisible(false);

  LabelTotal = new QLabel(QStringLiteral("Total progress"), this);
  LabelTotal->setGeometry(8, 78, 377, 17);

  connect(ButtonCancel, &QPushButton::clicked, this, [this] { ButtonCancelClick(); });
}

void TFormProgress::setCzechTexts() {
  setWindowTitle(QStringLiteral("Probíhá práce..."));
  LabelTask->setText(QStringLiteral("Současná úloha:"));
  ButtonCancel->setText(QStringLiteral("Zrušit"));
  LabelTotal->setText(QStringLiteral("Celkový průběh"));
}

void TFormProgress::showFor(QWidget* owner) {
  if (owner && parentWidget() != owner) setParent(owner, kFrame);
  if (owner) {
    const QRect frame = owner->geometry();
    move(frame.center() - QPoint(width() / 2, height() / 2));
  }
  show();
  raise();
}

void TFormProgress::finish() {
  close();
  if (parentWidget() != home_) setParent(home_, kFrame);
}

void TFormProgress::ButtonCancelClick() {
  cancelled_ = true;
  if (onCancel) onCancel();
  QCoreApplication::processEvents();
}

void TFormProgress::setTaskText(const std::string& text) { LabelTask->setText(QString::fromStdString(text)); }

void TFormProgress::setTaskBar(int percent) { ProgressBarTask->setValue(std::clamp(percent, 0, 100)); }

void TFormProgress::setMainText(const std::string& text) { LabelTotal->setText(QString::fromStdString(text)); }

void TFormProgress::setMainBar(int percent) { ProgressBarTotal->setValue(std::clamp(percent, 0, 100)); }

void TFormProgress::processMessages() { QCoreApplication::processEvents(); }

}  // namespace korvane
