#include "generator_ui/main_window.h"

#include "common/atomic_write.h"
#include "common/paths.h"
#include "common/profile_file.h"
#include "common/random.h"
#include "generator/tile_set.h"
#include "generator_ui/dialogs.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QPainter>
#include <QScreen>

#include <stdexcept>

namespace korvane {

TFormKorvane::TFormKorvane(TGeneratorState& state, std::filesystem::path programFolder) : state_(state) {
  setWindowTitle(QStringLiteral("Korvane"));
  setFixedSize(537, 345);
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    move(screen->availableGeometry().center() - rect().center());

  ImageLogo = new QLabel(this);
  ImageLogo->setGeometry(8, 8, 512, 256);
  ButtonCampaign = new QPushButton(QStringLiteral("Generate Campaign"), this);
  ButtonCampaign->setGeometry(8, 272, 169, 41);
  ButtonSingle = new QPushButton(QStringLiteral("Generate Single Mission"), this);
  ButtonSingle->setGeometry(180, 272, 169, 41);
  ButtonExit = new QPushButton(QStringLiteral("Exit"), this);
  ButtonExit->setGeometry(352, 272, 169, 41);

  TDialogs& dialogs = *state_.dialogs;
  connect(ButtonCampaign, &QPushButton::clicked, this,
          [this, &dialogs] { guarded(dialogs, this, [this] { ButtonCampaignClick(); }); });
  connect(ButtonSingle, &QPushButton::clicked, this,
          [this, &dialogs] { guarded(dialogs, this, [this] { ButtonSingleClick(); }); });
  connect(ButtonExit, &QPushButton::clicked, this,
          [this, &dialogs] { guarded(dialogs, this, [this] { ButtonExitClick(); }); });

  guarded(dialogs, this, [this, &programFolder] { FormCreate(std::move(programFolder)); });
}

void TFormKorvane::FormCreate(std::filesystem::path programFolder) {
  Randomize();
  state_.programFolder = programFolder.empty() ? common::enterProgramFolder() : programFolder;
  // What a killed write left behind (the program folder first: it may hold a
  // swapped-out atlas folder to put back).
  common::removeStaleTemporaries(state_.programFolder);
  common::removeStaleTemporaries(state_.programFolder / "atlas");
  // A failure below skips the rest: the language stays empty (English).
  state_.language.clear();
  state_.campaignCompleted = false;

  const std::string intro = "data/intro.bmp";
  QImage logo;
  if (!logo.load(QString::fromStdString((state_.programFolder / intro).string())))
    throw std::runtime_error("Cannot open file " + intro);
  ImageLogo->setPixmap(QPixmap::fromImage(logo));

  state_.tiles = generator::TTileSet::load(state_.dataFolder());

  const common::ProfileFile config(state_.programFolder / "config.ini");
  state_.campaignCompleted = config.readBool("General", "CC", false);
  state_.language = config.readString("General", "Language", "Eng");

  if (state_.czech()) {
    ButtonCampaign->setText(QStringLiteral("Generuj kampaň"));
    ButtonSingle->setText(QStringLiteral("Geneguj misi"));
    ButtonExit->setText(QStringLiteral("Konec"));
  }
  ImageLogo->setPixmap(QPixmap::fromImage(withSubtitle(logo, subtitle(state_.czech()))));
}

QString TFormKorvane::subtitle(bool czech) {
  return czech ? QStringLiteral("Generátor měst a kampaní na Měsíci")
               : QStringLiteral("Moon city and campaign generator");
}

QImage TFormKorvane::withSubtitle(const QImage& logo, const QString& text) {
  QImage out = logo.convertToFormat(QImage::Format_RGB32);
  QPainter p(&out);
  p.setRenderHint(QPainter::TextAntialiasing, true);
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPixelSize(15);
  p.setFont(font);
  p.setPen(QColor(196, 204, 220));
  p.drawText(30, 134, text);
  return out;
}

void TFormKorvane::ButtonSingleClick() {
  if (onSingle) onSingle();
}

void TFormKorvane::ButtonCampaignClick() {
  if (onCampaign) onCampaign();
}

void TFormKorvane::closeEvent(QCloseEvent* event) {
  state_.tiles.reset();
  QWidget::closeEvent(event);
}

}  // namespace korvane
