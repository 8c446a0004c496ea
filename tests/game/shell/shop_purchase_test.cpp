// Buying at the shops as a player does, headless: the car stands within the
// shop's reach, the Use key asks, and the car or weapon bought comes out
// where the old car stood, at every shop of the bundled campaign and of
// generated cities, for every car type.

#include <gtest/gtest.h>

#include <cmath>
#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "common/profile_file.h"
#include "common/random.h"
#include "headless_host.h"
#include "simulation/car.h"
#include "simulation/city_block.h"
#include "simulation/ode_world.h"

namespace fs = std::filesystem;

namespace {

const char* const kCarTypes[] = {"buggy", "rapid", "tractor", "lunochod", "patrol", "police"};

bool isCarShop(const std::string& landmark) {
  return landmark == "Carshop" || landmark == "Fort" || landmark == "Lab" || landmark == "Parking";
}

// The cities of the program folder's atlas whose landmark is a shop.
std::vector<std::string> shopCities(const fs::path& atlas) {
  std::vector<std::string> cities;
  for (const auto& e : fs::directory_iterator(atlas)) {
    if (e.path().extension() != ".ini") continue;
    const std::string name = e.path().stem().string();
    if (name == "start" || name == "campaign" || name == "SingleCity" || name.starts_with("Slot")) continue;
    const std::string landmark = common::ProfileFile(e.path()).readString("General", "Landmark name", "");
    if (isCarShop(landmark) || landmark == "Gunshop") cities.push_back(name);
  }
  std::sort(cities.begin(), cities.end());
  return cities;
}

class ShopPurchase : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(s.form->FormCreate()) << s.host.errors.at(0);
    RandomSeed(7);  // the same traffic on every run
    s.skipCinematics();
    s.command("ACTION_StartCamp");
    s.skipCinematics();
    f().closeAllMenus();
  }
  void TearDown() override {
    if (ODEWorld) ODEWorld->freeWorld();
  }
  game::TFormMain& f() { return *s.form; }

  TCar* player() {
    if (!ODEWorld) return nullptr;
    for (auto* c : ODEWorld->cars)
      if (auto* car = dynamic_cast<TCar*>(c); car && car->mainBody->state == 0) return car;
    return nullptr;
  }
  // Into the city as from its shop, past its cinematic, with no task notice.
  void enter(const std::string& city) {
    if (ODEWorld) ODEWorld->freeWorld();
    f().hideMoon();  // as travel from the map does
    f().cityName = city;
    f().objectives.clear();
    f().enterCity("Carshop", "buggy", "machinegun", 0, 0, -100);
    ASSERT_NE(ODEWorld, nullptr) << (s.host.errors.empty() ? "" : s.host.errors[0]);
    s.skipCinematics();
    f().closeAllMenus();
    f().gameRunning = true;
    landmark = ODEWorld->landmarkName;
  }
  // The player's car of type `car` dropped at (x, y) from `z` and settled.
  void standAt(const std::string& car, float x, float y, float z) {
    ODEWorld->removePlayerCars();
    f().carName = car;
    const TCarSpec& spec = f().carSpecs[f().carNameToIndex(car)];
    f().health[0] = spec.cHEALTH;
    for (int i = 1; i < 5; ++i) f().health[i] = spec.cWHEEL_HEALTH;
    ODEWorld->addCar("driving", car, x, y, z, 0, 0, f().gunName);
    s.run(1.5);
  }
  float reach() {
    const dReal* p = dBodyGetPosition(player()->chassisBody);
    return glm::distance(glm::vec3(float(p[0]), float(p[1]), float(p[2])), f().GLDClandmark->AbsolutePosition());
  }
  // Clicks the line of `menu` that issues `command`, once the lines rest.
  void confirm(const std::string& menu, const std::string& command) {
    game::TMenu* m = f().getMenu(menu);
    s.run(1);
    for (int i = 0; game::TMenuLine* line = m->line(i); ++i)
      if (line->command == command) {
        s.host.click((line->hitRect.left + line->hitRect.right) / 2, (line->hitRect.top + line->hitRect.bottom) / 2);
        s.run(0.05);
        return;
      }
    ADD_FAILURE() << menu << " has no line issuing " << command;
  }
  // Holds Use until the purchase has replaced the car; the new car, or null.
  TCar* useAndBuy() {
    TCar* before = player();
    s.run(0.4);  // the shop's key delay
    const int use = f().keys[8];
    for (int i = 0; i < 20 && player() == before; ++i) {
      s.host.press(use);
      s.run(0.025);
      s.host.release(use);
      s.run(0.025);
      if (s.isOpen("CarBuy")) confirm("CarBuy", "ACTION_CarBuy");  // a car already allowed asks first
    }
    s.host.release(use);
    return player() == before ? nullptr : player();
  }
  // After a purchase at (x, y, z) of the old chassis: the new car must fall
  // only from its start, stay where the old one stood and keep the shop.
  void expectStaysAtTheShop(TCar* car, const glm::vec3& old) {
    ASSERT_NE(car, nullptr);
    const dReal* p = dBodyGetPosition(car->chassisBody);
    const float startZ = float(p[2]);
    float highest = startZ;
    for (int i = 0; i < 100; ++i) {
      s.run(0.025);
      highest = std::max(highest, float(dBodyGetPosition(car->chassisBody)[2]));
    }
    p = dBodyGetPosition(car->chassisBody);
    EXPECT_LT(highest - startZ, 0.3f) << "thrown up";
    EXPECT_LT(glm::distance(glm::vec2(float(p[0]), float(p[1])), glm::vec2(old)), 1.5f) << "drifted";
    EXPECT_GT(dBodyGetRotation(car->chassisBody)[10], 0.95) << "upright";
    EXPECT_LT(float(p[2]), startZ) << "stands on the floor, below its start";
    EXPECT_GT(float(p[2]), old.z - 1.0f) << "not fallen through the floor";
    EXPECT_LT(reach(), 5.0f);
    EXPECT_TRUE(f().GLHUDicon->Visible) << "the shop's icon stays";
  }

  // The spots a player stops at: beside and on the display car's floor.
  std::vector<glm::vec3> spots() {
    const glm::vec3 m = f().GLDClandmark->AbsolutePosition();
    if (landmark == "Parking") return {m + glm::vec3(0, 0, 0.5f)};                              // the top deck
    if (landmark == "Gunshop") return {m + glm::vec3(3, 0, 2.5f), m + glm::vec3(-3, 0, 2.5f)};  // beside the stand
    return {m + glm::vec3(3.8f, 0, 2.5f), m + glm::vec3(0, 0, 3)};  // beside the plinth and on it
  }

  // The number of purchases checked (none where the shop was not built).
  int buyEveryCarAndWeapon(const std::string& city) {
    SCOPED_TRACE(city);
    enter(city);
    if (::testing::Test::HasFatalFailure()) return 0;
    bool built = false;  // a landmark with no room in its city is not built
    for (const TCityBlock* block : ODEWorld->cityBlocks) built = built || block->structure == landmark;
    if (!built) return 0;
    int checked = 0;
    for (const glm::vec3& spot : spots())
      for (const char* type : kCarTypes) {
        SCOPED_TRACE(std::string(landmark) + " " + type + " at " + std::to_string(spot.x) + "," +
                     std::to_string(spot.y) + "," + std::to_string(spot.z));
        f().cash = 100000;
        f().gunName = "machinegun";
        if (isCarShop(landmark)) {
          // Another car type on sale than the one driven.
          const char* other = type == std::string("rapid") ? "buggy" : "rapid";
          standAt(other, spot.x, spot.y, spot.z);
          shopCarName = type;
          for (bool& a : f().carAllowed) a = false;
          f().carAllowed[0] = true;
        } else {
          standAt(type, spot.x, spot.y, spot.z);
          shopWeaponIndex = 1;
          f().gunAllowed[1] = false;
        }
        EXPECT_LT(reach(), 5.0f) << "the spot is within the shop's reach";
        const dReal* p = dBodyGetPosition(player()->chassisBody);
        const glm::vec3 old{float(p[0]), float(p[1]), float(p[2])};
        TCar* bought = useAndBuy();
        EXPECT_NE(bought, nullptr) << "the Use key bought";
        if (!bought) return checked;
        EXPECT_EQ(f().carNameToIndex(isCarShop(landmark) ? type : f().carName), bought->mainBody->typeIndex);
        if (!isCarShop(landmark)) EXPECT_EQ(bought->mainBody->weaponKind, 2);  // the rocket launcher
        expectStaysAtTheShop(bought, old);
        ++checked;
      }
    EXPECT_GT(checked, 0);
    return checked;
  }

  fs::path folder = shelltest::campaignProgramFolder("shop-purchase");
  shelltest::Shell s{folder};
  std::string landmark;
};

TEST_F(ShopPurchase, EveryCarBoughtAtTheBundledCarShopsStaysAtTheShop) {
  // Aristoteles sells the rapid on a plinth on raised ground.
  int shops = 0;
  for (const std::string& city : shopCities(folder / "atlas")) {
    const std::string kind =
        common::ProfileFile(folder / "atlas" / (city + ".ini")).readString("General", "Landmark name", "");
    if (!isCarShop(kind)) continue;
    ASSERT_NO_FATAL_FAILURE(shops += buyEveryCarAndWeapon(city));
  }
  EXPECT_GE(shops, 4 * 2 * 6);
}

TEST_F(ShopPurchase, EveryCarWithAWeaponBoughtAtTheBundledGunShopsStaysAtTheShop) {
  int shops = 0;
  for (const std::string& city : shopCities(folder / "atlas")) {
    const std::string kind =
        common::ProfileFile(folder / "atlas" / (city + ".ini")).readString("General", "Landmark name", "");
    if (kind != "Gunshop") continue;
    ASSERT_NO_FATAL_FAILURE(shops += buyEveryCarAndWeapon(city));
  }
  EXPECT_GE(shops, 2 * 6);
}

TEST_F(ShopPurchase, EveryCarBoughtAtTheShopsOfGeneratedCitiesStaysAtTheShop) {
  const fs::path generated = shelltest::tempFolder("shop-purchase-cities");
  int seed = 3;
  for (const char* kind : {"Carshop", "Fort", "Lab", "Parking", "Gunshop"}) {
    const std::string name = std::string("Gen") + kind;
    const std::string command = std::string(DATAGEN_EXE) + " city --out " + generated.string() + " --seed " +
                                std::to_string(seed++) + " --size 15 --hillness 90 --landmark " + kind + " --name " +
                                name + " > /dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    for (const auto& e : fs::directory_iterator(generated / "atlas"))
      if (e.path().filename().string().starts_with(name) && !fs::exists(folder / "atlas" / e.path().filename()))
        fs::create_symlink(e.path(), folder / "atlas" / e.path().filename());
    EXPECT_GT(buyEveryCarAndWeapon(name), 0) << "the generated city has its shop";
  }
}

}  // namespace
