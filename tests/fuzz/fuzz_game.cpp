#include "fuzz_game.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <iterator>

#include "common/random.h"
#include "fuzz_support.h"
#include "game/campaign/campaign_files.h"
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
  static Game* running = nullptr;
  if (running) return *running;
  running = new Game;
  Game& game = *running;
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
    // The built campaign's start file (a copy: the targets write over it)
    // and Moon picture; each of its cities the small city Fuzz under that
    // city's name (a city of the campaign takes seconds to enter).
    fs::copy_file(dist / "atlas" / "start.ini", game.folder_ / "atlas" / "start.ini");
    fs::create_symlink(dist / "atlas" / "moon.bmp", game.folder_ / "atlas" / "moon.bmp");
    const game::TCampaignState campaign = game::readCampaign(dist / "atlas" / "start.ini");
    for (const game::TCampaignCity& city : campaign.cities)
      if (!city.name.empty())
        for (const char* suffix : {".ini", "GROUND.bmp", "HIGHT.bmp", "PLAN.bmp"})
          fs::copy_file(game.folder_ / "atlas" / (std::string("Fuzz") + suffix),
                        game.folder_ / "atlas" / (city.name + suffix), fs::copy_options::skip_existing);
  }
  game.shell_ = std::make_unique<shelltest::Shell>(game.folder_, workFolder() / "config.ini");
  // Closed at exit before the scene's own statics (made while the form
  // started) go.
  std::atexit([] {
    delete running;
    running = nullptr;
  });
  game::TFormMain& f = game.form();
  if (!f.FormCreate()) finding("the game does not start: " + game.shell().host.errors.at(0));
  game.shell().skipCinematics();
  game.run(0.05);
  if (!game.shell().isOpen("MainMenu")) finding("no main menu after the title");
  game.keepCampaign();
  return game;
}

void Game::keepCampaign() {
  const game::TFormMain& f = form();
  Campaign& c = started_;
  c.cityName = f.cityName;
  c.cash = f.cash;
  std::copy(std::begin(f.health), std::end(f.health), c.health);
  std::copy(std::begin(f.playerPos), std::end(f.playerPos), c.playerPos);
  std::copy(std::begin(f.carHealths), std::end(f.carHealths), c.carHealths);
  std::copy(std::begin(f.carAllowed), std::end(f.carAllowed), c.carAllowed);
  std::copy(std::begin(f.gunAllowed), std::end(f.gunAllowed), c.gunAllowed);
  c.hqInfoShown = f.hqInfoShown;
  c.locationFrom = f.locationFrom;
  c.locationTo = f.locationTo;
  c.currentObjective = f.currentObjective;
  c.locationLastPos = f.locationLastPos;
  c.moonPosX = f.moonPosX;
  c.moonPosY = f.moonPosY;
}

void Game::restoreCampaign() {
  game::TFormMain& f = form();
  const Campaign& c = started_;
  f.cityName = c.cityName;
  f.cash = c.cash;
  std::copy(std::begin(c.health), std::end(c.health), f.health);
  std::copy(std::begin(c.playerPos), std::end(c.playerPos), f.playerPos);
  std::copy(std::begin(c.carHealths), std::end(c.carHealths), f.carHealths);
  std::copy(std::begin(c.carAllowed), std::end(c.carAllowed), f.carAllowed);
  std::copy(std::begin(c.gunAllowed), std::end(c.gunAllowed), f.gunAllowed);
  f.hqInfoShown = c.hqInfoShown;
  f.locationFrom = c.locationFrom;
  f.locationTo = c.locationTo;
  f.currentObjective = c.currentObjective;
  f.locationLastPos = c.locationLastPos;
  f.moonPosX = c.moonPosX;
  f.moonPosY = c.moonPosY;
  f.objectives.clear();
  f.campaign = {};
  currentCityIndex = 0;
  nearLandmarkName.clear();
  nearHangarIndex = -1;
}

void Game::begin() {
  RandomSeed(20270103);
  // Low detail unless the target asks: the high-detail models load on every entry.
  form().highPoly = false;
  shell().host.errors.clear();
}

void Game::run(double seconds, bool skipCinematics) {
  if (skipCinematics) shell().skipCinematics();
  shell().run(seconds);
}

void Game::inFrame(const std::function<void()>& step) {
  try {
    step();
  } catch (const std::exception& e) {
    form().reportError(e.what());
  }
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
  restoreCampaign();
  shell().host.keySource.down.clear();
}

void Game::expectErrorsName(const std::vector<std::string>& names) const {
  static const bool verbose = std::getenv("FUZZ_VERBOSE") != nullptr;
  for (const std::string& error : shell_->host.errors) {
    if (verbose) std::fprintf(stderr, "game error: %s\n", error.c_str());
    bool named = error.find("data/") != std::string::npos || error.find("atlas/") != std::string::npos;
    for (const std::string& name : names) named = named || error.find(name) != std::string::npos;
    if (!named) finding("the game's error names none of " + names.front() + " or a program file: " + error);
  }
}

}  // namespace fuzz
