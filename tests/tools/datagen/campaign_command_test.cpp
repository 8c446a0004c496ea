#include "campaign/campaign_bundle.h"
#include "campaign/city_names.h"
#include "registry.h"

#include "common/profile_file.h"

#include <QImage>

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

fs::path programFolder() {
    fs::path folder = fs::temp_directory_path() / "korvane_datagen_campaign";
    fs::remove_all(folder);
    fs::create_directories(folder / "data");
    fs::create_directories(folder / "atlas");
    std::ofstream(folder / "data" / "citynames.txt", std::ios::binary) << datagen::campaign::cityNamesText();
    QImage marker(6, 6, QImage::Format_RGB32);
    marker.fill(Qt::blue);
    marker.save(QString::fromStdString((folder / "data" / "moonBase.bmp").string()), "BMP");
    std::ofstream(folder / "atlas" / "SingleCity.ini", std::ios::binary) << "single";
    return folder;
}

TEST(CampaignCommand, BadArgumentsAreUsageErrors) {
    const fs::path out = fs::temp_directory_path() / "korvane_datagen_unused";
    const std::vector<std::vector<std::string>> bad = {
        {"--seed", "1"},                                          // no --out
        {"--out", out.string(), "--cities", "29"},                // below the range
        {"--out", out.string(), "--cities", "56"},
        {"--out", out.string(), "--districts", "16"},
        {"--out", out.string(), "--districts", "five"},
        {"--out", out.string(), "--seed", "-1"},
        {"--out", out.string(), "--colour", "red"},               // unknown option
    };
    for (const auto& words : bad) EXPECT_THROW(run(words), datagen::UsageError) << words.back();
    EXPECT_FALSE(fs::exists(out));
}

TEST(CampaignCommand, WritesACampaignBesideTheSingleCity) {
    const fs::path folder = programFolder();
    EXPECT_EQ(run({"--out", folder.string(), "--seed", "5", "--cities", "40", "--districts", "8"}), 0);
    common::ProfileFile ini(folder / "atlas" / "start.ini");
    EXPECT_EQ(ini.readInteger("General", "Number of cities", 0), 41);
    EXPECT_EQ(ini.readInteger("General", "NumTasks", 0), 14);
    EXPECT_TRUE(fs::exists(folder / "atlas" / "moon.bmp"));
    std::ifstream single(folder / "atlas" / "SingleCity.ini", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(single), {}), "single");

    const std::string first = ini.text();
    EXPECT_EQ(run({"--out", folder.string(), "--seed", "5", "--cities", "40", "--districts", "8"}), 0);
    EXPECT_EQ(common::ProfileFile(folder / "atlas" / "start.ini").text(), first) << "not reproducible";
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
