// Hand-made files planted in a copy of the program folder, taken through the
// real start-up and city entry: each is a clear error naming the file, or a
// sound fallback, and the game stays usable.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "headless_host.h"
#include "regression_input.h"
#include "scene/mesh.h"
#include "simulation/city_file.h"
#include "simulation/ode_world.h"

namespace fs = std::filesystem;
using shelltest::Shell;

namespace {

// Puts the regression input in place of `file` (relative to the folder).
void plant(const fs::path& folder, const std::string& file, const std::string& reader, const std::string& input) {
  fs::remove(folder / file);
  fs::copy_file(testsupport::regressionPath(reader, input), folder / file);
}

// Start-up, the title skipped, the main menu open.
void startToMainMenu(Shell& s) {
  ASSERT_TRUE(s.form->FormCreate()) << s.host.errors.at(0);
  s.skipCinematics();
  s.run(0.1);
  ASSERT_TRUE(s.isOpen("MainMenu"));
}

// A city that cannot be entered leaves the player at the main menu with the
// reason on the message line, and frames go on.
void expectRefusedEntry(Shell& s, const std::string& names, const std::string& says, const std::string& label) {
  s.host.errors.clear();
  s.form->cityName = "SingleCity";
  s.form->enterCity("Single", "buggy", "machinegun", 5, 5, -100);
  EXPECT_EQ(ODEWorld, nullptr) << label;
  EXPECT_FALSE(s.form->gameRunning) << label;
  EXPECT_TRUE(s.isOpen("MainMenu")) << label;
  ASSERT_EQ(s.host.errors.size(), 1u) << label;
  EXPECT_NE(s.host.errors[0].find(names), std::string::npos) << label << ": " << s.host.errors[0];
  EXPECT_NE(s.host.errors[0].find(says), std::string::npos) << label << ": " << s.host.errors[0];
  EXPECT_NE(s.form->GLHUDmessage->Text.find(names), std::string::npos) << label;
  s.run(0.2);
  EXPECT_TRUE(s.isOpen("MainMenu")) << label;
}

}  // namespace

// Grounds ODE would abort on (exit 134 once) never reach it, nor grounds
// of many layers.
TEST(HostileFiles, AGroundWithoutFacesOrVerticesIsRefusedNamingTheModel) {
  const fs::path folder = shelltest::campaignProgramFolder("hostile-ground");
  Shell s{folder};
  startToMainMenu(s);
  struct Case {
    const char* input;
    const char* says;
  };
  const Case cases[] = {
      {"ground-no-faces.3ds", "has no faces"},
      {"ground-no-vertices.3ds", "a face refers to a vertex that does not exist"},
      {"ground-no-mesh.3ds", "has no faces"},
      {"ground-face-past-the-vertices.3ds", "a face refers to a vertex that does not exist"},
      // Faces that each span the city once overwrote the heap (the ray-cast
      // grid's 32-bit offsets wrapped) or took gigabytes; drawn, they freeze it.
      {"ground-faces-span-the-mesh.3ds", "cover the ground 8000 times over; a ground covers it once"},
  };
  for (const Case& c : cases) {
    plant(folder, "data/ground31.3ds", "mesh3ds", c.input);
    expectRefusedEntry(s, "ground31.3ds", c.says, c.input);
  }
}

// The shipped ground is one surface, within a sixteenth of the ray-cast
// grid's budget and on the finest height cells.
TEST(HostileFiles, TheShippedGroundIsOneSurfaceWithinTheGridBudgets) {
  Shell s{shelltest::distFolder()};
  startToMainMenu(s);
  s.form->cityName = "SingleCity";
  s.form->enterCity("Single", "buggy", "machinegun", 5, 5, -100);
  ASSERT_NE(ODEWorld, nullptr) << (s.host.errors.empty() ? "" : s.host.errors[0]);
  EXPECT_NEAR(simulation::groundLayers(*groundMesh), 1.0, 0.01);
  EXPECT_EQ(ODEWorld->ground.heights.cellSize(), 1.0f);
  EXPECT_LE(groundMesh->GridReferenceCount() * 16, kMaxGridReferences);
  EXPECT_LE(ODEWorld->ground.heights.cellCount() * 8, simulation::kMaxHeightCells);
  ODEWorld->freeWorld();
}

// Car values ODE aborts on keep their defaults, each one named; every car
// type is then built and driven.
TEST(HostileFiles, CarValuesOutOfRangeKeepTheirDefaultsAndEveryCarIsBuilt) {
  const fs::path folder = shelltest::campaignProgramFolder("hostile-cars");
  plant(folder, "data/cars.ini", "cars_ini", "sizes-and-masses-out-of-range.ini");
  Shell s{folder};
  ASSERT_TRUE(s.form->FormCreate()) << s.host.errors.at(0);
  // The first refusal on the message line, every one reported ("nan" is no
  // number: its default is silent, as for any text).
  ASSERT_EQ(s.host.errors.size(), 10u);
  EXPECT_EQ(s.host.errors[0],
            "data/cars.ini: [Buggy] cLENGTH=-1.5 is outside 0 (excluded) to 10; the default 1.5 is used (and 9 more "
            "faults)");
  EXPECT_EQ(s.host.errors[1], "data/cars.ini: [Buggy] cRADIUS=0 is outside 0 (excluded) to 5; the default 0.2 is used");
  EXPECT_NE(s.form->GLHUDmessage->Text.find("cars.ini"), std::string::npos);
  const TCarSpec defaults;
  const TCarSpec& buggy = s.form->carSpecs[0];
  EXPECT_FLOAT_EQ(buggy.cRADIUS, defaults.cRADIUS);
  EXPECT_FLOAT_EQ(buggy.cCMASS, defaults.cCMASS);
  EXPECT_FLOAT_EQ(buggy.cWMASS, defaults.cWMASS);
  EXPECT_FLOAT_EQ(buggy.cLENGTH, defaults.cLENGTH);
  EXPECT_FLOAT_EQ(s.form->carSpecs[1].cWIDTH, defaults.cWIDTH);
  EXPECT_FLOAT_EQ(s.form->carSpecs[1].cSUSPENSION_ERP, defaults.cSUSPENSION_ERP);
  EXPECT_EQ(s.form->carSpecs[2].cPRICE, defaults.cPRICE);
  s.skipCinematics();
  s.run(0.1);
  ASSERT_TRUE(s.isOpen("MainMenu"));

  s.form->cityName = "SingleCity";
  for (const char* car : {"buggy", "rapid", "tractor"}) {
    s.host.errors.clear();
    s.form->enterCity("Single", car, "machinegun", 5, 5, -100);
    ASSERT_NE(ODEWorld, nullptr) << car << ": " << (s.host.errors.empty() ? "" : s.host.errors[0]);
    s.run(1.0);
    ASSERT_NE(ODEWorld, nullptr) << car;
    ASSERT_EQ(ODEWorld->cars.size(), 1u) << car;
    const dReal* at = dBodyGetPosition(ODEWorld->cars[0]->partBody(0));
    for (int k = 0; k < 3; ++k) EXPECT_TRUE(std::isfinite(at[k])) << car;
    ODEWorld->freeWorld();
  }
}

// A city's pictures beyond the pixel budget, or a JPEG of too many scans, are
// refused before decoding; the player stays at the main menu.
TEST(HostileFiles, CityPicturesBeyondTheBudgetAreRefusedNamingThem) {
  const fs::path folder = shelltest::campaignProgramFolder("hostile-pictures");
  Shell s{folder};
  startToMainMenu(s);
  struct Case {
    const char* file;
    const char* input;
    const char* says;
  };
  const Case cases[] = {
      {"atlas/SingleCityHIGHT.bmp", "png-1bit-16384x16384.png", "more than 16777216 in all"},
      {"atlas/SingleCityHIGHT.bmp", "jpeg-progressive-500-scans.jpg", "more than 64 scans"},
  };
  for (const Case& c : cases) {
    plant(folder, c.file, "picture", c.input);
    expectRefusedEntry(s, fs::path(c.file).filename().string(), c.says, c.input);
  }
}

// A sound the game cannot play is left out, naming its file; start-up goes on
// to the main menu instead of blaming the menu file.
TEST(HostileFiles, ASoundThatCannotBePlayedIsNamedAndLeftOut) {
  struct Case {
    const char* input;
    const char* says;
  };
  const Case cases[] = {
      {"no-channels.wav", "0 channels; a sound has 1 or 2"},
      {"rate-zero.wav", "a sample rate of 0 Hz"},
      {"rate-huge.wav", "a sample rate of 4294967280 Hz"},
      {"bits-24.wav", "24 bits a sample"},
  };
  for (const Case& c : cases) {
    const fs::path folder = shelltest::linkedProgramFolder("hostile-sound");
    plant(folder, "data/select.wav", "wav", c.input);
    Shell s{folder};
    ASSERT_TRUE(s.form->FormCreate()) << c.input << ": " << (s.host.errors.empty() ? "" : s.host.errors[0]);
    ASSERT_EQ(s.host.errors.size(), 1u) << c.input;
    EXPECT_NE(s.host.errors[0].find("select.wav"), std::string::npos) << s.host.errors[0];
    EXPECT_NE(s.host.errors[0].find(c.says), std::string::npos) << s.host.errors[0];
    EXPECT_NE(s.form->GLHUDmessage->Text.find("select.wav"), std::string::npos) << c.input;
    EXPECT_EQ(s.form->soundManager()->library().size(), 22u) << c.input;
    s.skipCinematics();
    s.run(0.1);
    EXPECT_TRUE(s.isOpen("MainMenu")) << c.input;
    s.form->FormClose();
  }
  // A data chunk that claims more than the file holds plays what is there.
  const fs::path folder = shelltest::linkedProgramFolder("long-sound");
  plant(folder, "data/select.wav", "wav", "data-size-huge.wav");
  Shell s{folder};
  ASSERT_TRUE(s.form->FormCreate());
  EXPECT_TRUE(s.host.errors.empty()) << s.host.errors.at(0);
  EXPECT_EQ(s.form->soundManager()->library().size(), 23u);
}

// A font of no cells and no glyphs would draw no text anywhere.
TEST(HostileFiles, AFontWithoutGlyphsIsAnErrorNamingIt) {
  const fs::path folder = shelltest::linkedProgramFolder("hostile-font");
  plant(folder, "data/font.gsf", "font_gsf", "no-cells-no-glyphs.gsf");
  Shell s{folder};
  EXPECT_FALSE(s.form->FormCreate());
  ASSERT_EQ(s.host.errors.size(), 1u);
  EXPECT_NE(s.host.errors[0].find("Cannot load font \"data/font.gsf\": the glyph picture is 0 x 0"), std::string::npos)
      << s.host.errors[0];
  s.run(0.2);  // the window goes on
  s.form->FormClose();
}
