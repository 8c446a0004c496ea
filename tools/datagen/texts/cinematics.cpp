// The nine cinematic scripts. Key frames play at 0.06 s (0.09 s for the
// story); the game adds each script's origin to every position:
//   title, credits, intro, story, parking   (0, 0, 0)
//   fort (0, 0, 10), lab (0, 0, -2)          so fort, lab and parking are
//                                            written in world coordinates
//   bosstaunt (180, 160, 5)                  around the boss
//   arrival                                  around the spaceport's marker,
//                                            10.5 above the block
// World cell (x, y) is centred at (10x + 5, 10y + 5); the city files count
// rows from the north, so file cell (x, y) of a city of size N is world cell
// (x, N - y).

#include "texts/cinematics.h"

#include "common/paths.h"
#include "registry.h"

#include <cmath>
#include <algorithm>

namespace datagen::texts {

namespace {

constexpr double kPi = 3.14159265358979323846;

double headingOf(P3 from, P3 to) { return std::atan2(to.y - from.y, to.x - from.x) * 180 / kPi; }

// Centre of a city file's cell in world coordinates, z 0.
P3 fileCell(int x, int y, int citySize) { return {10.0 * x + 5, 10.0 * (citySize - y) + 5, 0}; }

// The logo's letters reach down to z -1.43 of its own frame: its ground lies there.
constexpr double kLogoFoot = -1.45;

double unit(int k, int frames) { return frames > 1 ? static_cast<double>(k) / (frames - 1) : 0; }

// A craft along a path: its heading follows the path, it banks into turns
// and pitches with the climb.
void flyAlong(const std::vector<P3>& path, double t, P3& at, Quat& q, double finalHeading = 1e9) {
  const double dt = 0.01;
  at = spline(path, t);
  P3 a = spline(path, std::max(0.0, t - dt)), b = spline(path, std::min(1.0, t + dt));
  P3 c = spline(path, std::min(1.0, t + 3 * dt));
  double h = headingOf(a, b), h2 = headingOf(b, c);
  P3 d = b - a;
  double horizontal = std::hypot(d.x, d.y);
  if (horizontal < 1e-3 && finalHeading < 1e8) h = h2 = finalHeading;
  double turn = std::remainder(h2 - h, 360.0);
  // Sinking or rising nearly straight (a landing), the craft stays level.
  double pitch = horizontal > 0.2 * std::abs(d.z) ? std::atan2(d.z, horizontal) * 180 / kPi : 0;
  q = orientation(h, std::clamp(pitch, -25.0, 25.0), std::clamp(-turn * 4, -30.0, 30.0));
}

CinematicScript title() {
  const int F = 100;
  CinematicScript s("title", "the logo turns into view while a shuttle passes", F);
  s.camera([&](int k, P3& eye, P3& target) {
    double u = ease(unit(k, F));
    eye = spline({{-8, 40, 9}, {-4, 27, 4.5}, {0, 16, 1.5}}, u);
    target = lerp({0, 0, 1.5}, {0, 0, 0}, u);
  });
  s.movingModel("logo", [&](int k, P3& at, Quat& q) {
    double u = ease(unit(k, F));
    at = {0, 0, 0};
    q = orientation(40 * (1 - u) * (1 - u), 0, 0);
  });
  s.movingModel("shuttle", [&](int k, P3& at, Quat& q) {
    flyAlong({{-110, -30, 16}, {0, -26, 12}, {110, -34, 20}}, unit(k, F), at, q);
  });
  s.staticModel("cinground", {0, 0, kLogoFoot});
  return s;
}

CinematicScript credits() {
  // Looping shows keys 2 .. F-1 over and over: key F-1 leads back into key 2.
  // 18 s a turn: under the blur a faster orbit smears the letters.
  const int F = 300;
  CinematicScript s("credits", "an orbit around the logo with the shuttle circling", F);
  auto angle = [&](int k) { return 2 * kPi * (k - 2) / (F - 2); };
  s.camera([&](int k, P3& eye, P3& target) {
    double a = angle(k);
    eye = {18 * std::cos(a), 18 * std::sin(a), 5 + 1.5 * std::sin(2 * a)};
    target = {0, 0, 0.5};
  });
  s.movingModel("logo", [&](int k, P3& at, Quat& q) {
    double a = angle(k);
    at = {0, 0, 0.3 * std::sin(3 * a)};
    q = orientation(a * 180 / kPi - 90 + 15 * std::sin(2 * a), 0, 0);
  });
  s.movingModel("shuttle", [&](int k, P3& at, Quat& q) {
    // A wide ring the other way round: the shuttle crosses the sky behind
    // the logo instead of sweeping past the lens.
    double a = -angle(k) + kPi;
    at = {30 * std::cos(a), 30 * std::sin(a), 9 + 2 * std::sin(a)};
    q = orientation(a * 180 / kPi - 90, 0, 25);
  });
  s.staticModel("cinground", {0, 0, kLogoFoot - 0.3});  // below the logo's lowest bob
  return s;
}

CinematicScript intro() {
  const int F = 150;
  CinematicScript s("intro", "a shuttle comes down over the Moon's plain", F);
  // It sinks from the black sky toward the plain and flies on low over the
  // road; the camera chases it about 40 away, swinging from behind on its
  // left, round its tail, to its right side.
  const std::vector<P3> path = {{-170, 50, 55}, {-90, 25, 30}, {-20, 5, 14}, {50, -5, 9}, {130, -10, 8}};
  s.camera([&](int k, P3& eye, P3& target) {
    double u = unit(k, F);
    target = spline(path, u);
    double e = ease(u), a = (145 + 134 * e) * kPi / 180, r = 44 - 4 * e;
    eye = target + P3{r * std::cos(a), r * std::sin(a), 10 - 8 * e};
  });
  s.movingModel("shuttle", [&](int k, P3& at, Quat& q) { flyAlong(path, unit(k, F), at, q); });
  for (double x : {-200.0, 0.0, 200.0}) s.staticModel("cinground", {x, 0, 0});
  return s;
}

// The story: five shots, each built around its own place far from the
// others, so that cutting the camera from one to the next is a scene change.
CinematicScript story() {
  const int F = 480;  // 43.2 s at 0.09 s per key, the length of story.mp3
  CinematicScript s("story", "arrival, the city, the walls, the rebels, the mission", F);
  const P3 A{0, 0, 0}, B{400, 0, 0}, C{800, 0, 0}, D{1200, 0, 0}, E{1600, 0, 0};
  const P3 parked{-5000, 0, -500};
  struct Shot {
    int first, last;
  };
  const Shot shotA{0, 109}, shotB{110, 209}, shotC{210, 309}, shotD{310, 409}, shotE{410, 479};
  auto local = [](int k, Shot sh) { return static_cast<double>(k - sh.first) / (sh.last - sh.first); };
  auto in = [](int k, Shot sh) { return k >= sh.first && k <= sh.last; };

  const std::vector<P3> landing = {A + P3{-70, 40, 40}, A + P3{-35, 18, 24}, A + P3{-8, 3, 14}, A + P3{0, 0, 10.5},
                                   A + P3{0, 0, 9.8}};
  const std::vector<P3> flyover = {E + P3{0, 70, 14}, E + P3{0, 0, 7}, E + P3{0, -80, 12}};

  s.camera([&](int k, P3& eye, P3& target) {
    if (in(k, shotA)) {
      double u = local(k, shotA);
      eye = A + spline({{-40, -30, 48}, {5, -40, 24}, {24, -24, 14}}, u);
      target = spline(landing, ease(std::min(1.0, u * 1.2)));
    } else if (in(k, shotB)) {
      double u = local(k, shotB);
      eye = B + P3{-15 + 60 * u, 1.5 * std::sin(u * kPi), 2.5 + u};
      target = eye + P3{10, 2 * std::sin(u * 2 * kPi), 0.8};
    } else if (in(k, shotC)) {
      double u = ease(local(k, shotC));
      eye = C + lerp({-22, -45, 3}, {-7, -22, 3.5}, u);
      target = C + lerp({0, 0, 6}, {0, 0, 10}, u);  // the turret stands 13 up
    } else if (in(k, shotD)) {
      double u = ease(local(k, shotD));
      eye = D + lerp({-32, -40, 3}, {-12, -19, 2}, u);
      target = D + lerp({0, 0, 6}, {0, 0, 9}, u);
    } else {
      double u = ease(local(k, shotE));
      eye = E + lerp({0, 22, 1}, {0, 36, 5}, u);
      target = E;
    }
  });

  s.movingModel("shuttle", [&](int k, P3& at, Quat& q) {
    if (in(k, shotA)) {
      flyAlong(landing, ease(std::min(1.0, local(k, shotA) * 1.2)), at, q, 0);
    } else if (in(k, shotE)) {
      flyAlong(flyover, local(k, shotE), at, q);
    } else {
      at = parked;
      q = {};
    }
  });
  // Each scene stands on its own piece of ground.
  for (const P3& place : {A, B + P3{20, 0, 0}, C, D}) s.staticModel("cinground", place);
  // The plain reaches past the picture's edge: the landing is seen from high
  // up, the street along its length.
  for (const P3& more : {P3{-200, 0, 0}, P3{-200, 200, 0}, P3{0, 200, 0}}) s.staticModel("cinground", A + more);
  s.staticModel("cinground", B + P3{220, 0, -0.01});
  s.staticModel("cinground", E + P3{0, 0, kLogoFoot});
  s.staticModel("SpaceportHIGH", A);

  // The street: downtown on the north side, houses and industry south.
  const char* north[5] = {"City1HIGH", "City2HIGH", "City3HIGH", "House1HIGH", "House2HIGH"};
  const char* south[5] = {"Industrial1HIGH", "House3HIGH", "Industrial2HIGH", "City2HIGH", "Industrial3HIGH"};
  for (int i = 0; i < 5; ++i) {
    s.staticModel(north[i], B + P3{10.0 * i, 10, 0});
    s.staticModel(south[i], B + P3{10.0 * i, -10, 0}, orientation(180));
  }
  s.staticModel("LampHIGH", B + P3{14.5, 4.5, 0});
  s.staticModel("LampHIGH", B + P3{34.5, -5.5, 0});
  s.staticModel("barrier", B + P3{22, 2.5, 0}, orientation(20));

  // The city wall with its armed gate.
  for (double x : {-30.0, -20.0, -10.0, 10.0, 20.0, 30.0}) s.staticModel("WallHIGH", C + P3{x, 0, 0});
  s.staticModel("GateHIGH", C);
  s.movingModel("turret", [&](int k, P3& at, Quat& q) {
    at = C + P3{0, 0, 13};
    double u = in(k, shotC) ? local(k, shotC) : 0;
    // The turret's barrels run along its +z and its up is +y: a quarter
    // bank stands it upright, barrels toward the camera (-y), sweeping.
    q = orientation(50 * std::sin(u * 2 * kPi), 0, 90);
  });

  // The rebels' lair.
  s.staticModel("RebelHQHIGH", D);
  s.staticModel("barrier", D + P3{-12, -14, 0}, orientation(35));
  s.staticModel("barrier", D + P3{-5, -17, 0}, orientation(-10));
  s.staticModel("barrier", D + P3{7, -15, 0}, orientation(70));

  s.staticModel("logo", E);
  return s;
}

CinematicScript bosstaunt() {
  const int F = 110;
  CinematicScript s("bosstaunt", "the giant robot of the rebel headquarters", F);
  s.camera([&](int k, P3& eye, P3& target) {
    double u = ease(unit(k, F));
    double a = (-130 + 70 * u) * kPi / 180;
    // It ends at the robot's full height: 12 tall, it fills the frame from 26 away.
    double r = 40 - 14 * u;
    eye = {r * std::cos(a), r * std::sin(a), 12 - 5 * u};
    target = {0, 0, 4 + 2 * u};
  });
  return s;
}

CinematicScript fort() {
  // Fort Kestrel: the compound of a 32-cell city, the fort at file cell (15, 15).
  const int F = 150, N = 31;
  const P3 origin{0, 0, 10};
  const P3 fortCell = fileCell(15, 15, N);  // (155, 165)
  CinematicScript s("fort", "a flight over the walls of the fort", F);
  s.camera([&](int k, P3& eye, P3& target) {
    double u = ease(unit(k, F));
    eye = spline({{155, 10, 45}, {150, 75, 32}, {190, 112, 26}, {218, 165, 24}, {202, 218, 22}}, u) - origin;
    target = lerp(fortCell + P3{0, -25, 5}, fortCell + P3{0, 0, 4}, ease(std::min(1.0, u * 1.5))) - origin;
  });
  return s;
}

CinematicScript lab() {
  // The laboratory: a 16-cell city, the lab at file cell (7, 7), the
  // highway deck over the row south of it.
  const int F = 140, N = 15;
  const P3 origin{0, 0, -2};
  const P3 labCell = fileCell(7, 7, N);  // (75, 85)
  CinematicScript s("lab", "over the wall into the scientific complex", F);
  s.camera([&](int k, P3& eye, P3& target) {
    double u = ease(unit(k, F));
    eye = spline({{0, 10, 40}, {38, 28, 28}, {75, 36, 21}, {120, 60, 17}, {132, 100, 16}}, u) - origin;
    target = lerp(labCell + P3{-10, -20, 2}, labCell + P3{0, 0, 4}, ease(std::min(1.0, u * 1.4))) - origin;
  });
  return s;
}

CinematicScript parking() {
  // The abandoned parking: a 4-cell city, the building at file cell (1, 1);
  // the car on sale waits on its top deck.
  const int F = 110, N = 3;
  const P3 building = fileCell(1, 1, N);  // (15, 25)
  const P3 topDeck = building + P3{5, 11.74, 13.7};
  CinematicScript s("parking", "down to the top deck of the old parking", F);
  s.camera([&](int k, P3& eye, P3& target) {
    double u = ease(unit(k, F));
    eye = spline({{-12, -12, 32}, {20, -2, 24}, {40, 14, 20}, {36, 44, 19}}, u);
    target = lerp(building + P3{0, 0, 4}, topDeck, u);
  });
  return s;
}

CinematicScript arrival() {
  // Around the spaceport's marker, 10.5 above the block; the roof pad lies
  // about 3.4 below it, and the shuttle stands 2.7 above its feet.
  const int F = 130;
  CinematicScript s("arrival", "the shuttle lands on the spaceport roof", F);
  const std::vector<P3> path = {{-45, 22, 18}, {-28, 12, 11}, {-12, 3, 6}, {0, 0, 1.8}, {0, 0, -0.6}};
  auto progress = [&](int k) { return ease(std::min(1.0, unit(k, F) * 1.15)); };
  s.camera([&](int k, P3& eye, P3& target) {
    double u = unit(k, F);
    eye = spline({{5, -38, 20}, {28, -24, 10}, {26, -20, 6}}, u);
    target = spline(path, progress(k));
  });
  s.movingModel("shuttle", [&](int k, P3& at, Quat& q) { flyAlong(path, progress(k), at, q, 0); });
  return s;
}

}  // namespace

std::vector<std::pair<std::string, CinematicScript>> cinematicScripts() {
  return {{"title", title()}, {"credits", credits()},     {"intro", intro()},
          {"story", story()}, {"bosstaunt", bosstaunt()}, {"fort", fort()},
          {"lab", lab()},     {"parking", parking()},     {"arrival", arrival()}};
}

namespace {

DatagenRegistration cinematicsWriter(Writer{"cinematics", kOrderTexts, [](const std::filesystem::path& programFolder) {
                                              for (const auto& [name, script] : cinematicScripts())
                                                common::writeFileAtomically(programFolder / "data" / (name + ".txt"),
                                                                            script.text());
                                            }});

}  // namespace

}  // namespace datagen::texts
