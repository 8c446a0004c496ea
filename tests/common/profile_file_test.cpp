#include "common/profile_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using common::ProfileFile;

namespace {

const char* kSample =
    "; settings\r\n"
    "[General]\r\n"
    "Language=Eng\r\n"
    "Volume=0.5\r\n"
    "Bad=12abc\r\n"
    "Comma=1,25\r\n"
    "\r\n"
    "[general]\r\n"
    "Language=Cze\r\n"
    "[Controls]\r\n"
    "Up=38\r\n";

}  // namespace

TEST(ProfileFileRead, FirstSectionAndKeyWinWithoutRegardToCase) {
  auto f = ProfileFile::fromText(kSample);
  EXPECT_EQ(f.readString("GENERAL", "language", "x"), "Eng");
  EXPECT_EQ(f.readInteger("controls", "UP", 0), 38);
}

TEST(ProfileFileRead, MissingOrMalformedGiveDefault) {
  auto f = ProfileFile::fromText(kSample);
  struct Case {
    const char* section;
    const char* key;
    int def;
    int want;
  } cases[] = {
      {"General", "Missing", 7, 7},
      {"Nowhere", "Up", -3, -3},
      {"General", "Bad", 5, 5},
      {"General", "Volume", 9, 9},
  };
  for (const auto& c : cases) EXPECT_EQ(f.readInteger(c.section, c.key, c.def), c.want) << c.key;
  EXPECT_DOUBLE_EQ(f.readReal("General", "Volume", 0), 0.5);
  EXPECT_DOUBLE_EQ(f.readReal("General", "Comma", 0), 1.25);
  EXPECT_DOUBLE_EQ(f.readReal("General", "Language", 3.5), 3.5);
  EXPECT_TRUE(f.readBool("Controls", "Up", false));
  EXPECT_FALSE(f.readBool("Controls", "Down", false));
}

TEST(ProfileFileRead, AcceptsLfLineEnds) {
  auto f = ProfileFile::fromText("[A]\nx=1\ny = two \n");
  EXPECT_EQ(f.readInteger("a", "x", 0), 1);
  EXPECT_EQ(f.readString("a", "y", ""), "two");
  EXPECT_EQ(f.keys("A"), (std::vector<std::string>{"x", "y"}));
}

TEST(ProfileFileWrite, ReplacesInPlaceAppendsKeysAndSectionsKeepsOtherLines) {
  auto f = ProfileFile::fromText(kSample);
  f.writeString("general", "LANGUAGE", "Cze");
  f.writeInteger("General", "New", 4);
  f.writeBool("Extra", "Flag", true);
  f.writeReal("Extra", "Speed", 0.7f);
  EXPECT_EQ(f.text(),
            "; settings\r\n"
            "[General]\r\n"
            "Language=Cze\r\n"
            "Volume=0.5\r\n"
            "Bad=12abc\r\n"
            "Comma=1,25\r\n"
            "New=4\r\n"
            "\r\n"
            "[general]\r\n"
            "Language=Cze\r\n"
            "[Controls]\r\n"
            "Up=38\r\n"
            "[Extra]\r\n"
            "Flag=1\r\n"
            "Speed=0.699999988079071\r\n");
}

TEST(ProfileFileWrite, WritesThroughToFileAndReloads) {
  auto dir = std::filesystem::temp_directory_path() / "common_profile_test";
  std::filesystem::create_directories(dir);
  auto path = dir / "config.ini";
  std::filesystem::remove(path);
  {
    ProfileFile f(path);
    EXPECT_EQ(f.readInteger("General", "X", 11), 11);
    f.writeInteger("General", "X", 3);
  }
  ProfileFile again(path);
  EXPECT_EQ(again.readInteger("General", "X", 0), 3);
  std::ifstream in(path, std::ios::binary);
  std::string content((std::istreambuf_iterator<char>(in)), {});
  EXPECT_EQ(content, "[General]\r\nX=3\r\n");
}

TEST(ProfileFileWrite, UnwritableFolderThrowsWithPath) {
  ProfileFile f("/nonexistent-folder-xyz/config.ini");
  try {
    f.writeInteger("A", "b", 1);
    FAIL() << "expected an error";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("/nonexistent-folder-xyz/config.ini"), std::string::npos);
  }
}

namespace {

// Every look-up of `f` must give what a fresh read of its text gives.
void expectSameAsReread(const ProfileFile& f, const std::vector<std::string>& names) {
  const auto reread = ProfileFile::fromText(f.text());
  EXPECT_EQ(f.sections(), reread.sections());
  for (const auto& section : names) {
    EXPECT_EQ(f.keys(section), reread.keys(section)) << section;
    for (const auto& key : names)
      EXPECT_EQ(f.readRaw(section, key), reread.readRaw(section, key)) << "[" << section << "] " << key;
  }
}

}  // namespace

TEST(ProfileFileRead, FirstOfDuplicateSectionsAndKeysWins) {
  // The real cell, then many copies with other values, as a damaged city file has.
  std::string text = "[General]\r\nSize=31\r\n[0x0]\r\nStructure=House1\r\nstructure=Wall\r\nRoad=1\r\n";
  for (int i = 0; i < 100000; ++i) text += "[0X0]\r\nStructure=Gate\r\nRoad=0\r\nExtra=" + std::to_string(i) + "\r\n";
  text += "[Last]\r\nKey=end\r\n";
  const auto f = ProfileFile::fromText(text);
  EXPECT_EQ(f.readString("0x0", "STRUCTURE", ""), "House1");
  EXPECT_TRUE(f.readBool("0x0", "Road", false));
  EXPECT_FALSE(f.keyExists("0x0", "Extra")) << "keys of a later copy of the section";
  EXPECT_EQ(f.keys("0x0"), (std::vector<std::string>{"Structure", "structure", "Road"}));
  EXPECT_EQ(f.sections(), (std::vector<std::string>{"General", "0x0", "Last"}));
  EXPECT_EQ(f.readString("last", "key", ""), "end");
  EXPECT_EQ(f.text(), text);
}

TEST(ProfileFileRead, RegressionInputsReadBackUnchanged) {
  const std::filesystem::path folder = std::filesystem::path(TARVEX_SOURCE_DIR) / "tests/fuzz/regressions/profile";
  int inputs = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    std::ifstream in(entry.path(), std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    const auto f = ProfileFile::fromText(text);
    std::vector<std::string> names = f.sections();
    for (const auto& section : f.sections())
      for (const auto& key : f.keys(section)) names.push_back(key);
    expectSameAsReread(f, names);
    ++inputs;
  }
  EXPECT_GT(inputs, 0) << folder;
}

TEST(ProfileFileWrite, WritesKeepTheIndexRight) {
  const std::string text =
      "lead=0\r\n"
      "[A]\r\nx=1\r\nX=2\r\n\r\n"
      "[b]\r\ny=3\r\n"
      "[a]\r\nx=4\r\nz=5\r\n";
  const std::vector<std::string> names = {"a", "b", "x", "y", "z", "new", "c", "[c]", "lead", "a]b"};
  struct Step {
    const char* what;
    void (*apply)(ProfileFile&);
  } steps[] = {
      {"replace the first of two keys", [](ProfileFile& f) { f.writeString("a", "x", "10"); }},
      {"new key before the blank line", [](ProfileFile& f) { f.writeString("A", "new", "11"); }},
      {"new section", [](ProfileFile& f) { f.writeString("c", "k", "12"); }},
      {"erase the first key: its duplicate wins", [](ProfileFile& f) { f.eraseKey("a", "X"); }},
      {"erase the first section: its duplicate wins", [](ProfileFile& f) { f.eraseSection("A"); }},
      {"write into the promoted section", [](ProfileFile& f) { f.writeString("a", "z", "13"); }},
      {"a key that reads as a section", [](ProfileFile& f) { f.writeString("b", "[c]", "14"); }},
      {"a section name that reads shorter", [](ProfileFile& f) { f.writeString("a]b", "y", "15"); }},
  };
  auto f = ProfileFile::fromText(text);
  for (const auto& step : steps) {
    SCOPED_TRACE(step.what);
    step.apply(f);
    expectSameAsReread(f, names);
  }
  EXPECT_EQ(f.readString("a", "x", ""), "4");
  EXPECT_EQ(f.readString("a", "z", ""), "13");
}
