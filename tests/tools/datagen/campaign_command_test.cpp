#include "campaign/campaign_bundle.h"
#include "campaign/city_names.h"
#include "registry.h"

#include "common/profile_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

const datagen::Command& campaignCommand() {
  for (const auto& c : datagen::commands())
    if (c.name == "campaign") return c;
  throw std::runtime_error("no campaign command");
}

int run(std::vector<std::string> words) {
  std::vector<char*> argv;
  for (auto& w : words) argv.push_back(w.data());
  return campaignCommand().run(datagen::Args::parse(static_cast<int>(argv.size()), argv.data(), 0));
}

const datagen::Writer& writerNamed(const std::string& name) {
  for (const auto& w : datagen::writers())
    if (w.name == name) return w;
  throw std::runtime_error("no writer " + name);
}

// A program folder with the tool's own names, tile pictures and marker, and a single city.
fs::path programFolder() {
  fs::path folder = fs::temp_directory_path() / "korvane_datagen_campaign";
  fs::remove_all(folder);
  fs::create_directories(folder / "data");
  fs::create_directories(folder / "atlas");
  writerNamed("citynames").write(folder);
  writerNamed("tiles").write(folder);
  std::ofstream(folder / "atlas" / "SingleCity.ini", std::ios::binary) << "single";
  return folder;
}

std::string readAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(CampaignCommand, BadArgumentsAreUsageErrors) {
  const fs::path out = fs::temp_directory_path() / "korvane_datagen_unused";
  const std::vector<std::vector<std::string>> bad = {
      {"--seed", "1"},                            // no --out
      {"--out", out.string(), "--cities", "29"},  // below the range
      {"--out", out.string(), "--cities", "56"},
      {"--out", out.string(), "--districts", "16"},
      {"--out", out.string(), "--districts", "five"},
      {"--out", out.string(), "--seed", "-1"},
      {"--out", out.string(), "--colour", "red"},  // unknown option
  };
  for (const auto& words : bad) EXPECT_THROW(run(words), datagen::UsageError) << words.back();
  EXPECT_FALSE(fs::exists(out));
}

TEST(CampaignCommand, WritesTheAskedSizes) {
  const fs::path folder = programFolder();
  EXPECT_EQ(run({"--out", folder.string(), "--seed", "5", "--cities", "40", "--districts", "8"}), 0);
  common::ProfileFile ini(folder / "atlas" / "start.ini");
  EXPECT_EQ(ini.readInteger("General", "Number of cities", 0), 41);
  EXPECT_EQ(ini.readInteger("General", "NumTasks", 0), 14);
  EXPECT_EQ(ini.readString("41", "Name", ""), "Rebel Headquarters");
  EXPECT_TRUE(fs::exists(folder / "atlas" / "moon.bmp"));
}

TEST(CampaignBundle, WrittenAfterTheSingleCityWhichStaysAndReproducible) {
  const datagen::Writer& bundle = writerNamed("campaign");
  EXPECT_GT(bundle.order, writerNamed("singlecity").order);
  const fs::path folder = programFolder();
  bundle.write(folder);
  const fs::path atlas = folder / "atlas";
  EXPECT_EQ(readAll(atlas / "SingleCity.ini"), "single");
  common::ProfileFile ini(atlas / "start.ini");
  const int count = ini.readInteger("General", "Number of cities", 0);
  EXPECT_EQ(count, 31);
  for (int i = 1; i <= count; ++i) {
    const std::string name = ini.readString(std::to_string(i), "Name", "");
    for (const char* file : {".ini", "PLAN.bmp", "GROUND.bmp", "HIGHT.bmp"})
      EXPECT_TRUE(fs::exists(atlas / (name + file))) << name << file;
  }
  EXPECT_TRUE(fs::exists(atlas / "moon.bmp"));

  const std::string first = readAll(atlas / "start.ini");
  const std::string firstCity = readAll(atlas / (ini.readString("5", "Name", "") + "GROUND.bmp"));
  bundle.write(folder);
  EXPECT_EQ(readAll(atlas / "start.ini"), first) << "not reproducible";
  EXPECT_EQ(readAll(atlas / (ini.readString("5", "Name", "") + "GROUND.bmp")), firstCity) << "not reproducible";
}

TEST(CampaignCommand, MissingMarkerIsNamed) {
  const fs::path folder = programFolder();
  fs::remove(folder / "data" / "moonBase.bmp");
  try {
    run({"--out", folder.string()});
    FAIL() << "no error";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("moonBase.bmp"), std::string::npos) << e.what();
  }
  EXPECT_FALSE(fs::exists(folder / "atlas" / "start.ini"));
}

}  // namespace
