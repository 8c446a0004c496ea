// "datagen city" and the bundled single-mission city, run as the real tool.

#include "common/paths.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

class CityCommand : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("datagen_city_" + std::to_string(::getpid()) + "_" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }

  // The tool's exit status; its output goes to a log in the test folder.
  int datagen(const std::string& arguments) {
    std::string command = std::string("'") + DATAGEN_EXE + "' " + arguments + " >'" + (dir / "log").string() + "' 2>&1";
    int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  std::string out() const { return "--out '" + (dir / "out").string() + "'"; }
  std::string log() const { return common::readFile(dir / "log"); }
  std::string city(const std::string& name = "SingleCity") const {
    return common::readFile(dir / "out" / "atlas" / (name + ".ini"));
  }

  fs::path dir;
};

TEST_F(CityCommand, BadArgumentsGiveUsageAndStatusTwo) {
  const char* cases[] = {
      "",                     // no --out
      "--size 12",            // not a city size
      "--size large",         // not a number
      "--landmark Moonbase",  // no such kind
      "--lamps 5",            //
      "--hillness 150",       // out of range
      "--fake-gun 3",         //
      "--hangars NW,XX",      //
      "--no-walls 1",         // a switch takes no value
      "--seed abc",           //
      "--colour red",         // unknown option
      "stray",                // a word without --
  };
  for (const char* args : cases) {
    std::string line = std::string(args).empty() ? "" : out() + " " + args;
    EXPECT_EQ(datagen("city " + line), 2) << args;
    EXPECT_NE(log().find("usage:"), std::string::npos) << args << ": " << log();
    EXPECT_FALSE(fs::exists(dir / "out" / "atlas" / "SingleCity.ini")) << args;
  }
}

TEST_F(CityCommand, WritesTheCityIntoTheAtlasFolder) {
  ASSERT_EQ(datagen("city " + out() + " --seed 7 --size 15 --landmark garage --name Tycho"), 0) << log();
  std::string text = city("Tycho");
  EXPECT_EQ(text.rfind("[General]\r\nSize=15\r\n", 0), 0u);
  EXPECT_NE(text.find("\r\nLandmark name=Garage\r\n"), std::string::npos);
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 14 + 4 * 16 * 16);

  // Same arguments, same bytes.
  ASSERT_EQ(datagen("city " + out() + " --seed 7 --size 15 --landmark Garage --name Tycho"), 0);
  EXPECT_EQ(city("Tycho"), text);
  ASSERT_EQ(datagen("city " + out() + " --seed 8 --size 15 --landmark Garage --name Tycho"), 0);
  EXPECT_NE(city("Tycho"), text);
}

TEST_F(CityCommand, OptionsReachTheFile) {
  ASSERT_EQ(datagen("city " + out() +
                    " --size 7 --no-landmark --hangars NW,SE --hillness 70 --rebels 80 "
                    "--fake-car police --fake-gun -1 --lamps 0 --no-walls"),
            0)
      << log();
  std::string text = city();
  for (const char* line : {"Size=7", "Landmark=0", "Landmark X=-1", "Hillness=69", "Rebels=80", "Fakecarname=police",
                           "Fakegunindex=-1", "Hangar NW=1", "Hangar NE=0", "Hangar SE=1", "Hangar SW=0"})
    EXPECT_NE(text.find(std::string("\r\n") + line + "\r\n"), std::string::npos) << line;
  EXPECT_EQ(text.find("Structure=Lamp"), std::string::npos);
  EXPECT_EQ(text.find("Structure=Wall"), std::string::npos);
}

TEST_F(CityCommand, FixedLayoutSetsItsOwnSize) {
  ASSERT_EQ(datagen("city " + out() + " --size 31 --landmark Parking"), 0) << log();
  EXPECT_EQ(city().rfind("[General]\r\nSize=3\r\n", 0), 0u);
}

TEST_F(CityCommand, BundledSingleCityIsReproducible) {
  ASSERT_EQ(datagen("all " + out() + " --only singlecity"), 0) << log();
  std::string first = city();
  EXPECT_EQ(first.rfind("[General]\r\nSize=31\r\n", 0), 0u);
  EXPECT_NE(first.find("\r\nLandmark=1\r\nLandmark name=Spaceport\r\n"), std::string::npos);
  ASSERT_EQ(datagen("all " + out() + " --only singlecity"), 0) << log();
  EXPECT_EQ(city(), first);
}

}  // namespace
