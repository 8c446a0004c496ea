#pragma once
// The ground window: shows a copy of the generated ground texture.

#include "generator_ui/generator_state.h"

#include <QDialog>
#include <QImage>

class QLabel;
class QPushButton;

namespace korvane {

class TFormGround : public QDialog {
 public:
  explicit TFormGround(const TGeneratorState& state, QWidget* parent = nullptr);

  QLabel* Image1;
  QPushButton* Button1;

  // Sizes the window to the picture and shows a copy of it; no display yet.
  void setGround(const QImage& ground);
  // setGround, then shows the window modally.
  void showGround(const QImage& ground);

  void FormShow();
  void Button1Click() { close(); }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  const TGeneratorState& state_;
};

}  // namespace korvane
