// tarvex-tour: fixed views of the game for judging its look. A developer's
// tool, not part of the program folder.
//
//   tarvex-tour FOLDER OUT     runs the game from program folder FOLDER (which
//                              it may change: start a campaign) on a manual
//                              clock with a fixed seed, and writes menu.png,
//                              carselect.png, title.png, moonmap.png and
//                              street1.png .. street8.png into OUT
//   tarvex-tour --sheet OUT    lays the views found in OUT on one sheet, tour.png
//   tarvex-tour --cinematics FOLDER OUT [NAME...]
//                              plays every cinematic of the game (or those
//                              named), each as the game starts it (the city
//                              ones by entering their city), and writes frames
//                              from start to end of each as
//                              OUT/<name>-<key>.png, and all of them on one
//                              sheet, OUT/cinematics.png
//   tarvex-tour --occlusion FOLDER OUT
//                              draws each street view twice, with the scene's
//                              object-based culling (occlusion included) and
//                              without, writes both as OUT/streetN-culled.png
//                              and OUT/streetN-all.png, and fails unless every
//                              pair is the same picture and nearer faces hid
//                              something
//   tarvex-tour --turrets FOLDER OUT
//                              drives up to an armed gate of the bundled city
//                              with the fire button held, so that its turret
//                              shoots (machine gun, then rockets) and mortar
//                              rounds fall by it, and writes a picture every
//                              0.25 s as OUT/turret-<kind>-<distance>[-low]-<n>.png,
//                              all of them on one sheet, OUT/turrets.png
//
// Each street view prints its mean grey and contrast (standard deviation of
// grey, both 0..1).

#include <ode/ode.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "common/random.h"
#include "game/shell/cinematic.h"
#include "game/shell/form_main.h"
#include "game/shell/window_host.h"
#include "platform/app/clock.h"
#include "render/renderer.h"
#include "scene/material.h"
#include "screen_script.h"
#include "simulation/car.h"
#include "simulation/city_block.h"
#include "simulation/turret.h"
#include "simulation/ode_world.h"

namespace fs = std::filesystem;

namespace {

const char* const kViews[] = {"menu",    "carselect", "title",   "moonmap", "korvane", "korvane-city", "street1",
                              "street2", "street3",   "street4", "street5", "street6", "street7",      "street8"};

// A place on the bundled city's roads: game cell and the way the car faces.
struct Place {
  int x, y;
  int dx, dy;
  const char* what;
};

const Place kPlaces[] = {
    {9, 15, 1, 0, "downtown, east toward the gate"},
    {14, 15, -1, 0, "downtown, west toward the landmark"},
    {8, 19, 0, -1, "downtown, south"},
    {8, 11, 0, 1, "downtown, north"},
    {17, 9, 1, 0, "open street, east"},
    {17, 15, -1, 0, "a gate, from outside"},
    {28, 29, 0, -1, "open street, south"},
    {5, 15, 1, 0, "the landmark, from the west"},
};

struct GreyFigures {
  double mean = 0, contrast = 0;
};

GreyFigures measureGrey(const std::vector<std::uint8_t>& rgba) {
  double sum = 0, sum2 = 0;
  const size_t n = rgba.size() / 4;
  for (size_t i = 0; i < n; ++i) {
    const std::uint8_t* p = &rgba[i * 4];
    const double g = (0.299 * p[0] + 0.587 * p[1] + 0.114 * p[2]) / 255.0;
    sum += g;
    sum2 += g * g;
  }
  GreyFigures f;
  if (n == 0) return f;
  f.mean = sum / double(n);
  f.contrast = std::sqrt(std::max(0.0, sum2 / double(n) - f.mean * f.mean));
  return f;
}

// The game on a clock that moves only by whole cadencer steps.
class Tour {
 public:
  Tour(const fs::path& folder, const fs::path& out) : out_(out) {
    fs::current_path(folder);
    game::TFormOptions options;
    options.configPath = folder / "config.ini";
    options.clock = &clock_;
    host_ = std::make_unique<game::TWindowHost>(false);
    form_ = std::make_unique<game::TFormMain>(*host_, options);
    host_->afterRender = [this](int w, int h) {
      if (!capture_) return;
      capture_(ReadFramebufferRGBA(w, h), w, h);
      capture_ = nullptr;
    };
    if (!form_->FormCreate()) throw std::runtime_error("start-up failed");
    // Start-up seeds from the clock; the stars are its only random picture.
    RandomSeed(20261226);
    for (TGLSkyDome* sky : {form_->GLSky, form_->GLSky2}) {
      sky->Stars.clear();
      sky->AddRandomStars(700, {1, 1, 1, 1}, true);
      sky->AddRandomStars(100, {1, 200 / 255.0f, 200 / 255.0f, 1}, true);
      sky->AddRandomStars(100, {200 / 255.0f, 200 / 255.0f, 1, 1}, true);
      sky->AddRandomStars(100, {1, 1, 200 / 255.0f, 1}, true);
    }
    host_->setCursorPosition(512, 384);
  }

  ~Tour() {
    if (form_) form_->FormClose();
  }

  game::TFormMain& form() { return *form_; }

  void run(double seconds) {
    for (int i = 0; i < int(std::lround(seconds / 0.025)); ++i) step();
  }

  void command(const std::string& word, double seconds = 0.5) {
    form_->screenCommand = word;
    run(seconds);
  }

  // Past the title cinematic to the main menu.
  void toMainMenu() {
    run(0.5);
    skipCinematics();
    run(0.5);
  }

  // Ends the running cinematic and any that it leads to.
  void skipCinematics() {
    for (int i = 0; i < 5 && game::cinematic && form_->cinematicPlaying; ++i) {
      game::cinematic->finish();
      run(0.5);
    }
  }

  // The next drawn frame as OUT/<name>.png; returns its grey figures.
  GreyFigures shot(const std::string& name) {
    GreyFigures figures;
    bool taken = false;
    capture_ = [&](const std::vector<std::uint8_t>& px, int w, int h) {
      figures = measureGrey(px);
      taken = tarvex::writePng((out_ / (name + ".png")).string(), w, h, px.data());
    };
    for (int i = 0; i < 10 && !taken; ++i) step();
    if (!taken) std::fprintf(stderr, "tarvex-tour: no frame for %s\n", name.c_str());
    return figures;
  }

  // The next frame's scene drawn again by two renderers of the tour's own,
  // one with the scene's object-based culling and one without; both
  // pictures written as OUT/<name>-culled.png and OUT/<name>-all.png. Each
  // renderer draws once per view, so that their frame counts (which set the
  // stars' twinkle) stay in step.
  struct CullingPair {
    bool same = false;
    int occluded = 0, meshInstances = 0;
  };
  CullingPair drawWithAndWithoutCulling(const std::string& name) {
    CullingPair pair;
    bool taken = false;
    capture_ = [&](const std::vector<std::uint8_t>&, int w, int h) {
      TGLScene& scene = *form_->GLScene;
      const TGLCamera& camera = form_->GLViewer.Camera ? *form_->GLViewer.Camera : *form_->GLCamera;
      const TGLVisibilityCulling kept = scene.VisibilityCulling;
      if (!culledRenderer_) culledRenderer_ = std::make_unique<TGLRenderer>();
      if (!allRenderer_) allRenderer_ = std::make_unique<TGLRenderer>();
      scene.VisibilityCulling = TGLVisibilityCulling::vcObjectBased;
      culledRenderer_->Render(scene, camera, w, h);
      const std::vector<std::uint8_t> culled = ReadFramebufferRGBA(w, h);
      pair.occluded = culledRenderer_->LastFrame().occluded;
      pair.meshInstances = culledRenderer_->LastFrame().meshInstances;
      scene.VisibilityCulling = TGLVisibilityCulling::vcNone;
      allRenderer_->Render(scene, camera, w, h);
      const std::vector<std::uint8_t> all = ReadFramebufferRGBA(w, h);
      scene.VisibilityCulling = kept;
      pair.same = culled == all;
      taken = tarvex::writePng((out_ / (name + "-culled.png")).string(), w, h, culled.data()) &&
              tarvex::writePng((out_ / (name + "-all.png")).string(), w, h, all.data());
    };
    for (int i = 0; i < 10 && !taken; ++i) step();
    if (!taken) throw std::runtime_error("no frame for " + name);
    return pair;
  }

  // Every frame: traffic stands still and the player's car cannot be hurt.
  std::function<void()> beforeStep;

 private:
  void step() {
    if (beforeStep) beforeStep();
    clock_.advance(0.025);
    form_->runOnce();
  }

  fs::path out_;
  platform::ManualClock clock_{100.0};
  std::unique_ptr<game::TWindowHost> host_;
  std::unique_ptr<game::TFormMain> form_;
  std::function<void(const std::vector<std::uint8_t>&, int, int)> capture_;
  std::unique_ptr<TGLRenderer> culledRenderer_, allRenderer_;
};

TCar* playerCar() {
  if (!ODEWorld) return nullptr;
  for (TCarBase* c : ODEWorld->cars) {
    auto* car = dynamic_cast<TCar*>(c);
    if (car && car->mainBody && car->mainBody->state == 0) return car;
  }
  return nullptr;
}

void freezeTraffic() {
  if (!ODEWorld) return;
  TCar* player = playerCar();
  for (TCarBase* c : ODEWorld->cars) {
    if (c == player) continue;
    for (int p = 0; p < 5; ++p)
      if (dBodyID b = c->partBody(p)) dBodyDisable(b);
  }
}

// Traffic standing where the player's car is to be placed goes out of sight
// (below the ground), and none spawns there, so that the view shows the
// street, not a collision.
void clearPlace(float x, float y) {
  for (TSpawnPoint& s : ODEWorld->spawnPoints)
    if (std::hypot(s.position.x - x, s.position.y - y) < 20) s.spawned = true;
  TCar* player = playerCar();
  for (TCarBase* c : ODEWorld->cars) {
    if (c == player || !c->partBody(0)) continue;
    const dReal* p = dBodyGetPosition(c->partBody(0));
    if (std::hypot(float(p[0]) - x, float(p[1]) - y) > 12) continue;
    for (int part = 0; part < 5; ++part)
      if (dBodyID b = c->partBody(part)) {
        const dReal* q = dBodyGetPosition(b);
        dBodySetPosition(b, q[0], q[1], q[2] - 60);
        dBodyDisable(b);
      }
  }
}

// Moves the whole car, wheels with it, to stand at (x, y) facing (dx, dy).
void placeCar(TCar& car, float x, float y, float dx, float dy) {
  const dReal* p0 = dBodyGetPosition(car.partBody(0));
  const float clearance = float(p0[2]) - ODEWorld->groundHeight(float(p0[0]), float(p0[1]));
  placeCarRigidly(car, glm::vec3(x, y, ODEWorld->groundHeight(x, y) + std::max(clearance, 0.5f) + 0.2f),
                  std::atan2(dy, dx));
}

// Starts the single mission; from then on traffic stands still and the
// player's car cannot be hurt.
void startSingleMission(Tour& tour) {
  game::TFormMain& f = tour.form();
  tour.command("ACTION_Start_Single", 0.5);
  for (int i = 0; i < 400 && !f.gameRunning; ++i) tour.run(0.025);
  if (!f.gameRunning) throw std::runtime_error("the single mission did not start");
  tour.beforeStep = [&f] {
    freezeTraffic();
    for (int i = 0; i < 5; ++i) f.health[i] = std::max(f.health[i], 50.0f);
  };
}

// Puts the player's car at (x, y) facing (dx, dy), the camera close behind it
// at the given height.
void moveCarTo(Tour& tour, float x, float y, float dx, float dy, float cameraHeight = 0) {
  game::TFormMain& f = tour.form();
  TCar* car = playerCar();
  if (!car) throw std::runtime_error("the player's car is gone");
  clearPlace(x, y);
  placeCar(*car, x, y, dx, dy);
  tour.run(0.1);
  // The camera starts behind the car instead of sweeping through the city.
  f.cameraDistance = 3;
  f.cameraHeight = cameraHeight;
  f.GLCamera->SetAbsolutePosition(f.GLDCCamFollow->AbsolutePosition());
}

int runTour(const fs::path& folder, const fs::path& out) {
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  fs::create_directories(out);
  Tour tour(folder, out);
  game::TFormMain& f = tour.form();

  tour.run(1.0);
  tour.shot("title");
  tour.skipCinematics();
  tour.run(1.0);
  tour.shot("menu");
  tour.command("SHOW_Single", 1.0);
  tour.shot("carselect");

  startSingleMission(tour);
  bool goal = true;
  int n = 0;
  for (const Place& p : kPlaces) {
    moveCarTo(tour, p.x * 10 + 5.0f, p.y * 10 + 5.0f, float(p.dx), float(p.dy));
    tour.run(1.5);
    const std::string name = "street" + std::to_string(++n);
    const GreyFigures g = tour.shot(name);
    const bool ok = g.mean >= 0.22 && g.contrast >= 0.14;
    goal = goal && ok;
    std::printf("%s: grey %.3f contrast %.3f %s  (%s)\n", name.c_str(), g.mean, g.contrast, ok ? "ok" : "LOW", p.what);
  }
  tour.beforeStep = nullptr;
  tour.command("ACTION_WorldExitNoSave", 1.0);

  tour.command("ACTION_StartCamp", 0.5);
  tour.skipCinematics();
  tour.run(2.0);
  tour.shot("moonmap");
  std::printf("street views: %s\n", goal ? "every one meets grey >= 0.22 and contrast >= 0.14" : "below the goal");
  return 0;
}

// Lays OUT/<name>.png of each name on one sheet, OUT/<sheet>.png.
int writeSheet(const fs::path& out, const std::vector<std::string>& names, const std::string& sheetName) {
  const int cols = 4, tw = 320, th = 240;
  const int count = int(names.size());
  const int rows = (count + cols - 1) / cols;
  const int w = cols * tw, h = rows * th;
  std::vector<std::uint8_t> sheet(size_t(w) * h * 4, 0);
  for (size_t i = 3; i < sheet.size(); i += 4) sheet[i] = 255;
  for (int k = 0; k < count; ++k) {
    const fs::path file = out / (names[size_t(k)] + ".png");
    if (!fs::exists(file)) continue;
    TGLImage img;
    img.LoadFromFile(file.string());
    if (img.Empty()) continue;
    // Fit inside the tile, aspect kept, by averaging the source pixels of each tile pixel.
    const double scale = std::max(double(img.Width) / tw, double(img.Height) / th);
    const int ow = int(img.Width / scale), oh = int(img.Height / scale);
    const int x0 = (k % cols) * tw + (tw - ow) / 2, y0 = (k / cols) * th + (th - oh) / 2;
    for (int y = 0; y < oh; ++y)
      for (int x = 0; x < ow; ++x) {
        const int sx0 = int(x * scale), sx1 = std::max(sx0 + 1, int((x + 1) * scale));
        const int sy0 = int(y * scale), sy1 = std::max(sy0 + 1, int((y + 1) * scale));
        unsigned sum[3] = {0, 0, 0}, cnt = 0;
        for (int sy = sy0; sy < std::min(sy1, img.Height); ++sy)
          for (int sx = sx0; sx < std::min(sx1, img.Width); ++sx) {
            const std::uint8_t* p = &img.Pixels[(size_t(sy) * img.Width + sx) * 4];
            for (int c = 0; c < 3; ++c) sum[c] += p[c];
            ++cnt;
          }
        std::uint8_t* d = &sheet[(size_t(y0 + y) * w + x0 + x) * 4];
        for (int c = 0; c < 3; ++c) d[c] = std::uint8_t(cnt ? sum[c] / cnt : 0);
      }
  }
  return tarvex::writePng((out / (sheetName + ".png")).string(), w, h, sheet.data()) ? 0 : 1;
}

// A cinematic as the game starts it: from the menu, or by entering a city.
struct CinematicStart {
  const char* name;
  const char* city;  // entered through `entry`; none: played from the menu
  const char* entry;
  bool loop, blur;
};

const CinematicStart kCinematics[] = {
    {"title", nullptr, nullptr, false, true},
    {"credits", nullptr, nullptr, true, true},
    {"intro", nullptr, nullptr, false, false},
    {"story", nullptr, nullptr, false, false},
    {"bosstaunt", "Rebel Headquarters", "SW", false, false},
    {"fort", "Sirsalis", "SW", false, false},
    {"lab", "Zeeman", "SW", false, false},
    {"parking", "Crisium", "SW", false, false},
    {"arrival", "Eratosthenes", "Spaceport", false, false},
};

int runCinematics(const fs::path& folder, const fs::path& out, const std::vector<std::string>& only) {
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  fs::create_directories(out);
  Tour tour(folder, out);
  game::TFormMain& f = tour.form();
  tour.toMainMenu();
  std::vector<std::string> names;
  for (const CinematicStart& c : kCinematics) {
    if (!only.empty() && std::find(only.begin(), only.end(), c.name) == only.end()) continue;
    if (c.city) {
      f.cityName = c.city;
      f.enterCity(c.entry, "buggy", "machinegun", 5, 5, -100);
    } else {
      f.playCinematic(c.name, "SHOW_MainMenu", c.loop, c.blur, glm::vec3(0));
    }
    if (!f.cinematicPlaying || !game::cinematic) {
      std::fprintf(stderr, "tarvex-tour: %s did not start\n", c.name);
      continue;
    }
    // Keys from the first shown to the last, one picture every 50 keys, at least three.
    const int keys = game::cinematic->frameCount;
    const int pictures = std::max(3, keys / 50);
    for (int i = 0; i < pictures && f.cinematicPlaying; ++i) {
      const int key = 2 + (keys - 4) * i / (pictures - 1);
      while (f.cinematicPlaying && game::cinematic->frame < key) tour.run(0.025);
      if (!f.cinematicPlaying) break;
      const std::string name = std::string(c.name) + "-" + std::to_string(key);
      const GreyFigures g = tour.shot(name);
      names.push_back(name);
      std::printf("%s: grey %.3f contrast %.3f\n", name.c_str(), g.mean, g.contrast);
    }
    tour.skipCinematics();
    tour.run(1.0);
    if (c.city) tour.command("ACTION_WorldExitNoSave", 1.0);
  }
  return writeSheet(out, names, "cinematics");
}

// The armed gate nearest to the open street east of downtown.
TCityBlock* armedGate() {
  TCityBlock* best = nullptr;
  float bestDistance = 1e9f;
  for (TCityBlock* b : ODEWorld->cityBlocks) {
    if (!b->armed) continue;
    const glm::vec3 p = b->lowModel->AbsolutePosition();
    const float d = std::hypot(p.x - 175, p.y - 155);
    if (d < bestDistance) best = b, bestDistance = d;
  }
  return best;
}

int runTurrets(const fs::path& folder, const fs::path& out) {
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  fs::create_directories(out);
  Tour tour(folder, out);
  game::TFormMain& f = tour.form();
  tour.toMainMenu();
  startSingleMission(tour);
  TCityBlock* gate = armedGate();
  if (!gate) throw std::runtime_error("no armed gate in the city");
  const glm::vec3 g = gate->lowModel->AbsolutePosition();
  // Out of the gate across its wall, toward the open street east of downtown.
  bool wallAlongY = false;
  for (TCityBlock* b : ODEWorld->cityBlocks) {
    const glm::vec3 p = b->lowModel->AbsolutePosition();
    const bool wallOrGate = b->structure == "Wall" || b->structure == "Gate";
    if (wallOrGate && std::abs(p.x - g.x) < 1 && std::abs(std::abs(p.y - g.y) - 10) < 1) wallAlongY = true;
  }
  const glm::vec2 outward = wallAlongY ? glm::vec2(175 > g.x ? 1 : -1, 0) : glm::vec2(0, 155 > g.y ? 1 : -1);
  std::printf("armed gate at %.0f, %.0f; approach from %+.0f, %+.0f\n", g.x, g.y, outward.x, outward.y);
  std::vector<std::string> names;
  const auto holdFire = tour.beforeStep;
  // Machine gun and rockets, near and far, the camera at its highest (as the
  // game starts it) and at its lowest (looking up, by mouse look).
  struct Pass {
    int kind;
    float distance, cameraHeight;
  };
  const Pass passes[] = {{0, 20, 2}, {0, 35, 2}, {0, 35, -0.5f}, {1, 25, 2}, {1, 35, -0.5f}};
  for (const auto& [kind, distance, cameraHeight] : passes) {
    const glm::vec2 at = glm::vec2(g.x, g.y) + outward * distance;
    f.leftButtonDown = false;
    moveCarTo(tour, at.x, at.y, -outward.x, -outward.y, cameraHeight);
    tour.run(1.0);
    if (!gate->turret) {
      std::printf("no turret from %.0f away: the gate's block is not active\n", distance);
      continue;
    }
    gate->turret->weaponKind = std::uint8_t(kind);
    tour.beforeStep = [&f, holdFire] {
      holdFire();
      f.leftButtonDown = true;
    };
    // Mortar rounds as an enemy car's would come, from beside the gate toward the car.
    const glm::vec3 car = f.GLDCcam->AbsolutePosition();
    for (int i = 0; i < 2; ++i) {
      const glm::vec3 from = glm::vec3(g.x, g.y, g.z + 3) + glm::vec3(outward * 3.0f, 0) +
                             glm::vec3(-outward.y, outward.x, 0) * float(4 * i - 2);
      ODEWorld->fireMortar(from, glm::normalize(car - from + glm::vec3(0, 0, distance * 0.3f)));
    }
    for (int n = 0; n < 8; ++n) {
      tour.run(0.225);
      const std::string name = std::string("turret-") + (kind == 0 ? "gun" : "rockets") + "-" +
                               std::to_string(int(distance)) + (cameraHeight < 0 ? "-low-" : "-") + std::to_string(n);
      tour.shot(name);
      names.push_back(name);
    }
    tour.beforeStep = holdFire;
  }
  f.leftButtonDown = false;
  tour.beforeStep = nullptr;
  tour.command("ACTION_WorldExitNoSave", 1.0);
  return writeSheet(out, names, "turrets");
}

}  // namespace

// The street views with and without culling: the same pictures, with faces
// hiding something in each (so the comparison covers the occlusion).
int runOcclusion(const fs::path& folder, const fs::path& out) {
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  fs::create_directories(out);
  Tour tour(folder, out);
  tour.toMainMenu();
  startSingleMission(tour);
  bool ok = true;
  int n = 0, hidden = 0;
  for (const Place& p : kPlaces) {
    moveCarTo(tour, p.x * 10 + 5.0f, p.y * 10 + 5.0f, float(p.dx), float(p.dy));
    tour.run(1.5);
    const std::string name = "street" + std::to_string(++n);
    const Tour::CullingPair pair = tour.drawWithAndWithoutCulling(name);
    ok = ok && pair.same;
    hidden += pair.occluded;
    std::printf("%s: %s, %d of %d mesh parts left out behind nearer faces  (%s)\n", name.c_str(),
                pair.same ? "same picture" : "PICTURES DIFFER", pair.occluded, pair.meshInstances + pair.occluded,
                p.what);
  }
  tour.beforeStep = nullptr;
  tour.command("ACTION_WorldExitNoSave", 1.0);
  if (hidden == 0) std::printf("occlusion: nearer faces hid nothing in any view: the comparison says nothing\n");
  ok = ok && hidden > 0;
  std::printf("occlusion: %s\n", ok ? "every street view is the same with and without it" : "FAILED");
  return ok ? 0 : 1;
}

int main(int argc, char** argv) {
  try {
    if (argc == 3 && std::string(argv[1]) == "--sheet")
      return writeSheet(fs::absolute(argv[2]), {std::begin(kViews), std::end(kViews)}, "tour");
    if (argc == 4 && std::string(argv[1]) == "--occlusion")
      return runOcclusion(fs::absolute(argv[2]), fs::absolute(argv[3]));
    if (argc == 4 && std::string(argv[1]) == "--turrets")
      return runTurrets(fs::absolute(argv[2]), fs::absolute(argv[3]));
    if (argc >= 4 && std::string(argv[1]) == "--cinematics")
      return runCinematics(fs::absolute(argv[2]), fs::absolute(argv[3]), {argv + 4, argv + argc});
    if (argc == 3) return runTour(fs::absolute(argv[1]), fs::absolute(argv[2]));
    std::fprintf(stderr,
                 "usage: tarvex-tour FOLDER OUT | tarvex-tour --sheet OUT | tarvex-tour --cinematics FOLDER OUT "
                 "[NAME...] | tarvex-tour --turrets FOLDER OUT | tarvex-tour --occlusion FOLDER OUT\n");
    return 2;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "tarvex-tour: %s\n", e.what());
    return 1;
  }
}
