// Starts the real korvane from a copy of the program folder on the X display
// and checks that its main window appears.

#include "standin_data.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

TEST(KorvaneProgram, MainWindowAppearsOnTheDisplay) {
  ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "needs an X display";
  std::string pattern = (fs::temp_directory_path() / "korvane-run-XXXXXX").string();
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  const fs::path folder = fs::path(pattern) / "program";
  fs::copy(TARVEX_DIST_DIR, folder, fs::copy_options::recursive);
  ASSERT_TRUE(fs::exists(folder / "korvane"));
  // Pictures the build has not made (yet) get plain stand-ins; a missing
  // one would hold the start in its error box.
  korvane::test::writeStandInData(folder / "data", true);

  // Started from another folder: it must still find data/ next to itself.
  const std::string command = "cd / && env -u QT_QPA_PLATFORM KORVANE_QUIT_AFTER_MS=1500 timeout 60 '" +
                              (folder / "korvane").string() + "' -platform xcb >/dev/null 2>&1";
  const int status = std::system(command.c_str());
  fs::remove_all(pattern);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "0: shown, 3: not exposed, 124: hung (a message box?)";
}

}  // namespace
