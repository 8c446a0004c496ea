// The campaign's task rules on the HUD refresh: finding and completing tasks,
// rewards, unlocks, the kill count, the headquarters notice and the end of
// the campaign. Headless, with the form's task list set by the test.

#include <gtest/gtest.h>

#include <functional>

#include "common/profile_file.h"
#include "headless_host.h"
#include "simulation/ode_world.h"

namespace {

class TaskRules : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(s.form->FormCreate()) << s.host.errors.at(0);
    f().closeAllMenus();
    f().cityName = "Alpha";
    f().cash = 1000;
    f().exploredPercent = 10;
    f().GLDChud->Visible = true;  // the player's car out of the depot
    campaignEndCountdown = 100;
  }
  void TearDown() override { campaignEndCountdown = 0; }
  game::TFormMain& f() { return *s.form; }
  static game::TObjective task(const std::string& start, const std::string& destination) {
    game::TObjective t;
    t.startCity = start;
    t.destination = destination;
    t.reward = 250;
    return t;
  }

  shelltest::Shell s{shelltest::campaignProgramFolder("task-rules")};
};

struct TaskCase {
  const char* name;
  game::TObjective task;
  std::function<void(game::TFormMain&)> happen;  // what the player does after the find
  bool completes;
  int unlockedCar = -1, unlockedGun = -1;
};

TEST_F(TaskRules, EachKindIsFoundThenCompletedWithItsRewardPaidOnce) {
  auto kill = [](int n, int type, int typeToKill) {
    game::TObjective t = task("Alpha", "none");
    t.carsToKill = std::int8_t(n);
    t.carsTypeToKill = std::int8_t(typeToKill);
    return std::make_pair(t, type);
  };
  game::TObjective landmark = task("Alpha", "Alpha");
  landmark.needLandmark = true;
  game::TObjective buyCar = landmark;
  buyCar.carToBuy = 4;
  game::TObjective buyGunAnywhere = task("Alpha", "none");
  buyGunAnywhere.needLandmark = true;
  buyGunAnywhere.gunToBuy = 2;
  game::TObjective killHere = task("Alpha", "Alpha");
  killHere.carsToKill = 2;
  game::TObjective buyCarAnywhere = buyGunAnywhere;
  buyCarAnywhere.gunToBuy = -1;
  buyCarAnywhere.carToBuy = 3;
  const auto rapids = kill(3, 1, 1);
  const auto anyCars = kill(2, 0, -1);

  const TaskCase cases[] = {
      {"reach a city", task("Alpha", "Beta"), [](game::TFormMain& m) { m.cityName = "Beta"; }, true},
      {"never done: anywhere, no goal", task("Alpha", "none"), [](game::TFormMain& m) { m.landmarkReached = true; },
       false},
      {"kill 3 rapids, other types do not count", rapids.first,
       [](game::TFormMain& m) {
         for (int i = 0; i < 5; ++i) m.taskBodyCountDown(0);
         for (int i = 0; i < 2; ++i) m.taskBodyCountDown(1);
       },
       false},
      {"kill 3 rapids", rapids.first,
       [](game::TFormMain& m) {
         for (int i = 0; i < 3; ++i) m.taskBodyCountDown(1);
       },
       true},
      {"kills past the goal before a refresh still complete", anyCars.first,
       [](game::TFormMain& m) {
         for (int i = 0; i < 4; ++i) m.taskBodyCountDown(std::uint8_t(i % 6));
       },
       true},
      {"reach the landmark", landmark, [](game::TFormMain& m) { m.landmarkReached = true; }, true},
      {"landmark without the purchase", buyCar, [](game::TFormMain& m) { m.landmarkReached = true; }, false},
      {"buy a car at the landmark", buyCar, [](game::TFormMain& m) { m.landmarkReached = m.purchaseMade = true; }, true,
       4},
      {"a gun task anywhere waits for the gun", buyGunAnywhere, [](game::TFormMain& m) { m.landmarkReached = true; },
       false},
      {"buy a gun anywhere", buyGunAnywhere, [](game::TFormMain& m) { m.landmarkReached = m.gunAllowed[2] = true; },
       true, -1, 2},
      {"never done: here, no landmark, a kill count", killHere,
       [](game::TFormMain& m) {
         m.landmarkReached = true;
         for (int i = 0; i < 2; ++i) m.taskBodyCountDown(0);  // down to 0, not -1
       },
       false},
      {"a car task anywhere waits for the car", buyCarAnywhere,
       [](game::TFormMain& m) { m.landmarkReached = m.purchaseMade = true; }, false},
      {"buy a car anywhere", buyCarAnywhere, [](game::TFormMain& m) { m.landmarkReached = m.carAllowed[3] = true; },
       true, 3},
  };
  for (const TaskCase& c : cases) {
    SCOPED_TRACE(c.name);
    f().cityName = "Alpha";
    f().cash = 1000;
    f().landmarkReached = f().purchaseMade = f().taskFoundFlag = f().taskCompletedFlag = false;
    for (bool& a : f().carAllowed) a = false;
    f().carAllowed[0] = true;
    f().gunAllowed[1] = f().gunAllowed[2] = false;
    game::TObjective other = task("Gamma", "none");
    f().objectives = {other, c.task};

    f().updateObjectives();
    EXPECT_TRUE(f().objectives[1].found);
    EXPECT_FALSE(f().objectives[0].found);
    EXPECT_TRUE(f().taskFoundFlag);
    EXPECT_EQ(f().currentObjective, 2);
    EXPECT_FALSE(f().objectives[1].completed);
    EXPECT_FALSE(f().taskCompletedFlag);

    c.happen(f());
    f().updateObjectives();
    f().updateObjectives();
    EXPECT_EQ(f().objectives[1].completed, c.completes);
    EXPECT_EQ(f().taskCompletedFlag, c.completes);
    EXPECT_EQ(f().cash, c.completes ? 1250 : 1000);
    for (int k = 1; k < 6; ++k) EXPECT_EQ(f().carAllowed[k], k == c.unlockedCar) << "car " << k;
    if (c.unlockedGun > 0) {
      EXPECT_TRUE(f().gunAllowed[c.unlockedGun]);
    }
  }
}

TEST_F(TaskRules, TheSingleMissionHasNoTasks) {
  f().cityName = "SingleCity";
  f().objectives = {task("SingleCity", "SingleCity")};
  f().updateObjectives();
  EXPECT_FALSE(f().objectives[0].found);
  EXPECT_EQ(f().cash, 1000);
}

TEST_F(TaskRules, KillsCountOnlyForFoundTasksOfTheirCarType) {
  game::TObjective patrols = task("Alpha", "Beta"), any = task("Alpha", "Beta"), unseen = task("Beta", "Beta"),
                   done = task("Alpha", "Beta");
  patrols.carsToKill = 2;
  patrols.carsTypeToKill = 4;
  any.carsToKill = 1;
  unseen.carsToKill = 3;
  done.carsToKill = 0;
  for (game::TObjective* t : {&patrols, &any, &done}) t->found = true;
  done.completed = true;
  f().objectives = {patrols, any, unseen, done};

  f().taskBodyCountDown(1);
  EXPECT_EQ(f().objectives[0].carsToKill, 2);
  EXPECT_EQ(f().objectives[1].carsToKill, 0);
  EXPECT_EQ(f().objectives[2].carsToKill, 3);
  EXPECT_EQ(f().objectives[3].carsToKill, -1);  // completed tasks count on
  for (int i = 0; i < 3; ++i) f().taskBodyCountDown(4);
  EXPECT_EQ(f().objectives[0].carsToKill, -1);  // stops at -1
  EXPECT_EQ(f().objectives[1].carsToKill, -1);
  EXPECT_EQ(f().objectives[2].carsToKill, 3);
  EXPECT_EQ(f().objectives[3].carsToKill, -1);
}

TEST_F(TaskRules, AllButTheLastTaskAndTheMoonExploredWriteCampaignCompleted) {
  {
    common::ProfileFile config(s.configPath);
    config.writeString("General", "Language", "Cz");
    config.writeInteger("Controls", "Up", 38);
  }
  game::TObjective first = task("Alpha", "Beta"), last = task("Omega", "Omega");
  first.found = first.completed = true;
  f().objectives = {first, last};

  f().exploredPercent = 90;
  f().updateObjectives();
  EXPECT_FALSE(common::ProfileFile(s.configPath).keyExists("General", "CC"));
  EXPECT_FALSE(s.isOpen("HQready"));

  f().exploredPercent = 91;
  f().updateObjectives();
  const common::ProfileFile config(s.configPath);
  EXPECT_EQ(config.readRaw("General", "CC").value_or(""), "1");
  EXPECT_EQ(config.readString("General", "Language", ""), "Cz");
  EXPECT_EQ(config.readInteger("Controls", "Up", 0), 38);
  EXPECT_TRUE(s.isOpen("HQready"));

  // Open, it is left to rest (opened anew it would slide in again and take
  // no click); closed by anything else, it comes back.
  const TGLBaseSceneObject* firstLine = f().getMenu("HQready")->line(0);
  f().updateObjectives();
  EXPECT_EQ(f().getMenu("HQready")->line(0), firstLine);
  f().closeAllMenus();
  f().updateObjectives();
  EXPECT_TRUE(s.isOpen("HQready"));  // until the player closes the notice

  // Not over the depot (the HUD hidden until a car is chosen): its menu stays.
  f().closeAllMenus();
  f().GLDChud->Visible = false;
  f().showMenu("CarDepot");
  f().updateObjectives();
  EXPECT_TRUE(s.isOpen("CarDepot"));
  EXPECT_FALSE(s.isOpen("HQready"));
  f().GLDChud->Visible = true;
  f().updateObjectives();
  EXPECT_TRUE(s.isOpen("HQready"));
  f().closeAllMenus();
  f().hqInfoShown = true;
  f().updateObjectives();
  EXPECT_FALSE(s.isOpen("HQready"));
}

TEST_F(TaskRules, TheBossDeathShowsCampaignCompletedOnTheTwentiethRefresh) {
  f().objectives = {task("Beta", "Beta")};
  f().updateObjectives();
  EXPECT_EQ(campaignEndCountdown, 100);

  campaignEndCountdown = 19;
  for (int i = 1; i < 20; ++i) f().updateObjectives();
  EXPECT_EQ(campaignEndCountdown, 0);
  EXPECT_FALSE(s.isOpen("CampaignCompleted"));
  f().updateObjectives();
  EXPECT_TRUE(s.isOpen("CampaignCompleted"));
  EXPECT_EQ(campaignEndCountdown, 30);
  f().closeAllMenus();
  for (int i = 0; i < 5; ++i) f().updateObjectives();
  EXPECT_FALSE(s.isOpen("CampaignCompleted"));
  EXPECT_EQ(campaignEndCountdown, 30);
}

TEST_F(TaskRules, TheMarkerFollowsTheOpenTasks) {
  f().GLDCSE->Position.setPoint(1, 2, 3);
  f().GLDCNW->Position.setPoint(4, 5, 6);
  f().GLDClandmark->Position.setPoint(7, 8, 9);
  std::vector<game::TObjective> tasks(5, task("Omega", "Omega"));
  for (auto& t : tasks) t.found = t.completed = true;
  f().objectives = tasks;
  f().updateObjectives();
  EXPECT_FALSE(f().GLDCHelper->Visible);
  EXPECT_FALSE(f().GLArrowPointer->Visible);

  tasks[4] = task("Omega", "Alpha");  // task 5 ends here
  f().objectives = tasks;
  f().updateObjectives();
  EXPECT_TRUE(f().GLDCHelper->Visible);
  EXPECT_TRUE(f().GLArrowPointer->Visible);
  EXPECT_EQ(f().GLDCHelper->Position.asVector(), glm::vec3(7, 8, 9));

  tasks[4] = task("Omega", "Beta");
  tasks[4].found = true;
  f().objectives = tasks;
  f().updateObjectives();
  EXPECT_EQ(f().GLDCHelper->Position.asVector(), glm::vec3(4, 5, 6));

  tasks[1] = task("Omega", "Omega");  // an open task 2 overrides: the SE terminal
  f().objectives = tasks;
  f().updateObjectives();
  EXPECT_EQ(f().GLDCHelper->Position.asVector(), glm::vec3(1, 2, 3));
}

TEST_F(TaskRules, TheTaskMenusAndNoticesOpenAndClose) {
  for (int i = 0; i < 3 && f().cinematicPlaying; ++i) {
    s.host.press(platform::vk::Escape);
    s.run(0.025);
    s.host.release(platform::vk::Escape);
    s.run(0.05);
  }
  ASSERT_FALSE(f().cinematicPlaying);
  f().currentObjective = 4;
  s.command("SHOW_Objectives");
  EXPECT_TRUE(s.isOpen("Objectives"));
  EXPECT_EQ(f().currentObjective, 1);
  s.command("ACTION_Exit_Objectives");
  EXPECT_FALSE(s.isOpen("Objectives"));
  EXPECT_TRUE(s.isOpen("Campaign"));  // no level loaded

  f().gameRunning = f().radarVisible = true;
  s.command("SHOW_Objective");
  EXPECT_TRUE(s.isOpen("Objective"));
  EXPECT_FALSE(f().gameRunning);
  EXPECT_FALSE(f().radarVisible);
  EXPECT_FALSE(f().GLDChud->Visible);
  s.command("ACTION_Resume");

  game::TObjective first = task("Alpha", "Beta"), last = task("Omega", "Omega");
  first.found = first.completed = true;
  f().objectives = {first, last};
  f().exploredPercent = 95;
  f().updateObjectives();
  ASSERT_TRUE(s.isOpen("HQready"));
  s.command("ACTION_Close_HQinfo");
  EXPECT_FALSE(s.isOpen("HQready"));
  EXPECT_TRUE(f().hqInfoShown);
  f().updateObjectives();
  EXPECT_FALSE(s.isOpen("HQready"));

  campaignEndCountdown = -1;
  f().updateObjectives();
  ASSERT_TRUE(s.isOpen("CampaignCompleted"));
  s.command("ACTION_Close_CampaignCompleted");
  EXPECT_FALSE(s.isOpen("CampaignCompleted"));
}

}  // namespace

namespace {

// A campaign level entered from the Moon map, as a player gets there.
class TaskRulesInALevel : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(s.form->FormCreate()) << s.host.errors.at(0);
    s.skipCinematics();
    s.command("ACTION_StartCamp");
    s.skipCinematics();
    s.command("SHOW_Campaign");
    ASSERT_TRUE(f().moonClick(1));
    ASSERT_NE(ODEWorld, nullptr) << (s.host.errors.empty() ? "" : s.host.errors[0]);
    s.skipCinematics();
    s.command("ACTION_Depot_Select");
    ASSERT_TRUE(f().gameRunning);
  }
  void TearDown() override {
    if (ODEWorld) ODEWorld->freeWorld();
    campaignEndCountdown = 0;
  }
  game::TFormMain& f() { return *s.form; }
  shelltest::Shell s{shelltest::campaignProgramFolder("task-rules-level")};
};

TEST_F(TaskRulesInALevel, ARewardShowsInTheCreditsOfTheRefreshThatPaysIt) {
  game::TObjective here;
  here.startCity = here.destination = f().cityName;
  here.reward = 250;
  f().objectives = {here};
  f().cash = 40;
  f().hudTicks = 0;
  int ticks = 0;
  while (!f().objectives[0].completed && ticks++ < 10) f().AsyncTimerTimer();
  ASSERT_TRUE(f().objectives[0].completed);
  EXPECT_EQ(f().cash, 290);
  EXPECT_EQ(f().GLHUDTextCredits->Text, "290");
  EXPECT_EQ(f().GLHUDTextCredits->ModulateColor, glm::vec4(0, 1, 0, 1));
}

}  // namespace

namespace {

TEST_F(TaskRules, TheMarkerOfTask4GoesToItsStartTerminalOrItsLandmarkAndStaysElsewhere) {
  f().GLDCSE->Position.setPoint(1, 2, 3);
  f().GLDClandmark->Position.setPoint(7, 8, 9);
  const glm::vec3 before(4, 5, 6);
  const struct {
    const char* city;
    glm::vec3 marker;
  } cases[] = {{"Alpha", {1, 2, 3}}, {"Beta", {7, 8, 9}}, {"Gamma", before}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.city);
    f().cityName = c.city;
    std::vector<game::TObjective> tasks(5, task("Omega", "Omega"));
    for (auto& t : tasks) t.found = t.completed = true;
    tasks[3] = task("Alpha", "Beta");  // task 4 starts in Alpha and ends at Beta's landmark
    tasks[3].needLandmark = true;
    tasks[3].found = true;
    f().objectives = tasks;
    f().GLDCHelper->Position.setPoint(before.x, before.y, before.z);
    f().GLDCHelper->Visible = false;
    f().updateObjectives();
    EXPECT_FALSE(f().objectives[3].completed);
    EXPECT_TRUE(f().GLDCHelper->Visible);
    EXPECT_TRUE(f().GLArrowPointer->Visible);
    EXPECT_EQ(f().GLDCHelper->Position.asVector(), c.marker);
  }
}

TEST_F(TaskRules, TheHeadquartersNoticeCountsOnlyTasksCompletedBeforeThisRefresh) {
  f().exploredPercent = 95;
  game::TObjective done = task("Omega", "Omega"), now = task("Alpha", "Alpha"), last = task("Omega", "Omega");
  done.found = done.completed = true;
  now.found = true;  // completes in this refresh: it reaches its destination
  f().objectives = {done, now, last};
  f().updateObjectives();
  EXPECT_TRUE(f().objectives[1].completed);
  EXPECT_FALSE(s.isOpen("HQready")) << "the task completed in this refresh does not count yet";
  EXPECT_FALSE(common::ProfileFile(s.configPath).keyExists("General", "CC"));
  f().updateObjectives();
  EXPECT_TRUE(s.isOpen("HQready")) << "it counts on the next refresh";
  EXPECT_EQ(common::ProfileFile(s.configPath).readRaw("General", "CC").value_or(""), "1");
}

}  // namespace
