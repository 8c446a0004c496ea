// The campaign files through the game: the input as atlas/campaign.ini,
// atlas/start.ini and atlas/Slot1.ini. The allowed cars read as start-up reads
// them; the Moon map shown with every marker hovered and the current city
// travelled to when it is a small one; the slot loaded (into its city or onto
// the map) and the level run; then "New campaign" from the start file.
#include <cmath>
#include <exception>
#include <string>

#include "fuzz_game.h"
#include "fuzz_support.h"
#include "game/campaign/saved_game.h"
#include "simulation/ode_world.h"

namespace {

fuzz::Game* game = nullptr;

void writeFiles(const unsigned char* data, size_t size) {
  for (const char* name : {"campaign.ini", "start.ini", "Slot1.ini"})
    fuzz::writeInput(std::string("program/atlas/") + name, data, size);
}

// A saved position that ODE cannot take; loading is to put the car at the
// city's entry point instead.
bool positionBeyondTheCity() {
  try {
    const game::TSavedGame saved = game::loadGame("atlas", "Slot1");
    for (float v : saved.state.playerPos)
      if (!std::isfinite(v) || std::fabs(v) > 1e4f) return true;
  } catch (const std::exception&) {
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  game = &fuzz::Game::start({.campaignAtlas = true});
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size) {
  writeFiles(data, size);
  game::TFormMain& f = game->form();
  game->begin();
  fuzz::expectCleanRefusal({"campaign.ini"}, [&] { f.loadAllowed(); });

  // The Moon map.
  game->shell().command("SHOW_Campaign");
  const int n = std::min<int>(f.campaign.numberOfCities(), 64);
  for (int k = 1; k <= n; ++k) f.moonHover(k);
  game->run(0.1, false);
  // Back into the current city, when it is one of the small ones here.
  const game::TCampaignCity* here = f.campaign.city(f.locationFrom);
  if (here && !here->name.empty() && here->name.find('/') == std::string::npos &&
      std::filesystem::is_regular_file(game->folder() / "atlas" / (here->name + ".ini"))) {
    f.moonHover(f.locationFrom);
    if (f.moonClick(f.locationFrom)) game->run(0.5);
  }
  game->reset();

  // The saved game.
  if (!fuzz::knownFault(positionBeyondTheCity(), "Slot PosX/PosY/PosZ of 1e30 or NaN aborts ODE")) {
    if (f.loadGame("Slot1")) game->run(1.0);
    game->reset();
  }

  // "New campaign": the start file becomes the running campaign.
  game->shell().command("ACTION_StartCamp");
  game->run(0.2);
  game->expectErrorsName({"campaign.ini", "start.ini", "Slot1.ini", "Fuzz"});
  game->reset();
  return 0;
}
