#include "common/paths.h"

#include <gtest/gtest.h>

#include <fstream>

namespace fs = std::filesystem;

class PathsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() /
          ("common_paths_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    fs::remove_all(dir);
    fs::create_directories(dir / "Atlas");
    std::ofstream(dir / "Atlas" / "SingleCity.INI") << "x";
  }
  void TearDown() override { fs::remove_all(dir); }
  fs::path dir;
};

TEST_F(PathsTest, FindsFilesWithoutRegardToCase) {
  auto f = common::findFileNoCase(dir / "Atlas", "singlecity.ini");
  ASSERT_TRUE(f);
  EXPECT_EQ(f->filename(), "SingleCity.INI");
  EXPECT_FALSE(common::findFileNoCase(dir / "Atlas", "other.ini"));
  EXPECT_EQ(common::resolveNoCase(dir / "atlas" / "SINGLECITY.ini"), dir / "Atlas" / "SingleCity.INI");
}

TEST_F(PathsTest, AtomicWriteReplacesWholeAndFailsWithPath) {
  auto p = dir / "out.txt";
  common::writeFileAtomically(p, "first");
  common::writeFileAtomically(p, "second");
  EXPECT_EQ(common::readFile(p), "second");
  EXPECT_THROW(common::writeFileAtomically(dir / "missing" / "x.txt", "y"), std::runtime_error);
  EXPECT_EQ(common::readFile(p), "second");
  size_t count = 0;
  for ([[maybe_unused]] auto& e : fs::directory_iterator(dir)) ++count;
  EXPECT_EQ(count, 2u);  // Atlas and out.txt: no temporary left behind
}

TEST(Paths, ExecutableFolderHoldsThisTest) { EXPECT_TRUE(fs::exists(common::executableFolder() / "common_tests")); }
