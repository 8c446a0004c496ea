#pragma once
// Korvane's main window: the intro picture and three buttons. Its creation
// prepares the process (clock seed, program folder, tile pictures, config.ini).

#include "generator_ui/generator_state.h"

#include <QImage>
#include <QString>
#include <QWidget>

#include <functional>

class QLabel;
class QPushButton;

namespace korvane {

class TFormKorvane : public QWidget {
 public:
  // `programFolder` empty: the folder of the executable, made current.
  TFormKorvane(TGeneratorState& state, std::filesystem::path programFolder = {});

  QLabel* ImageLogo;
  QPushButton* ButtonCampaign;
  QPushButton* ButtonSingle;
  QPushButton* ButtonExit;

  // What the two wizard buttons open (set by the program start).
  std::function<void()> onCampaign;
  std::function<void()> onSingle;

  void ButtonSingleClick();
  void ButtonCampaignClick();
  void ButtonExitClick() { close(); }

  // The line under the name in the logo, in the generator's language.
  static QString subtitle(bool czech);
  static QImage withSubtitle(const QImage& logo, const QString& text);

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void FormCreate(std::filesystem::path programFolder);

  TGeneratorState& state_;
};

}  // namespace korvane
