#pragma once
// The progress window: two bars, the task line and Cancel. Shown without
// blocking other windows while a city is generated or a campaign written; the
// generator core reports to it through TProgress.

#include "generator/progress.h"

#include <QDialog>

#include <functional>

class QLabel;
class QProgressBar;
class QPushButton;

namespace korvane {

class TFormProgress : public QDialog, public generator::TProgress {
 public:
  explicit TFormProgress(QWidget* parent = nullptr);

  QProgressBar* ProgressBarTask;
  QLabel* LabelTask;
  QPushButton* ButtonCancel;
  QProgressBar* ProgressBarTotal;
  QLabel* LabelTotal;

  // Called when Cancel is clicked, after the flag is set.
  std::function<void()> onCancel;

  // Shows the window over `owner` without blocking it. A modal owner keeps
  // other top-level windows from input, so the window becomes its child.
  void showFor(QWidget* owner);
  // Closes the window and gives it back to its own parent, so that the owner
  // never deletes it with its children.
  void finish();
  void clearCancel() { cancelled_ = false; }
  // The window's own texts in Czech (the task line is the generator's).
  void setCzechTexts();
  void ButtonCancelClick();

  // TProgress
  void setTaskText(const std::string& text) override;
  void setTaskBar(int percent) override;
  void setMainText(const std::string& text) override;
  void setMainBar(int percent) override;
  void processMessages() override;
  bool cancelRequested() const override { return cancelled_; }

 private:
  bool cancelled_ = false;
  QWidget* home_;
};

}  // namespace korvane
