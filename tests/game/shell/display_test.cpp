// The real program under the test display: the main menu and a running
// single-mission level are drawn (screenshots taken by an unattended run).

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>
#include <string>

#include "common/profile_file.h"
#include "headless_host.h"
#include "scene/material.h"

namespace fs = std::filesystem;

namespace {

// Share of pixels that are not near black, and the count of distinct colours.
void measure(const fs::path& png, double* lit, size_t* colours) {
  TGLImage image;
  image.LoadFromFile(png.string());
  size_t bright = 0;
  std::set<std::uint32_t> seen;
  for (size_t i = 0; i + 3 < image.Pixels.size(); i += 4) {
    const auto* p = &image.Pixels[i];
    if (p[0] + p[1] + p[2] > 60) ++bright;
    seen.insert(std::uint32_t(p[0] >> 3) << 10 | std::uint32_t(p[1] >> 3) << 5 | std::uint32_t(p[2] >> 3));
  }
  *lit = double(bright) / double(image.Width * image.Height);
  *colours = seen.size();
  std::printf("%s lit %.3f colours %zu\n", png.filename().c_str(), *lit, *colours);
}

}  // namespace

TEST(TarvexDisplay, MainMenuAndRunningLevelAreDrawn) {
  const fs::path out = shelltest::tempFolder("tarvex-display");
  std::ofstream(out / "config.ini", std::ios::binary) << "[General]\r\nFullscreen=0\r\nResolution=800\r\n";
  const fs::path menu = out / "menu.png", level = out / "level.png";
  const std::string script = "500 skip; 1500 shot " + menu.string() +
                             "; 1700 SHOW_Single; 2200 ACTION_Start_Single; 5000 shot " + level.string() +
                             "; 5300 quit";
  const std::string cmd = "ALSOFT_DRIVERS=null TARVEX_CONFIG='" + (out / "config.ini").string() + "' TARVEX_SCRIPT='" +
                          script + "' timeout 120 '" + (shelltest::distFolder() / "tarvex").string() + "' > '" +
                          (out / "log.txt").string() + "' 2>&1";
  ASSERT_EQ(std::system(cmd.c_str()), 0) << std::ifstream(out / "log.txt").rdbuf();
  ASSERT_TRUE(fs::exists(menu));
  ASSERT_TRUE(fs::exists(level));
  double lit = 0;
  size_t colours = 0;
  measure(menu, &lit, &colours);
  EXPECT_GT(lit, 0.03) << "main menu";
  EXPECT_GT(colours, 50u) << "main menu";
  measure(level, &lit, &colours);
  EXPECT_GT(lit, 0.15) << "level";
  EXPECT_GT(colours, 300u) << "level";
  // The settings file was written at shut-down, the window setting kept.
  EXPECT_NE(
      std::string(std::istreambuf_iterator<char>(std::ifstream(out / "config.ini").rdbuf()), {}).find("Fullscreen=0"),
      std::string::npos);
}

TEST(TarvexDisplay, AFirstStartOnADisplayWithoutTheModeShowsTheTitleThenTheMenu) {
  // No settings file: full screen at 800 x 600, which the test display lacks.
  const fs::path out = shelltest::tempFolder("tarvex-first-start");
  const fs::path title = out / "title.png", menu = out / "menu.png";
  const std::string script = "400 shot " + title.string() + "; 800 skip; 1800 shot " + menu.string() + "; 2000 quit";
  const std::string cmd = "ALSOFT_DRIVERS=null TARVEX_CONFIG='" + (out / "config.ini").string() + "' TARVEX_SCRIPT='" +
                          script + "' timeout 120 '" + (shelltest::distFolder() / "tarvex").string() + "' > '" +
                          (out / "log.txt").string() + "' 2>&1";
  ASSERT_EQ(std::system(cmd.c_str()), 0) << std::ifstream(out / "log.txt").rdbuf();
  const std::string log(std::istreambuf_iterator<char>(std::ifstream(out / "log.txt").rdbuf()), {});
  EXPECT_NE(log.find("The resolution and/or screen depth are not supported by your hardware."), std::string::npos);
  double lit = 0;
  size_t colours = 0;
  measure(title, &lit, &colours);
  EXPECT_GT(colours, 20u) << "title";
  measure(menu, &lit, &colours);
  EXPECT_GT(lit, 0.03) << "main menu";
  EXPECT_GT(colours, 50u) << "main menu";
  TGLImage shot;
  shot.LoadFromFile(menu.string());
  EXPECT_EQ(shot.Width, 800);  // the layout as chosen, shown scaled
  const common::ProfileFile config(out / "config.ini");
  EXPECT_TRUE(config.readBool("General", "Fullscreen", false));
  EXPECT_EQ(config.readInteger("General", "Resolution", 0), 800);
}
