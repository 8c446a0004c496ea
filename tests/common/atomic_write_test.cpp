#include "common/atomic_write.h"
#include "common/paths.h"

#include "write_faults.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>

namespace fs = std::filesystem;
using namespace writefaults_test;

namespace {

// Every entry below a folder (relative name -> bytes, "/" for a folder).
std::map<std::string, std::string> tree(const fs::path& folder) {
  std::map<std::string, std::string> out;
  for (const auto& e : fs::recursive_directory_iterator(folder))
    out[fs::relative(e.path(), folder).string()] = e.is_directory() ? "/" : common::readFile(e.path());
  return out;
}

void put(const fs::path& file, const std::string& text) {
  std::ofstream out(file, std::ios::binary);
  out << text;
}

class AtomicWriteTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("common_atomic_" + std::to_string(::getpid()) + "_" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  fs::path dir;
};

}  // namespace

// A file written over an old one, failed or killed at each of its
// operations: the old bytes or the new ones, never a mixture; a failure
// leaves no temporary, a kill leaves one that the next start takes away.
TEST_F(AtomicWriteTest, OneFileIsOldOrNewAtEveryFault) {
  const fs::path file = dir / "config.ini";
  const std::string before = "[General]\r\nResolution=800\r\n", after(100000, 'n');
  auto write = [&] { common::writeFileAtomically(file, after); };
  put(file, before);
  const long ops = countOperations(write);
  EXPECT_EQ(ops, 6);  // create, write, flush, rename, folder open and flush
  for (long n = 1; n <= ops; ++n) {
    SCOPED_TRACE("operation " + std::to_string(n));
    put(file, before);
    const std::string error = failAt(n, write);
    EXPECT_NE(error.find(file.string()), std::string::npos) << error;
    EXPECT_NE(error.find("No space left on device"), std::string::npos) << error;
    // Only the folder's flush comes after the rename.
    EXPECT_EQ(common::readFile(file), n <= 4 ? before : after);
    EXPECT_EQ(tree(dir).size(), 1u);

    put(file, before);
    ASSERT_TRUE(killAt(n, write));
    const std::string now = common::readFile(file);
    EXPECT_TRUE(now == before || now == after);
    EXPECT_EQ(now, n <= 4 ? before : after);
    common::removeStaleTemporaries(dir);
    EXPECT_EQ(tree(dir).size(), 1u);
  }
}

TEST_F(AtomicWriteTest, FileSetRenamesInItsOrderAndLeavesNoTemporaryOnFailure) {
  put(dir / "a", "old a");
  put(dir / "b", "old b");
  auto write = [&] {
    common::TAtomicFileSet set;
    set.add(dir / "a", "new a");
    set.add(dir / "b", "new b");
    set.commit();
  };
  const long ops = countOperations(write);
  for (long n = 1; n <= ops; ++n) {
    SCOPED_TRACE("operation " + std::to_string(n));
    put(dir / "a", "old a");
    put(dir / "b", "old b");
    failAt(n, write);
    const auto files = tree(dir);
    ASSERT_EQ(files.size(), 2u);
    // "b" is never newer than "a".
    if (files.at("b") == "new b") {
      EXPECT_EQ(files.at("a"), "new a");
    }
  }
}

TEST_F(AtomicWriteTest, OnlyTemporariesOfEndedProcessesAreRemoved) {
  const pid_t ended = endedProcessId();
  const std::string endedTmp = ".Slot1.ini.tmp" + std::to_string(ended) + "_42";
  const std::string liveTmp = ".Slot2.ini.tmp" + std::to_string(::getppid()) + "_42";
  const std::string ownTmp = common::temporaryName("Slot3.ini");
  for (const std::string& name : {endedTmp, liveTmp, ownTmp, std::string(".hidden"), std::string("Slot1.ini"),
                                  std::string(".x.tmp12_ab"), std::string("y.tmp" + std::to_string(ended) + "_1")})
    put(dir / name, "x");
  common::removeStaleTemporaries(dir);
  const auto left = tree(dir);
  EXPECT_FALSE(left.count(endedTmp));
  for (const std::string& name : {liveTmp, ownTmp, std::string(".hidden"), std::string("Slot1.ini"),
                                  std::string(".x.tmp12_ab"), std::string("y.tmp" + std::to_string(ended) + "_1")})
    EXPECT_TRUE(left.count(name)) << name;
}

// A folder swapped whole, failed or killed at each operation: the folder
// holds the old set or the new one, its subfolder survives, and what a kill
// leaves is gone after the next start.
TEST_F(AtomicWriteTest, FolderSwapIsOldOrNewAtEveryFault) {
  const fs::path atlas = dir / "atlas";
  auto oldSet = [&] {
    fs::remove_all(atlas);
    fs::create_directories(atlas / "mine");
    put(atlas / "mine" / "notes.txt", "notes");
    put(atlas / "start.ini", "old start");
    put(atlas / "Slot1.ini", "old slot");
    put(atlas / "SingleCity.ini", "single");
  };
  auto write = [&] {
    common::TFolderSwap swap(atlas);
    common::writeFileAtomically(swap.staging() / "start.ini", "new start");
    common::writeFileAtomically(swap.staging() / "Moon.ini", "new city");
    swap.keep("SingleCity.ini");
    swap.keep("Absent.ini");
    swap.commit();
  };
  oldSet();
  const auto before = tree(atlas);
  countOperations(write);
  const auto after = tree(atlas);
  EXPECT_EQ(after, (std::map<std::string, std::string>{{"mine", "/"},
                                                       {"mine/notes.txt", "notes"},
                                                       {"start.ini", "new start"},
                                                       {"Moon.ini", "new city"},
                                                       {"SingleCity.ini", "single"}}));
  EXPECT_EQ(tree(dir).size(), after.size() + 1);  // nothing beside the atlas folder

  oldSet();
  const long ops = countOperations(write);
  int sawOld = 0, sawNew = 0;
  for (long n = 1; n <= ops; ++n) {
    SCOPED_TRACE("operation " + std::to_string(n));
    oldSet();
    const bool failed = !failAt(n, write).empty();
    auto now = tree(atlas);
    if (now == before) {
      EXPECT_TRUE(failed);
      EXPECT_EQ(tree(dir).size(), now.size() + 1);  // the staging folder is gone
    } else {
      // The swap was made; at most the tidying after it or the flush of the
      // folder failed: the new files are in place.
      for (const auto& [name, bytes] : after)
        if (name.find("mine") != 0) {
          EXPECT_EQ(now[name], bytes) << name;
        }
    }
    fs::remove_all(dir);
    fs::create_directories(dir);

    oldSet();
    ASSERT_TRUE(killAt(n, write));
    common::removeStaleTemporaries(dir);
    now = tree(atlas);
    EXPECT_TRUE(now == before || now == after);
    (now == before ? sawOld : sawNew)++;
    EXPECT_EQ(tree(dir).size(), now.size() + 1);
  }
  EXPECT_GT(sawOld, 5);
  EXPECT_GT(sawNew, 2);
}

TEST_F(AtomicWriteTest, DiscardedSwapLeavesTheFolderAsItWas) {
  const fs::path atlas = dir / "atlas";
  fs::create_directories(atlas);
  put(atlas / "start.ini", "old");
  {
    common::TFolderSwap swap(atlas);
    common::writeFileAtomically(swap.staging() / "start.ini", "new");
  }  // never committed
  EXPECT_EQ(tree(dir), (std::map<std::string, std::string>{{"atlas", "/"}, {"atlas/start.ini", "old"}}));
}

TEST_F(AtomicWriteTest, AFolderInTheWayStopsTheSwapBeforeAnythingChanges) {
  const fs::path atlas = dir / "atlas";
  fs::create_directories(atlas / "Moon.ini");
  put(atlas / "start.ini", "old");
  const auto before = tree(dir);
  common::TFolderSwap swap(atlas);
  common::writeFileAtomically(swap.staging() / "Moon.ini", "new");
  try {
    swap.commit();
    FAIL() << "no error";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find((fs::canonical(atlas) / "Moon.ini").string()), std::string::npos) << e.what();
  }
  swap.discard();
  EXPECT_EQ(tree(dir), before);
}

// Where a folder cannot be exchanged in one step it is set aside before its
// successor moves in; a kill between the two leaves it set aside, and the
// next start puts it back.
TEST_F(AtomicWriteTest, AFolderSetAsideByAKilledSwapIsPutBack) {
  const std::string suffix = std::to_string(endedProcessId()) + "_7";
  fs::create_directories(dir / (".atlas.old" + suffix) / "mine");
  put(dir / (".atlas.old" + suffix) / "start.ini", "old");
  fs::create_directories(dir / (".atlas.tmp" + suffix));
  put(dir / (".atlas.tmp" + suffix) / "start.ini", "new");
  common::removeStaleTemporaries(dir);
  EXPECT_EQ(tree(dir),
            (std::map<std::string, std::string>{{"atlas", "/"}, {"atlas/mine", "/"}, {"atlas/start.ini", "old"}}));
}
