#include "fuzz_game.h"

#include <cstdio>
#include <cstdlib>

#include "common/profile_file.h"
#include "common/random.h"
#include "fuzz_support.h"
#include "game/shell/cinematic.h"
#include "simulation/ode_world.h"

namespace fs = std::filesystem;

namespace fuzz {

namespace {

[[noreturn]] void finding(const std::string& what) {
  std::fprintf(stderr, "fuzz finding: %s\n", what.c_str());
  std::fflush(stderr);
  std::abort();
}

bool isFuzzCityFile(const std::string& name) { return name.starts_with("Fuzz"); }

}  // namespace

Game& Game::start(const GameFolder& layout) {
  static Game game;
  if (game.shell_) return game;
  const fs::path dist = shelltest::distFolder();
  game.folder_ = workFolder() / "program";
  fs::create_directories(game.folder_ / "data");
  fs::create_directories(game.folder_ / "atlas");
  // No music: the tracks are the MP3 target's; the story music stays in data/.
  fs::create_directories(game.folder_ / "music");
  for (const auto& e : fs::directory_iterator(dist / "data")) {
    const std::string name = e.path().filename().string();
    if (layout.ownData.count(name))
      fs::copy_file(e.path(), game.folder_ / "data" / name);
    else
      fs::create_symlink(e.path(), game.folder_ / "data" / name);
  }
  for (const auto& e : fs::directory_iterator(fs::path(TARVEX_FUZZ_CITY_FOLDER) / "atlas"))
    if (isFuzzCityFile(e.path().filename().string()))
      fs::copy_file(e.path(), game.folder_ / "atlas" / e.path().filename());
  if (layout.campaignAtlas) {
    // The small cities only (a large one takes seconds to enter); the others
    // are missing files the game refuses.
    std::set<std::string> small;
    for (const auto& e : fs::directory_iterator(dist / "atlas"))
      if (e.path().extension() == ".ini" && e.path().filename() != "start.ini" &&
          common::ProfileFile(e.path()).readInteger("General", "Size", 31) <= 7)
        small.insert(e.path().stem().string());
    for (const auto& e : fs::directory_iterator(dist / "atlas")) {
      const std::string name = e.path().filename().string();
      bool link = name == "start.ini" || name == "moon.bmp";
      for (const std::string& city : small)
        for (const char* suffix : {".ini", "GROUND.bmp", "HIGHT.bmp", "PLAN.bmp"}) link = link || name == city + suffix;
      if (link && !isFuzzCityFile(name)) fs::create_symlink(e.path(), game.folder_ / "atlas" / name);
    }
  }
  game.shell_ = std::make_unique<shelltest::Shell>(game.folder_, workFolder() / "config.ini");
  game::TFormMain& f = game.form();
  if (!f.FormCreate()) finding("the game does not start: " + game.shell().host.errors.at(0));
  game.shell().skipCinematics();
  game.run(0.05);
  if (!game.shell().isOpen("MainMenu")) finding("no main menu after the title");
  return game;
}

void Game::begin() {
  RandomSeed(20270103);
  shell().host.errors.clear();
}

void Game::run(double seconds, bool skipCinematics) {
  if (skipCinematics) shell().skipCinematics();
  shell().run(seconds);
}

bool Game::enterFuzzCity(const std::string& entry) {
  game::TFormMain& f = form();
  f.objectives.clear();  // no task notice pauses the level
  f.cityName = "Fuzz";
  f.enterCity(entry, f.carName.empty() ? "buggy" : f.carName, f.gunName.empty() ? "machinegun" : f.gunName, 5, 5, -100);
  return ODEWorld != nullptr;
}

void Game::reset() {
  game::TFormMain& f = form();
  if (game::cinematic) game::cinematic->finish();
  f.pendingCommand.clear();
  f.freeLevel();
  f.hideMoon();
  f.closeAllMenus();
  f.showMenu("MainMenu");
  f.carName = "buggy";
  f.gunName = "machinegun";
  shell().host.keySource.down.clear();
}

void Game::expectErrorsName(const std::vector<std::string>& names) const {
  for (const std::string& error : shell_->host.errors) {
    bool named = error.find("data/") != std::string::npos || error.find("atlas/") != std::string::npos;
    for (const std::string& name : names) named = named || error.find(name) != std::string::npos;
    if (!named) finding("the game's error names none of " + names.front() + " or a program file: " + error);
  }
}

}  // namespace fuzz
