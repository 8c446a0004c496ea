#pragma once
// The content of a campaign file (atlas/start.ini, atlas/campaign.ini or a
// saved game): the player's state, the cities with their Moon positions and
// links, and the task list. Plain data; the shell copies between it and the
// main form.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace game {

// One campaign task; the generator holds the same record. The strings are
// kept as the file's bytes (code page 1250 for Czech).
struct TObjective {
  bool found = false;
  bool completed = false;
  std::string heading = "none";
  std::string text = "none";
  std::string startCity = "none";
  std::string destination = "none";  // "none": anywhere
  std::int32_t reward = 0;
  std::int8_t carsToKill = -1;      // -1: no kill goal
  std::int8_t carsTypeToKill = -1;  // -1: any car type
  std::int8_t gunToBuy = -1;        // 1 rocket launcher, 2 mortar launcher, -1 none
  std::int8_t carToBuy = -1;        // 1..5 in car-type order, -1 none
  bool needLandmark = false;

  bool operator==(const TObjective&) const = default;
};

// Directions of a city's links, in the files' order.
enum TNeighbourDirection : int { neighbourNW = 0, neighbourNE, neighbourSW, neighbourSE };
inline constexpr std::array<const char*, 4> kNeighbourKeys = {"Neighbour NW", "Neighbour NE", "Neighbour SW",
                                                              "Neighbour SE"};

// One city section ("1" .. "Number of cities"; the Rebel HQ is the last).
struct TCampaignCity {
  std::string name;       // also the base name of the city's file set
  float moonX = 0.0f;     // longitude share of the Moon map, 0..1
  float moonY = 0.0f;     // latitude share
  std::int32_t size = 2;  // size index 0..3
  std::string landmark;   // a landmark name or "None"
  bool explored = false;
  float rebels = 50.0f;                                       // rebel share in percent
  std::array<std::int32_t, 4> neighbours = {-1, -1, -1, -1};  // by TNeighbourDirection, -1 none

  bool operator==(const TCampaignCity&) const = default;
};

// Car types in the car-type order (carNameToIndex): buggy, rapid, tractor,
// lunochod, patrol, police.
inline constexpr std::array<const char*, 6> kCarNames = {"buggy", "rapid", "tractor", "lunochod", "patrol", "police"};
// The keys of section "Allowed", in file order: six cars in car-type order, then
// machine gun, rocket launcher, mortar launcher.
inline constexpr std::array<const char*, 6> kCarAllowedKeys = {"carAllowedBuggy",   "carAllowedRapid",
                                                               "carAllowedTractor", "carAllowedLunochod",
                                                               "carAllowedPatrol",  "carAllowedPolice"};
inline constexpr std::array<const char*, 3> kGunAllowedKeys = {"gunAllowedMachinegun", "gunAllowedRocketLauncher",
                                                               "gunAllowedMortarLauncher"};

// Cash is kept within this many credits either way when a file is read and
// when a reward is paid, so that no sum of rewards and fares overflows.
inline constexpr std::int32_t kCashLimit = 1'000'000'000;

struct TAllowed {
  std::array<bool, 6> carAllowed = {true, false, false, false, false, false};  // car-type order
  std::array<bool, 3> gunAllowed = {true, false, false};  // machine gun, rocket launcher, mortar launcher

  bool operator==(const TAllowed&) const = default;
};

// Everything a campaign file holds. Which reader fills which field, with
// which defaults, is said at each reader; the member defaults are those of
// the campaign load.
struct TCampaignState {
  // [General]
  std::int32_t locationFrom = 1;       // campaign index of the city the player is in or has left
  std::int32_t locationTo = -1;        // travel target: k >= 1 neighbour k, -2 spaceport, 0 none, -1 level start
  std::string locationLastPos = "NW";  // landmark the city was left at; empty: saved inside the city
  std::int32_t cash = 1000;
  std::array<float, 5> health = {100, 20, 20, 20, 20};  // body, wheels FL, FR, BL, BR
  std::string cityName;
  std::array<float, 3> playerPos = {5, 5, -100};  // z -100: put the car on the ground
  std::string carName = "buggy";
  std::string gunName = "machinegun";
  std::string timeStamp;  // written by the save, shown in the save menu
  // [Healthes]: stored health of every car type, in the slot order of
  // carHealthSlot (not the car-type order), five parts each.
  std::array<float, 30> carHealths{};
  // [Allowed]
  TAllowed allowed;
  // City sections: cities[i] is section i (1 .. n); cities[0] holds no city.
  std::vector<TCampaignCity> cities = std::vector<TCampaignCity>(1);
  // Task sections: objectives[t] is "Task" + t (1 .. numTasks); objectives[0] holds no task.
  std::vector<TObjective> objectives = std::vector<TObjective>(2);

  int numberOfCities() const { return static_cast<int>(cities.size()) - 1; }
  // Held in one byte in the game.
  std::uint8_t numTasks() const;
  // The city of campaign index i, nullptr when there is none.
  const TCampaignCity* city(int index) const;

  bool operator==(const TCampaignState&) const = default;
};

// Stored-health slot of a car type: buggy 0, rapid 1, tractor 2, patrol 3,
// lunochod 4, police 5 (lunochod and patrol swap against the car-type order);
// nullopt for any other name (case matters).
std::optional<int> carHealthSlot(const std::string& carName);
// Copies the five healths of the car into its slot of carHealths (another name
// stores nothing). Returns whether it stored.
bool storeCarHealth(std::array<float, 30>& carHealths, const std::string& carName, const std::array<float, 5>& health);
// The reverse, for choosing a car in the depot: health := the car type's stored
// healths (another name leaves health as it is). Returns whether it restored.
bool restoreCarHealth(const std::array<float, 30>& carHealths, const std::string& carName,
                      std::array<float, 5>& health);

}  // namespace game
