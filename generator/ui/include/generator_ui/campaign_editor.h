#pragma once
// The campaign wizard: 1 sizes, 2 performance settings, 3 preview (the
// campaign is generated until consistent), 4 writing into atlas/.

#include "generator/campaign.h"
#include "generator_ui/generator_state.h"

#include <QDialog>

class QCheckBox;
class QFrame;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;

namespace korvane {

class TFormCityEditor;
class TFormProgress;

// The Windows virtual-key code of a key event, for the edits' key filter.
int virtualKeyCode(const QKeyEvent& event);

class TFormCampaignEditor : public QDialog {
 public:
  TFormCampaignEditor(TGeneratorState& state, TFormProgress& progress, TFormCityEditor& cityEditor,
                      QWidget* parent = nullptr);
  ~TFormCampaignEditor() override;

  generator::TCampaignGenerator& campaign() { return campaign_; }
  int step() const { return step_; }
  bool busy() const { return busy_; }
  bool cancelled = false;

  void FormShow();
  void FormClose();
  void showStep(int k);
  void saveCampaign();

  void ButtonNextClick();
  void ButtonBackClick();
  void ButtonCloseClick() { close(); }
  void EditCityNumChange();
  void EditDistrictNumChange();
  void ButtonCityNumPlusClick();
  void ButtonCityNumMinusClick();
  void ButtonDistrictNumPlusClick();
  void ButtonDistrictNumMinusClick();
  // A key released in one of the two edits.
  void EditNumKeyUp(QLineEdit* edit, int virtualKey);
  void TrackBarMaxHouseDensityChange();

  QFrame* PanelImg;
  QLabel* ImageMoonMap;
  QLabel* LabelCityNum;
  QLineEdit* EditCityNum;
  QPushButton* ButtonCityNumPlus;
  QPushButton* ButtonCityNumMinus;
  QLabel* LabelNumDistricts;
  QLineEdit* EditDistrictNum;
  QPushButton* ButtonDistrictNumPlus;
  QPushButton* ButtonDistrictNumMinus;
  QLabel* LabelMaxHouseDensity;
  QSlider* TrackBarMaxHouseDensity;
  QCheckBox* CheckBoxBigCity;
  QCheckBox* CheckBoxLimitedLights;
  QLabel* LabelWorking;
  QPushButton* ButtonBack;
  QPushButton* ButtonNext;
  QPushButton* ButtonClose;

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void reject() override;
  void done(int result) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void buildControls();
  void connectHandlers();
  void generatePreview();
  QString text(const char* english, const char* czech) const;
  // The work of steps 3 and 4 with Close held back; restores it on failure.
  template <class F>
  void runBusy(F&& work);

  TGeneratorState& state_;
  TFormProgress& progress_;
  TFormCityEditor& cityEditor_;
  generator::TCampaignGenerator campaign_;
  int step_ = 1;
  bool busy_ = false;
};

}  // namespace korvane
