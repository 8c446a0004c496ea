#pragma once
// Generator-wide state that every window reads: read once at start by the main
// window, then handed by reference to the other windows.

#include <filesystem>
#include <memory>
#include <string>

namespace generator {
class TTileSet;
}

namespace korvane {

class TDialogs;

struct TGeneratorState {
  // "Cze" (exactly) selects the Czech texts; anything else English.
  std::string language = "Eng";
  // config.ini's CC: unlocks Fort..RebelHQ and the district count.
  bool campaignCompleted = false;
  // The folder of the program: data/ and atlas/ lie under it.
  std::filesystem::path programFolder = ".";
  std::shared_ptr<const generator::TTileSet> tiles;
  TDialogs* dialogs = nullptr;

  bool czech() const { return language == "Cze"; }
  std::filesystem::path atlasFolder() const { return programFolder / "atlas"; }
  std::filesystem::path dataFolder() const { return programFolder / "data"; }
};

}  // namespace korvane
