// The Moon map: the fare and travel rules, starting a campaign, the markers
// of the campaign file and travelling into a city, headless.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>

#include "common/atomic_write.h"
#include "common/paths.h"
#include "common/profile_file.h"
#include "game/campaign/campaign_files.h"
#include "game/shell/moon_travel.h"
#include "headless_host.h"
#include "simulation/ode_world.h"

namespace fs = std::filesystem;
using game::TTravelVerdict;
using game::TTripKind;

namespace {

// Cities 1 (here), 2 (terminal neighbour), 3 (spaceport), 4 (plain), 5 (Rebel HQ).
game::TCampaignState campaignOfFive(int locationTo) {
  game::TCampaignState s;
  s.locationFrom = 1;
  s.locationTo = locationTo;
  const char* landmarks[] = {"None", "Garage", "Spaceport", "None", "RebelHQ"};
  for (int i = 0; i < 5; ++i) {
    game::TCampaignCity c;
    c.name = "City" + std::to_string(i + 1);
    c.landmark = landmarks[i];
    c.moonX = 0.05f * float(i);
    s.cities.push_back(c);
  }
  return s;
}

TEST(MoonTravelRules, TripKindsFollowTheCampaignsTravelTarget) {
  const struct {
    int locationTo, target;
    TTripKind kind;
  } cases[] = {
      {-2, 1, TTripKind::ownCity}, {2, 1, TTripKind::ownCity},    {2, 2, TTripKind::terminal},
      {2, 3, TTripKind::none},     {-2, 3, TTripKind::spaceport}, {-2, 5, TTripKind::spaceport},
      {-2, 4, TTripKind::none},    {-2, 2, TTripKind::none},      {0, 3, TTripKind::none},
      {-2, 0, TTripKind::none},    {-2, 6, TTripKind::none},
  };
  for (const auto& c : cases)
    EXPECT_EQ(game::tripKind(campaignOfFive(c.locationTo), c.target), c.kind)
        << "to " << c.locationTo << " target " << c.target;
}

TEST(MoonTravelRules, FaresAreTruncatedAndTheOwnCityIsFree) {
  const struct {
    TTripKind kind;
    float d;
    int fare;
  } cases[] = {
      {TTripKind::terminal, 0.0999f, 9},   {TTripKind::terminal, 0.5f, 50},       {TTripKind::terminal, 1.999f, 199},
      {TTripKind::spaceport, 0.0999f, 99}, {TTripKind::spaceport, 1.2346f, 1234}, {TTripKind::ownCity, 1.5f, 0},
      {TTripKind::none, 1.5f, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(game::tripFare(c.kind, c.d), c.fare) << c.d;
  EXPECT_EQ(game::fareText(37), "37,-");
  EXPECT_EQ(game::fareText(0), "0,-");
}

TEST(MoonTravelRules, VerdictsOfCashAndTheRebelHQ) {
  const struct {
    TTripKind kind;
    int fare, cash;
    bool hq, hqInfo;
    TTravelVerdict verdict;
  } cases[] = {
      {TTripKind::terminal, 80, 10, false, false, TTravelVerdict::travel},  // cash may go negative
      {TTripKind::ownCity, 0, -5, false, false, TTravelVerdict::travel},
      {TTripKind::spaceport, 100, 100, false, false, TTravelVerdict::travel},
      {TTripKind::spaceport, 101, 100, false, false, TTravelVerdict::refusedCash},
      {TTripKind::spaceport, 0, -20, false, false, TTravelVerdict::travel},
      {TTripKind::spaceport, 50, 100, true, false, TTravelVerdict::refusedRebelHQ},
      {TTripKind::spaceport, 50, 100, true, true, TTravelVerdict::travel},
      {TTripKind::spaceport, 500, 100, true, true, TTravelVerdict::refusedCash},
      {TTripKind::none, 0, 100, false, false, TTravelVerdict::none},
  };
  for (const auto& c : cases)
    EXPECT_EQ(game::travelVerdict(c.kind, c.fare, c.cash, c.hq, c.hqInfo), c.verdict) << c.fare << " " << c.cash;
}

TEST(MoonTravelRules, TerminalEntryIsTheOppositeSide) {
  const struct {
    const char *lastPos, *near, *entry;
  } cases[] = {{"NW", "NE", "SW"},
               {"NW", "SW", "NE"},
               {"NE", "NW", "SE"},
               {"NE", "SE", "NW"},
               {"NE", "Spaceport", "Spaceport"},
               {"NE", "", "NE"},
               {"NE", "Garage", "NE"},
               {"SW", "Carshop", "SW"}};
  for (const auto& c : cases) EXPECT_EQ(game::entryAfterTerminal(c.lastPos, c.near), c.entry) << c.near;
}

TEST(MoonTravelRules, MarkersLieOnTheUnitGlobe) {
  EXPECT_NEAR(glm::distance(game::moonMarkerPosition(0, 0), glm::vec3(1, 0, 0)), 0, 1e-6);
  EXPECT_NEAR(glm::distance(game::moonMarkerPosition(0.25f, 0), glm::vec3(0, 1, 0)), 0, 1e-6);
  EXPECT_NEAR(glm::distance(game::moonMarkerPosition(0.7f, 1), glm::vec3(0, 0, 1)), 0, 1e-6);
  EXPECT_NEAR(glm::length(game::moonMarkerPosition(0.3f, -0.4f)), 1, 1e-6);
  game::TCampaignCity a, b;
  b.moonX = 0.5f;  // the far side
  EXPECT_NEAR(game::moonDistance(a, b), 2, 1e-5);
}

class MoonMap : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(s.form->FormCreate()) << s.host.errors.at(0);
    skipCinematic();
    ASSERT_TRUE(s.isOpen("MainMenu"));
  }
  // Escape over a few frames ends a running cinematic.
  void skipCinematic() {
    s.host.press(platform::vk::Escape);
    s.run(0.025);
    s.host.release(platform::vk::Escape);
    s.run(0.05);
  }
  void TearDown() override {
    if (ODEWorld) ODEWorld->freeWorld();
  }
  game::TFormMain& f() { return *s.form; }
  fs::path atlas() const { return folder / "atlas"; }
  // A new campaign, with changes to its [General] keys, on the map.
  void startAndShowMap(const std::function<void(common::ProfileFile&)>& edit = {}) {
    s.command("ACTION_StartCamp");
    ASSERT_TRUE(fs::exists(atlas() / "campaign.ini"));
    for (int i = 0; i < 3 && f().cinematicPlaying; ++i) skipCinematic();
    if (edit) {
      common::ProfileFile file(atlas() / "campaign.ini");
      edit(file);
    }
    s.command("SHOW_Campaign");
    ASSERT_TRUE(f().GLDCmoon->Visible);
  }
  std::string lineText(const std::string& menu, int i) {
    game::TMenu* m = f().getMenu(menu);
    game::TMenuLine* l = m ? m->line(i) : nullptr;
    return l ? l->Text : "<no line>";
  }
  int fareTo(int k) {
    f().moonHover(k);
    return f().travelCost;
  }
  fs::path folder = shelltest::campaignProgramFolder("moon-map");
  shelltest::Shell s{folder};
};

TEST_F(MoonMap, StartingACampaignCopiesTheStartFile) {
  s.command("SHOW_StartCamp");
  EXPECT_TRUE(s.isOpen("StartCamp"));
  {
    common::ProfileFile old(atlas() / "campaign.ini");
    old.writeString("General", "Cash", "99999");
  }
  s.command("ACTION_StartCamp");
  EXPECT_TRUE(common::readFile(atlas() / "campaign.ini") == common::readFile(atlas() / "start.ini"));
  EXPECT_TRUE(f().cinematicPlaying);
  // The intro, then the story, then the map.
  for (int i = 0; i < 3 && f().cinematicPlaying; ++i) skipCinematic();
  EXPECT_TRUE(f().GLDCmoon->Visible);
  EXPECT_TRUE(s.isOpen("Campaign"));
  s.command("ACTION_Close_Campaign");

  fs::remove(atlas() / "start.ini");
  s.command("SHOW_StartCamp");
  EXPECT_TRUE(s.isOpen("NoCampaign"));
}

TEST_F(MoonMap, TheMapListsTheCampaignsCities) {
  ASSERT_NO_FATAL_FAILURE(startAndShowMap());
  const game::TCampaignState file = game::readCampaign(atlas() / "campaign.ini");
  const int n = file.numberOfCities();
  ASSERT_GT(n, 1);
  ASSERT_EQ(f().GLDCmoonCities->Count(), n);
  for (int i = 1; i <= n; ++i) {
    const TGLBaseSceneObject* m = f().GLDCmoonCities->Children(i - 1);
    EXPECT_EQ(m->Tag, i);
    EXPECT_EQ(m->Name, file.cities[size_t(i)].name);
    EXPECT_NEAR(glm::length(m->AbsolutePosition()), 1, 1e-4);
    const glm::vec4 colour = f().moonMarker(i)->Material.FrontProperties.Ambient;
    EXPECT_EQ(colour.g, file.cities[size_t(i)].explored && file.cities[size_t(i)].landmark != "RebelHQ" ? 1 : 0) << i;
  }
  // The timer makes the current city and the flight destinations pulse.
  s.run(0.1);
  for (int i = 1; i <= n; ++i) {
    const bool pulses = i == 1 || game::isSpaceportDestination(file.cities[size_t(i)]);
    const float base = float(file.cities[size_t(i)].size + 1) * 0.02f;
    EXPECT_EQ(f().moonMarker(i)->CubeDepth, base) << i;
    if (pulses)
      EXPECT_GT(f().moonMarker(i)->CubeWidth, base) << i;
    else
      EXPECT_EQ(f().moonMarker(i)->CubeWidth, base) << i;
  }
  EXPECT_EQ(f().cash, file.cash);
  EXPECT_EQ(f().locationTo, -2);
  EXPECT_TRUE(s.isOpen("Campaign"));
  EXPECT_NE(f().moonSphere, nullptr);

  s.command("ACTION_Close_Campaign");
  EXPECT_FALSE(f().GLDCmoon->Visible);
  EXPECT_EQ(f().GLDCmoonCities->Count(), 0);
  EXPECT_EQ(f().moonSphere, nullptr);
  EXPECT_TRUE(s.isOpen("MainMenu"));
  EXPECT_EQ(common::ProfileFile(atlas() / "campaign.ini").readInteger("General", "Location to", -9), 0);
}

TEST_F(MoonMap, ATerminalTripEntersTheLinkedCityAndTakesTheFare) {
  // City 1's link SE leads to city 2; the player left through the SE terminal.
  const game::TCampaignState start = game::readCampaign(atlas() / "start.ini");
  const int k = start.cities[1].neighbours[game::neighbourSE];
  ASSERT_GE(k, 1);
  ASSERT_NO_FATAL_FAILURE(startAndShowMap([&](common::ProfileFile& file) {
    file.writeInteger("General", "Location to", k);
    file.writeInteger("General", "Cash", 500);
  }));
  const float d = glm::distance(f().moonMarker(1)->AbsolutePosition(), f().moonMarker(k)->AbsolutePosition());
  const int fare = fareTo(k);
  EXPECT_EQ(fare, int(std::trunc(d * 100)));
  EXPECT_GT(fare, 0);
  nearLandmarkName = "SE";
  ASSERT_TRUE(f().moonClick(k));
  nearLandmarkName.clear();
  ASSERT_NE(ODEWorld, nullptr) << (s.host.errors.empty() ? "" : s.host.errors[0]);
  EXPECT_EQ(f().cityName, start.cities[size_t(k)].name);
  EXPECT_EQ(f().cash, 500 - fare);
  EXPECT_EQ(f().locationLastPos, "NW");
  EXPECT_EQ(currentCityIndex, k);
  EXPECT_FALSE(f().GLDCmoon->Visible);
  EXPECT_EQ(ODEWorld->neighbourIndices[game::neighbourNW], 1);
  EXPECT_EQ(ODEWorld->neighbourNames[game::neighbourNW], start.cities[1].name);
}

TEST_F(MoonMap, AFlightNeedsTheFareInCash) {
  ASSERT_NO_FATAL_FAILURE(startAndShowMap());
  const game::TCampaignState& c = f().campaign;
  int target = 0;
  for (int i = 2; i <= c.numberOfCities() && !target; ++i)
    if (c.cities[size_t(i)].landmark == "Spaceport") target = i;
  ASSERT_NE(target, 0);
  const int fare = fareTo(target);
  ASSERT_GT(fare, f().cash) << "a start cash of " << f().cash;
  EXPECT_FALSE(f().moonClick(target));
  EXPECT_EQ(ODEWorld, nullptr);
  EXPECT_TRUE(f().GLDCmoon->Visible);
  EXPECT_EQ(f().cash, 100);
  // An unlinked city offers nothing.
  int plain = 0;
  for (int i = 2; i <= c.numberOfCities() && !plain; ++i)
    if (!game::isSpaceportDestination(c.cities[size_t(i)])) plain = i;
  f().moonHover(plain);
  EXPECT_TRUE(f().GLHUDiconNO->Visible);
  EXPECT_FALSE(f().moonClick(plain));

  // With the money the flight goes.
  f().cash = fare + 7;
  fareTo(target);
  ASSERT_TRUE(f().moonClick(target));
  ASSERT_NE(ODEWorld, nullptr) << (s.host.errors.empty() ? "" : s.host.errors[0]);
  EXPECT_EQ(f().cityName, c.cities[size_t(target)].name);
  EXPECT_EQ(f().cash, 7);
}

}  // namespace

namespace {

TEST_F(MoonMap, TheMouseOnTheOwnCityShowsItsPanelAndAClickReentersItFree) {
  ASSERT_NO_FATAL_FAILURE(startAndShowMap());
  // The map turns to the current city: its marker is on the screen; the
  // cursor follows it until it rests on it.
  for (int i = 0; i < 8; ++i) {
    glm::vec2 at;
    ASSERT_TRUE(
        f().GLCamMoon->WorldToScreen(f().moonMarker(1)->AbsolutePosition(), f().windowWidth, f().windowHeight, &at));
    ASSERT_GT(at.x, 0);
    ASSERT_LT(at.x, f().windowWidth);
    const glm::ivec2 cursor(int(at.x + 0.5f), int(at.y + 0.5f));
    const bool resting = cursor == s.host.cursor;
    s.host.cursor = cursor;
    s.run(0.025);
    if (resting) break;
  }
  EXPECT_EQ(f().moonPicked, f().moonMarker(1));
  EXPECT_TRUE(s.isOpen("CityInfo"));
  EXPECT_EQ(f().cityInfoName, f().campaign.cities[1].name);
  EXPECT_EQ(f().travelCost, 0);

  f().leftButtonDown = true;
  s.run(0.025);
  f().leftButtonDown = false;
  ASSERT_NE(ODEWorld, nullptr) << (s.host.errors.empty() ? "" : s.host.errors[0]);
  EXPECT_EQ(f().cityName, f().campaign.cities[1].name);
  EXPECT_EQ(f().cash, 100);
  EXPECT_EQ(f().moonPicked, nullptr);

  // Away from the globe nothing is picked.
  ASSERT_NO_FATAL_FAILURE(startAndShowMap());
  s.host.cursor = glm::ivec2(2, 2);
  s.run(0.05);
  EXPECT_EQ(f().moonPicked, nullptr);
  EXPECT_FALSE(s.isOpen("CityInfo"));
}

}  // namespace

namespace {

class MoonMapMouse : public MoonMap {
 protected:
  // Puts the cursor on marker k as it is drawn now and runs a frame.
  void pointAt(int k) {
    glm::vec2 at;
    ASSERT_TRUE(
        f().GLCamMoon->WorldToScreen(f().moonMarker(k)->AbsolutePosition(), f().windowWidth, f().windowHeight, &at));
    s.host.cursor = glm::ivec2(int(at.x + 0.5f), int(at.y + 0.5f));
    s.run(0.025);
  }
  glm::vec3 cameraPosition() { return f().GLCamMoon->AbsolutePosition(); }
  // The markers on the ray through a pixel, unless the globe hides them.
  std::vector<int> markersAt(glm::ivec2 pixel) {
    glm::vec3 o, d;
    f().GLCamMoon->ScreenToWorldRay(float(pixel.x), float(pixel.y), f().windowWidth, f().windowHeight, &o, &d);
    TRayHit globe;
    const bool globeHit = f().moonSphere->RayCastIntersect(o, d, &globe);
    std::vector<int> found;
    for (int j = 1; j < int(f().moonCities.size()); ++j) {
      TRayHit hit;
      if (f().moonMarker(j)->RayCastIntersect(o, d, &hit) && !(globeHit && globe.distance < hit.distance))
        found.push_back(j);
    }
    return found;
  }
  // Every marker's width and height set to its edge length plus a pulse.
  void setPulse(float pulse) {
    for (int j = 1; j < int(f().moonCities.size()); ++j) {
      TGLCube* m = f().moonMarker(j);
      m->CubeWidth = m->CubeHeight = m->CubeDepth + pulse;
    }
  }
};

TEST_F(MoonMapMouse, TheGlobeStandsStillUnlessTheRightButtonIsHeld) {
  ASSERT_NO_FATAL_FAILURE(startAndShowMap());
  const glm::vec3 camera = cameraPosition();
  const float roll = f().GLDCmoon->RollAngle();
  // The cursor wanders and rests: neither turns nor zooms the globe.
  for (int i = 0; i < 40; ++i) {
    s.host.cursor = glm::ivec2(200 + 7 * (i % 10), 150 + 5 * (i % 7));
    s.run(0.025);
  }
  s.run(2);
  EXPECT_EQ(cameraPosition(), camera);
  EXPECT_EQ(f().GLDCmoon->RollAngle(), roll);

  // A hovered city stays under the cursor until the click.
  ASSERT_NO_FATAL_FAILURE(pointAt(1));
  ASSERT_EQ(f().moonPicked, f().moonMarker(1));
  s.run(1);
  EXPECT_EQ(f().moonPicked, f().moonMarker(1));

  // With the right button held the same motion turns and zooms it.
  f().rightButtonDown = true;
  s.host.cursor += glm::ivec2(-50, -40);
  s.run(0.025);
  f().rightButtonDown = false;
  EXPECT_NEAR(f().GLDCmoon->RollAngle(), roll + 50.0f / 5, 1e-3);
  EXPECT_NEAR(glm::length(f().GLCamMoon->Position.asVector()), 3 * (1 + 40 * 0.0005f), 1e-4);
}

TEST_F(MoonMapMouse, AnExploredCityWithoutItsPlanRaisesTheLoadErrorOncePerHover) {
  ASSERT_NO_FATAL_FAILURE(startAndShowMap());
  const std::string city = f().campaign.cities[1].name;
  ASSERT_TRUE(f().campaign.cities[1].explored);
  const auto plan = game::findAtlasFile(atlas(), city + "PLAN.bmp");
  ASSERT_TRUE(plan);
  fs::remove(*plan);
  ASSERT_NO_FATAL_FAILURE(pointAt(1));
  ASSERT_EQ(s.host.errors.size(), 1u);
  EXPECT_NE(s.host.errors[0].find("Cannot load picture"), std::string::npos) << s.host.errors[0];
  EXPECT_NE(s.host.errors[0].find(city + "PLAN.bmp"), std::string::npos) << s.host.errors[0];
  s.run(0.5);
  EXPECT_EQ(s.host.errors.size(), 1u) << "not again on every frame";
  EXPECT_TRUE(s.isOpen("CityInfo"));
  // The map goes on: away and back, the panel loads it again.
  s.host.cursor = glm::ivec2(2, 2);
  s.run(0.05);
  ASSERT_NO_FATAL_FAILURE(pointAt(1));
  EXPECT_EQ(s.host.errors.size(), 2u);
}

}  // namespace

namespace {

TEST_F(MoonMap, ANewCampaignThatCannotBeWrittenKeepsTheOldOne) {
  s.command("ACTION_StartCamp");
  for (int i = 0; i < 3 && f().cinematicPlaying; ++i) skipCinematic();
  s.command("ACTION_Close_Campaign");
  {
    common::ProfileFile old(atlas() / "campaign.ini");
    old.writeString("General", "Cash", "99999");
  }
  common::writeFileAtomically(atlas() / "Slot1.ini", "[General]\r\nCash=5\r\n");
  const std::string running = common::readFile(atlas() / "campaign.ini");
  // The disk is full: the copy's first write fails.
  s.host.errors.clear();
  common::writefaults::injectAt(2, common::writefaults::Action::Fail);
  s.command("ACTION_StartCamp");
  common::writefaults::injectAt(0, common::writefaults::Action::Fail);
  ASSERT_EQ(s.host.errors.size(), 1u);
  EXPECT_NE(s.host.errors[0].find("No space left on device"), std::string::npos) << s.host.errors[0];
  EXPECT_FALSE(f().cinematicPlaying);
  // The start file is there: the reason is the message, not "no campaign".
  EXPECT_TRUE(s.isOpen("StartCamp"));
  EXPECT_FALSE(s.isOpen("NoCampaign"));
  EXPECT_NE(s.host.errors[0].find("campaign.ini"), std::string::npos) << s.host.errors[0];
  EXPECT_EQ(common::readFile(atlas() / "campaign.ini"), running);
  EXPECT_TRUE(fs::exists(atlas() / "Slot1.ini"));
}

// A start file the generator never finished (killed halfway) is refused
// with the reason; the running campaign and its saved games stay.
TEST_F(MoonMap, AStartFileThatIsNotWholeIsRefusedWithTheReason) {
  s.command("ACTION_StartCamp");
  for (int i = 0; i < 3 && f().cinematicPlaying; ++i) skipCinematic();
  s.command("ACTION_Close_Campaign");
  common::writeFileAtomically(atlas() / "Slot2.ini", "[General]\r\nCash=5\r\n");
  const std::string running = common::readFile(atlas() / "campaign.ini");
  {
    common::ProfileFile start(atlas() / "start.ini");
    start.eraseKey("General", "NumTasks");
  }
  s.host.errors.clear();
  s.command("ACTION_StartCamp");
  ASSERT_EQ(s.host.errors.size(), 1u);
  EXPECT_NE(s.host.errors[0].find("start.ini is incomplete: no tasks"), std::string::npos) << s.host.errors[0];
  EXPECT_NE(f().GLHUDmessage->Text.find("start.ini is incomplete"), std::string::npos) << f().GLHUDmessage->Text;
  EXPECT_FALSE(f().cinematicPlaying);
  EXPECT_TRUE(s.isOpen("StartCamp"));
  EXPECT_EQ(common::readFile(atlas() / "campaign.ini"), running);
  EXPECT_TRUE(fs::exists(atlas() / "Slot2.ini"));
}

}  // namespace

namespace {

TEST_F(MoonMap, TheMapsCashLineIsBackAfterTheTaskList) {
  ASSERT_NO_FATAL_FAILURE(
      startAndShowMap([](common::ProfileFile& file) { file.writeInteger("General", "Cash", 4321); }));
  const std::string summary = lineText("Campaign", 2);
  EXPECT_NE(summary.find("4321"), std::string::npos) << summary;
  s.command("SHOW_Objectives");
  ASSERT_TRUE(s.isOpen("Objectives"));
  s.command("ACTION_Exit_Objectives");
  ASSERT_TRUE(s.isOpen("Campaign"));
  EXPECT_EQ(lineText("Campaign", 2), summary);
}

// The screen pixels where a road's arc is drawn over a marker's visible
// face: there the player sees the arc's end on the city and points at it.
struct ArcOverMarker {
  int marker;
  glm::ivec2 pixel;
};

TEST_F(MoonMapMouse, WhereAnArcIsDrawnOverAMarkerThePointerPicksTheMarker) {
  ASSERT_NO_FATAL_FAILURE(startAndShowMap());
  const int n = int(f().moonCities.size()) - 1;
  const TGLCamera& camera = *f().GLCamMoon;
  const int w = f().windowWidth, h = f().windowHeight;
  // The globe turned a few ways: the arcs then end over different sides of the markers.
  for (const float turn : {0.0f, 120.0f, 240.0f}) {
    SCOPED_TRACE("globe turned by " + std::to_string(turn));
    f().GLDCmoon->SetRollAngle(f().moonPosX * 360 + 90 + turn);
    std::vector<ArcOverMarker> cases;
    for (int k = 1; k <= n; ++k) {
      TGLCube* m = f().moonMarker(k);
      for (int c = 0; c < m->Count(); ++c) {
        const auto* arc = dynamic_cast<const TGLLines*>(m->Children(c));
        if (!arc) continue;
        std::vector<TGLLinesNode> drawn;
        arc->Polyline(drawn);
        for (const TGLLinesNode& node : drawn) {
          glm::vec2 at;
          if (!camera.WorldToScreen(arc->PointToAbsolute(node.Position), w, h, &at)) continue;
          const glm::ivec2 pixel(int(at.x), int(at.y));
          // The markers pulse while the frames run: the pixel lies two
          // pixels inside one marker's face at its smallest, and no other
          // marker reaches it at its largest.
          setPulse(0);
          const std::vector<int> smallest = markersAt(pixel);
          bool inside = smallest.size() == 1;
          for (const glm::ivec2 step : {glm::ivec2(2, 0), glm::ivec2(-2, 0), glm::ivec2(0, 2), glm::ivec2(0, -2)})
            inside = inside && markersAt(pixel + step) == smallest;
          setPulse(0.05f);
          inside = inside && markersAt(pixel) == smallest;
          const int marker = inside ? smallest[0] : 0;
          if (inside) cases.push_back({marker, pixel});
        }
      }
    }
    setPulse(0);
    ASSERT_GT(cases.size(), 10u) << "the arcs end over the markers";
    for (const ArcOverMarker& c : cases) {
      s.host.cursor = c.pixel;
      s.run(0.025);
      EXPECT_EQ(f().moonPicked, f().moonMarker(c.marker))
          << "pointer at " << c.pixel.x << "," << c.pixel.y << " over " << f().campaign.cities[size_t(c.marker)].name;
      EXPECT_EQ(f().cityInfoName, f().campaign.cities[size_t(c.marker)].name);
    }
  }
}

}  // namespace
