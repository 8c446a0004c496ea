// Long runs of the game's frame loop without a window, on the manual clock,
// for a sanitizer build: the largest city played for half an hour by the
// computer driver, and every city of the bundled campaign entered and left.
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

#include "common/profile_file.h"
#include "game/campaign/campaign_files.h"
#include "headless_host.h"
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

int countTree(const TGLBaseSceneObject& o) {
  int n = o.Count();
  for (int i = 0; i < o.Count(); ++i) n += countTree(*o.Children(i));
  return n;
}

// What the level holds at one moment.
struct Census {
  int projectiles = 0, effects = 0, cars = 0, walkers = 0;
  double heapMB = 0;
  void take(const game::TFormMain& f) {
    heapMB = heapMegabytes();
    if (!ODEWorld) return;
    projectiles =
        int(ODEWorld->bullets.size() + ODEWorld->mortars.size() + ODEWorld->rockets.size() + ODEWorld->shells.size());
    effects = countTree(*f.GLDCFX);
    cars = int(ODEWorld->cars.size());
    walkers = int(ODEWorld->walkers.size() + ODEWorld->pedestrians.size());
  }
  void print(const char* what, int index) const {
    std::printf("soak %s %d: projectiles %d effects %d cars %d walkers %d heap %.1f MB\n", what, index, projectiles,
                effects, cars, walkers, heapMB);
    std::fflush(stdout);
  }
};

// Bounds well above what play produces (half an hour of it peaks at about a
// hundred projectiles in a turret's burst and a handful of the rest) and far
// below what objects that are never removed reach.
void expectBounded(const Census& c, const std::string& where) {
  EXPECT_LT(c.projectiles, 400) << where;
  EXPECT_LT(c.effects, 300) << where;
  EXPECT_LT(c.cars, 30) << where;
  EXPECT_LT(c.walkers, 30) << where;
}

TCar* playerCar() {
  if (!ODEWorld) return nullptr;
  for (TCarBase* base : ODEWorld->cars)
    if (auto* car = dynamic_cast<TCar*>(base); car && car->mainBody && car->mainBody->state == 0) return car;
  return nullptr;
}
TMainCarBody* playerBody() {
  TCar* car = playerCar();
  return car ? car->mainBody : nullptr;
}

// Sets the car down, at rest, over the point (x, y) and lets it plan a new route.
void relocate(TCar& car, glm::vec2 to) {
  const dReal* at = dBodyGetPosition(car.chassisBody);
  const glm::vec3 shift(to.x - float(at[0]), to.y - float(at[1]),
                        ODEWorld->groundHeight(to.x, to.y) + 1.5f - float(at[2]));
  std::vector<dBodyID> bodies{car.chassisBody};
  bodies.insert(bodies.end(), std::begin(car.wheelBodies), std::end(car.wheelBodies));
  for (dBodyID body : bodies) {
    const dReal* p = dBodyGetPosition(body);
    dBodySetPosition(body, p[0] + shift.x, p[1] + shift.y, p[2] + shift.z);
    dBodySetLinearVel(body, 0, 0, 0);
    dBodySetAngularVel(body, 0, 0, 0);
  }
  car.mainBody->routeIndex = 31;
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

// The city of the largest size with the most road (the most traffic) in the
// program folder's atlas, and the middle of one of its road cells.
struct SoakCity {
  std::string name;
  std::vector<glm::vec2> roads;  // the middle of every road cell
};
SoakCity busiestLargestCity(const fs::path& atlas) {
  SoakCity best;
  int bestRoads = -1;
  std::vector<fs::path> files;
  for (const auto& e : fs::directory_iterator(atlas))
    if (e.path().extension() == ".ini") files.push_back(e.path());
  std::sort(files.begin(), files.end());
  for (const fs::path& file : files) {
    const common::ProfileFile city(file);
    const int n = city.readInteger("General", "Size", 0);
    if (n != 31) continue;
    std::vector<glm::vec2> roads;
    for (int x = 0; x <= n; ++x)
      for (int r = 0; r <= n; ++r)
        if (city.readBool(std::to_string(x) + "x" + std::to_string(r), "Road", false))
          roads.push_back({10.0f * x + 5, 10.0f * (n - r) + 5});
    if (int(roads.size()) > bestRoads) bestRoads = int(roads.size()), best = {file.stem().string(), roads};
  }
  return best;
}

}  // namespace

TEST_F(Soak, City) {
  const char* minutesText = std::getenv("SOAK_MINUTES");
  const int minutes = minutesText ? std::max(2, std::atoi(minutesText)) : 30;
  const fs::path folder = shelltest::linkedProgramFolder("soak-city");
  ASSERT_NO_FATAL_FAILURE(start(folder));
  const SoakCity city = busiestLargestCity(folder / "atlas");
  ASSERT_FALSE(city.roads.empty());
  ASSERT_NO_FATAL_FAILURE(enter(city.name, city.roads.front()));

  // The computer drives the player's car: its keys are set after the car's
  // own frame and before the physics. The car cannot die, so that the run
  // stays in the level. Once a minute, and whenever the driver has been stuck
  // for 20 s, the car is set down on another road cell, so that it sees the
  // whole city and the traffic spawns all over it.
  f().GLCadencer->addProgressHandler(platform::ProgressStage::Managers, [](double dt, double) {
    if (TMainCarBody* body = playerBody()) {
      body->aiDrive(dt);
      body->health[0] = body->maxBodyHealth;
      for (int w = 1; w < 5; ++w) body->health[w] = body->maxWheelHealth;
    }
  });

  Census first, now, most;
  size_t nextRoad = 0;
  glm::vec3 lastPlace(0);
  int relocations = 0;
  for (int minute = 1; minute <= minutes; ++minute) {
    for (int frame = 0; frame < kFramesPerMinute; ++frame) {
      shell->run(0.025);
      if (frame % 800 == 0) {
        TCar* car = playerCar();
        ASSERT_NE(car, nullptr) << "minute " << minute;
        const glm::vec3 place = car->mainBody->AbsolutePosition();
        if (glm::distance(place, lastPlace) < 10 || frame == 0) {
          nextRoad = (nextRoad + 7) % city.roads.size();
          relocate(*car, city.roads[nextRoad]);
          ++relocations;
        }
        lastPlace = place;
      }
      if (frame % 40 == 0) {
        now.take(f());
        most.projectiles = std::max(most.projectiles, now.projectiles);
        most.effects = std::max(most.effects, now.effects);
        most.cars = std::max(most.cars, now.cars);
        most.walkers = std::max(most.walkers, now.walkers);
      }
    }
    ASSERT_NE(ODEWorld, nullptr) << "the level ended in minute " << minute;
    ASSERT_TRUE(f().gameRunning) << "minute " << minute;
    now.take(f());
    now.print("minute", minute);
    expectBounded(now, "minute " + std::to_string(minute));
    if (minute == 1) first = now;
  }
  most.heapMB = now.heapMB;
  most.print("most", minutes);
  std::printf("soak city %s: %d road cells, %d relocations of the car\n", city.name.c_str(), int(city.roads.size()),
              relocations);
  expectBounded(most, "the most at any second");
  EXPECT_LT(now.heapMB, first.heapMB * 1.10) << "heap after the first minute " << first.heapMB << " MB";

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
  Census first, now;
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
    now.heapMB = heapMegabytes();
    now.print("city", k);
    if (k == 1) first = now;
  }
  EXPECT_LT(now.heapMB, first.heapMB * 1.10) << "heap after leaving the first city " << first.heapMB << " MB";
}
