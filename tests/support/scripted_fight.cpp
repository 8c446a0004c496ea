#include "scripted_fight.h"

#include <algorithm>
#include <cmath>
#include <climits>
#include <queue>
#include <fstream>
#include <stdexcept>

#include <glm/gtc/matrix_transform.hpp>
#include <ode/ode.h>

#include "common/profile_file.h"
#include "common/random.h"
#include "simulation/car.h"
#include "simulation/city_block.h"
#include "simulation/form_main.h"
#include "simulation/ode_world.h"
#include "simulation/routes.h"

namespace fs = std::filesystem;

namespace fight {

namespace {

constexpr const char* kCity = "SingleCity";
// Seconds of each weapon in turn: machine gun, rockets, mortar.
constexpr double kWeaponTimes[3] = {20, 10, 10};
// A rebel car this near the player is hit every kHitInterval seconds.
constexpr float kHitRange = 40;
constexpr double kHitInterval = 5;
// A rebel car is set on the road ahead every kRebelInterval seconds while
// fewer than kMostCars cars are in the level, kRebelAhead cells along the
// loop, where no car stands within kRebelClearance metres.
constexpr double kRebelInterval = 1.5;
constexpr int kMostCars = 10;
constexpr size_t kRebelAhead = 4;
constexpr float kRebelClearance = 8;
// Driving: top speed on a straight, speed at a corner (m/s), and how far from
// a waypoint it counts as reached (m).
constexpr float kCruise = 13, kCornerSpeed = 5, kReached = 4.5f;
// A car that stays within kBlockedDistance of one point this long backs up
// for kBackUpSeconds; one that reaches no waypoint for kLostSeconds is set
// down at the next one.
constexpr float kBlockedDistance = 1.0f;
constexpr double kBlockedSeconds = 2.0, kBackUpSeconds = 1.5, kLostSeconds = 20;

TCar* playerCar() {
  if (!ODEWorld) return nullptr;
  for (TCarBase* base : ODEWorld->cars)
    if (auto* car = dynamic_cast<TCar*>(base); car && car->mainBody && car->mainBody->state == 0) return car;
  return nullptr;
}

glm::vec2 cellCentre(glm::ivec2 c) { return {10.0f * c.x + 5, 10.0f * c.y + 5}; }

int countTree(const TGLBaseSceneObject& o) {
  int n = o.Count();
  for (int i = 0; i < o.Count(); ++i) n += countTree(*o.Children(i));
  return n;
}

// The road path from `from` to `to` with the fewest cells, and of those the
// fewest turns (a cell costs kTurnCost-th of a turn): corners far apart, as a
// driver takes them. Empty when `to` cannot be reached; else the cells after
// `from` up to `to`.
constexpr int kCellCost = 4, kTurnCost = 3;
std::vector<glm::ivec2> roadPath(const TODE& world, int n, glm::ivec2 from, glm::ivec2 to) {
  const glm::ivec2 steps[4] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
  const int cells = (n + 1) * (n + 1);
  auto state = [&](glm::ivec2 c, int d) { return (c.x * (n + 1) + c.y) * 4 + d; };
  std::vector<int> cost(size_t(cells * 4), INT32_MAX), previous(size_t(cells * 4), -1);
  using Entry = std::pair<int, int>;  // cost, state
  std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> open;
  for (int d = 0; d < 4; ++d) {
    cost[size_t(state(from, d))] = 0;
    open.push({0, state(from, d)});
  }
  int best = -1;
  while (!open.empty()) {
    const auto [c, s] = open.top();
    open.pop();
    if (c != cost[size_t(s)]) continue;
    const glm::ivec2 cell((s / 4) / (n + 1), (s / 4) % (n + 1));
    if (cell == to) {
      best = s;
      break;
    }
    for (int d = 0; d < 4; ++d) {
      const glm::ivec2 next = cell + steps[d];
      if (!simulation::isRouteRoad(world.roadGrid, n, next.x, next.y)) continue;
      const int k = c + kCellCost + (d == s % 4 ? 0 : kTurnCost);
      const int t = state(next, d);
      if (k < cost[size_t(t)]) cost[size_t(t)] = k, previous[size_t(t)] = s, open.push({k, t});
    }
  }
  std::vector<glm::ivec2> path;
  for (int s = best; s >= 0 && previous[size_t(s)] >= 0; s = previous[size_t(s)])
    path.push_back({(s / 4) / (n + 1), (s / 4) % (n + 1)});
  std::reverse(path.begin(), path.end());
  return path;
}

// The indices of the corners of a path of neighbouring cells (and of its last cell).
std::vector<size_t> corners(const std::vector<glm::ivec2>& path) {
  std::vector<size_t> out;
  for (size_t i = 0; i < path.size(); ++i) {
    const bool last = i + 1 == path.size();
    if (last || i == 0 || path[i + 1] - path[i] != path[i] - path[i - 1]) out.push_back(i);
  }
  return out;
}

}  // namespace

fs::path makeFightFolder(const fs::path& dist, const fs::path& folder) {
  fs::remove_all(folder);
  fs::create_directories(folder / "atlas");
  for (const char* sub : {"data", "music"}) fs::create_directory_symlink(dist / sub, folder / sub);
  for (const auto& e : fs::directory_iterator(dist / "atlas")) {
    const fs::path to = folder / "atlas" / e.path().filename();
    if (e.path().filename() == std::string(kCity) + ".ini")
      fs::copy_file(e.path(), to);
    else
      fs::create_symlink(e.path(), to);
  }
  common::ProfileFile city(folder / "atlas" / (std::string(kCity) + ".ini"));
  city.writeInteger("General", "Rebels", 100);
  std::ofstream(folder / "config.ini", std::ios::binary)
      << "[General]\r\nFullscreen=0\r\nResolution=1024\r\nHighPoly=1\r\nDifficulty=0.5\r\nMusicON=0\r\n";
  return folder / "config.ini";
}

void Census::take(const game::TFormMain& f) {
  *this = Census{};
  if (!ODEWorld) return;
  projectiles =
      int(ODEWorld->bullets.size() + ODEWorld->mortars.size() + ODEWorld->rockets.size() + ODEWorld->shells.size());
  effects = f.GLDCFX ? countTree(*f.GLDCFX) : 0;
  cars = int(ODEWorld->cars.size());
  walkers = int(ODEWorld->walkers.size() + ODEWorld->pedestrians.size());
  for (TGLPerlinPFXManager* m : {f.GLPerlinPFXSmoke, f.GLPerlinPFXFire})
    if (m) particles += int(m->Particles().size());
}

void Census::most(const Census& o) {
  projectiles = std::max(projectiles, o.projectiles);
  effects = std::max(effects, o.effects);
  cars = std::max(cars, o.cars);
  walkers = std::max(walkers, o.walkers);
  particles = std::max(particles, o.particles);
}

ScriptedFight::ScriptedFight(game::TFormMain& form, std::uint32_t seed) : form_(form), seed_(seed) {}

ScriptedFight::~ScriptedFight() {
  if (handler_) form_.GLCadencer->removeProgressHandler(handler_);
  if (::playerInput == this) ::playerInput = previousInput_;
  form_.leftButtonDown = false;
}

void ScriptedFight::startMission() {
  RandomSeed(seed_);
  form_.screenCommand = "ACTION_Start_Single";
}

bool ScriptedFight::started() const {
  return ODEWorld && form_.gameRunning && !form_.cinematicPlaying && playerCar() && form_.cityName == kCity;
}

void ScriptedFight::begin() {
  TCar* car = playerCar();
  if (!car || !ODEWorld) throw std::runtime_error("the fight has no player's car");
  const int n = form_.citySize;
  const glm::vec3 at = car->mainBody->AbsolutePosition();
  glm::ivec2 start(int(at.x / 10), int(at.y / 10));
  if (!simulation::isRouteRoad(ODEWorld->roadGrid, n, start.x, start.y)) {
    // The start may stand beside the road: the nearest road cell.
    float best = 1e9f;
    for (int x = 0; x <= n; ++x)
      for (int y = 0; y <= n; ++y)
        if (simulation::isRouteRoad(ODEWorld->roadGrid, n, x, y) &&
            glm::distance(glm::vec2(x, y), glm::vec2(start)) < best)
          best = glm::distance(glm::vec2(x, y), glm::vec2(start)), start = {x, y};
  }
  auto reached = [&](glm::ivec2 c) { return c == start || !roadPath(*ODEWorld, n, start, c).empty(); };

  // A road cell reached from the start beside each armed gate, taken round the city's centre.
  std::vector<glm::ivec2> targets;
  for (const TCityBlock* b : ODEWorld->cityBlocks) {
    if (b->structure != "Gate" || !b->armed) continue;
    ++armedGates_;
    const glm::vec3 p = b->lowModel->Position.asVector();
    const glm::ivec2 gate(int(p.x / 10), int(p.y / 10));
    glm::ivec2 best(-1);
    float bestDistance = 1e9f;
    for (int x = std::max(0, gate.x - 3); x <= std::min(n, gate.x + 3); ++x)
      for (int y = std::max(0, gate.y - 3); y <= std::min(n, gate.y + 3); ++y) {
        const float d = glm::distance(glm::vec2(x, y), glm::vec2(gate));
        if (d >= 1.5f && d < bestDistance && reached({x, y})) best = {x, y}, bestDistance = d;
      }
    if (best.x >= 0 && std::find(targets.begin(), targets.end(), best) == targets.end()) targets.push_back(best);
  }
  // The far corners of the reached roads as well, so that the loop crosses the city.
  const glm::ivec2 far[4] = {{0, 0}, {n, 0}, {n, n}, {0, n}};
  for (glm::ivec2 corner : far) {
    glm::ivec2 best(-1);
    float bestDistance = 1e9f;
    for (int x = 0; x <= n; ++x)
      for (int y = 0; y <= n; ++y) {
        const float d = glm::distance(glm::vec2(x, y), glm::vec2(corner));
        if (d < bestDistance && reached({x, y})) best = {x, y}, bestDistance = d;
      }
    if (best.x >= 0 && std::find(targets.begin(), targets.end(), best) == targets.end()) targets.push_back(best);
  }
  const glm::vec2 centre(n / 2.0f);
  std::sort(targets.begin(), targets.end(), [&](glm::ivec2 a, glm::ivec2 b) {
    const float aa = std::atan2(a.y - centre.y, a.x - centre.x), ab = std::atan2(b.y - centre.y, b.x - centre.x);
    return aa != ab ? aa < ab : (a.x != b.x ? a.x < b.x : a.y < b.y);
  });
  if (targets.size() < 2) throw std::runtime_error("the city has no roads for the fight's loop");

  // Start, then round the targets and back to the first: corners only.
  std::vector<glm::ivec2> cells = roadPath(*ODEWorld, n, start, targets[0]);
  for (size_t i = 0; i < targets.size(); ++i) {
    const std::vector<glm::ivec2> leg = roadPath(*ODEWorld, n, targets[i], targets[(i + 1) % targets.size()]);
    cells.insert(cells.end(), leg.begin(), leg.end());
  }
  cells_ = cells;
  cornerCell_ = corners(cells);
  for (size_t i : cornerCell_) loop_.push_back(cells[i]);
  if (loop_.size() < 2) throw std::runtime_error("the fight's loop is too short");
  next_ = 0;

  previousInput_ = ::playerInput;
  ::playerInput = this;
  handler_ =
      form_.GLCadencer->addProgressHandler(platform::ProgressStage::Managers, [this](double dt, double) { step(dt); });
  // The cursor a little above the middle, above the horizon: the gun keeps
  // the aim it had, along the car (the fight stays the same for a seed).
  form_.host().setCursorPosition(form_.screenCenterX, form_.screenCenterY - form_.screenCenterY / 6);
  for (TCarBase* c : ODEWorld->cars) knownCars_.push_back(c);
}

bool ScriptedFight::keyDown(int vk) const {
  const std::uint8_t* k = form_.keys;
  if (vk == k[0]) return forward_;
  if (vk == k[1]) return backward_;
  if (vk == k[2]) return left_;
  if (vk == k[3]) return right_;
  if (weaponKey_ >= 0 && vk == k[9 + weaponKey_]) return true;
  return false;
}

void ScriptedFight::setCursorPos(int x, int y) { form_.host().setCursorPosition(x, y); }

void ScriptedFight::step(double dt) {
  if (!ODEWorld || !form_.gameRunning) return;
  TCar* car = playerCar();
  if (!car) return;
  TMainCarBody& body = *car->mainBody;
  body.health[0] = body.maxBodyHealth;
  for (int w = 1; w < 5; ++w) body.health[w] = body.maxWheelHealth;
  form_.leftButtonDown = true;
  body.keyFire = true;

  // The weapons in turn; a weapon key is held for one frame.
  const double cycle = kWeaponTimes[0] + kWeaponTimes[1] + kWeaponTimes[2];
  const double phase = std::fmod(time_, cycle), nextPhase = std::fmod(time_ + dt, cycle);
  weaponKey_ = -1;
  for (int w = 0, from = 0; w < 3; from += int(kWeaponTimes[w]), ++w)
    if (phase <= from && nextPhase > from) weaponKey_ = w;
  if (weaponKey_ > 0) form_.gunAllowed[weaponKey_] = true;
  time_ += dt;

  steer(*car, dt);
  sinceHit_ += dt;
  if (sinceHit_ >= kHitInterval) hitRebel(*car);
  sinceRebel_ += dt;
  if (sinceRebel_ >= kRebelInterval) addRebel(*car);
  countCars();
}

void ScriptedFight::steer(TCar& car, double dt) {
  const dReal* p = dBodyGetPosition(car.chassisBody);
  const dReal* v = dBodyGetLinearVel(car.chassisBody);
  const glm::vec2 at{float(p[0]), float(p[1])};
  const float speed = glm::length(glm::vec2(float(v[0]), float(v[1])));
  const dReal* r = dBodyGetRotation(car.chassisBody);  // rows of 4: the chassis' x axis is its first column
  const glm::vec2 forward = glm::normalize(glm::vec2(float(r[0]), float(r[4])) + glm::vec2(1e-6f, 0));

  glm::vec2 target = cellCentre(loop_[next_]);
  if (glm::distance(at, target) < kReached) {
    next_ = (next_ + 1) % loop_.size();
    ++reached_;
    sinceWaypoint_ = 0;
    target = cellCentre(loop_[next_]);
  }
  sinceWaypoint_ += dt;
  if (sinceWaypoint_ > kLostSeconds) {
    relocate(car, loop_[next_]);
    return;
  }

  const glm::vec2 to = target - at;
  const float distance = glm::length(to);
  const float angle = std::atan2(forward.x * to.y - forward.y * to.x, glm::dot(forward, to));
  // Slow enough at a corner to make the turn.
  const float limit = std::abs(angle) > 0.6f ? kCornerSpeed : std::clamp(distance * 0.7f, kCornerSpeed, kCruise);
  // The right key turns the steering toward the right (steerTarget grows).
  const float wanted = std::clamp(-1.5f * angle, -car.maxSteer, car.maxSteer);
  right_ = car.steerTarget < wanted - car.turnSpeed;
  left_ = car.steerTarget > wanted + car.turnSpeed;
  forward_ = speed < limit;
  backward_ = speed > limit + 3;

  if (backUp_ > 0) {
    backUp_ -= dt;
    forward_ = false;
    backward_ = true;
    std::swap(left_, right_);
    return;
  }
  if (glm::distance(at, blockedAt_) > kBlockedDistance) {
    blockedAt_ = at;
    blockedFor_ = 0;
  } else if ((blockedFor_ += dt) > kBlockedSeconds) {
    blockedFor_ = 0;
    backUp_ = kBackUpSeconds;
  }
}

void ScriptedFight::relocate(TCar& car, glm::ivec2 cell) {
  ++relocations_;
  sinceWaypoint_ = 0;
  backUp_ = 0;
  const glm::vec2 to2 = cellCentre(cell);
  const glm::vec2 ahead = cellCentre(loop_[(next_ + 1) % loop_.size()]) - to2;
  const glm::vec3 to(to2.x, to2.y, ODEWorld->groundHeight(to2.x, to2.y) + 1.5f);
  placeCarRigidly(car, to, std::atan2(ahead.y, ahead.x + 1e-6f));
}

void ScriptedFight::hitRebel(TCar& player) {
  const glm::vec3 at = player.mainBody->AbsolutePosition();
  TCar* nearest = nullptr;
  float best = kHitRange;
  for (TCarBase* base : ODEWorld->cars) {
    auto* c = dynamic_cast<TCar*>(base);
    if (!c || c == &player || c->mainBody->state != 3) continue;
    const float d = glm::distance(c->mainBody->AbsolutePosition(), at);
    if (d < best) best = d, nearest = c;
  }
  if (!nearest) return;
  sinceHit_ = 0;
  nearest->mainBody->health[0] = -1;  // as a hit that destroys it: the next step burns it
}

void ScriptedFight::addRebel(TCar& player) {
  if (int(ODEWorld->cars.size()) >= kMostCars) return;
  // The loop's cell nearest the car between the corner it left and the one it drives to.
  const glm::vec2 at = glm::vec2(player.mainBody->AbsolutePosition());
  const size_t to = cornerCell_[next_], from = cornerCell_[(next_ + loop_.size() - 1) % loop_.size()];
  size_t here = to;
  float nearest = 1e9f;
  for (size_t k = from; k != to; k = (k + 1) % cells_.size())
    if (const float d = glm::distance(cellCentre(cells_[k]), at); d < nearest) nearest = d, here = k;
  for (size_t k = kRebelAhead; k < kRebelAhead + 3; ++k) {
    const glm::vec2 c = cellCentre(cells_[(here + k) % cells_.size()]);
    if (glm::distance(c, at) > FormMain->viewDistance - 5) return;
    bool clear = true;
    for (TCarBase* base : ODEWorld->cars) {
      const dReal* p = dBodyGetPosition(base->partBody(0));
      clear = clear && glm::distance(c, glm::vec2(float(p[0]), float(p[1]))) >= kRebelClearance;
    }
    if (!clear) continue;
    static const char* const types[6] = {"buggy", "rapid", "tractor", "lunochod", "patrol", "police"};
    static const char* const weapons[3] = {"machinegun", "rocketlauncher", "mortarlauncher"};
    const char* type = types[Random(6)];
    ODEWorld->addCar("enemy", type, c.x, c.y, -100, 0, ODEWorld->randomHeading(), weapons[Random(3)]);
    sinceRebel_ = 0;
    return;
  }
}

std::uint64_t ScriptedFight::digest() const {
  std::uint64_t h = 14695981039346656037ull;
  auto add = [&](std::int64_t v) { h = (h ^ std::uint64_t(v)) * 1099511628211ull; };
  add(spawned_), add(destroyed_), add(reached_), add(relocations_);
  if (ODEWorld)
    for (TCarBase* base : ODEWorld->cars) {
      const dReal* p = dBodyGetPosition(base->partBody(0));
      for (int i = 0; i < 3; ++i) add(std::llround(p[i] * 1000));
    }
  return h;
}

void ScriptedFight::countCars() {
  std::vector<const void*> now, wrecks;
  for (TCarBase* base : ODEWorld->cars) {
    now.push_back(base);
    if (std::find(knownCars_.begin(), knownCars_.end(), base) == knownCars_.end()) ++spawned_;
    auto* c = dynamic_cast<TCar*>(base);
    if (c && c->mainBody->state == 1) {
      wrecks.push_back(base);
      if (std::find(wrecks_.begin(), wrecks_.end(), base) == wrecks_.end()) ++destroyed_;
    }
  }
  knownCars_ = std::move(now);
  wrecks_ = std::move(wrecks);
}

}  // namespace fight
