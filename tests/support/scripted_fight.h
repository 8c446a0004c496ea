#pragma once
// A scripted fight in the bundled single-mission city, for the benchmark of
// frame gaps (bench render.fight.gap) and the city soak: the city at Rebels
// 100 with high detail and the hardest rebels, the player's car driving a
// fixed loop past the armed gates with the fire button held and the weapons
// taken in turn, the traffic that spawns along it and rebel cars set on the
// road ahead while fewer than a dozen are about, and a rebel car within
// range hit every few seconds so that cars burn and explode whatever the
// bullets hit. The fight runs through the game's own frame loop: the caller
// moves the clock and calls runOnce; the script only presses the player's
// keys, holds the button and keeps the player's car alive. The same seed
// gives the same fight.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "game/shell/form_main.h"
#include "simulation/player_car.h"

class TCar;

namespace fight {

// A program folder for the fight: data/ and music/ linked from `dist`, the
// files of atlas/ linked one by one but the single-mission city file, copied
// with "Rebels" at 100; and its settings file (config.ini in the folder):
// a 1024 x 768 window, high detail, the hardest rebels, no music.
std::filesystem::path makeFightFolder(const std::filesystem::path& dist, const std::filesystem::path& folder);

// What the level holds at one moment.
struct Census {
  int projectiles = 0, effects = 0, cars = 0, walkers = 0, particles = 0;
  void take(const game::TFormMain& form);
  void most(const Census& other);
};

class ScriptedFight final : public TPlayerInput {
 public:
  explicit ScriptedFight(game::TFormMain& form, std::uint32_t seed = 20270103);
  ~ScriptedFight() override;
  ScriptedFight(const ScriptedFight&) = delete;
  ScriptedFight& operator=(const ScriptedFight&) = delete;

  // The main menu's "ACTION_Start_Single" with the seed set; the caller runs
  // frames until started() (loading and start-up frames).
  void startMission();
  // The level is up and the player's car stands in it.
  bool started() const;
  // Plans the loop and takes the player's input from then on; call once
  // started(). Throws std::runtime_error when the city has no loop to drive.
  void begin();

  // Counts since begin().
  int carsSpawned() const { return spawned_; }
  int carsDestroyed() const { return destroyed_; }
  int relocations() const { return relocations_; }
  int waypointsReached() const { return reached_; }
  int armedGates() const { return armedGates_; }
  const std::vector<glm::ivec2>& loop() const { return loop_; }
  // A number that differs when the fight went otherwise (positions of the
  // cars, counts): the same seed gives the same digest.
  std::uint64_t digest() const;

  // TPlayerInput: the keys the script holds this frame.
  bool keyDown(int vk) const override;
  void setCursorPos(int x, int y) override;

 private:
  void step(double dt);
  void steer(TCar& car, double dt);
  void hitRebel(TCar& player);
  void addRebel(TCar& player);
  void countCars();
  void relocate(TCar& car, glm::ivec2 cell);

  game::TFormMain& form_;
  std::uint32_t seed_;
  TPlayerInput* previousInput_ = nullptr;
  int handler_ = 0;
  std::vector<glm::ivec2> loop_, cells_;  // corners, and every cell of the loop
  std::vector<size_t> cornerCell_;        // the index in cells_ of each corner
  size_t next_ = 0;
  double time_ = 0, sinceWaypoint_ = 0, sinceHit_ = 0, sinceRebel_ = 0, backUp_ = 0;
  glm::vec2 blockedAt_{0};
  double blockedFor_ = 0;
  bool forward_ = false, backward_ = false, left_ = false, right_ = false;
  int weaponKey_ = -1;
  std::vector<const void*> knownCars_, wrecks_;
  int spawned_ = 0, destroyed_ = 0, relocations_ = 0, reached_ = 0, armedGates_ = 0;
};

}  // namespace fight
