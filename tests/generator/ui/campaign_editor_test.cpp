// The campaign wizard: counts and their key filter, the district lock, the
// slider's advice, the preview, and writing (complete, cancelled, refused).

#include "generator_ui/campaign_editor.h"
#include "generator_ui/city_editor.h"
#include "generator_ui/ground_window.h"
#include "generator_ui/progress_window.h"
#include "ui_test_support.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <functional>
#include <memory>

namespace korvane::test {
namespace {

namespace fs = std::filesystem;

class CampaignEditorTest : public ::testing::Test {
 protected:
  explicit CampaignEditorTest(const std::string& language = "Eng", bool campaignCompleted = false) {
    state.dialogs = &dialogs;
    state.programFolder = folder.path();
    state.language = language;
    state.campaignCompleted = campaignCompleted;
    loadTiles(state);
    cityEditor = std::make_unique<TFormCityEditor>(state, progress, ground);
    wizard = std::make_unique<TFormCampaignEditor>(state, progress, *cityEditor);
    wizard->show();
  }

  // Medium cities keep the write short.
  void writeCampaign() {
    wizard->CheckBoxBigCity->setChecked(false);
    wizard->ButtonNext->click();
    wizard->ButtonNext->click();
    ASSERT_EQ(wizard->step(), 3);
    wizard->ButtonNext->click();
  }

  App app;
  RecordingDialogs dialogs;
  ProgramFolder folder;
  TGeneratorState state;
  WatchingProgress progress;
  TFormGround ground{state};
  std::unique_ptr<TFormCityEditor> cityEditor;
  std::unique_ptr<TFormCampaignEditor> wizard;
};

TEST_F(CampaignEditorTest, OpensOnTheSizesWithThirtyCitiesAndSixDistricts) {
  EXPECT_EQ(wizard->windowTitle(), QString("Campaign editor: World size - step 1/4"));
  EXPECT_EQ(wizard->EditCityNum->text(), QString("30"));
  EXPECT_EQ(wizard->EditDistrictNum->text(), QString("6"));
  EXPECT_FALSE(wizard->ButtonBack->isEnabled());
  EXPECT_TRUE(wizard->ButtonNext->isEnabled());
  EXPECT_FALSE(wizard->PanelImg->isVisible());

  wizard->ButtonCityNumPlus->click();
  EXPECT_EQ(wizard->campaign().numCities, 31);
  EXPECT_EQ(wizard->EditCityNum->text(), QString("31"));
  wizard->ButtonNext->click();
  EXPECT_EQ(wizard->windowTitle(), QString("Campaign editor: Performance settings - step 2/4"));
  EXPECT_TRUE(wizard->TrackBarMaxHouseDensity->isVisible());

  wizard->hide();
  wizard->show();
  EXPECT_EQ(wizard->step(), 1);
  EXPECT_EQ(wizard->EditCityNum->text(), QString("30"));
  EXPECT_EQ(wizard->campaign().numCities, 30);
}

TEST_F(CampaignEditorTest, KeysOtherThanDigitsClearTheCount) {
  QLineEdit* edit = wizard->EditCityNum;
  QTest::keyClick(edit, Qt::Key_5);
  EXPECT_EQ(edit->text(), QString("305"));
  EXPECT_EQ(wizard->campaign().numCities, 305);
  QTest::keyClick(edit, Qt::Key_A);
  EXPECT_EQ(edit->text(), QString(""));
  EXPECT_EQ(wizard->campaign().numCities, 20);
  edit->setText("42");
  QTest::keyClick(edit, Qt::Key_Backspace);
  EXPECT_EQ(edit->text(), QString(""));
  EXPECT_EQ(wizard->campaign().numCities, 20);
  EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(CampaignEditorTest, TheDistrictCountIsLockedUntilTheCampaignIsCompleted) {
  const QString warning("You are not allowed to change number of districts until you succesfully complete campaign!");
  wizard->ButtonDistrictNumPlus->click();
  EXPECT_EQ(wizard->campaign().numDistricts, 6);
  EXPECT_EQ(wizard->EditDistrictNum->text(), QString("6"));
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_EQ(dialogs.shown[0].kind, "warning");
  EXPECT_EQ(dialogs.shown[0].text, warning);

  wizard->EditDistrictNum->selectAll();
  QTest::keyClick(wizard->EditDistrictNum, Qt::Key_7);
  EXPECT_EQ(wizard->EditDistrictNum->text(), QString("6"));
  EXPECT_EQ(dialogs.count("warning"), 2);
}

class CampaignEditorCompletedTest : public CampaignEditorTest {
 protected:
  CampaignEditorCompletedTest() : CampaignEditorTest("Eng", true) {}
};

TEST_F(CampaignEditorCompletedTest, ACompletedCampaignTakesAnyDistrictCount) {
  wizard->ButtonDistrictNumPlus->click();
  EXPECT_EQ(wizard->campaign().numDistricts, 7);
  EXPECT_EQ(wizard->EditDistrictNum->text(), QString("7"));
  EXPECT_TRUE(dialogs.shown.empty());
}

// "+" and "-" stop at the ends of the 32-bit range (2147483647 + 1 showed
// -2147483648), and a typed number beyond it is none; the preview then keeps
// the counts to the campaign's.
TEST_F(CampaignEditorCompletedTest, CountStepsStopAtTheEndsOfTheirRange) {
  const struct {
    QLineEdit* edit;
    QPushButton* button;
    const char* at;
  } cases[] = {{wizard->EditCityNum, wizard->ButtonCityNumPlus, "2147483647"},
               {wizard->EditCityNum, wizard->ButtonCityNumMinus, "-2147483648"},
               {wizard->EditDistrictNum, wizard->ButtonDistrictNumPlus, "2147483647"},
               {wizard->EditDistrictNum, wizard->ButtonDistrictNumMinus, "-2147483648"}};
  for (const auto& c : cases) {
    c.edit->setText(c.at);
    c.button->click();
    EXPECT_EQ(c.edit->text(), QString(c.at));
  }
  EXPECT_EQ(wizard->campaign().numCities, INT32_MIN);
  EXPECT_EQ(wizard->campaign().numDistricts, INT32_MIN);
  wizard->EditCityNum->setText("2147483648");
  EXPECT_EQ(wizard->campaign().numCities, 20);
  wizard->EditDistrictNum->setText("-2147483649");
  EXPECT_EQ(wizard->campaign().numDistricts, 6);

  wizard->EditCityNum->setText("2147483647");
  wizard->ButtonCityNumPlus->click();
  wizard->EditDistrictNum->setText("2147483647");
  wizard->ButtonDistrictNumPlus->click();
  wizard->CheckBoxBigCity->setChecked(false);
  wizard->ButtonNext->click();
  wizard->ButtonNext->click();
  ASSERT_EQ(wizard->step(), 3);
  // 55 cities in 15 districts, then at least five in each.
  EXPECT_EQ(wizard->EditCityNum->text(), QString("75"));
  EXPECT_EQ(wizard->EditDistrictNum->text(), QString("15"));
  EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(CampaignEditorTest, TheSliderAdviceChangesColourAtFiftyAndSeventyFive) {
  struct Case {
    int position;
    const char* text;
    QColor colour;
  };
  const Case cases[] = {
      {70, "Max. house density: 70%\nRecomended for averidge computers", QColor(0, 0, 255)},
      {50, "Max. house density: 50%\nRecomended for slow comtupers.", QColor(0, 128, 0)},
      {51, "Max. house density: 51%\nRecomended for averidge computers", QColor(0, 0, 255)},
      {75, "Max. house density: 75%\nRecomended for averidge computers", QColor(0, 0, 255)},
      {76, "Max. house density: 76%\nRecomended for fast computers !", QColor(255, 0, 0)},
  };
  for (const Case& c : cases) {
    wizard->TrackBarMaxHouseDensity->setValue(c.position);
    EXPECT_EQ(wizard->LabelMaxHouseDensity->text(), QString(c.text));
    EXPECT_EQ(wizard->LabelMaxHouseDensity->palette().color(QPalette::WindowText), c.colour) << c.position;
  }
}

TEST_F(CampaignEditorTest, StepThreeShowsAConsistentPreview) {
  wizard->EditCityNum->setText("29");
  wizard->ButtonNext->click();
  wizard->ButtonNext->click();
  EXPECT_EQ(wizard->windowTitle(), QString("Campaign editor: Prewiev - step 3/4"));
  EXPECT_EQ(wizard->LabelWorking->text(), QString("Preview generated.\nPress 'Next' button to save campaign."));
  EXPECT_EQ(wizard->EditCityNum->text(), QString("30"));
  EXPECT_TRUE(wizard->PanelImg->isVisible());
  EXPECT_EQ(wizard->ImageMoonMap->pixmap().size(), QSize(512, 256));
  EXPECT_TRUE(wizard->ButtonBack->isEnabled());
  EXPECT_TRUE(wizard->ButtonNext->isEnabled());
  EXPECT_TRUE(wizard->ButtonClose->isEnabled());
}

TEST_F(CampaignEditorTest, StepFourWritesTheCampaignAndKeepsTheSingleMission) {
  std::ofstream(folder.atlas() / "SingleCity.ini") << "[General]\r\n";
  std::ofstream(folder.atlas() / "Slot1.ini") << "[General]\r\n";
  bool closeHeldBack = true;
  progress.onMessages = [&] {
    wizard->close();
    closeHeldBack = closeHeldBack && wizard->isVisible() && !wizard->ButtonClose->isEnabled();
  };
  writeCampaign();
  progress.onMessages = nullptr;
  EXPECT_TRUE(closeHeldBack);
  EXPECT_EQ(wizard->step(), 4);
  EXPECT_EQ(wizard->windowTitle(), QString("Campaign editor: Generate campaign - step 4/4"));
  EXPECT_EQ(wizard->LabelWorking->text(), QString("Campaign saved."));
  EXPECT_TRUE(wizard->ButtonBack->isEnabled());
  EXPECT_FALSE(wizard->ButtonNext->isEnabled());
  EXPECT_FALSE(progress.isVisible());
  ASSERT_EQ(dialogs.shown.size(), 1u) << dialogs.shown[0].text.toStdString();
  EXPECT_EQ(dialogs.shown[0].kind, "information");
  EXPECT_EQ(dialogs.shown[0].text,
            QString("Campaign successfuly generated.\nExit this program and run Tarvex to play the game"));

  EXPECT_TRUE(fs::exists(folder.atlas() / "moon.bmp"));
  EXPECT_TRUE(fs::exists(folder.atlas() / "SingleCity.ini"));
  EXPECT_FALSE(fs::exists(folder.atlas() / "Slot1.ini"));
  const std::string start = readText(folder.atlas() / "start.ini");
  EXPECT_NE(start.find("Number of cities=31"), std::string::npos);
  EXPECT_NE(start.find("NumTasks=14"), std::string::npos);
  EXPECT_NE(start.find("[Task14]"), std::string::npos);
  EXPECT_TRUE(fs::exists(folder.atlas() / "Rebel Headquarters.ini"));
  EXPECT_TRUE(cityEditor->LabelInfo->isVisibleTo(cityEditor.get()));

  // Closing resets the city window that the writer used.
  wizard->ButtonClose->click();
  EXPECT_FALSE(wizard->isVisible());
  EXPECT_EQ(cityEditor->generator().settings.cityName, "SingleCity");
  EXPECT_EQ(cityEditor->generator().settings.gridMax, 31);
  EXPECT_TRUE(cityEditor->generator().settings.hangarNW);
}

TEST_F(CampaignEditorTest, CancelStopsBeforeTheNextCityAndReturnsToStepOne) {
  const std::string oldStart = "[General]\r\nNumber of cities=3\r\n";
  std::ofstream(folder.atlas() / "start.ini") << oldStart;
  std::ofstream(folder.atlas() / "Slot1.ini") << "saved";
  progress.onMessages = [&] {
    if (progress.ProgressBarTotal->value() > 0 && !progress.cancelRequested()) progress.ButtonCancel->click();
  };
  writeCampaign();
  EXPECT_TRUE(wizard->cancelled);
  EXPECT_EQ(wizard->step(), 1);
  EXPECT_EQ(wizard->windowTitle(), QString("Campaign editor: World size - step 1/4"));
  EXPECT_EQ(dialogs.count("information"), 0);
  EXPECT_FALSE(progress.isVisible());
  // The previous campaign stays as it was, and nothing of the new one is left.
  EXPECT_FALSE(fs::exists(folder.atlas() / "moon.bmp"));
  EXPECT_EQ(readText(folder.atlas() / "start.ini"), oldStart);
  EXPECT_EQ(readText(folder.atlas() / "Slot1.ini"), "saved");
  for (const auto& e : fs::directory_iterator(folder.atlas().parent_path()))
    EXPECT_NE(e.path().filename().string().rfind(".atlas", 0), 0u) << e.path();
}

TEST_F(CampaignEditorTest, ARefusedOverwriteWritesNothing) {
  std::ofstream(folder.atlas() / "start.ini") << "[General]\r\nCash=5\r\n";
  dialogs.confirmAnswer = false;
  writeCampaign();
  ASSERT_EQ(dialogs.count("confirm"), 1);
  EXPECT_EQ(dialogs.shown[0].text, QString("Campaign already exists.\nDo you want to overwrite it?"));
  EXPECT_EQ(wizard->step(), 1);
  EXPECT_EQ(readText(folder.atlas() / "start.ini"), "[General]\r\nCash=5\r\n");
  EXPECT_FALSE(fs::exists(folder.atlas() / "moon.bmp"));
}

TEST_F(CampaignEditorTest, AFailedWriteGivesTheButtonsBack) {
  fs::remove_all(folder.atlas());
  writeCampaign();
  EXPECT_EQ(dialogs.count("error"), 1);
  EXPECT_FALSE(wizard->busy());
  EXPECT_FALSE(progress.isVisible());
  EXPECT_TRUE(wizard->ButtonClose->isEnabled());
  EXPECT_TRUE(wizard->ButtonBack->isEnabled());
  wizard->ButtonClose->click();
  EXPECT_FALSE(wizard->isVisible());
}

class CampaignEditorCzechTest : public CampaignEditorTest {
 protected:
  CampaignEditorCzechTest() : CampaignEditorTest("Cze") {}
};

TEST_F(CampaignEditorCzechTest, CzechTextsAreSetWhenTheLanguageIsCze) {
  EXPECT_EQ(wizard->windowTitle(), QString("Editor kampaně: Nastavení velikosti - krok 1/4"));
  EXPECT_EQ(wizard->LabelCityNum->text(), QString("Počet měst:"));
  EXPECT_EQ(wizard->ButtonClose->text(), QString("Konec"));
  EXPECT_EQ(wizard->LabelMaxHouseDensity->text(), QString("Max. hustota budov:70%\nDoporučeno pro průměrný počítač"));
  wizard->ButtonDistrictNumMinus->click();
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_EQ(dialogs.shown[0].text, QString("Není možné měnit počet distriktů předtím, než dohrajete kampaň !"));
}

}  // namespace
}  // namespace korvane::test
