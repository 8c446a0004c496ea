#include "campaign_test_support.h"

#include "common/random.h"

#include <gtest/gtest.h>

using namespace campaign_test;
using generator::cities;
using generator::TCampaignGenerator;
using generator::TObjective;

namespace {

struct CityRow {
  const char* landmark;
  int fakeGun, fakeCar, rebels, size, roads;
};

int cityWithLandmark(const TCampaignGenerator& g, const std::string& landmark) {
  for (size_t i = 1; i < g.cityList.size(); ++i)
    if (g.cityList[i].landmark == landmark) return static_cast<int>(i);
  return -1;
}

void expectCity(const cities& c, const CityRow& row) {
  EXPECT_EQ(c.landmark, row.landmark);
  EXPECT_EQ(c.fakeGunIndex, row.fakeGun);
  EXPECT_EQ(c.fakeCarIndex, row.fakeCar);
  EXPECT_EQ(c.rebels, row.rebels);
  EXPECT_EQ(c.sizeOverride, row.size);
  EXPECT_EQ(c.roadDensityOverride, row.roads);
  EXPECT_FALSE(c.free);
}

class CampaignTasks : public ::testing::TestWithParam<std::uint32_t> {};

TEST_P(CampaignTasks, FourteenTasksWithTheirCities) {
  TCampaignGenerator g = makeGenerator(45, 9);
  RandomSeed(GetParam());
  g.generateConsistent();
  const int n = g.citiesPerDistrict();
  ASSERT_EQ(g.numTasks, 14);
  ASSERT_EQ(g.tasks.size(), 15u);
  auto name = [&](int i) { return g.cityList[i].name; };

  for (int t = 1; t <= 14; ++t) {
    SCOPED_TRACE("task " + std::to_string(t));
    const TObjective& task = g.tasks[t];
    const TaskRow& row = kTaskRows[t];
    EXPECT_EQ(task.found, row.found);
    EXPECT_EQ(task.completed, row.completed);
    EXPECT_EQ(task.reward, row.reward);
    EXPECT_EQ(task.carsToKill, row.carsToKill);
    EXPECT_EQ(task.carsTypeToKill, row.carsTypeToKill);
    EXPECT_EQ(task.gunToBuy, row.gunToBuy);
    EXPECT_EQ(task.carToBuy, row.carToBuy);
    EXPECT_EQ(task.needLandmark, row.needLandmark);
    EXPECT_FALSE(task.heading.empty());
    EXPECT_FALSE(task.text.empty());
  }
  const int starts[] = {0, 1, 1, 2, 3, 5, n + 1, 2 * n + 1, 3 * n + 1, 4 * n + 1};
  const int ends[] = {0, 0, 2, 0, 4, 1, n + 2, 2 * n + 2, 3 * n + 2, 4 * n + 2};
  for (int t = 1; t <= 9; ++t) {
    EXPECT_EQ(g.tasks[t].startCity, name(starts[t])) << t;
    EXPECT_EQ(g.tasks[t].destination, ends[t] ? name(ends[t]) : "none") << t;
  }
  const char* buildings[] = {"Fort", "Lab", "Parking", "Excavation"};
  for (int t = 10; t <= 13; ++t) {
    const int city = cityWithLandmark(g, buildings[t - 10]);
    ASSERT_NE(city, -1) << t;
    EXPECT_EQ(g.tasks[t].startCity, name(city)) << t;
    EXPECT_EQ(g.tasks[t].destination, "none") << t;
    EXPECT_GE(city, t == 10 ? n : n + 1) << t;
    EXPECT_NE((city - 1) % n, 0) << "a district's spaceport became a " << buildings[t - 10];
  }
  EXPECT_EQ(g.tasks[14].startCity, "Rebel Headquarters");
  EXPECT_EQ(g.tasks[14].destination, "none");

  EXPECT_EQ(g.cityList[1].rebels, 0);
  EXPECT_FALSE(g.cityList[1].free);
  EXPECT_EQ(g.cityList[1].landmark, "Spaceport");
  expectCity(g.cityList[2], {"Garage", -1, -1, 80, 3, 90});
  expectCity(g.cityList[4], {"Garage", -1, -1, 60, 3, 70});
  expectCity(g.cityList[n + 2], {"Gunshop", 1, -1, 65, 2, 80});
  expectCity(g.cityList[2 * n + 2], {"Gunshop", 2, -1, 70, 3, 50});
  expectCity(g.cityList[3 * n + 2], {"Carshop", -1, 1, 100, 3, 10});
  expectCity(g.cityList[4 * n + 2], {"Carshop", -1, 2, 50, 2, 80});
  expectCity(g.cityList[cityWithLandmark(g, "Fort")], {"Fort", -1, 4, 90, 3, 50});
  expectCity(g.cityList[cityWithLandmark(g, "Lab")], {"Lab", -1, 3, 90, 2, 50});
  expectCity(g.cityList[cityWithLandmark(g, "Parking")], {"Parking", -1, 5, 90, 0, 50});
  expectCity(g.cityList[cityWithLandmark(g, "Excavation")], {"Excavation", -1, -1, 90, 0, 50});
  expectCity(g.cityList[g.headquarters()], {"RebelHQ", -1, -1, 100, 3, 50});
}

INSTANTIATE_TEST_SUITE_P(Seeds, CampaignTasks, ::testing::Values(1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u));

// A small hand-made list: no random draws, exact texts.
TCampaignGenerator handMade(const std::string& language) {
  TCampaignGenerator g;
  g.language = language;
  g.cityList.assign(6, cities{});
  const char* names[] = {"", "Alpha", "Beta", "Gamma", "Delta", "Epsilon"};
  for (int i = 1; i <= 5; ++i) g.cityList[i].name = names[i];
  g.tasks.assign(15, TObjective{});
  return g;
}

TEST(CampaignTaskTexts, HeadingsInBothLanguages) {
  struct Case {
    int task;
    const char* english;
    const char* czech;
  };
  const Case cases[] = {
      {1, "Wellcome to Alpha", "vitejte v Alpha"},
      {2, "First steps (go to Beta)", "prvni kroky (jedte do Beta)"},
      {3, "First blood (destroy 10 rebel cars)", "prestrelka (znicte 10 aut rebelu)"},
      {4, "Heal your wounds (go to Beta and find garage)", "opravy (jedte do Beta a najdete garaz)"},
      {5, "Off you go (go to Beta and enter spaceport)", "zpet ke hvezdam (jedte do Beta a pouzijte spaceport)"},
      {6, "Serious firepower (go to Beta and buy rocket launcher)", "palebna sila (jedte do Beta a kupte raketomet)"},
      {7, "Rain of fire (go to Beta and buy mortar)", "ohen z nebes (jedte do Beta a kupte minomet)"},
      {8, "Fast wheels (go to Beta and buy rapid)", "rychla kola (jedte do Beta a kupte rapid)"},
      {9, "Heavy cavalry (go to Beta and buy tractor)", "tezka kavalerie (jedte do Beta a kupte tractor)"},
      {10, "Fort Kestrel (buy patrol in Alpha military base)",
       "Fort Kestrel (kupte patrol ve vojenske zakladne na Alpha)"},
      {11, "Labs (buy lunochod in Alpha scientific complex)",
       "laborator (kupte lunochod ve vedeckem komplexu na Alpha)"},
      {12, "Parking (bribe police officer in Alpha abandoned parking)",
       "Parking (podpladte policejniho dustojnika v Alpha)"},
      {13, "Excavation site (investigate archeological dig site in Alpha)",
       "vykopavky (prosetrete archeologicke vykopavky v Alpha)"},
      {14, "Rebel headquarters (destroy the robot)", "velitelstvi rebelu (znicte robota)"},
  };
  for (const Case& c : cases) {
    for (const char* language : {"Eng", "Cze", "cze"}) {
      TCampaignGenerator g = handMade(language);
      g.makeTask(1, 2, static_cast<std::uint8_t>(c.task));
      EXPECT_EQ(g.tasks[c.task].heading, std::string(language) == "Cze" ? c.czech : c.english)
          << c.task << " " << language;
    }
  }
}

TEST(CampaignTaskTexts, TextsKeepTheirJoinsAndTypos) {
  TCampaignGenerator g = handMade("Eng");
  g.makeTask(1, 2, 2);
  g.makeTask(3, 0, 11);
  g.makeTask(4, 0, 13);
  EXPECT_NE(g.tasks[2].text.find("When you are done go to Beta. To do this first check the moon map by pressing (M) "
                                 "key. You are at Alpha. You will see Beta close to your present location."),
            std::string::npos);
  EXPECT_NE(
      g.tasks[2].text.find("represented by green arrow. When you get to that terminal press (space bar) to enter."),
      std::string::npos);
  EXPECT_EQ(g.tasks[11].text.substr(0, 55), "Gamma laboratory is a leading technology researcher on ");
  EXPECT_NE(g.tasks[11].text.find("solid frame and machinery. Making it an ideal vehilce"), std::string::npos);
  EXPECT_EQ(g.tasks[13].text,
            "We have recieved information that somewhere in the vast lands of Delta was discovered an important "
            "artifact. Go there and report your findings. You will be rewarded 2000 credits.");

  TCampaignGenerator cz = handMade("Cze");
  cz.makeTask(1, 2, 6);
  cz.makeTask(1, 2, 5);
  EXPECT_EQ(cz.tasks[6].text.substr(0, 66), "je na case jit nakupovat! v Beta je jedno zajimave misto.. jedte t");
  EXPECT_NE(cz.tasks[5].text.find("musite jet az nahoru na strechu a stisknout mezernik. dale muzete"),
            std::string::npos);
  EXPECT_NE(cz.tasks[5].text.find("vsechna mesta a splnit vsechny ukoly v distriktu. samozrejme"), std::string::npos);
}

TEST(CampaignTaskTexts, ACityOfTwoTasksTakesEachChangeInOrder) {
  TCampaignGenerator g = handMade("Eng");
  g.makeTask(1, 0, 1);
  EXPECT_TRUE(g.cityList[1].free);  // task 1 uses no city
  g.makeTask(1, 2, 2);
  EXPECT_EQ(g.cityList[1].rebels, 0);
  EXPECT_FALSE(g.cityList[1].free);
  EXPECT_TRUE(g.cityList[2].free);  // only city a is used by task 2
  g.makeTask(3, 1, 4);              // city 1 as city b of the garage task
  EXPECT_EQ(g.cityList[1].landmark, "Garage");
  EXPECT_EQ(g.cityList[1].rebels, 60);
  g.makeTask(5, 1, 5);
  EXPECT_FALSE(g.cityList[5].free);
  EXPECT_EQ(g.tasks[5].destination, "Alpha");
  g.makeTask(1, 0, 15);  // outside 1..14: nothing
  g.makeTask(1, 0, 0);
  EXPECT_EQ(g.tasks.size(), 15u);
}

}  // namespace
