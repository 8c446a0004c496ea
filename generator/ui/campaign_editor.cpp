#include "generator_ui/campaign_editor.h"

#include "common/number_text.h"
#include "generator_ui/city_editor.h"
#include "generator_ui/dialogs.h"
#include "generator_ui/progress_window.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPixmap>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <vector>

namespace korvane {

namespace {

// A count edit's text as a 32-bit integer; `def` when it is none (the empty
// text, or a number beyond 32 bits).
std::int32_t countOf(const QString& text, std::int32_t def) {
  const auto value = common::parseInteger(text.toStdString());
  if (!value || *value < std::numeric_limits<std::int32_t>::min() || *value > std::numeric_limits<std::int32_t>::max())
    return def;
  return static_cast<std::int32_t>(*value);
}

// A "+" or "-" step that stops at the ends of the 32-bit range.
std::int32_t stepped(std::int32_t value, int step) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(
      std::int64_t(value) + step, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

struct StepTexts {
  const char* text;
  const char* textCze;
  const char* caption;
  const char* captionCze;
};

constexpr std::array<StepTexts, 4> kStepTexts = {{
    {"Select overall number of cities and number of districts to be generated. You can not change number of "
     "districts until you complete the campaign. Minimum number of cities is 30 and maximum is 55. Minimum "
     "number of districts is 6 and maximum is 15. However there has to be at least 5 cities in each districts. "
     "These settings are automatically corrected later if unpropriate. ",
     "Nastavte celkové množství měst, která budou vygenerována. Počet distriktů nemůžete měnit, dokud "
     "nedokončíte kampaň ve hře. Minimální počet měst je 30 a maximální 55. Minimální počet distriktů je 6 a "
     "maximální 15. V každém distriktu ale musí být alespoň 5 měst.",
     "Campaign editor: World size - step 1/4", "Editor kampaně: Nastavení velikosti - krok 1/4"},
    {"Maximum house density is the most important setting affecting game performance. Set this value "
     "according to your system configuration. 'Generate large cities' and 'Limited number of lights' will "
     "also affect game performance.",
     "Maximální hustota budov je nejdůležitější nastavení ovlivňující výkon. Nastavte ji podle konfigurace "
     "vašeho počítače. 'Generuj velká města' and 'Nižší množství světel' bude mít také vliv na výkon.",
     "Campaign editor: Performance settings - step 2/4", "Editor kampaně: Nastvení podle výkonu - krok 2/4"},
    {"Generating prewiev. Pleas wait...", "Generuji náhled. Prosím čekejte...", "Campaign editor: Prewiev - step 3/4",
     "Editor kampaně: Náhled - krok 3/4"},
    {"Generating campaign. Please wait...", "Generuji kampaň. Prosím čekejte...",
     "Campaign editor: Generate campaign - step 4/4", "Editor kampaně: Generuj kampaň - krok 4/4"},
}};

constexpr const char* kPreviewDone = "Preview generated.\nPress 'Next' button to save campaign.";
constexpr const char* kPreviewDoneCze = "Náhled vygenerován.\nStiskněte 'Další' .";
constexpr const char* kSaved = "Campaign saved.";
constexpr const char* kSavedCze = "Kampaň uložena.";
constexpr const char* kDistrictWarning =
    "You are not allowed to change number of districts until you succesfully complete campaign!";
constexpr const char* kDistrictWarningCze = "Není možné měnit počet distriktů předtím, než dohrajete kampaň !";

QPushButton* makeSmallButton(const QString& caption, int x, int y, QWidget* parent) {
  auto* button = new QPushButton(caption, parent);
  button->setGeometry(x, y, 17, 10);
  button->setAutoDefault(false);
  QFont font = button->font();
  font.setPixelSize(8);
  button->setFont(font);
  return button;
}

}  // namespace

int virtualKeyCode(const QKeyEvent& event) {
  const int key = event.key();
  const bool keypad = event.modifiers() & Qt::KeypadModifier;
  if (key >= Qt::Key_0 && key <= Qt::Key_9) return (keypad ? 96 : 48) + (key - Qt::Key_0);
  if (key >= Qt::Key_A && key <= Qt::Key_Z) return key;  // 'A'..'Z'
  if (key >= Qt::Key_F1 && key <= Qt::Key_F24) return 112 + (key - Qt::Key_F1);
  switch (key) {
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Tab: return 9;
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Shift: return 16;
    case Qt::Key_Control: return 17;
    case Qt::Key_Alt: return 18;
    case Qt::Key_Pause: return 19;
    case Qt::Key_CapsLock: return 20;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Space: return 32;
    case Qt::Key_PageUp: return 33;
    case Qt::Key_PageDown: return 34;
    case Qt::Key_End: return 35;
    case Qt::Key_Home: return 36;
    case Qt::Key_Left: return 37;
    case Qt::Key_Up: return 38;
    case Qt::Key_Right: return 39;
    case Qt::Key_Down: return 40;
    case Qt::Key_Insert: return 45;
    case Qt::Key_Delete: return 46;
    case Qt::Key_Help: return 47;
    case Qt::Key_Super_L: return 91;
    case Qt::Key_Super_R: return 92;
    case Qt::Key_Menu: return 93;
    case Qt::Key_Sleep: return 95;
    case Qt::Key_Asterisk: return keypad ? 106 : 0;
    case Qt::Key_Plus: return keypad ? 107 : 187;
    case Qt::Key_Minus: return keypad ? 109 : 189;
    case Qt::Key_Period: return keypad ? 110 : 190;
    case Qt::Key_Slash: return keypad ? 111 : 191;
    case Qt::Key_Comma: return 188;
    case Qt::Key_NumLock: return 144;
    case Qt::Key_ScrollLock: return 145;
    default: return 0;
  }
}

TFormCampaignEditor::TFormCampaignEditor(TGeneratorState& state, TFormProgress& progress, TFormCityEditor& cityEditor,
                                         QWidget* parent)
    : QDialog(parent), state_(state), progress_(progress), cityEditor_(cityEditor) {
  setFixedSize(537, 424);
  setFont(QFont(QStringLiteral("MS Sans Serif"), 8));
  buildControls();
  connectHandlers();
}

TFormCampaignEditor::~TFormCampaignEditor() {
  if (progress_.parentWidget() == this) progress_.finish();
}

QString TFormCampaignEditor::text(const char* english, const char* czech) const {
  return QString::fromUtf8(state_.czech() ? czech : english);
}

void TFormCampaignEditor::buildControls() {
  PanelImg = new QFrame(this);
  PanelImg->setGeometry(8, 5, 514, 258);
  PanelImg->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  ImageMoonMap = new QLabel(PanelImg);
  ImageMoonMap->setGeometry(1, 1, 512, 256);

  LabelCityNum = new QLabel(QStringLiteral("Number of cities:"), this);
  // Right-aligned up to the edit, whatever width the font gives the text.
  LabelCityNum->setGeometry(40, 80, 204, 21);
  LabelCityNum->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  EditCityNum = new QLineEdit(QStringLiteral("30"), this);
  EditCityNum->setGeometry(248, 80, 89, 21);
  ButtonCityNumPlus = makeSmallButton(QStringLiteral("+"), 344, 80, this);
  ButtonCityNumMinus = makeSmallButton(QStringLiteral("-"), 344, 90, this);
  LabelNumDistricts = new QLabel(QStringLiteral("Number of districts:"), this);
  LabelNumDistricts->setGeometry(40, 112, 204, 21);
  LabelNumDistricts->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  EditDistrictNum = new QLineEdit(QStringLiteral("6"), this);
  EditDistrictNum->setGeometry(248, 112, 89, 21);
  ButtonDistrictNumPlus = makeSmallButton(QStringLiteral("+"), 344, 112, this);
  ButtonDistrictNumMinus = makeSmallButton(QStringLiteral("-"), 344, 122, this);

  LabelMaxHouseDensity = new QLabel(this);
  LabelMaxHouseDensity->setGeometry(32, 72, 217, 33);
  LabelMaxHouseDensity->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  TrackBarMaxHouseDensity = new QSlider(Qt::Horizontal, this);
  TrackBarMaxHouseDensity->setGeometry(32, 112, 217, 41);
  TrackBarMaxHouseDensity->setRange(25, 100);
  TrackBarMaxHouseDensity->setPageStep(5);
  TrackBarMaxHouseDensity->setTickInterval(5);
  TrackBarMaxHouseDensity->setTickPosition(QSlider::TicksBelow);
  TrackBarMaxHouseDensity->setValue(70);
  CheckBoxBigCity = new QCheckBox(QStringLiteral("Generate large cities"), this);
  CheckBoxBigCity->setGeometry(328, 88, 200, 17);
  CheckBoxBigCity->setChecked(true);
  CheckBoxLimitedLights = new QCheckBox(QStringLiteral("Limited number of lights"), this);
  CheckBoxLimitedLights->setGeometry(328, 112, 200, 17);

  auto* panel2 = new QFrame(this);
  panel2->setGeometry(8, 264, 521, 2);
  panel2->setFrameStyle(QFrame::HLine | QFrame::Sunken);
  LabelWorking = new QLabel(this);
  LabelWorking->setGeometry(8, 268, 513, 77);
  LabelWorking->setAlignment(Qt::AlignCenter);
  LabelWorking->setWordWrap(true);
  auto* panel1 = new QFrame(this);
  panel1->setGeometry(8, 352, 521, 2);
  panel1->setFrameStyle(QFrame::HLine | QFrame::Sunken);

  ButtonBack = new QPushButton(QStringLiteral("<< Back"), this);
  ButtonBack->setGeometry(224, 360, 91, 33);
  ButtonNext = new QPushButton(QStringLiteral("Next >>"), this);
  ButtonNext->setGeometry(320, 360, 97, 33);
  ButtonClose = new QPushButton(QStringLiteral("Close"), this);
  ButtonClose->setGeometry(424, 360, 99, 33);
  for (QPushButton* button : {ButtonBack, ButtonNext, ButtonClose}) button->setAutoDefault(false);

  EditCityNum->installEventFilter(this);
  EditDistrictNum->installEventFilter(this);
}

void TFormCampaignEditor::connectHandlers() {
  TDialogs& dialogs = *state_.dialogs;
  auto on = [this, &dialogs](auto handler) {
    return [this, &dialogs, handler](auto&&...) { guarded(dialogs, this, [this, handler] { (this->*handler)(); }); };
  };
  connect(ButtonBack, &QPushButton::clicked, this, on(&TFormCampaignEditor::ButtonBackClick));
  connect(ButtonNext, &QPushButton::clicked, this, on(&TFormCampaignEditor::ButtonNextClick));
  connect(ButtonClose, &QPushButton::clicked, this, on(&TFormCampaignEditor::ButtonCloseClick));
  connect(EditCityNum, &QLineEdit::textChanged, this, on(&TFormCampaignEditor::EditCityNumChange));
  connect(EditDistrictNum, &QLineEdit::textChanged, this, on(&TFormCampaignEditor::EditDistrictNumChange));
  connect(ButtonCityNumPlus, &QPushButton::clicked, this, on(&TFormCampaignEditor::ButtonCityNumPlusClick));
  connect(ButtonCityNumMinus, &QPushButton::clicked, this, on(&TFormCampaignEditor::ButtonCityNumMinusClick));
  connect(ButtonDistrictNumPlus, &QPushButton::clicked, this, on(&TFormCampaignEditor::ButtonDistrictNumPlusClick));
  connect(ButtonDistrictNumMinus, &QPushButton::clicked, this, on(&TFormCampaignEditor::ButtonDistrictNumMinusClick));
  connect(TrackBarMaxHouseDensity, &QSlider::valueChanged, this,
          on(&TFormCampaignEditor::TrackBarMaxHouseDensityChange));
  progress_.onCancel = [this] { cancelled = true; };
}

void TFormCampaignEditor::FormShow() {
  campaign_.language = state_.language;
  campaign_.campaignCompleted = state_.campaignCompleted;
  campaign_.loadCityNames(state_.dataFolder() / "citynames.txt");
  campaign_.numCities = 30;
  campaign_.numDistricts = 6;
  EditCityNum->setText(QStringLiteral("30"));
  EditDistrictNum->setText(QStringLiteral("6"));
  step_ = 1;
  campaign_.loadMoonBaseIcon(state_.dataFolder() / "moonBase.bmp");
  showStep(1);
  cancelled = false;
  TrackBarMaxHouseDensity->setValue(70);
  TrackBarMaxHouseDensityChange();
  if (state_.czech()) {
    LabelCityNum->setText(QStringLiteral("Počet měst:"));
    LabelNumDistricts->setText(QStringLiteral("Počet distriktů:"));
    CheckBoxBigCity->setText(QStringLiteral("Generuj velká města"));
    CheckBoxLimitedLights->setText(QStringLiteral("Nižší počet světel"));
    ButtonBack->setText(QStringLiteral("<< Zpět"));
    ButtonNext->setText(QStringLiteral("Další >>"));
    ButtonClose->setText(QStringLiteral("Konec"));
  }
}

void TFormCampaignEditor::FormClose() {
  campaign_.moonBaseIcon = QImage();
  // Undo what the campaign writer left in the city window.
  cityEditor_.showSettings();
  cityEditor_.resetSettings();
}

void TFormCampaignEditor::EditCityNumChange() { campaign_.numCities = countOf(EditCityNum->text(), 20); }

void TFormCampaignEditor::EditDistrictNumChange() {
  const auto districts = countOf(EditDistrictNum->text(), 6);
  if (!campaign_.requestDistricts(districts)) {
    campaign_.numDistricts = 6;
    EditDistrictNum->setText(QStringLiteral("6"));
    state_.dialogs->warning(this, text(kDistrictWarning, kDistrictWarningCze));
  }
}

void TFormCampaignEditor::ButtonCityNumPlusClick() {
  campaign_.numCities = stepped(campaign_.numCities, 1);
  EditCityNum->setText(QString::number(campaign_.numCities));
}

void TFormCampaignEditor::ButtonCityNumMinusClick() {
  campaign_.numCities = stepped(campaign_.numCities, -1);
  EditCityNum->setText(QString::number(campaign_.numCities));
}

void TFormCampaignEditor::ButtonDistrictNumPlusClick() {
  campaign_.numDistricts = stepped(campaign_.numDistricts, 1);
  EditDistrictNum->setText(QString::number(campaign_.numDistricts));
}

void TFormCampaignEditor::ButtonDistrictNumMinusClick() {
  campaign_.numDistricts = stepped(campaign_.numDistricts, -1);
  EditDistrictNum->setText(QString::number(campaign_.numDistricts));
}

void TFormCampaignEditor::EditNumKeyUp(QLineEdit* edit, int virtualKey) {
  const bool digitKey = (virtualKey >= 47 && virtualKey <= 64) || (virtualKey >= 91 && virtualKey <= 105);
  if (!digitKey) edit->clear();
}

void TFormCampaignEditor::TrackBarMaxHouseDensityChange() {
  const int p = TrackBarMaxHouseDensity->value();
  const QString head = text("Max. house density: ", "Max. hustota budov:") + QString::number(p) + "%\n";
  QString advice = text("Recomended for slow comtupers.", "Doporučeno pro pomalý počítač");
  QColor colour(0, 128, 0);
  if (p > 50) {
    advice = text("Recomended for averidge computers", "Doporučeno pro průměrný počítač");
    colour = QColor(0, 0, 255);
  }
  if (p > 75) {
    advice = text("Recomended for fast computers !", "Doporučeno jen pro ryclý počítač !");
    colour = QColor(255, 0, 0);
  }
  LabelMaxHouseDensity->setText(head + advice);
  QPalette palette = LabelMaxHouseDensity->palette();
  palette.setColor(QPalette::WindowText, colour);
  LabelMaxHouseDensity->setPalette(palette);
}

void TFormCampaignEditor::ButtonNextClick() {
  step_ = std::min(step_ + 1, 4);
  showStep(step_);
}

void TFormCampaignEditor::ButtonBackClick() {
  if (step_ > 1) --step_;
  showStep(step_);
}

void TFormCampaignEditor::showStep(int k) {
  if (k < 1 || k > 4) return;
  const std::array<std::vector<QWidget*>, 4> visibleByStep = {{
      {LabelCityNum, EditCityNum, ButtonCityNumPlus, ButtonCityNumMinus, LabelNumDistricts, EditDistrictNum,
       ButtonDistrictNumPlus, ButtonDistrictNumMinus},
      {CheckBoxBigCity, CheckBoxLimitedLights, TrackBarMaxHouseDensity, LabelMaxHouseDensity},
      {PanelImg},
      {},
  }};
  for (const auto& controls : visibleByStep)
    for (QWidget* control : controls) control->hide();
  for (QWidget* control : visibleByStep[static_cast<size_t>(k - 1)]) control->show();

  const StepTexts& texts = kStepTexts[static_cast<size_t>(k - 1)];
  LabelWorking->setText(text(texts.text, texts.textCze));
  setWindowTitle(text(texts.caption, texts.captionCze));
  switch (k) {
    case 1:
      ButtonBack->setEnabled(false);
      ButtonNext->setEnabled(true);
      break;
    case 2: ButtonBack->setEnabled(true); break;
    case 3:
      ButtonBack->setEnabled(false);
      ButtonNext->setEnabled(false);
      runBusy([this] { generatePreview(); });
      LabelWorking->setText(text(kPreviewDone, kPreviewDoneCze));
      ButtonBack->setEnabled(true);
      ButtonNext->setEnabled(true);
      break;
    case 4:
      ButtonBack->setEnabled(false);
      ButtonNext->setEnabled(false);
      runBusy([this] { saveCampaign(); });
      if (step_ == 4) {
        LabelWorking->setText(text(kSaved, kSavedCze));
        ButtonBack->setEnabled(true);
      }
      break;
  }
}

template <class F>
void TFormCampaignEditor::runBusy(F&& work) {
  // Closing the window mid-run would reset the city window under the writer.
  busy_ = true;
  ButtonClose->setEnabled(false);
  try {
    work();
  } catch (...) {
    busy_ = false;
    progress_.finish();
    ButtonClose->setEnabled(true);
    ButtonBack->setEnabled(true);
    ButtonNext->setEnabled(false);
    throw;
  }
  busy_ = false;
  ButtonClose->setEnabled(true);
}

void TFormCampaignEditor::generatePreview() {
  QCoreApplication::processEvents();
  campaign_.generateConsistent();
  // The generator clamped the counts; the edits show what it used.
  EditCityNum->setText(QString::number(campaign_.numCities));
  EditDistrictNum->setText(QString::number(campaign_.numDistricts));
  ImageMoonMap->setPixmap(QPixmap::fromImage(campaign_.moonMap));
}

void TFormCampaignEditor::saveCampaign() {
  const auto texts = generator::campaignWriterTexts(state_.language);
  cityEditor_.LabelInfo->hide();
  cancelled = false;
  progress_.clearCancel();
  if (generator::TCampaignWriter::campaignExists(state_.atlasFolder()) &&
      !state_.dialogs->confirm(this, QString::fromStdString(texts.overwriteQuestion))) {
    cityEditor_.LabelInfo->show();
    step_ = 1;
    showStep(1);
    return;
  }

  progress_.showFor(isVisible() ? this : nullptr);
  progress_.ProgressBarTotal->setValue(0);
  QCoreApplication::processEvents();
  generator::TCampaignWriter writer(campaign_, cityEditor_.generator(), state_.atlasFolder());
  writer.settings.bigCities = CheckBoxBigCity->isChecked();
  writer.settings.limitedLights = CheckBoxLimitedLights->isChecked();
  writer.settings.maxHouseDensity = TrackBarMaxHouseDensity->value();
  generator::TCampaignWriteResult result;
  try {
    result = writer.write(progress_, true);
  } catch (...) {
    cityEditor_.LabelInfo->show();
    throw;
  }
  progress_.ProgressBarTotal->setValue(0);
  progress_.finish();
  cityEditor_.close();
  if (result == generator::TCampaignWriteResult::Cancelled) {
    cityEditor_.LabelInfo->show();
    step_ = 1;
    showStep(1);
    return;
  }
  cityEditor_.ButtonShowGround->setEnabled(true);
  cityEditor_.ButtonClose->setEnabled(true);
  LabelWorking->setText(QString::fromStdString(texts.successStep));
  state_.dialogs->information(this, QString::fromStdString(texts.successMessage));
  cityEditor_.LabelInfo->show();
}

void TFormCampaignEditor::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (!event->spontaneous()) guarded(*state_.dialogs, this, [this] { FormShow(); });
}

void TFormCampaignEditor::closeEvent(QCloseEvent* event) {
  if (busy_) {
    event->ignore();
    return;
  }
  QDialog::closeEvent(event);
}

void TFormCampaignEditor::reject() {
  if (!busy_) QDialog::reject();
}

void TFormCampaignEditor::done(int result) {
  if (busy_) return;
  guarded(*state_.dialogs, this, [this] { FormClose(); });
  QDialog::done(result);
}

bool TFormCampaignEditor::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyRelease && (watched == EditCityNum || watched == EditDistrictNum)) {
    auto* edit = static_cast<QLineEdit*>(watched);
    const int key = virtualKeyCode(*static_cast<QKeyEvent*>(event));
    guarded(*state_.dialogs, this, [this, edit, key] { EditNumKeyUp(edit, key); });
  }
  return QDialog::eventFilter(watched, event);
}

}  // namespace korvane
