// The main window's start: program folder, intro picture, tile pictures and
// config.ini's Language and CC.

#include "generator_ui/main_window.h"
#include "ui_test_support.h"
#include "write_faults.h"

#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

#include <fstream>

namespace korvane::test {
namespace {

namespace fs = std::filesystem;

class MainWindowTest : public ::testing::Test {
 protected:
  MainWindowTest() {
    ensureApplication();
    state.dialogs = &dialogs;
  }
  RecordingDialogs dialogs;
  ProgramFolder folder;
  TGeneratorState state;
};

TEST_F(MainWindowTest, ReadsLanguageAndCampaignFlagFromConfig) {
  struct Case {
    const char* config;
    const char* language;
    bool completed;
    const char* campaignCaption;
  };
  const Case cases[] = {
      {"[General]\r\nLanguage=Cze\r\nCC=1\r\n", "Cze", true, "Generuj kampaň"},
      {"[general]\nlanguage=cze\ncc=0\n", "cze", false, "Generate Campaign"},
      {"", "Eng", false, "Generate Campaign"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.config);
    folder.writeConfig(c.config);
    TFormKorvane window(state, folder.path());
    EXPECT_EQ(state.language, c.language);
    EXPECT_EQ(state.campaignCompleted, c.completed);
    EXPECT_EQ(window.ButtonCampaign->text(), QString(c.campaignCaption));
    EXPECT_EQ(window.windowTitle(), QString("Korvane"));
    EXPECT_FALSE(window.ImageLogo->pixmap().isNull());
    EXPECT_NE(state.tiles, nullptr);
    EXPECT_TRUE(dialogs.shown.empty());
  }
  TFormKorvane window(state, folder.path());
  EXPECT_EQ(window.ButtonSingle->text(), QString("Generate Single Mission"));
  EXPECT_EQ(window.ButtonExit->text(), QString("Exit"));
}

// What a killed write left goes when Korvane starts: a campaign staged beside
// atlas/ and a temporary in it, both of an ended process. The old campaign
// and files of a running process stay.
TEST_F(MainWindowTest, TheStartRemovesWhatAKilledWriteLeft) {
  const std::string ended = std::to_string(writefaults_test::endedProcessId());
  const fs::path staging = folder.path() / (".atlas.tmp" + ended + "_5");
  fs::create_directories(staging);
  std::ofstream(staging / "start.ini") << "partial";
  std::ofstream(folder.atlas() / (".Moon.ini.tmp" + ended + "_6")) << "partial";
  std::ofstream(folder.atlas() / "start.ini") << "old campaign";
  const fs::path live = folder.atlas() / (".Sun.ini.tmp" + std::to_string(::getppid()) + "_7");
  std::ofstream(live) << "being written";
  TFormKorvane window(state, folder.path());
  EXPECT_FALSE(fs::exists(staging));
  EXPECT_FALSE(fs::exists(folder.atlas() / (".Moon.ini.tmp" + ended + "_6")));
  EXPECT_TRUE(fs::exists(live));
  EXPECT_EQ(readText(folder.atlas() / "start.ini"), "old campaign");
}

TEST_F(MainWindowTest, CzechCaptionsOfTheThreeButtons) {
  folder.writeConfig("[General]\r\nLanguage=Cze\r\n");
  TFormKorvane window(state, folder.path());
  EXPECT_EQ(window.ButtonCampaign->text(), QString("Generuj kampaň"));
  EXPECT_EQ(window.ButtonSingle->text(), QString("Geneguj misi"));
  EXPECT_EQ(window.ButtonExit->text(), QString("Konec"));
}

TEST_F(MainWindowTest, TheLogosSubtitleIsInTheLanguage) {
  // The subtitle is painted over the picture: the two languages differ where
  // their texts differ, and the picture is otherwise the file's.
  TFormKorvane english(state, folder.path());
  const QImage en = english.ImageLogo->pixmap().toImage();
  folder.writeConfig("[General]\r\nLanguage=Cze\r\n");
  TFormKorvane czech(state, folder.path());
  const QImage cz = czech.ImageLogo->pixmap().toImage();
  ASSERT_EQ(en.size(), QSize(512, 256));
  ASSERT_EQ(cz.size(), en.size());
  int differ = 0;
  for (int y = 118; y < 140; ++y)
    for (int x = 30; x < 400; ++x) differ += en.pixel(x, y) != cz.pixel(x, y);
  EXPECT_GT(differ, 100);
  EXPECT_EQ(en.copy(0, 0, 512, 110), cz.copy(0, 0, 512, 110));
  EXPECT_NE(TFormKorvane::subtitle(true), TFormKorvane::subtitle(false));
}

TEST_F(MainWindowTest, AMissingIntroPictureSkipsTheRestOfTheStart) {
  folder.writeConfig("[General]\r\nLanguage=Cze\r\nCC=1\r\n");
  fs::remove(folder.path() / "data" / "intro.bmp");
  TFormKorvane window(state, folder.path());
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_EQ(dialogs.shown[0].kind, "error");
  EXPECT_EQ(dialogs.shown[0].text, QString("Cannot open file data/intro.bmp"));
  EXPECT_EQ(state.language, "");
  EXPECT_FALSE(state.campaignCompleted);
  EXPECT_EQ(state.tiles, nullptr);
  EXPECT_EQ(window.ButtonCampaign->text(), QString("Generate Campaign"));
}

TEST_F(MainWindowTest, ButtonsOpenTheWizardsAndExitClosesTheWindow) {
  TFormKorvane window(state, folder.path());
  int single = 0, campaign = 0;
  window.onSingle = [&] { ++single; };
  window.onCampaign = [&] { ++campaign; };
  window.show();
  window.ButtonSingle->click();
  window.ButtonCampaign->click();
  EXPECT_EQ(single, 1);
  EXPECT_EQ(campaign, 1);
  window.ButtonExit->click();
  EXPECT_FALSE(window.isVisible());
  EXPECT_EQ(state.tiles, nullptr);
}

}  // namespace
}  // namespace korvane::test
