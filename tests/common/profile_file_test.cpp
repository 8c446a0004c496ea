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
    struct Case { const char* section; const char* key; int def; int want; } cases[] = {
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
