// The city wizard: steps, bound controls, the landmark lock, generation and
// saving through the window, and what the window allows while it works.

#include "generator_ui/city_editor.h"
#include "generator_ui/ground_window.h"
#include "generator_ui/progress_window.h"
#include "generator_ui/radio_group.h"
#include "ui_test_support.h"

#include <QCheckBox>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace korvane::test {
namespace {

namespace fs = std::filesystem;

class CityEditorTest : public ::testing::Test {
 protected:
  explicit CityEditorTest(const std::string& language = "Eng", bool campaignCompleted = false) {
    state.dialogs = &dialogs;
    state.programFolder = folder.path();
    state.language = language;
    state.campaignCompleted = campaignCompleted;
    loadTiles(state);
    editor = std::make_unique<TFormCityEditor>(state, progress, ground);
    editor->show();
  }

  void nextTo(int step) {
    while (editor->step() < step) editor->ButtonNext->click();
  }

  App app;
  RecordingDialogs dialogs;
  ProgramFolder folder;
  TGeneratorState state;
  WatchingProgress progress;
  TFormGround ground{state};
  std::unique_ptr<TFormCityEditor> editor;
};

constexpr const char* kCaptions[] = {"City editor: City size - step 1/9",
                                     "City editor: Street lamps - step 2/9",
                                     "City editor: City walls - step 3/9",
                                     "City editor: Buildings - step 4/9",
                                     "City editor: Road and house density - step 5/9",
                                     "City editor: Elevation - step 6/9",
                                     "City editor: Rebel activity - step 7/9",
                                     "City editor: Preview - step 8/9",
                                     "City editor: Save - step 9/9"};

TEST_F(CityEditorTest, StepsOneToSevenShowTheirCaptionsAndBackIsClosedOnlyAtTheFirst) {
  for (int n = 1; n <= 7; ++n) {
    nextTo(n);
    EXPECT_EQ(editor->windowTitle(), QString(kCaptions[n - 1]));
    EXPECT_EQ(editor->ButtonBack->isEnabled(), n != 1) << "step " << n;
    EXPECT_TRUE(editor->ButtonNext->isEnabled()) << "step " << n;
  }
  editor->ButtonBack->click();
  EXPECT_EQ(editor->step(), 6);
  EXPECT_TRUE(editor->TrackBarHillness->isVisible());
  EXPECT_FALSE(editor->TrackBarRebels->isVisible());
}

TEST_F(CityEditorTest, SlidersWriteTheirLabelsAndSettings) {
  auto& s = editor->generator().settings;
  struct Case {
    QSlider* bar;
    QLabel* label;
    int position;
    const char* text;
    std::function<void()> check;
  };
  const Case cases[] = {
      {editor->TrackBarRoadDensity, editor->LabelRoadDensity, 70, "Road density: 70",
       [&] { EXPECT_EQ(s.roadDensity, 0.7f); }},
      {editor->TrackBarHouseDensity, editor->LabelHouseDensity, 30, "House density: 30",
       [&] {
         EXPECT_EQ(s.houseDensity, 0.3f);
         EXPECT_EQ(s.houseDensityPercent, 30);
       }},
      {editor->TrackBarHillness, editor->LabelHillness, 70, "Hill height: 70", [&] { EXPECT_EQ(s.hillness, 0.7f); }},
      {editor->TrackBarRebels, editor->LabelRebels, 80, "Rebel activity: 80", [&] { EXPECT_EQ(s.rebels, 80.0f); }},
  };
  for (const Case& c : cases) {
    c.bar->setValue(c.position);
    EXPECT_EQ(c.label->text(), QString(c.text));
    c.check();
  }
  editor->ButtonReset->click();
  EXPECT_EQ(editor->LabelRoadDensity->text(), QString("Road density: 40"));
  EXPECT_EQ(s.roadDensity, 0.4f);
  EXPECT_EQ(s.houseDensityPercent, 50);
  EXPECT_EQ(s.rebels, 50.0f);
}

TEST_F(CityEditorTest, SizeChangesClearTheGridButTheSameSizeAgainDoesNothing) {
  auto& gen = editor->generator();
  gen.cells[2][2].road = true;
  editor->RadioGroupSize->setItemIndex(3);  // already "Large"
  EXPECT_TRUE(gen.cells[2][2].road);
  EXPECT_EQ(gen.settings.gridMax, 31);

  editor->RadioGroupSize->setItemIndex(1);
  EXPECT_FALSE(gen.cells[2][2].road);
  EXPECT_EQ(gen.settings.gridMax, 7);
  EXPECT_EQ(gen.plan.width(), 80);
  EXPECT_EQ(editor->CityMap->geometry(), QRect(121, 121, 80, 80));
  EXPECT_TRUE(editor->CityMap->isHidden());

  nextTo(4);
  EXPECT_FALSE(editor->CheckBoxHighway->isEnabled());
  EXPECT_TRUE(editor->CheckBoxHighway->isChecked());
}

TEST_F(CityEditorTest, SwitchesFollowTheirBoxes) {
  auto& s = editor->generator().settings;
  editor->CheckBoxWallsYN->setChecked(false);
  EXPECT_FALSE(s.wallsOn);
  EXPECT_FALSE(editor->CheckBoxWallN->isEnabled());
  editor->CheckBoxWallE->setChecked(false);
  EXPECT_FALSE(s.wallE);
  editor->CheckBoxLandMark->setChecked(false);
  EXPECT_FALSE(s.landmarkOn);
  EXPECT_FALSE(editor->ComboBoxLandmark->isEnabled());
  editor->RadioGroupLampGrid->setItemIndex(3);
  EXPECT_EQ(s.lampStep, 16);
  editor->ButtonReset->click();
  EXPECT_TRUE(s.wallsOn && s.wallE && s.landmarkOn);
  EXPECT_TRUE(editor->CheckBoxWallN->isEnabled());
  EXPECT_EQ(s.lampStep, 4);
  EXPECT_EQ(editor->step(), 1);
}

TEST_F(CityEditorTest, LockedLandmarksGoBackToSpaceportWithAWarning) {
  QComboBox* combo = editor->ComboBoxLandmark;
  combo->setCurrentIndex(4);
  emit combo->activated(4);  // the user's pick of "Fort"
  EXPECT_EQ(combo->currentIndex(), 0);
  EXPECT_EQ(editor->generator().settings.landmarkIndex, 0);
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_EQ(dialogs.shown[0].kind, "warning");
  EXPECT_EQ(dialogs.shown[0].text,
            QString("You are not allowed to make this selection until you succesfully complete campaign!"));

  combo->setCurrentIndex(3);
  emit combo->activated(3);
  EXPECT_EQ(editor->generator().settings.landmarkIndex, 3);
  EXPECT_EQ(dialogs.shown.size(), 1u);
}

class CityEditorCompletedTest : public CityEditorTest {
 protected:
  CityEditorCompletedTest() : CityEditorTest("Eng", true) {}
};

TEST_F(CityEditorCompletedTest, ACompletedCampaignUnlocksEveryLandmark) {
  QComboBox* combo = editor->ComboBoxLandmark;
  combo->setCurrentIndex(8);
  emit combo->activated(8);
  EXPECT_EQ(combo->currentIndex(), 8);
  EXPECT_EQ(editor->generator().settings.landmarkIndex, 8);
  EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(CityEditorCompletedTest, TheControlsShowWhatGenerationChanged) {
  struct Case {
    const char* name;
    int sizeIndex;  // chosen before generating
    int landmark;
    int sizeAfter, landmarkAfter, hillAfter;
    bool highwayAfter;
  };
  const Case cases[] = {
      {"a small spaceport becomes a garage", 1, 0, 1, 1, 70, true},
      {"the lab is medium, flat, with its highway", 3, 5, 2, 5, 0, true},
      {"the parking is very small", 2, 6, 0, 6, 0, false},
      {"the fort keeps the hill slider", 0, 4, 3, 4, 70, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    editor->ButtonReset->click();
    editor->RadioGroupSize->setItemIndex(c.sizeIndex);
    editor->TrackBarHillness->setValue(70);
    editor->ComboBoxLandmark->setCurrentIndex(c.landmark);
    emit editor->ComboBoxLandmark->activated(c.landmark);
    nextTo(8);
    ASSERT_TRUE(dialogs.shown.empty()) << dialogs.shown[0].text.toStdString();
    EXPECT_EQ(editor->RadioGroupSize->itemIndex(), c.sizeAfter);
    EXPECT_EQ(editor->ComboBoxLandmark->currentIndex(), c.landmarkAfter);
    EXPECT_EQ(editor->TrackBarHillness->value(), c.hillAfter);
    EXPECT_EQ(editor->LabelHillness->text(), QString("Hill height: %1").arg(c.hillAfter));
    EXPECT_EQ(editor->CheckBoxHighway->isChecked(), c.highwayAfter);
    EXPECT_TRUE(editor->CheckBoxLandMark->isChecked());
    const int side = (editor->generator().settings.gridMax + 1) * 10;
    EXPECT_EQ(editor->CityMap->size(), QSize(side, side));
    EXPECT_TRUE(editor->CityMap->isVisible());
    // The grid was not cleared by showing the new size.
    int structures = 0;
    for (int x = 0; x <= editor->generator().settings.gridMax; ++x)
      for (int y = 0; y <= editor->generator().settings.gridMax; ++y)
        structures += editor->generator().cells[x][y].structure != generator::None;
    EXPECT_GT(structures, 0);
  }
}

TEST_F(CityEditorTest, AFullRunWritesTheSingleMissionCity) {
  // What a campaign write leaves behind must not reach the single mission.
  editor->generator().settings.fakeCarIndex = -1;
  editor->generator().settings.fakeGunIndex = 2;
  editor->RadioGroupSize->setItemIndex(2);
  nextTo(8);
  EXPECT_EQ(editor->windowTitle(), QString(kCaptions[7]));
  EXPECT_TRUE(editor->CityMap->isVisible());
  EXPECT_TRUE(editor->ButtonShowGround->isVisible());
  EXPECT_TRUE(editor->ButtonNext->isEnabled());
  EXPECT_TRUE(editor->LabelInfo->text().startsWith("Preview created."));
  EXPECT_FALSE(progress.isVisible());

  nextTo(9);
  EXPECT_EQ(editor->windowTitle(), QString(kCaptions[8]));
  EXPECT_EQ(editor->LabelInfo->text(), QString("Single mission map saved."));
  EXPECT_FALSE(editor->ButtonNext->isEnabled());
  EXPECT_TRUE(editor->ButtonBack->isEnabled());
  EXPECT_TRUE(dialogs.shown.empty()) << dialogs.shown[0].text.toStdString();
  for (const char* file : {"SingleCity.ini", "SingleCityPLAN.bmp", "SingleCityGROUND.bmp", "SingleCityHIGHT.bmp"})
    EXPECT_TRUE(fs::exists(folder.atlas() / file)) << file;
  const std::string city = readText(folder.atlas() / "SingleCity.ini");
  EXPECT_NE(city.find("Size=15\r\n"), std::string::npos);
  EXPECT_NE(city.find("Fakecarname=buggy\r\n"), std::string::npos);
  EXPECT_NE(city.find("Fakegunindex=0\r\n"), std::string::npos);

  editor->ButtonNext->click();  // disabled: nothing beyond step 9
  EXPECT_EQ(editor->step(), 9);

  QTimer::singleShot(0, [&] {
    const int side = editor->generator().ground.width();
    EXPECT_EQ(side, 16 * 32);
    EXPECT_EQ(ground.size(), QSize(side + 20, side + 40));
    EXPECT_EQ(ground.Image1->geometry(), QRect(0, 0, side, side));
    ground.Button1->click();
  });
  editor->ButtonShowGround->click();
  EXPECT_FALSE(ground.isVisible());
}

TEST_F(CityEditorTest, WhileWorkingNothingCanResetOrCloseTheWindow) {
  editor->RadioGroupSize->setItemIndex(0);
  int calls = 0;
  progress.onMessages = [&] {
    ++calls;
    EXPECT_TRUE(editor->busy());
    for (QPushButton* b : {editor->ButtonReset, editor->ButtonClose, editor->ButtonBack, editor->ButtonNext})
      EXPECT_FALSE(b->isEnabled()) << b->text().toStdString();
    editor->close();
    EXPECT_TRUE(editor->isVisible());
  };
  nextTo(9);
  EXPECT_GT(calls, 0);
  EXPECT_TRUE(editor->ButtonReset->isEnabled());
  EXPECT_TRUE(editor->ButtonClose->isEnabled());
  EXPECT_TRUE(fs::exists(folder.atlas() / "SingleCity.ini"));
}

TEST_F(CityEditorTest, AFailedGenerationOrSaveGivesTheButtonsBack) {
  struct Case {
    const char* name;
    int step;
    std::function<void()> breakIt;
  };
  const Case cases[] = {
      {"generation with a broken setting", 8, [&] { editor->generator().settings.lampStep = -1; }},
      {"save without an atlas folder", 9, [&] { fs::remove_all(folder.atlas()); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    editor->ButtonReset->click();
    editor->RadioGroupSize->setItemIndex(0);
    dialogs.shown.clear();
    nextTo(c.step - 1);
    c.breakIt();
    editor->ButtonNext->click();
    EXPECT_EQ(editor->step(), c.step);
    ASSERT_EQ(dialogs.count("error"), 1);
    EXPECT_FALSE(editor->busy());
    EXPECT_FALSE(progress.isVisible());
    EXPECT_TRUE(editor->ButtonReset->isEnabled());
    EXPECT_TRUE(editor->ButtonClose->isEnabled());
    EXPECT_TRUE(editor->ButtonBack->isEnabled());
    EXPECT_FALSE(editor->ButtonNext->isEnabled());
    editor->generator().settings.lampStep = 4;  // behind its control: Reset keeps it
  }
  editor->ButtonClose->click();
  EXPECT_FALSE(editor->isVisible());
}

TEST_F(CityEditorTest, EveryShowStartsFromTheDefaults) {
  editor->TrackBarRoadDensity->setValue(90);
  editor->CheckBoxCity->setChecked(false);
  nextTo(3);
  editor->hide();
  editor->show();
  EXPECT_EQ(editor->step(), 1);
  EXPECT_EQ(editor->TrackBarRoadDensity->value(), 40);
  EXPECT_EQ(editor->generator().settings.roadDensity, 0.4f);
  EXPECT_TRUE(editor->generator().settings.downtownOn);
}

class CityEditorCzechTest : public CityEditorTest {
 protected:
  CityEditorCzechTest() : CityEditorTest("Cze") {}
};

TEST_F(CityEditorCzechTest, CzechTextsAreSetWhenTheLanguageIsCze) {
  EXPECT_EQ(editor->windowTitle(), QString("Editor města: Velikost města - krok 1/9"));
  EXPECT_EQ(editor->ButtonNext->text(), QString("Další >>"));
  EXPECT_EQ(editor->ButtonBack->text(), QString("<< Zpět"));
  EXPECT_EQ(editor->CheckBoxWallN->text(), QString("Severní zeď"));
  EXPECT_EQ(editor->RadioGroupSize->button(0)->text(), QString("Velmi malé"));
  EXPECT_EQ(editor->LabelRebels->text(), QString("Activita rebelů: 50"));
  editor->TrackBarRebels->setValue(51);
  EXPECT_EQ(editor->LabelRebels->text(), QString("Aktivita rebelů: 51"));
  editor->ComboBoxLandmark->setCurrentIndex(5);
  emit editor->ComboBoxLandmark->activated(5);
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_EQ(dialogs.shown[0].text, QString("Nemůžete zvolit tuto položku, dokud nedokončíte kampaň ve hře!"));
}

class CityEditorLowerCaseTest : public CityEditorTest {
 protected:
  CityEditorLowerCaseTest() : CityEditorTest("cze") {}
};

TEST_F(CityEditorLowerCaseTest, OnlyExactlyCzeSelectsCzech) {
  EXPECT_EQ(editor->windowTitle(), QString(kCaptions[0]));
  EXPECT_EQ(editor->ButtonNext->text(), QString("Next >>"));
}

TEST(GroundWindow, FitsTheScreenAndScrollsAPictureLargerThanIt) {
  App app;
  RecordingDialogs dialogs;
  TGeneratorState state;
  state.dialogs = &dialogs;
  TFormGround ground{state};
  const QRect screen(0, 0, 1024, 768);
  struct Case {
    int side;
    QSize window;
  };
  // A medium city's ground keeps its designed size; a large city's
  // (1044 x 1064 designed) is held within the screen with its frame.
  for (const Case c : {Case{512, {532, 552}}, Case{1024, {1016, 736}}}) {
    SCOPED_TRACE(c.side);
    QImage picture(c.side, c.side, QImage::Format_RGB32);
    picture.fill(Qt::darkGray);
    ground.setGround(picture, screen);
    EXPECT_EQ(ground.size(), c.window);
    QRect framed(ground.pos(), ground.size() + TFormGround::kFrameAllowance);
    EXPECT_TRUE(screen.contains(framed)) << framed.x() << "," << framed.y();
    EXPECT_EQ(ground.Image1->size(), QSize(c.side, c.side));
    ground.show();
    QApplication::processEvents();
    auto* scroll = ground.findChild<QScrollArea*>();
    ASSERT_NE(scroll, nullptr);
    const bool scrolls = c.side + 40 > c.window.height();
    EXPECT_EQ(scroll->verticalScrollBar()->maximum() > 0, scrolls);
    EXPECT_TRUE(ground.Button1->isVisible());
    ground.hide();
  }
}

}  // namespace
}  // namespace korvane::test
