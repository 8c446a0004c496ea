// The cinematic scripts in the program folder, read with the game's parser.

#include "game/files/cinematic_script.h"
#include "texts/cinematic_models.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>
#include <string>

using namespace game::files;

namespace {

const std::filesystem::path kDist = TARVEX_DIST_DIR;
const char* const kScripts[] = {"title", "credits", "intro", "story", "bosstaunt", "fort", "lab", "parking", "arrival"};

std::set<std::string> allowedModels() {
  std::set<std::string> s = {"buggy",   "rapid",  "tractor", "lunochod", "patrol",   "police",
                             "shuttle", "turret", "barrier", "logo",     "cinground"};
  for (const char* b :
       {"Hangar", "Wall",        "Gate",        "House1",      "House2", "House3",  "City1",      "City2",
        "City3",  "Industrial1", "Industrial2", "Industrial3", "Lamp",   "Stairs",  "Pillar",     "Spaceport",
        "Garage", "Carshop",     "Gunshop",     "Fort",        "Lab",    "Parking", "Excavation", "RebelHQ"})
    s.insert(std::string(b) + "HIGH");
  return s;
}

CinematicScript read(const std::string& name) { return readCinematicScript(kDist / cinematicPath(name)); }

bool finite(const CinVector& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

double distance(CinVector a, CinVector b) { return std::hypot(a.x - b.x, a.y - b.y, a.z - b.z); }

}  // namespace

TEST(CinematicFiles, EveryScriptParsesWithWholeKeysAndAllowedModels) {
  const auto allowed = allowedModels();
  std::set<std::string> used;
  for (const char* name : kScripts) {
    SCOPED_TRACE(name);
    CinematicScript s = read(name);
    // Looping scripts show keys 2 .. F-1; every script needs a few.
    EXPECT_GE(s.frameCount, 20);
    EXPECT_EQ(s.cameraPositions.size(), s.cameraStatic ? 1u : static_cast<size_t>(s.frameCount));
    for (size_t k = 0; k < s.cameraPositions.size(); ++k) {
      ASSERT_TRUE(finite(s.cameraPositions[k]) && finite(s.targetPositions[k]));
      EXPECT_GT(distance(s.cameraPositions[k], s.targetPositions[k]), 0.5) << "key " << k;
    }
    for (const auto& m : s.models) {
      EXPECT_TRUE(allowed.count(m.name)) << m.name;
      used.insert(m.name);
      EXPECT_EQ(m.positions.size(), m.isStatic ? 1u : static_cast<size_t>(s.frameCount));
      for (const auto& q : m.orientations)
        EXPECT_NEAR(std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w), 1.0, 1e-3) << m.name;
    }
  }
  // The list the models are made from names exactly these.
  auto listed = datagen::texts::cinematicModelNames();
  EXPECT_EQ(std::set<std::string>(listed.begin(), listed.end()), used);
}

TEST(CinematicFiles, CreditsLoopWithoutAJump) {
  CinematicScript s = read("credits");
  ASSERT_FALSE(s.cameraStatic);
  // After key F-1 the loop shows key 2 again: the step between them is no
  // bigger than an ordinary one.
  double ordinary = distance(s.cameraPositions[2], s.cameraPositions[3]);
  EXPECT_LT(distance(s.cameraPositions[s.frameCount - 1], s.cameraPositions[2]), 1.5 * ordinary);
}

TEST(CinematicFiles, LandmarkScenesEndLookingAtTheirBuilding) {
  // Scripts in world coordinates once the game adds their origin.
  struct Case {
    const char* name;
    CinVector origin;
    CinVector building;  // world centre of the landmark's cell
  } cases[] = {
      {"fort", {0, 0, 10}, {155, 165, 0}},  // file cell (15, 15) of a 32-cell city
      {"lab", {0, 0, -2}, {75, 85, 0}},     // file cell (7, 7) of a 16-cell city
      {"parking", {0, 0, 0}, {15, 25, 0}},  // file cell (1, 1) of a 4-cell city
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CinematicScript s = read(c.name);
    ASSERT_FALSE(s.targetPositions.empty());
    CinVector t = s.targetPositions.back();
    CinVector world{t.x + c.origin.x, t.y + c.origin.y, t.z + c.origin.z};
    EXPECT_LT(std::hypot(world.x - c.building.x, world.y - c.building.y), 15.0);
    EXPECT_LT(world.z, 20.0);
    // The camera stays above the city's walls and inside its square.
    for (const auto& e : s.cameraPositions) {
      EXPECT_GT(e.z + c.origin.z, 6.0);
      EXPECT_GT(e.x, -40.0);
      EXPECT_GT(e.y, -40.0);
    }
  }
}

TEST(CinematicFiles, ScenesWithBuildingsOrTheLogoStandOnGround) {
  // Every building and the logo, at its lowest, stands on a ground plate at
  // most 2 below it. Scenes played inside a level need none.
  for (const char* name : {"title", "credits", "intro", "story"}) {
    SCOPED_TRACE(name);
    CinematicScript s = read(name);
    std::vector<CinVector> grounds;
    for (const auto& m : s.models)
      if (m.name == "cinground") {
        EXPECT_TRUE(m.isStatic);
        grounds.push_back(m.positions.at(0));
      }
    for (const auto& m : s.models) {
      if (m.name == "cinground" || m.name == "shuttle" || m.name == "turret") continue;  // craft, gun on a gate
      CinVector at = m.positions.at(0);
      for (const auto& p : m.positions)
        if (p.z < at.z) at = p;
      bool standing = false;
      for (const auto& g : grounds)
        standing = standing || (std::hypot(at.x - g.x, at.y - g.y) < 90 && g.z <= at.z && at.z - g.z < 2);
      EXPECT_TRUE(standing) << m.name << " at " << at.x << ", " << at.y << ", " << at.z;
    }
  }
}

TEST(CinematicFiles, TheCameraKeepsTheShuttleItFollowsNearAndInSight) {
  // Where the camera follows the shuttle, the shuttle (14 long) stays near
  // the middle of the picture and close enough to read, from the first
  // shown key to the last of the shot.
  struct Case {
    const char* name;
    int firstKey, lastKey;  // -1: the script's last key
    double farthest;
  } cases[] = {
      {"intro", 2, -1, 60}, {"arrival", 2, -1, 85}, {"story", 2, 109, 85},  // the landing on the spaceport
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CinematicScript s = read(c.name);
    const CinematicModel* shuttle = nullptr;
    for (const auto& m : s.models)
      if (m.name == "shuttle") shuttle = &m;
    ASSERT_NE(shuttle, nullptr);
    ASSERT_FALSE(shuttle->isStatic);
    const int last = c.lastKey < 0 ? s.frameCount - 1 : c.lastKey;
    for (int k = c.firstKey; k <= last; ++k) {
      const CinVector eye = s.cameraPositions.at(k), target = s.targetPositions.at(k);
      const CinVector craft = shuttle->positions.at(k);
      const double d = distance(eye, craft);
      EXPECT_LT(d, c.farthest) << "key " << k;
      const double dot = (target.x - eye.x) * (craft.x - eye.x) + (target.y - eye.y) * (craft.y - eye.y) +
                         (target.z - eye.z) * (craft.z - eye.z);
      const double degrees = std::acos(std::clamp(dot / (distance(eye, target) * d), -1.0, 1.0)) * 180 / M_PI;
      EXPECT_LT(degrees, 10) << "key " << k;
    }
  }
}

TEST(CinematicFiles, TheGateTurretStandsUprightAsOnItsGate) {
  // The turret's barrels run along its +z, its up is +y (as the game mounts
  // it on a gate); in a scene its +y points up and its barrels level.
  auto rotate = [](CinQuaternion q, CinVector v) {
    const double n = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
    const double x = q.x / n, y = q.y / n, z = q.z / n, w = q.w / n;
    // v + 2w (u x v) + 2 u x (u x v), u = (x, y, z)
    const double cx = y * v.z - z * v.y, cy = z * v.x - x * v.z, cz = x * v.y - y * v.x;
    return CinVector{float(v.x + 2 * (w * cx + y * cz - z * cy)), float(v.y + 2 * (w * cy + z * cx - x * cz)),
                     float(v.z + 2 * (w * cz + x * cy - y * cx))};
  };
  int turrets = 0;
  for (const char* name : kScripts) {
    SCOPED_TRACE(name);
    for (const auto& m : read(name).models) {
      if (m.name != "turret") continue;
      ++turrets;
      for (size_t k = 0; k < m.orientations.size(); ++k) {
        EXPECT_GT(rotate(m.orientations[k], {0, 1, 0}).z, 0.9) << "key " << k << ": up is not up";
        EXPECT_LT(std::abs(rotate(m.orientations[k], {0, 0, 1}).z), 0.5) << "key " << k << ": barrels";
      }
    }
  }
  EXPECT_GT(turrets, 0) << "the story shows the armed gate";
}
