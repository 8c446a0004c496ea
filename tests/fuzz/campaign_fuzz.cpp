// The campaign files through the game: the input as atlas/campaign.ini,
// atlas/start.ini and atlas/Slot1.ini. The allowed cars read as start-up reads
// them; the Moon map shown with every marker hovered and the current city
// travelled to (each city of the built campaign is a copy of the small city
// Fuzz); the slot loaded (into its city or onto the map) and the level run;
// then, for some inputs, "New campaign" from the start file.
#include <exception>
#include <string>

#include "fuzz_game.h"
#include "fuzz_support.h"
#include "game/campaign/campaign_files.h"
#include "game/campaign/saved_game.h"
#include "simulation/ode_world.h"

namespace {

fuzz::Game* session = nullptr;

void writeFiles(const unsigned char* data, size_t size) {
  for (const char* name : {"campaign.ini", "start.ini", "Slot1.ini"})
    fuzz::writeInput(std::string("program/atlas/") + name, data, size);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  session = &fuzz::Game::start({.campaignAtlas = true});
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size) {
  writeFiles(data, size);
  game::TFormMain& f = session->form();
  session->begin();
  // Start-up reports an error and runs on with what it has.
  session->inFrame([&] { f.loadAllowed(); });

  // The Moon map.
  session->shell().command("SHOW_Campaign");
  const int n = std::min<int>(f.campaign.numberOfCities(), 64);
  for (int k = 1; k <= n; ++k) session->inFrame([&] { f.moonHover(k); });
  session->run(0.1, false);
  // Back into the current city, when there is one of that name here.
  const game::TCampaignCity* here = f.campaign.city(f.locationFrom);
  if (here && !here->name.empty() && here->name.find('/') == std::string::npos &&
      std::filesystem::is_regular_file(session->folder() / "atlas" / (here->name + ".ini"))) {
    bool travelled = false;
    session->inFrame([&] {
      f.moonHover(f.locationFrom);
      travelled = f.moonClick(f.locationFrom);
    });
    if (travelled) session->run(0.25);
  }
  session->reset();

  // The saved game.
  if (f.loadGame("Slot1")) session->run(0.25);
  session->reset();

  // "New campaign": the start file becomes the running campaign; for one
  // input in four (its cinematics load for longer than the rest takes).
  unsigned sum = 0;
  for (size_t i = 0; i < size; ++i) sum = sum * 31 + data[i];
  if (sum % 4 == 0) {
    session->shell().command("ACTION_StartCamp");
    session->run(0.2);
  }
  session->expectErrorsName({"campaign.ini", "start.ini", "Slot1.ini", "Fuzz"});
  session->reset();
  return 0;
}
