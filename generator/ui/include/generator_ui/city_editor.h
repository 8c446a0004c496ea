#pragma once
// The city wizard: nine steps that collect the settings of one city, generate
// it at step 8 and write it as the city file set at step 9. Its controls are
// bound to the generator's TCitySettings; the campaign writer generates every
// campaign city through the same generator while the window stays hidden.

#include "generator/city_generator.h"
#include "generator_ui/generator_state.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;

namespace korvane {

class TFormGround;
class TFormProgress;
class TRadioGroup;

class TFormCityEditor : public QDialog {
 public:
  TFormCityEditor(TGeneratorState& state, TFormProgress& progress, TFormGround& ground, QWidget* parent = nullptr);
  ~TFormCityEditor() override;

  generator::TCityGenerator& generator() { return generator_; }
  int step() const { return step_; }
  // True while step 8 generates or step 9 writes.
  bool busy() const { return busy_; }

  // Creation and every show: reseed, default fields, fresh pictures, texts, reset.
  void FormCreate();
  void resetSettings();
  void showStep(int n);
  // Sets every control from the settings without running a handler (after
  // code changed the settings behind the controls, as the campaign writer does).
  void showSettings(bool hillSlider = true);

  void ButtonNextClick();
  void ButtonBackClick();
  void ButtonResetClick() { resetSettings(); }
  void ButtonCloseClick() { close(); }
  void ButtonShowGroundClick();
  // The user's pick in the landmark list (not run when code sets the index).
  void ComboBoxLandmarkChange(int index);

  // Controls, named as the window's designer named them.
  TRadioGroup* RadioGroupSize;
  TRadioGroup* RadioGroupLampGrid;
  QCheckBox* CheckBoxWallsYN;
  QCheckBox* CheckBoxWallN;
  QCheckBox* CheckBoxWallE;
  QCheckBox* CheckBoxWallS;
  QCheckBox* CheckBoxWallW;
  QCheckBox* CheckBoxHighway;
  QCheckBox* CheckBoxCity;
  QCheckBox* CheckBoxIndustrial;
  QCheckBox* CheckBoxLandMark;
  QComboBox* ComboBoxLandmark;
  QLabel* LabelRoadDensity;
  QSlider* TrackBarRoadDensity;
  QLabel* LabelHouseDensity;
  QSlider* TrackBarHouseDensity;
  QLabel* LabelHillness;
  QSlider* TrackBarHillness;
  QLabel* LabelRebels;
  QSlider* TrackBarRebels;
  QCheckBox* CheckBoxHangarNW;
  QCheckBox* CheckBoxHangarNE;
  QCheckBox* CheckBoxHangarSE;
  QCheckBox* CheckBoxHangarSW;
  QLineEdit* EditCityName;
  QLabel* LabelInfo;
  QFrame* Panel1;
  QLabel* CityMap;
  QPushButton* ButtonShowGround;
  QPushButton* ButtonReset;
  QPushButton* ButtonBack;
  QPushButton* ButtonNext;
  QPushButton* ButtonClose;

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void reject() override;

 private:
  void buildControls();
  void connectHandlers();
  void setCzechTexts();
  void RadioGroupSizeClick();
  void RadioGroupLampGridClick();
  void CheckBoxWallsYNClick();
  void CheckBoxLandMarkClick();
  void TrackBarRoadDensityChange();
  void TrackBarHouseDensityChange();
  void TrackBarHillnessChange();
  void TrackBarRebelsChange();
  // The settings that are the controls' own state.
  void readControlState();
  void placeCityMap(int sizeIndex);
  void showPlan();
  // Steps 8 and 9: generate or write with the progress window up.
  void runStepWork(int n);
  void setWorkButtonsEnabled(bool enabled);
  QString text(const char* english, const char* czech) const;

  TGeneratorState& state_;
  TFormProgress& progress_;
  TFormGround& ground_;
  generator::TCityGenerator generator_;
  int step_ = 1;
  bool busy_ = false;
};

}  // namespace korvane
