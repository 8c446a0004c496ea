#include "generator_ui/ground_window.h"

#include "generator_ui/dialogs.h"

#include <QLabel>
#include <QPixmap>
#include <QPushButton>

namespace korvane {

TFormGround::TFormGround(const TGeneratorState& state, QWidget* parent) : QDialog(parent), state_(state) {
  setWindowTitle(QStringLiteral("Ground texture"));
  Image1 = new QLabel(this);
  Image1->setGeometry(0, 0, 0, 0);
  Button1 = new QPushButton(QStringLiteral("Close"), this);
  Button1->setGeometry(8, 8, 41, 25);
  Button1->raise();
  connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
}

void TFormGround::setGround(const QImage& ground) {
  const int side = ground.width();
  resize(side + 20, side + 40);
  Image1->setGeometry(0, 0, side, side);
  Image1->setPixmap(QPixmap::fromImage(ground.copy()));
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
