#pragma once
// Saving and loading games: the automatic save "campaign" (atlas/campaign.ini)
// and the slots "Slot1" .. "Slot5" (atlas/Slot1.ini ..). A slot holds the
// player's state, the task states and the exploration flags; the cities'
// names, positions and links always come from atlas/campaign.ini.

#include "game/campaign/campaign_files.h"
#include "game/campaign/campaign_state.h"

#include <array>
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

namespace game {

// "campaign" or "Slot1" .. "Slot5" (letters' case ignored); anything else
// throws std::invalid_argument, so that no other file is ever written.
std::string slotFileName(const std::string& slot);
// The slot's file, found without regard to case; nullopt when it has none.
std::optional<std::filesystem::path> findSlotFile(const std::filesystem::path& atlasFolder, const std::string& slot);

// cityName + "-" + date + " " + time of day, local time ("Abulfeda-26.12.2026 06:30:05").
std::string timeStampText(const std::string& cityName, std::chrono::system_clock::time_point when);

// The save. Uses of `state`: locationFrom (the current city index),
// locationTo (the travel target of the last landmark), locationLastPos (its
// name; empty inside a city), cityName, playerPos, carName, gunName, cash,
// health, carHealths, allowed and the tasks; its cities are not used: the
// exploration flags and rebel shares are copied from atlas/campaign.ini, with
// the current city marked explored. Stores the car's health into carHealths
// and sets timeStamp first (the caller copies carHealths back). The file is
// written whole through a temporary file, so a failed save throws
// std::runtime_error and leaves the old file as it was; keys of the old file
// that the save does not write are kept.
void saveGame(TCampaignState& state, const std::filesystem::path& atlasFolder, const std::string& slot,
              std::chrono::system_clock::time_point when = std::chrono::system_clock::now());

// What loading a slot restores.
struct TSavedGame {
  // "Location lastPos" was not empty: the game was saved on the way to the
  // Moon map; the load shows the map through the campaign load of
  // atlas/campaign.ini, and nothing below is filled.
  bool resumesOnMoonMap = false;
  std::string locationLastPos;

  // Saved inside a city. From the slot: locationFrom (the current city index,
  // default 1), cash (100), carName, gunName, health, carHealths (0 each),
  // allowed, the tasks (NumTasks default 1) and playerPos, the start position
  // in the city (5, 5, -100: -100 puts the car on the ground). From
  // atlas/campaign.ini: cityName := "Name" of the current city (empty: no
  // city to enter). locationTo, locationLastPos, timeStamp and cities keep
  // their defaults: the direct load does not touch them.
  TCampaignState state;
  // From atlas/campaign.ini: the current city's "MoonX", "MoonY" and links,
  // and the names of the linked cities (empty where there is no link).
  float moonPosX = 0.0f;
  float moonPosY = 0.0f;
  std::array<std::int32_t, 4> neighbourIndices = {-1, -1, -1, -1};  // NW, NE, SW, SE
  std::array<std::string, 4> neighbourNames;
};

// The load. Throws std::runtime_error, and returns nothing, when the slot has
// no file ("Saved game atlas/Slot3.ini does not exist"), cannot be read, or
// is damaged (no "General" section, no "NumTasks", or a task section missing)
// so that loading it would wipe the campaign's tasks, or names no car type or
// weapon, or when a city name it takes from atlas/campaign.ini is not one
// (readCityName; the message names both files).
TSavedGame loadGame(const std::filesystem::path& atlasFolder, const std::string& slot);

// The save menu's slot texts: the "Time stamp" of each slot that has a file
// ("Load" when it has no stamp), nullopt for a slot without a file.
std::array<std::optional<std::string>, kSlotCount> readSlotStamps(const std::filesystem::path& atlasFolder);

}  // namespace game
