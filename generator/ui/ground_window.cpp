#include "generator_ui/ground_window.h"

#include "generator_ui/dialogs.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>

namespace korvane {

TFormGround::TFormGround(const TGeneratorState& state, QWidget* parent) : QDialog(parent), state_(state) {
  setWindowTitle(QStringLiteral("Ground texture"));
  // The picture scrolls when the window is smaller than it (a large city's
  // ground on a small screen).
  scroll_ = new QScrollArea(this);
  scroll_->setFrameShape(QFrame::NoFrame);
  scroll_->setWidgetResizable(false);
  Image1 = new QLabel;
  Image1->setGeometry(0, 0, 0, 0);
  scroll_->setWidget(Image1);
  Button1 = new QPushButton(QStringLiteral("Close"), this);
  Button1->setGeometry(8, 8, 41, 25);
  Button1->raise();
  connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
}

void TFormGround::setGround(const QImage& ground) {
  const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
  setGround(ground, s ? s->availableGeometry() : QRect());
}

void TFormGround::setGround(const QImage& ground, const QRect& available) {
  const int side = ground.width();
  QSize size(side + 20, side + 40);
  if (!available.isEmpty()) {
    // The window with its frame and title bar stays on the screen.
    size = size.boundedTo(available.size() - kFrameAllowance);
    const QSize frame = size + kFrameAllowance;
    move(available.x() + (available.width() - frame.width()) / 2,
         available.y() + (available.height() - frame.height()) / 2);
  }
  resize(size);
  scroll_->setGeometry(0, 0, size.width(), size.height());
  Image1->setGeometry(0, 0, side, side);
  Image1->setPixmap(QPixmap::fromImage(ground.copy()));
  scroll_->ensureVisible(0, 0);
  Button1->raise();
}

void TFormGround::showGround(const QImage& ground) {
  setGround(ground);
  exec();
}

void TFormGround::FormShow() {
  if (state_.czech()) {
    setWindowTitle(QStringLiteral("Textura povrchu"));
    Button1->setText(QStringLiteral("Konec"));
  }
}

void TFormGround::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  guarded(*state_.dialogs, this, [this] { FormShow(); });
}

}  // namespace korvane
