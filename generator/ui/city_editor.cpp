#include "generator_ui/city_editor.h"

#include "common/random.h"
#include "generator_ui/dialogs.h"
#include "generator_ui/ground_window.h"
#include "generator_ui/progress_window.h"
#include "generator_ui/radio_group.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace korvane {

using generator::kGridMaxBySize;
using generator::kLandmarkNames;

namespace {

constexpr std::array<int, 4> kPlanSide = {40, 80, 160, 320};
constexpr std::array<int, 4> kPlanOffset = {141, 121, 81, 1};
constexpr std::array<int, 4> kLampSteps = {0, 4, 8, 16};
constexpr int kFirstLockedLandmark = 4;  // "Fort" and the kinds after it

struct StepTexts {
  const char* caption;
  const char* captionCze;
  const char* info;
  const char* infoCze;
};

// Steps 8 and 9 show `info` while they work; their second texts follow.
constexpr std::array<StepTexts, 9> kStepTexts = {{
    {"City editor: City size - step 1/9", "Editor města: Velikost města - krok 1/9",
     "It is recomended to create large city for single mission. There can be no highway in small cities.",
     "Upozornění: V malých městech nemůže být dálnice."},
    {"City editor: Street lamps - step 2/9", "Editor města: Pouliční osvětlení - krok 2/9",
     "Number of lights influences game performance. Create many lights if you have strong PC configuration. "
     "With no lamps the game will be illuminated only with sunshine.",
     "Množství světel ovlivňuje výkon hry. Pokud máte výkoný počítač, vytvořte mnoho světel. Bez lamp bude "
     "město osvětleno pouze sluncem."},
    {"City editor: City walls - step 3/9", "Editor města: Městské zdi - krok 3/9",
     "City walls create perimeter around the city. There are sentry guns mounted on top of walls. So creating "
     "a city with walls will make single mission a little bit more difficult. North, east, south and west "
     "walls connect other walls with the edge of city map.",
     "Městské zdi tvoří hradbu okolo města. Na jejich vrcholu jsou umístěny strážní věže. Vytvoříte-li město "
     "s hradbami, bude mise o něco obtížnější. Severní, východni, jižní a západní zdi spojují ostatní zdi s "
     "okraji mapy."},
    {"City editor: Buildings - step 4/9", "Editor města: Budovy - krok 4/9",
     "Select types of buildings you want to be created. Some types of special buildings can not be generated "
     "before you finish game campaign. Highway is not allowed for small and very small cities",
     "Vyberte typ budov, které chcete vytvořit. Některé typy budov nemohou být vybrány předtím, než dokončíte "
     "kampaň ve hře."},
    {"City editor: Road and house density - step 5/9", "Editor města: Množství silnic a budov - krok 5/9",
     "Number of roads and buildings to be created.", "Nastavte množství silnic a budov."},
    {"City editor: Elevation - step 6/9", "Editor města: Kopcovitost - krok 6/9", "Create flat ground or mountains.",
     "Vytvořte rovinu nebo pohoří."},
    {"City editor: Rebel activity - step 7/9", "Editor města: Aktivita rebelů - krok 7/9",
     "Ratio between number of rebel and civilian cars.", "Poměr mezi množstvím aut rebelů a civilistů."},
    {"City editor: Preview - step 8/9", "Editor města: Náhled - krok 8/9", "Creating preview...", "Vytvářím náhled..."},
    {"City editor: Save - step 9/9", "Editor města: Ulož - krok 9/9", "Saving...", "Ukládám..."},
}};

constexpr const char* kPreviewDone =
    "Preview created. Press 'Next' to save this single mission map. Any previously saved map will be "
    "overwritten.";
constexpr const char* kPreviewDoneCze =
    "Náhled vytvořen. Stiskněte 'Další' a uložte tuto mapu. Dříve uložená mapa bude přepsána.";
constexpr const char* kSaved = "Single mission map saved.";
constexpr const char* kSavedCze = "Mapa mise uložena.";
constexpr const char* kLockWarning =
    "You are not allowed to make this selection until you succesfully complete campaign!";
constexpr const char* kLockWarningCze = "Nemůžete zvolit tuto položku, dokud nedokončíte kampaň ve hře!";

QSlider* makeTrackBar(QWidget* parent) {
  auto* bar = new QSlider(Qt::Horizontal, parent);
  bar->setRange(0, 100);
  bar->setPageStep(5);
  bar->setSingleStep(1);
  bar->setTickInterval(5);
  bar->setTickPosition(QSlider::TicksBelow);
  return bar;
}

int sizeIndexOf(int gridMax) {
  for (int i = 0; i < 4; ++i)
    if (kGridMaxBySize[static_cast<size_t>(i)] == gridMax) return i;
  return -1;
}

int lampIndexOf(int lampStep) {
  for (int i = 0; i < 4; ++i)
    if (kLampSteps[static_cast<size_t>(i)] == lampStep) return i;
  return -1;
}

void setCheckedSilently(QCheckBox* box, bool checked) {
  const QSignalBlocker block(box);
  box->setChecked(checked);
}

void setPositionSilently(QSlider* bar, int position) {
  const QSignalBlocker block(bar);
  bar->setValue(position);
}

}  // namespace

TFormCityEditor::TFormCityEditor(TGeneratorState& state, TFormProgress& progress, TFormGround& ground, QWidget* parent)
    : QDialog(parent), state_(state), progress_(progress), ground_(ground) {
  setFixedSize(596, 478);
  setFont(QFont(QStringLiteral("MS Sans Serif"), 8));
  buildControls();
  connectHandlers();
  generator_.setProgress(&progress_);
  guarded(*state_.dialogs, this, [this] { FormCreate(); });
}

TFormCityEditor::~TFormCityEditor() {
  if (progress_.parentWidget() == this) progress_.finish();
}

QString TFormCityEditor::text(const char* english, const char* czech) const {
  return QString::fromUtf8(state_.czech() ? czech : english);
}

void TFormCityEditor::buildControls() {
  RadioGroupSize = new TRadioGroup(
      QStringLiteral("City size"),
      {QStringLiteral("Very small"), QStringLiteral("Small"), QStringLiteral("Medium"), QStringLiteral("Large")}, this);
  RadioGroupSize->setGeometry(168, 96, 257, 121);
  RadioGroupLampGrid = new TRadioGroup(
      QStringLiteral("Number of street lamps"),
      {QStringLiteral("No "), QStringLiteral("Many"), QStringLiteral("Medium"), QStringLiteral("Few")}, this);
  RadioGroupLampGrid->setGeometry(168, 96, 257, 121);

  CheckBoxWallsYN = new QCheckBox(QStringLiteral("Create city walls"), this);
  CheckBoxWallsYN->setGeometry(192, 88, 240, 20);
  CheckBoxWallN = new QCheckBox(QStringLiteral("North wall "), this);
  CheckBoxWallN->setGeometry(216, 120, 216, 20);
  CheckBoxWallE = new QCheckBox(QStringLiteral("East wall"), this);
  CheckBoxWallE->setGeometry(216, 144, 216, 20);
  CheckBoxWallS = new QCheckBox(QStringLiteral("South wall"), this);
  CheckBoxWallS->setGeometry(216, 168, 216, 20);
  CheckBoxWallW = new QCheckBox(QStringLiteral("West wall"), this);
  CheckBoxWallW->setGeometry(216, 192, 216, 20);

  CheckBoxHighway = new QCheckBox(QStringLiteral("Create highway"), this);
  CheckBoxHighway->setGeometry(176, 80, 260, 20);
  CheckBoxCity = new QCheckBox(QStringLiteral("Create downtown buildings"), this);
  CheckBoxCity->setGeometry(176, 104, 260, 20);
  CheckBoxIndustrial = new QCheckBox(QStringLiteral("Create industrial buildings"), this);
  CheckBoxIndustrial->setGeometry(176, 128, 260, 20);
  CheckBoxLandMark = new QCheckBox(QStringLiteral("Create special building"), this);
  CheckBoxLandMark->setGeometry(176, 152, 260, 20);
  ComboBoxLandmark = new QComboBox(this);
  ComboBoxLandmark->setGeometry(196, 178, 145, 22);
  for (const char* name : kLandmarkNames) ComboBoxLandmark->addItem(QString::fromUtf8(name));

  LabelRoadDensity = new QLabel(QStringLiteral("Road density: 40"), this);
  LabelRoadDensity->setGeometry(136, 64, 320, 16);
  TrackBarRoadDensity = makeTrackBar(this);
  TrackBarRoadDensity->setGeometry(136, 82, 320, 40);
  TrackBarRoadDensity->setValue(40);
  LabelHouseDensity = new QLabel(QStringLiteral("House density: 50"), this);
  LabelHouseDensity->setGeometry(136, 152, 320, 16);
  TrackBarHouseDensity = makeTrackBar(this);
  TrackBarHouseDensity->setGeometry(136, 170, 320, 40);
  TrackBarHouseDensity->setValue(50);
  LabelHillness = new QLabel(QStringLiteral("Hill height: 50"), this);
  LabelHillness->setGeometry(136, 112, 320, 16);
  TrackBarHillness = makeTrackBar(this);
  TrackBarHillness->setGeometry(136, 130, 320, 40);
  TrackBarHillness->setValue(50);
  LabelRebels = new QLabel(QStringLiteral("Rebel activity: 50"), this);
  LabelRebels->setGeometry(136, 112, 320, 16);
  TrackBarRebels = makeTrackBar(this);
  TrackBarRebels->setGeometry(136, 130, 320, 40);
  TrackBarRebels->setValue(50);

  // Never shown: the campaign writer sets the terminals and the name.
  CheckBoxHangarNW = new QCheckBox(QStringLiteral("Hangar NW"), this);
  CheckBoxHangarNE = new QCheckBox(QStringLiteral("Hangar NE"), this);
  CheckBoxHangarSE = new QCheckBox(QStringLiteral("Hangar SE"), this);
  CheckBoxHangarSW = new QCheckBox(QStringLiteral("Hangar SW"), this);
  for (QCheckBox* box : {CheckBoxHangarNW, CheckBoxHangarNE, CheckBoxHangarSE, CheckBoxHangarSW}) {
    box->setChecked(true);
    box->hide();
  }
  EditCityName = new QLineEdit(QStringLiteral("SingleCity"), this);
  EditCityName->setEnabled(false);
  EditCityName->hide();

  Panel1 = new QFrame(this);
  Panel1->setGeometry(133, 6, 322, 322);
  Panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  Panel1->setLineWidth(1);
  CityMap = new QLabel(Panel1);
  CityMap->setGeometry(1, 1, 320, 320);

  auto* separatorTop = new QFrame(this);
  separatorTop->setGeometry(4, 334, 588, 3);
  separatorTop->setFrameStyle(QFrame::HLine | QFrame::Sunken);
  LabelInfo = new QLabel(this);
  LabelInfo->setGeometry(9, 340, 577, 57);
  LabelInfo->setAlignment(Qt::AlignCenter);
  LabelInfo->setWordWrap(true);
  auto* separatorBottom = new QFrame(this);
  separatorBottom->setGeometry(4, 400, 588, 3);
  separatorBottom->setFrameStyle(QFrame::HLine | QFrame::Sunken);

  ButtonShowGround = new QPushButton(QStringLiteral("Show ground texture"), this);
  ButtonShowGround->setGeometry(8, 412, 145, 33);
  ButtonReset = new QPushButton(QStringLiteral("Reset"), this);
  ButtonReset->setGeometry(208, 412, 89, 33);
  ButtonBack = new QPushButton(QStringLiteral("<< Back"), this);
  ButtonBack->setGeometry(304, 412, 89, 33);
  ButtonNext = new QPushButton(QStringLiteral("Next >>"), this);
  ButtonNext->setGeometry(400, 412, 89, 33);
  ButtonClose = new QPushButton(QStringLiteral("Close"), this);
  ButtonClose->setGeometry(496, 412, 89, 33);
  for (QPushButton* button : {ButtonShowGround, ButtonReset, ButtonBack, ButtonNext, ButtonClose})
    button->setAutoDefault(false);
}

void TFormCityEditor::connectHandlers() {
  TDialogs& dialogs = *state_.dialogs;
  auto on = [this, &dialogs](auto handler) {
    return [this, &dialogs, handler](auto&&...) { guarded(dialogs, this, [this, handler] { (this->*handler)(); }); };
  };
  RadioGroupSize->onClick = on(&TFormCityEditor::RadioGroupSizeClick);
  RadioGroupLampGrid->onClick = on(&TFormCityEditor::RadioGroupLampGridClick);
  connect(CheckBoxWallsYN, &QCheckBox::toggled, this, on(&TFormCityEditor::CheckBoxWallsYNClick));
  connect(CheckBoxLandMark, &QCheckBox::toggled, this, on(&TFormCityEditor::CheckBoxLandMarkClick));
  // The check boxes without handlers of their own: their state is the setting.
  for (QCheckBox* box : {CheckBoxWallN, CheckBoxWallE, CheckBoxWallS, CheckBoxWallW, CheckBoxHighway, CheckBoxCity,
                         CheckBoxIndustrial, CheckBoxHangarNW, CheckBoxHangarNE, CheckBoxHangarSE, CheckBoxHangarSW})
    connect(box, &QCheckBox::toggled, this, on(&TFormCityEditor::readControlState));
  connect(EditCityName, &QLineEdit::textChanged, this, on(&TFormCityEditor::readControlState));
  connect(ComboBoxLandmark, &QComboBox::activated, this,
          [this, &dialogs](int index) { guarded(dialogs, this, [this, index] { ComboBoxLandmarkChange(index); }); });
  connect(TrackBarRoadDensity, &QSlider::valueChanged, this, on(&TFormCityEditor::TrackBarRoadDensityChange));
  connect(TrackBarHouseDensity, &QSlider::valueChanged, this, on(&TFormCityEditor::TrackBarHouseDensityChange));
  connect(TrackBarHillness, &QSlider::valueChanged, this, on(&TFormCityEditor::TrackBarHillnessChange));
  connect(TrackBarRebels, &QSlider::valueChanged, this, on(&TFormCityEditor::TrackBarRebelsChange));
  connect(ButtonShowGround, &QPushButton::clicked, this, on(&TFormCityEditor::ButtonShowGroundClick));
  connect(ButtonReset, &QPushButton::clicked, this, on(&TFormCityEditor::ButtonResetClick));
  connect(ButtonBack, &QPushButton::clicked, this, on(&TFormCityEditor::ButtonBackClick));
  connect(ButtonNext, &QPushButton::clicked, this, on(&TFormCityEditor::ButtonNextClick));
  connect(ButtonClose, &QPushButton::clicked, this, on(&TFormCityEditor::ButtonCloseClick));
}

void TFormCityEditor::FormCreate() {
  Randomize();
  auto& s = generator_.settings;
  s.gridMax = 31;
  s.roadDensity = 0.4f;
  s.houseDensity = 0.5f;
  s.lampStep = 4;
  s.landmarkOn = true;
  s.hillness = 0.5f;
  s.shadowStrength = 0.3f;
  s.rebels = 50.0f;
  generator_.language = state_.language;
  generator_.setTileSet(state_.tiles);
  generator_.requirePictures = true;  // a city the windows save always has its pictures
  generator_.plan = QImage((s.gridMax + 1) * 10, (s.gridMax + 1) * 10, QImage::Format_RGB32);
  generator_.plan.fill(Qt::white);
  generator_.height = QImage();
  generator_.clearGrid();
  generator_.ground = QImage();
  generator_.dirtMask = QImage();
  generator_.noise.noiseSize = 255;
  generator_.noise.noiseBlend = 128;
  if (state_.czech()) setCzechTexts();
  resetSettings();
}

void TFormCityEditor::setCzechTexts() {
  ButtonBack->setText(QStringLiteral("<< Zpět"));
  ButtonClose->setText(QStringLiteral("Konec"));
  ButtonNext->setText(QStringLiteral("Další >>"));
  ButtonReset->setText(QStringLiteral("Resetuj"));
  ButtonShowGround->setText(QStringLiteral("Zobraz texturu povrchu"));
  CheckBoxCity->setText(QStringLiteral("Vytvoř centrum města"));
  CheckBoxHangarNE->setText(QStringLiteral("SV terminal"));
  CheckBoxHangarNW->setText(QStringLiteral("SZ terminal"));
  CheckBoxHangarSE->setText(QStringLiteral("JV terminal"));
  CheckBoxHangarSW->setText(QStringLiteral("JZ terminal"));
  CheckBoxHighway->setText(QStringLiteral("Vytvoř dálnici"));
  CheckBoxIndustrial->setText(QStringLiteral("Vytvoř industriální budovy"));
  CheckBoxLandMark->setText(QStringLiteral("Vytvoř speciální budovu"));
  CheckBoxWallE->setText(QStringLiteral("Východní zeď"));
  CheckBoxWallN->setText(QStringLiteral("Severní zeď"));
  CheckBoxWallS->setText(QStringLiteral("Jižní zeď"));
  CheckBoxWallW->setText(QStringLiteral("Západní zeď"));
  CheckBoxWallsYN->setText(QStringLiteral("Vytvoř městské zdi"));
  LabelHillness->setText(QStringLiteral("Kopcovitost: 50"));
  LabelHouseDensity->setText(QStringLiteral("Hustota budov: 50"));
  LabelRebels->setText(QStringLiteral("Activita rebelů: 50"));
  LabelRoadDensity->setText(QStringLiteral("Hustota silnic: 40"));
  RadioGroupLampGrid->setTitle(QStringLiteral("Množství uličních lamp"));
  RadioGroupLampGrid->setItems(
      {QStringLiteral("Žádné"), QStringLiteral("Mnoho"), QStringLiteral("Středně"), QStringLiteral("Málo")});
  RadioGroupSize->setTitle(QStringLiteral("Velikost města"));
  RadioGroupSize->setItems(
      {QStringLiteral("Velmi malé"), QStringLiteral("Malé"), QStringLiteral("Střední"), QStringLiteral("Velké")});
}

void TFormCityEditor::resetSettings() {
  ComboBoxLandmark->setCurrentIndex(0);
  for (QCheckBox* box : {CheckBoxHangarNE, CheckBoxHangarNW, CheckBoxHangarSE, CheckBoxHangarSW, CheckBoxCity,
                         CheckBoxHighway, CheckBoxIndustrial, CheckBoxLandMark, CheckBoxWallE, CheckBoxWallN,
                         CheckBoxWallS, CheckBoxWallsYN, CheckBoxWallW})
    box->setChecked(true);
  RadioGroupLampGrid->setItemIndex(1);
  RadioGroupSize->setItemIndex(3);
  TrackBarHillness->setValue(50);
  TrackBarHouseDensity->setValue(50);
  TrackBarRebels->setValue(50);
  TrackBarRoadDensity->setValue(40);
  EditCityName->setText(QStringLiteral("SingleCity"));
  // The single mission's city has no sale items of its own; a campaign city
  // or a fixed layout written before must not leave its own behind.
  generator_.settings.fakeCarIndex = 0;
  generator_.settings.fakeGunIndex = 0;
  readControlState();
  step_ = 1;
  showStep(1);
}

void TFormCityEditor::readControlState() {
  auto& s = generator_.settings;
  s.wallsOn = CheckBoxWallsYN->isChecked();
  s.wallN = CheckBoxWallN->isChecked();
  s.wallE = CheckBoxWallE->isChecked();
  s.wallS = CheckBoxWallS->isChecked();
  s.wallW = CheckBoxWallW->isChecked();
  s.highwayOn = CheckBoxHighway->isChecked();
  s.downtownOn = CheckBoxCity->isChecked();
  s.industrialOn = CheckBoxIndustrial->isChecked();
  s.landmarkOn = CheckBoxLandMark->isChecked();
  s.hangarNW = CheckBoxHangarNW->isChecked();
  s.hangarNE = CheckBoxHangarNE->isChecked();
  s.hangarSE = CheckBoxHangarSE->isChecked();
  s.hangarSW = CheckBoxHangarSW->isChecked();
  s.cityName = EditCityName->text().toStdString();
  if (ComboBoxLandmark->currentIndex() >= 0) s.landmarkIndex = ComboBoxLandmark->currentIndex();
}

void TFormCityEditor::showSettings(bool hillSlider) {
  const auto& s = generator_.settings;
  const int sizeIndex = sizeIndexOf(s.gridMax);
  RadioGroupSize->setItemIndexSilently(sizeIndex);
  if (sizeIndex >= 0) placeCityMap(sizeIndex);
  RadioGroupLampGrid->setItemIndexSilently(lampIndexOf(s.lampStep));
  setCheckedSilently(CheckBoxWallsYN, s.wallsOn);
  setCheckedSilently(CheckBoxWallN, s.wallN);
  setCheckedSilently(CheckBoxWallE, s.wallE);
  setCheckedSilently(CheckBoxWallS, s.wallS);
  setCheckedSilently(CheckBoxWallW, s.wallW);
  setCheckedSilently(CheckBoxHighway, s.highwayOn);
  setCheckedSilently(CheckBoxCity, s.downtownOn);
  setCheckedSilently(CheckBoxIndustrial, s.industrialOn);
  setCheckedSilently(CheckBoxLandMark, s.landmarkOn);
  setCheckedSilently(CheckBoxHangarNW, s.hangarNW);
  setCheckedSilently(CheckBoxHangarNE, s.hangarNE);
  setCheckedSilently(CheckBoxHangarSE, s.hangarSE);
  setCheckedSilently(CheckBoxHangarSW, s.hangarSW);
  for (QCheckBox* wall : {CheckBoxWallN, CheckBoxWallE, CheckBoxWallS, CheckBoxWallW}) wall->setEnabled(s.wallsOn);
  ComboBoxLandmark->setEnabled(s.landmarkOn);
  ComboBoxLandmark->setCurrentIndex(s.landmarkIndex);
  {
    const QSignalBlocker block(EditCityName);
    EditCityName->setText(QString::fromStdString(s.cityName));
  }
  setPositionSilently(TrackBarRoadDensity, static_cast<int>(std::lround(s.roadDensity * 100.0)));
  setPositionSilently(TrackBarHouseDensity, s.houseDensityPercent);
  setPositionSilently(TrackBarRebels, static_cast<int>(std::lround(s.rebels)));
  const auto label = [this](QLabel* l, const char* en, const char* cz, QSlider* bar) {
    l->setText(text(en, cz) + QString::number(bar->value()));
  };
  label(LabelRoadDensity, "Road density: ", "Hustota silnic: ", TrackBarRoadDensity);
  label(LabelHouseDensity, "House density: ", "Hustota budov: ", TrackBarHouseDensity);
  label(LabelRebels, "Rebel activity: ", "Aktivita rebelů: ", TrackBarRebels);
  if (hillSlider) {
    setPositionSilently(TrackBarHillness, static_cast<int>(std::lround(s.hillness * 100.0)));
    label(LabelHillness, "Hill height: ", "Kopcovitost: ", TrackBarHillness);
  }
}

void TFormCityEditor::placeCityMap(int sizeIndex) {
  const auto i = static_cast<size_t>(sizeIndex);
  CityMap->setGeometry(kPlanOffset[i], kPlanOffset[i], kPlanSide[i], kPlanSide[i]);
}

void TFormCityEditor::RadioGroupSizeClick() {
  auto& s = generator_.settings;
  const int index = RadioGroupSize->itemIndex();
  if (index >= 0 && index < 4) {
    s.gridMax = kGridMaxBySize[static_cast<size_t>(index)];
    placeCityMap(index);
  }
  CityMap->hide();
  const int side = (s.gridMax + 1) * 10;
  QImage plan(side, side, QImage::Format_RGB32);
  plan.fill(Qt::white);
  if (!generator_.plan.isNull()) {
    // A resized bitmap keeps its top-left part.
    for (int y = 0; y < std::min(side, generator_.plan.height()); ++y)
      for (int x = 0; x < std::min(side, generator_.plan.width()); ++x)
        plan.setPixel(x, y, generator_.plan.pixel(x, y));
  }
  generator_.plan = plan;
  generator_.clearGrid();
}

void TFormCityEditor::RadioGroupLampGridClick() {
  const int index = RadioGroupLampGrid->itemIndex();
  if (index >= 0 && index < 4) generator_.settings.lampStep = kLampSteps[static_cast<size_t>(index)];
}

void TFormCityEditor::CheckBoxWallsYNClick() {
  const bool on = CheckBoxWallsYN->isChecked();
  for (QCheckBox* wall : {CheckBoxWallN, CheckBoxWallE, CheckBoxWallS, CheckBoxWallW}) wall->setEnabled(on);
  readControlState();
}

void TFormCityEditor::CheckBoxLandMarkClick() {
  generator_.settings.landmarkOn = CheckBoxLandMark->isChecked();
  ComboBoxLandmark->setEnabled(CheckBoxLandMark->isChecked());
}

void TFormCityEditor::ComboBoxLandmarkChange(int index) {
  if (!state_.campaignCompleted && index >= kFirstLockedLandmark) {
    ComboBoxLandmark->setCurrentIndex(0);
    generator_.settings.landmarkIndex = 0;
    state_.dialogs->warning(this, text(kLockWarning, kLockWarningCze));
    return;
  }
  if (index >= 0) generator_.settings.landmarkIndex = index;
}

void TFormCityEditor::TrackBarRoadDensityChange() {
  const int position = TrackBarRoadDensity->value();
  generator_.settings.roadDensity = static_cast<float>(position) / 100.0f;
  LabelRoadDensity->setText(text("Road density: ", "Hustota silnic: ") + QString::number(position));
}

void TFormCityEditor::TrackBarHouseDensityChange() {
  const int position = TrackBarHouseDensity->value();
  generator_.settings.houseDensity = static_cast<float>(position) / 100.0f;
  generator_.settings.houseDensityPercent = position;
  LabelHouseDensity->setText(text("House density: ", "Hustota budov: ") + QString::number(position));
}

void TFormCityEditor::TrackBarHillnessChange() {
  const int position = TrackBarHillness->value();
  generator_.settings.hillness = static_cast<float>(position) / 100.0f;
  LabelHillness->setText(text("Hill height: ", "Kopcovitost: ") + QString::number(position));
}

void TFormCityEditor::TrackBarRebelsChange() {
  const int position = TrackBarRebels->value();
  generator_.settings.rebels = static_cast<float>(position);
  LabelRebels->setText(text("Rebel activity: ", "Aktivita rebelů: ") + QString::number(position));
}

void TFormCityEditor::ButtonNextClick() {
  step_ = std::min(step_ + 1, 9);
  showStep(step_);
}

void TFormCityEditor::ButtonBackClick() {
  if (step_ > 1) --step_;
  showStep(step_);
}

void TFormCityEditor::ButtonShowGroundClick() { ground_.showGround(generator_.ground); }

void TFormCityEditor::showStep(int n) {
  if (n < 1 || n > 9) return;
  const std::vector<std::vector<QWidget*>> visibleByStep = {
      {RadioGroupSize},
      {RadioGroupLampGrid},
      {CheckBoxWallsYN, CheckBoxWallN, CheckBoxWallE, CheckBoxWallS, CheckBoxWallW},
      {CheckBoxHighway, CheckBoxCity, CheckBoxIndustrial, CheckBoxLandMark, ComboBoxLandmark},
      {LabelRoadDensity, TrackBarRoadDensity, LabelHouseDensity, TrackBarHouseDensity},
      {LabelHillness, TrackBarHillness},
      {LabelRebels, TrackBarRebels},
      {},
      {},
  };
  for (const auto& controls : visibleByStep)
    for (QWidget* control : controls) control->hide();
  Panel1->hide();
  ButtonShowGround->hide();
  for (QWidget* control : visibleByStep[static_cast<size_t>(n - 1)]) control->show();
  if (n == 4) CheckBoxHighway->setEnabled(RadioGroupSize->itemIndex() == 2 || RadioGroupSize->itemIndex() == 3);

  const StepTexts& texts = kStepTexts[static_cast<size_t>(n - 1)];
  setWindowTitle(text(texts.caption, texts.captionCze));
  LabelInfo->setText(text(texts.info, texts.infoCze));
  ButtonBack->setEnabled(n != 1);
  ButtonNext->setEnabled(true);
  if (n >= 8) runStepWork(n);
}

void TFormCityEditor::setWorkButtonsEnabled(bool enabled) {
  for (QPushButton* button : {ButtonReset, ButtonClose, ButtonBack, ButtonNext}) button->setEnabled(enabled);
}

void TFormCityEditor::runStepWork(int n) {
  // While the work runs only the progress window acts: everything that
  // could clear the grid or close the window waits.
  busy_ = true;
  setWorkButtonsEnabled(false);
  progress_.showFor(isVisible() ? this : nullptr);
  QCoreApplication::processEvents();
  try {
    if (n == 8) {
      readControlState();
      generator_.settings.fakeCarIndex = 0;
      generator_.settings.fakeGunIndex = 0;
      generator_.generateCity();
    } else {
      generator_.saveCity(state_.atlasFolder());
    }
  } catch (...) {
    progress_.finish();
    busy_ = false;
    // Back to the last good step is open; there is nothing to save or show.
    ButtonReset->setEnabled(true);
    ButtonClose->setEnabled(true);
    ButtonBack->setEnabled(true);
    ButtonNext->setEnabled(false);
    throw;
  }
  progress_.finish();
  busy_ = false;
  if (n == 8) {
    // Generation changed some settings; the controls show them. The hill
    // slider follows only where a fixed layout sets the hill height.
    const int kind = generator_.settings.landmarkIndex;
    showSettings(kind >= 5 && kind <= 8);
    showPlan();
  }
  LabelInfo->setText(n == 8 ? text(kPreviewDone, kPreviewDoneCze) : text(kSaved, kSavedCze));
  Panel1->show();
  ButtonShowGround->show();
  ButtonReset->setEnabled(true);
  ButtonClose->setEnabled(true);
  ButtonBack->setEnabled(true);
  ButtonNext->setEnabled(n == 8);
}

void TFormCityEditor::showPlan() {
  const int sizeIndex = sizeIndexOf(generator_.settings.gridMax);
  if (sizeIndex >= 0) placeCityMap(sizeIndex);
  CityMap->setPixmap(QPixmap::fromImage(generator_.plan));
  CityMap->show();
}

void TFormCityEditor::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (!event->spontaneous()) guarded(*state_.dialogs, this, [this] { FormCreate(); });
}

void TFormCityEditor::closeEvent(QCloseEvent* event) {
  if (busy_) {
    event->ignore();
    return;
  }
  QDialog::closeEvent(event);
}

void TFormCityEditor::reject() {
  if (!busy_) QDialog::reject();
}

}  // namespace korvane
