// The player's car at the corner terminals, the landmark, the garage and the
// shops: the HUD message and icon of the place, the Use key's command, the
// remembered place, repairs, purchases and the task notices.

#include <gtest/gtest.h>

#include "car_fixture.h"

namespace {

using cartest::CityWorld;

constexpr int kUse = 8;

std::string phrase(int n) { return "phrase" + std::to_string(n); }

class Landmarks : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!cartest::haveProgramData()) GTEST_SKIP() << "no car data in the program folder";
    city = std::make_unique<CityWorld>();
    CityWorld& c = *city;
    c.form.GLHUDmessage = c.form.scene.Objects().AddNewChild<TGLHUDText>();
    for (const char* icon : {"iconHangar", "iconSpaceport", "iconGarage", "iconBuyRapid", "iconBuyRocket"})
      c.form.matLibIcons.Add(icon);
    road = c.straightRoad(4);
    c.form.camera->Position = road + glm::vec3(-3, 0, 2);
    for (TGLDummyCube* m : markers()) m->Position.setPoint(0, 0, -1000);
    for (int k = 0; k < 4; ++k) {
      c.world().neighbourNames[k] = "City" + std::to_string(k);
      c.world().neighbourIndices[k] = 10 + k;
    }
    nearLandmarkName.clear();
    nearHangarIndex = -1;
    shopCarName = "rapid";
    shopWeaponIndex = 1;
    car = addPlayer();
    c.frames(40);  // settled on its wheels
    c.form.messages.clear();
  }
  void TearDown() override {
    shopCarName.clear();
    shopWeaponIndex = 0;
    nearLandmarkName.clear();
    nearHangarIndex = -1;
  }
  TCar* addPlayer() {
    TCarSpec& s = city->form.carSpecs[0];
    float* h = city->form.health;
    h[0] = s.cHEALTH;
    for (int i = 1; i <= 4; ++i) h[i] = s.cWHEEL_HEALTH;
    return city->world().addCar("driving", "buggy", road.x, road.y, -100, 1.0f, 0, "machinegun");
  }
  std::vector<TGLDummyCube*> markers() {
    CarForm& f = city->form;
    return {f.GLDCNW, f.GLDCNE, f.GLDCSW, f.GLDCSE, f.GLDClandmark};
  }
  using CarForm = cartest::CarForm;
  // Puts a marker within reach of the player's car.
  void near(TGLDummyCube* marker) { marker->Position = car->mainBody->AbsolutePosition() + glm::vec3(3, 0, 1); }
  void atLandmark(const std::string& name) {
    city->world().landmarkName = name;
    near(city->form.GLDClandmark);
  }
  // The messages of one frame.
  std::vector<std::pair<std::string, float>> frame() {
    city->form.messages.clear();
    city->frame();
    return city->form.messages;
  }
  bool listed(const TCar* c) {
    for (TCarBase* b : city->world().cars)
      if (b == c) return true;
    return false;
  }
  TCar* playerCar() {
    TCar* found = nullptr;
    for (TCarBase* b : city->world().cars)
      if (auto* c = dynamic_cast<TCar*>(b); c && c->mainBody->state == 0) found = c;
    return found;
  }
  std::unique_ptr<CityWorld> city;
  glm::vec3 road;
  TCar* car = nullptr;
};

using Messages = std::vector<std::pair<std::string, float>>;

TEST_F(Landmarks, EachCornerTerminalAnnouncesItsNeighbourAndLeadsThere) {
  CityWorld& c = *city;
  const struct {
    const char* corner;
    int phrase;
  } corners[4] = {{"NW", 34}, {"NE", 36}, {"SW", 37}, {"SE", 38}};
  for (int k = 0; k < 4; ++k) {
    SCOPED_TRACE(corners[k].corner);
    for (TGLDummyCube* m : markers()) m->Position.setPoint(0, 0, -1000);
    near(markers()[k]);
    c.form.screenCommand.clear();
    const std::string text = phrase(corners[k].phrase) + " City" + std::to_string(k) + phrase(35);
    EXPECT_EQ(frame(), (Messages{{text, 0.1f}}));
    EXPECT_EQ(nearLandmarkName, corners[k].corner);
    EXPECT_EQ(nearHangarIndex, 10 + k);
    EXPECT_TRUE(c.form.GLHUDicon->Visible);
    EXPECT_EQ(c.form.GLHUDicon->Material.LibMaterialName, "iconHangar");
    EXPECT_EQ(c.form.screenCommand, "") << "no command without the Use key";
    c.hold(kUse);
    frame();
    c.hold(kUse, false);
    EXPECT_EQ(c.form.screenCommand, "UseSpaceport");
  }
  EXPECT_FALSE(c.form.landmarkReached);

  // Out of reach: the icon goes, the remembered place stays.
  for (TGLDummyCube* m : markers()) m->Position.setPoint(0, 0, -1000);
  c.form.screenCommand.clear();
  c.hold(kUse);
  EXPECT_EQ(frame(), Messages{});
  EXPECT_FALSE(c.form.GLHUDicon->Visible);
  EXPECT_EQ(c.form.screenCommand, "");
  EXPECT_EQ(nearLandmarkName, "SE");
}

TEST_F(Landmarks, EachLandmarkKindGivesItsPlaceIconAndCommand) {
  CityWorld& c = *city;
  c.form.cash = 500;
  const int rapidPrice = c.form.carSpecs[1].cPRICE;
  const struct {
    const char* landmark;
    const char* place;
    int hangarIndex;
    const char* icon;
    const char* command;
    std::string text;
  } kinds[] = {
      {"Spaceport", "Spaceport", -2, "iconSpaceport", "UseSpaceport", phrase(39)},
      {"Garage", "Garage", 0, "iconGarage", "UseGarage", phrase(43)},
      {"Carshop", "Carshop", 0, "iconBuyRapid", "UseCarshop",
       "rapid " + phrase(46) + " " + std::to_string(rapidPrice) + phrase(47)},
      {"Fort", "Carshop", 0, "iconBuyRapid", "UseCarshop",
       "rapid " + phrase(46) + " " + std::to_string(rapidPrice) + phrase(47)},
      {"Lab", "Carshop", 0, "iconBuyRapid", "UseCarshop",
       "rapid " + phrase(46) + " " + std::to_string(rapidPrice) + phrase(47)},
      {"Parking", "Carshop", 0, "iconBuyRapid", "UseCarshop",
       "rapid " + phrase(46) + " " + std::to_string(rapidPrice) + phrase(47)},
      {"Gunshop", "Gunshop", 0, "iconBuyRocket", "UseGunshop", "rocket launcher " + phrase(46) + " 200" + phrase(51)},
  };
  // The landmark is tested after the terminals: within reach of both, it wins.
  near(c.form.GLDCNE);
  for (const auto& k : kinds) {
    SCOPED_TRACE(k.landmark);
    atLandmark(k.landmark);
    c.form.landmarkReached = false;
    c.form.screenCommand.clear();
    c.hold(kUse);
    EXPECT_EQ(frame(), (Messages{{k.text, 0.1f}}));
    c.hold(kUse, false);
    EXPECT_EQ(nearLandmarkName, k.place);
    EXPECT_EQ(nearHangarIndex, k.hangarIndex);
    EXPECT_EQ(c.form.GLHUDicon->Material.LibMaterialName, k.icon);
    EXPECT_TRUE(c.form.GLHUDicon->Visible);
    EXPECT_EQ(c.form.screenCommand, k.command);
    EXPECT_TRUE(c.form.landmarkReached);
  }

  // A landmark of no shop kind is reached but shows nothing.
  atLandmark("Excavation");
  c.form.landmarkReached = false;
  for (TGLDummyCube* m : {c.form.GLDCNW, c.form.GLDCNE, c.form.GLDCSW, c.form.GLDCSE}) m->Position.setZ(-1000);
  EXPECT_EQ(frame(), Messages{});
  EXPECT_TRUE(c.form.landmarkReached);
  EXPECT_FALSE(c.form.GLHUDicon->Visible);
}

TEST_F(Landmarks, SingleMissionShowsTheScoreLineAndNoIcon) {
  CityWorld& c = *city;
  c.form.cityName = "SingleCity";
  c.form.cash = 77;
  c.form.bestScore = 900;
  atLandmark("Garage");
  c.hold(kUse);
  EXPECT_EQ(frame(), (Messages{{phrase(57) + " 77 " + phrase(58) + " 900", 0.1f}}));
  EXPECT_FALSE(c.form.GLHUDicon->Visible);
  EXPECT_EQ(c.form.screenCommand, "");
}

TEST_F(Landmarks, GarageQuotesAndRepairsWhatTheCashAllows) {
  CityWorld& c = *city;
  TMainCarBody& b = *car->mainBody;
  const TCarSpec& s = c.form.carSpecs[0];
  atLandmark("Garage");

  b.health[0] = s.cHEALTH - 30.5f;
  b.health[2] = s.cWHEEL_HEALTH - 4.5f;
  c.form.cash = 100;
  EXPECT_EQ(frame(), (Messages{{phrase(40) + " 34 " + phrase(41) + " 100" + phrase(42), 0.1f}}));

  // The body costs 30 and is mended first, then the wheel for 4.
  c.form.garageRequest = true;
  EXPECT_EQ(frame(), (Messages{{phrase(44), 4.0f}}));
  EXPECT_FALSE(c.form.garageRequest);
  EXPECT_EQ(b.health[0], s.cHEALTH);
  EXPECT_EQ(b.health[2], s.cWHEEL_HEALTH);
  EXPECT_EQ(c.form.cash, 66);
  EXPECT_EQ(frame(), (Messages{{phrase(43), 0.1f}}));

  // An unaffordable body leaves the wheels to be mended one by one while the
  // cash stays above their cost.
  b.health[0] = s.cHEALTH - 80;
  for (int i = 1; i <= 4; ++i) b.health[i] = s.cWHEEL_HEALTH - 6;
  c.form.cash = 20;
  c.form.garageRequest = true;
  EXPECT_EQ(frame(), (Messages{{phrase(45), 4.0f}}));
  EXPECT_EQ(b.health[0], s.cHEALTH - 80);
  EXPECT_EQ(c.form.cash, 2);
  EXPECT_EQ(b.health[3], s.cWHEEL_HEALTH);
  EXPECT_EQ(b.health[4], s.cWHEEL_HEALTH - 6) << "6 is not below the 2 left";

  // Nothing to repair costs nothing, but only with some cash.
  for (int i = 0; i <= 4; ++i) b.health[i] = i == 0 ? s.cHEALTH : s.cWHEEL_HEALTH;
  c.form.cash = 0;
  c.form.garageRequest = true;
  EXPECT_EQ(frame(), (Messages{{phrase(45), 4.0f}}));
}

TEST_F(Landmarks, RequestWaitsUntilTheCarReachesItsShop) {
  CityWorld& c = *city;
  c.form.cash = 100000;
  c.form.carBuyRequest = c.form.gunBuyRequest = c.form.garageRequest = true;
  atLandmark("Spaceport");
  frame();
  EXPECT_TRUE(c.form.carBuyRequest && c.form.gunBuyRequest && c.form.garageRequest);
  EXPECT_EQ(c.form.cash, 100000);
}

TEST_F(Landmarks, CarShopSellsOnlyAboveThePrice) {
  CityWorld& c = *city;
  const TCarSpec& rapid = c.form.carSpecs[1];
  atLandmark("Carshop");
  c.form.gunName = "mortarlauncher";
  c.form.cash = rapid.cPRICE;
  c.form.carBuyRequest = true;
  EXPECT_EQ(frame(), (Messages{{phrase(49), 4.0f}}));
  EXPECT_FALSE(c.form.carBuyRequest);
  EXPECT_EQ(c.form.cash, rapid.cPRICE);
  EXPECT_EQ(c.form.carName, "buggy");
  EXPECT_FALSE(c.form.purchaseMade);
  EXPECT_EQ(playerCar(), car);

  c.form.cash = rapid.cPRICE + 1;
  c.form.carBuyRequest = true;
  car->mainBody->health[0] = 1;
  const glm::vec3 oldAt = car->mainBody->AbsolutePosition();
  EXPECT_EQ(frame(), (Messages{{phrase(48), 4.0f}}));
  EXPECT_EQ(c.form.cash, 1);
  EXPECT_EQ(c.form.carName, "rapid");
  EXPECT_TRUE(c.form.carAllowed[1]);
  EXPECT_TRUE(c.form.purchaseMade);
  // The old car is sent away as a discarded rebel and dropped out of view.
  if (listed(car)) {
    EXPECT_TRUE(car->mainBody->discard);
    EXPECT_EQ(car->mainBody->state, 3);
    EXPECT_EQ(car->mainBody->team, 2);
  }
  TCar* bought = playerCar();
  ASSERT_NE(bought, car);
  ASSERT_NE(bought, nullptr);
  EXPECT_EQ(bought->mainBody->typeIndex, 1);
  EXPECT_EQ(bought->mainBody->weaponKind, weaponMortar) << "the stored weapon";
  EXPECT_EQ(bought->mainBody->health[0], rapid.cHEALTH);
  EXPECT_EQ(bought->mainBody->health[1], rapid.cWHEEL_HEALTH);
  EXPECT_NEAR(bought->mainBody->AbsolutePosition().x, oldAt.x, 0.5);
  EXPECT_NEAR(bought->mainBody->AbsolutePosition().y, oldAt.y, 0.5);
  c.frames(10);
  EXPECT_FALSE(listed(car));
  EXPECT_EQ(c.form.health[0], rapid.cHEALTH) << "the new car is the player's";
}

TEST_F(Landmarks, GunShopSellsAWeaponNotYetOwned) {
  CityWorld& c = *city;
  atLandmark("Gunshop");
  c.form.cash = 1000;

  shopWeaponIndex = 0;  // the machine gun is always owned
  c.form.gunBuyRequest = true;
  EXPECT_EQ(frame(), (Messages{{phrase(52), 4.0f}}));
  EXPECT_FALSE(c.form.gunBuyRequest);

  shopWeaponIndex = 1;
  c.form.cash = 200;  // the price exactly: refused
  c.form.gunBuyRequest = true;
  EXPECT_EQ(frame(), (Messages{{phrase(54), 4.0f}}));
  EXPECT_FALSE(c.form.gunAllowed[1]);
  EXPECT_EQ(c.form.cash, 200);

  c.form.cash = 250;
  car->mainBody->health[0] = 42;
  frame();  // the stored health follows the car
  c.form.gunBuyRequest = true;
  EXPECT_EQ(frame(), (Messages{{phrase(53), 4.0f}}));
  EXPECT_EQ(c.form.cash, 50);
  EXPECT_EQ(c.form.gunName, "rocketlauncher");
  EXPECT_TRUE(c.form.gunAllowed[1]);
  EXPECT_TRUE(c.form.purchaseMade);
  if (listed(car)) {
    EXPECT_TRUE(car->mainBody->discard);
  }
  TCar* armed = playerCar();
  ASSERT_NE(armed, car);
  ASSERT_NE(armed, nullptr);
  EXPECT_EQ(armed->mainBody->typeIndex, 0);
  EXPECT_EQ(armed->mainBody->weaponKind, weaponRocket);
  EXPECT_EQ(armed->mainBody->health[0], 42);

  c.form.gunBuyRequest = true;
  EXPECT_EQ(frame(), (Messages{{phrase(52), 4.0f}})) << "now owned";
}

TEST_F(Landmarks, TaskNoticesReplaceTheMessageOnce) {
  CityWorld& c = *city;
  atLandmark("Spaceport");
  c.form.GLHUDmessage->TagFloat = 3;
  c.form.taskFoundFlag = true;
  EXPECT_EQ(frame(), (Messages{{phrase(55), 4.0f}})) << "the place's text gives way";
  EXPECT_EQ(c.form.GLHUDmessage->TagFloat, 0);
  EXPECT_EQ(c.form.screenCommand, "SHOW_Objective");
  EXPECT_FALSE(c.form.taskFoundFlag);

  c.form.GLHUDmessage->TagFloat = 3;
  c.form.taskCompletedFlag = true;
  EXPECT_EQ(frame(), (Messages{{phrase(56), 4.0f}}));
  EXPECT_EQ(c.form.GLHUDmessage->TagFloat, 0);
  EXPECT_FALSE(c.form.taskCompletedFlag);

  EXPECT_EQ(frame(), (Messages{{phrase(39), 0.1f}})) << "each notice shows once";
}

}  // namespace
