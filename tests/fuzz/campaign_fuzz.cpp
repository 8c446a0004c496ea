// The campaign files: the input as the running campaign (atlas/campaign.ini),
// the start file and a saved slot, read as the Moon map, the menus and a
// loaded game read them.
#include "fuzz_support.h"
#include "game/campaign/campaign_files.h"
#include "game/campaign/saved_game.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size) {
  const auto atlas = fuzz::writeInput("atlas/campaign.ini", data, size).parent_path();
  fuzz::writeInput("atlas/start.ini", data, size);
  fuzz::writeInput("atlas/Slot1.ini", data, size);
  fuzz::expectCleanRefusal({"campaign.ini"}, [&] { game::readCampaign(atlas / "campaign.ini"); });
  fuzz::expectCleanRefusal({"start.ini"}, [&] { game::readCampaign(atlas / "start.ini"); });
  fuzz::expectCleanRefusal({"atlas"}, [&] { game::readAllowedCars(atlas); });
  fuzz::expectCleanRefusal({"Slot1.ini"}, [&] { game::readSlotStamps(atlas); });
  fuzz::expectCleanRefusal({"Slot1.ini"}, [&] { game::loadGame(atlas, "Slot1"); });
  return 0;
}
