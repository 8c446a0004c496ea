#pragma once
// The ground window: shows a copy of the generated ground texture.

#include "generator_ui/generator_state.h"

#include <QDialog>
#include <QImage>
#include <QRect>
#include <QSize>

class QLabel;
class QPushButton;
class QScrollArea;

namespace korvane {

class TFormGround : public QDialog {
 public:
  explicit TFormGround(const TGeneratorState& state, QWidget* parent = nullptr);

  QLabel* Image1;
  QPushButton* Button1;

  // Sizes the window to the picture and shows a copy of it; no display yet.
  // A window that would not fit the screen's available area is made as
  // large as fits and the picture scrolls.
  void setGround(const QImage& ground);
  void setGround(const QImage& ground, const QRect& available);
  // Room kept for the window's frame and title bar.
  static constexpr QSize kFrameAllowance{8, 32};
  // setGround, then shows the window modally.
  void showGround(const QImage& ground);

  void FormShow();
  void Button1Click() { close(); }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  const TGeneratorState& state_;
  QScrollArea* scroll_;
};

}  // namespace korvane
