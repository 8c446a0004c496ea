// Long runs of the game's frame loop without a window, on the manual clock,
// for a sanitizer build: the scripted fight of the single-mission city
// played for half an hour, and every city of the bundled campaign entered and
// left.
// Each checks that the moving objects stay bounded and that the heap does not
// grow; the sanitizers report any fault and any leak at exit.
// SOAK_MINUTES shortens the city run (default 30).

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include <malloc.h>

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer's allocator statistics (GCC ships no header for them).
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

#include "game/campaign/campaign_files.h"
#include "headless_host.h"
#include "scripted_fight.h"
#include "simulation/car.h"
#include "simulation/ode_world.h"

namespace fs = std::filesystem;

namespace {

constexpr int kFramesPerMinute = 60 * 40;  // cadencer steps of 0.025 s

// Live heap bytes: the sanitizer's count where it replaces malloc.
double heapMegabytes() {
#if defined(__SANITIZE_ADDRESS__)
  return double(__sanitizer_get_current_allocated_bytes()) / (1 << 20);
#else
  return double(mallinfo2().uordblks) / (1 << 20);
#endif
}

// Bounds well above what play produces (the scripted fight peaks at about a
// hundred and fifty projectiles and a dozen cars) and far below what objects
// that are never removed reach.
void expectBounded(const fight::Census& c, const std::string& where) {
  EXPECT_LT(c.projectiles, 600) << where;
  EXPECT_LT(c.effects, 400) << where;
  EXPECT_LT(c.cars, 40) << where;
  EXPECT_LT(c.walkers, 30) << where;
}

void print(const char* what, int index, const fight::Census& c, double heapMB,
           const fight::ScriptedFight* script = nullptr) {
  std::printf("soak %s %d: projectiles %d effects %d particles %d cars %d walkers %d heap %.1f MB", what, index,
              c.projectiles, c.effects, c.particles, c.cars, c.walkers, heapMB);
  if (script) std::printf(" (cars spawned %d, destroyed %d)", script->carsSpawned(), script->carsDestroyed());
  std::printf("\n");
  std::fflush(stdout);
}

TMainCarBody* playerBody() {
  if (!ODEWorld) return nullptr;
  for (TCarBase* base : ODEWorld->cars)
    if (auto* car = dynamic_cast<TCar*>(base); car && car->mainBody && car->mainBody->state == 0) return car->mainBody;
  return nullptr;
}

// Settings for a full level: high detail (obstacles, every model), hard rebels.
fs::path soakConfig() {
  const fs::path config = shelltest::tempFolder("soak-config") / "config.ini";
  std::ofstream(config) << "[General]\nHighPoly=1\nDifficulty=1\nMusicON=0\n";
  return config;
}

class Soak : public ::testing::Test {
 protected:
  void start(const fs::path& folder) {
    shell = std::make_unique<shelltest::Shell>(folder, soakConfig());
    ASSERT_TRUE(f().FormCreate()) << shell->host.errors.at(0);
    skipCinematics();
  }
  void TearDown() override {
    if (!shell) return;
    for (const std::string& error : shell->host.errors) ADD_FAILURE() << "reported: " << error;
    f().FormClose();
    shell.reset();
  }
  game::TFormMain& f() { return *shell->form; }
  // Escape over a few frames ends each running cinematic.
  void skipCinematics() {
    for (int i = 0; i < 8 && (i == 0 || f().cinematicPlaying); ++i) {
      shell->host.press(platform::vk::Escape);
      shell->run(0.025);
      shell->host.release(platform::vk::Escape);
      shell->run(0.05);
    }
  }
  // Enters the city at `at` (on the ground) and waits for the player's car
  // (some landmarks play their cinematic first).
  void enter(const std::string& city, glm::vec2 at = {5, 5}) {
    f().cityName = city;
    f().enterCity("", f().carName, f().gunName, at.x, at.y, -100);
    ASSERT_NE(ODEWorld, nullptr) << city << ": " << (shell->host.errors.empty() ? "" : shell->host.errors.back());
    for (int i = 0; i < 20 && !(playerBody() && f().gameRunning); ++i) {
      skipCinematics();
      shell->run(0.5);
    }
    ASSERT_NE(playerBody(), nullptr) << city;
    ASSERT_TRUE(f().gameRunning) << city;
  }
  std::unique_ptr<shelltest::Shell> shell;
};

}  // namespace

TEST_F(Soak, City) {
  const char* minutesText = std::getenv("SOAK_MINUTES");
  const int minutes = minutesText ? std::max(2, std::atoi(minutesText)) : 30;
  const fs::path folder = shelltest::tempFolder("soak-city");
  const fs::path config = fight::makeFightFolder(shelltest::distFolder(), folder);
  shell = std::make_unique<shelltest::Shell>(folder, config);
  ASSERT_TRUE(f().FormCreate()) << shell->host.errors.at(0);
  skipCinematics();

  // The scripted fight of the benchmark of frame gaps: the single-mission
  // city at Rebels 100, high detail, the hardest rebels, the player's car
  // driving a loop past the armed gates with the fire button held and every
  // weapon in turn, rebel cars destroyed and spawned along it.
  fight::ScriptedFight script(f());
  script.startMission();
  for (int i = 0; i < 4000 && !script.started(); ++i) {
    if (f().cinematicPlaying) skipCinematics();
    shell->run(0.025);
  }
  ASSERT_TRUE(script.started()) << (shell->host.errors.empty() ? "" : shell->host.errors.back());
  ASSERT_NO_THROW(script.begin());

  // The heap is sampled every 10 s after the first minute (the warm-up: the
  // first of everything the fight makes). Its peak in the second half of the
  // run must stay within a little of its peak in the first half: what the
  // fight holds at one moment varies, what stays must not grow.
  constexpr int kSampleFrames = 400;
  fight::Census now, most;
  std::vector<double> heap;
  for (int minute = 1; minute <= minutes; ++minute) {
    for (int frame = 0; frame < kFramesPerMinute; ++frame) {
      shell->run(0.025);
      if (frame % 4 == 0) {
        now.take(f());
        most.most(now);
      }
      if (minute > 1 && frame % kSampleFrames == kSampleFrames - 1) heap.push_back(heapMegabytes());
    }
    ASSERT_NE(ODEWorld, nullptr) << "the level ended in minute " << minute;
    ASSERT_TRUE(f().gameRunning) << "minute " << minute;
    ASSERT_TRUE(script.started()) << "minute " << minute;
    now.take(f());
    print("minute", minute, now, heapMegabytes(), &script);
    expectBounded(now, "minute " + std::to_string(minute));
  }
  print("most", minutes, most, heapMegabytes(), &script);
  std::printf("soak city: loop of %zu waypoints past %d armed gates, %d reached, %d set-downs of the car\n",
              script.loop().size(), script.armedGates(), script.waypointsReached(), script.relocations());
  expectBounded(most, "the most at any second");
  // A hard fight: the load the soak is meant to carry.
  EXPECT_GE(most.cars, 8);
  EXPECT_GE(most.projectiles, 30);
  EXPECT_GE(script.carsDestroyed(), minutes * 5);
  EXPECT_GE(script.carsSpawned(), minutes * 5);
  ASSERT_GE(heap.size(), 2u);
  const size_t half = heap.size() / 2;
  const double firstPeak = *std::max_element(heap.begin(), heap.begin() + long(half));
  const double lastPeak = *std::max_element(heap.begin() + long(half), heap.end());
  std::printf("soak city heap: peak %.1f MB in the first half after the warm-up, %.1f MB in the second\n", firstPeak,
              lastPeak);
  EXPECT_LT(lastPeak, firstPeak * 1.03 + 2.0) << "the heap grows";

  shell->command("SHOW_GameExit");
  if (ODEWorld) ODEWorld->freeWorld();
}

TEST_F(Soak, Campaign) {
  const fs::path folder = shelltest::campaignProgramFolder("soak-campaign");
  ASSERT_NO_FATAL_FAILURE(start(folder));
  shell->command("ACTION_StartCamp");
  skipCinematics();
  const game::TCampaignState campaign = game::readCampaign(folder / "atlas" / "campaign.ini");
  const int n = campaign.numberOfCities();
  ASSERT_GE(n, 30);

  // Every city in turn, then the first again: the heap after leaving it the
  // second time is compared with the heap after leaving it the first time
  // (what stays between levels, such as the radar picture, depends on the city).
  fight::Census now;
  double firstHeap = 0, heap = 0;
  for (int k = 1; k <= n + 1; ++k) {
    const std::string& city = campaign.cities[size_t(k > n ? 1 : k)].name;
    ASSERT_NO_FATAL_FAILURE(enter(city));
    shell->run(5.0);
    ASSERT_NE(ODEWorld, nullptr) << city;
    now.take(f());
    expectBounded(now, city);
    // Leaving as the game menu's exit does: the campaign saved, the level freed.
    shell->command("ACTION_WorldExitSave");
    ASSERT_EQ(ODEWorld, nullptr) << city;
    heap = heapMegabytes();
    print("city", k, now, heap);
    if (k == 1) firstHeap = heap;
  }
  EXPECT_LT(heap, firstHeap * 1.10) << "heap after leaving the first city " << firstHeap << " MB";
}
