// Frame gaps of a scripted fight (tests/support/scripted_fight.h) played
// through the game's own frame loop and renderer in a 1024 x 768 window: the
// wall time of each turn of the loop (events, one cadencer step, the timer,
// the redraw and the buffer swap) on a clock that moves one step per turn,
// so that the same seed plays the same fight. Prints the worst gap, the 99th
// percentile and the frames over 30 ms:
//   bench render.fight.gap.worst: <ms> ms
//   bench render.fight.gap.p99: <ms> ms
//   bench render.fight.gap.over30: <n> frames
// and on stderr what each long frame held (its step, draw and swap times,
// the renderer's first-time work, the level's census) and the time the level
// took to load. FIGHT_SECONDS sets the fight's length (60); FIGHT_LOG=1
// prints every frame; FIGHT_SHOTS=<folder> keeps a picture every 5 s there
// (fight-<n>.png). The driver's shader cache is a fresh folder unless
// MESA_SHADER_CACHE_DIR or MESA_SHADER_CACHE_DISABLE is set.

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <vector>

#include "game/shell/cinematic.h"
#include "game/shell/form_main.h"
#include "game/shell/window_host.h"
#include "platform/app/clock.h"
#include "screen_script.h"
#include "scripted_fight.h"

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;

double ms(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double, std::milli>(b - a).count(); }

// CLOCK_MONOTONIC seconds, as perf stamps its samples.
double monotonic() {
  timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return double(t.tv_sec) + t.tv_nsec * 1e-9;
}

struct Frame {
  double total = 0, step = 0, draw = 0, swap = 0, at = 0;
  TGLRenderer::Statistics render;
  fight::Census census;
  int spawned = 0, destroyed = 0;
};

}  // namespace

int main() {
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  const char* secondsText = std::getenv("FIGHT_SECONDS");
  const double seconds = secondsText ? std::max(1.0, std::atof(secondsText)) : 60;
  const bool logAll = std::getenv("FIGHT_LOG") && std::string(std::getenv("FIGHT_LOG")) == "1";
  const fs::path folder = fs::temp_directory_path() / "bench_render_fight";
  const fs::path config = fight::makeFightFolder(TARVEX_DIST_DIR, folder);
  fs::current_path(folder);
  // The driver's shader cache starts empty, as on a player's first run, so
  // that every run measures the same work.
  if (!std::getenv("MESA_SHADER_CACHE_DIR") && !std::getenv("MESA_SHADER_CACHE_DISABLE"))
    setenv("MESA_SHADER_CACHE_DIR", (folder / "shader-cache").c_str(), 1);

  platform::ManualClock clock(100.0);
  std::unique_ptr<game::TWindowHost> host;
  try {
    host = std::make_unique<game::TWindowHost>(false);
  } catch (const std::exception& e) {
    std::printf("bench render.fight.gap: skipped (%s)\n", e.what());
    return 0;
  }
  int status = 0;
  {
    game::TFormOptions options;
    options.configPath = config;
    options.clock = &clock;
    game::TFormMain form(*host, options);
    if (!form.FormCreate()) {
      std::printf("bench render.fight.gap: failed (start-up)\n");
      return 1;
    }
    auto turn = [&] {
      clock.advance(0.025);
      form.runOnce();
    };
    // Past the title to the main menu.
    for (int i = 0; i < 40; ++i) turn();
    for (int i = 0; i < 5 && game::cinematic && form.cinematicPlaying; ++i) {
      game::cinematic->finish();
      for (int k = 0; k < 20; ++k) turn();
    }
    for (int i = 0; i < 20; ++i) turn();

    fight::ScriptedFight script(form);
    const auto loadStart = Clock::now();
    script.startMission();
    for (int i = 0; i < 4000 && !script.started(); ++i) turn();
    if (!script.started()) {
      std::printf("bench render.fight.gap: failed (the single mission did not start)\n");
      return 1;
    }
    const double loadMs = ms(loadStart, Clock::now());
    script.begin();

    // Stamps inside a turn: after the frame handler (the physics), after the
    // drawing (before the swap).
    Clock::time_point stepped, drawn;
    form.GLCadencer->addProgressHandler(platform::ProgressStage::Frame,
                                        [&](double, double) { stepped = Clock::now(); });
    const char* shots = std::getenv("FIGHT_SHOTS");
    int frameIndex = 0;
    host->afterRender = [&](int w, int h) {
      glFinish();
      drawn = Clock::now();
      if (shots && frameIndex % 200 == 199) {
        const std::vector<std::uint8_t> px = ReadFramebufferRGBA(w, h);
        const std::string file = std::string(shots) + "/fight-" + std::to_string(frameIndex / 200) + ".png";
        tarvex::writePng(file, w, h, px.data());
      }
    };

    const int frames = int(std::lround(seconds / 0.025));
    std::vector<Frame> log;
    log.reserve(size_t(frames));
    fight::Census census, most;
    for (int i = 0; i < frames && script.started(); ++i) {
      frameIndex = i;
      const int spawned = script.carsSpawned(), destroyed = script.carsDestroyed();
      clock.advance(0.025);
      const double at = monotonic();
      const auto t0 = Clock::now();
      stepped = drawn = t0;
      form.runOnce();
      const auto t1 = Clock::now();
      Frame f;
      f.at = at;
      f.total = ms(t0, t1);
      f.step = ms(t0, stepped);
      f.draw = ms(stepped, drawn);
      f.swap = ms(drawn, t1);
      f.render = host->renderer().LastFrame();
      f.census.take(form);
      f.spawned = script.carsSpawned() - spawned;
      f.destroyed = script.carsDestroyed() - destroyed;
      most.most(f.census);
      log.push_back(f);
    }

    std::vector<double> gaps;
    for (const Frame& f : log) gaps.push_back(f.total);
    std::sort(gaps.begin(), gaps.end());
    const size_t n = gaps.size();
    const double worst = n ? gaps.back() : 0;
    const double p99 = n ? gaps[std::min(n - 1, size_t(std::ceil(0.99 * double(n))) - 1)] : 0;
    const double median = n ? gaps[n / 2] : 0;
    const int over30 = int(std::count_if(gaps.begin(), gaps.end(), [](double g) { return g > 30; }));

    const TGLRenderer::PrepareStatistics& warm = host->renderer().LastPrepare();
    std::fprintf(stderr,
                 "level loaded in %.0f ms, of which the warm-up %.0f ms (%d programs, %d draw states, %d textures, %d "
                 "meshes); %zu frames, median %.1f ms\n",
                 loadMs, warm.milliseconds, warm.programsBuilt, warm.draws, warm.texturesUploaded, warm.meshesUploaded,
                 n, median);
    std::fprintf(stderr,
                 "fight: loop of %zu waypoints past %d armed gates, %d reached, %d set-downs; %d cars spawned, %d "
                 "destroyed; at most %d cars, %d walkers, %d projectiles, %d effects, %d particles\n",
                 script.loop().size(), script.armedGates(), script.waypointsReached(), script.relocations(),
                 script.carsSpawned(), script.carsDestroyed(), most.cars, most.walkers, most.projectiles, most.effects,
                 most.particles);
    std::fprintf(stderr, "fight digest %016llx\n", static_cast<unsigned long long>(script.digest()));
    for (size_t i = 0; i < log.size(); ++i) {
      const Frame& f = log[i];
      if (!logAll && f.total <= 30) continue;
      std::fprintf(stderr,
                   "frame %zu (%.3f s, monotonic %.6f): %.1f ms = step %.1f + draw %.1f + swap %.1f; programs %d, "
                   "new states %d, textures %d, meshes %d; draws %d, lights %d; cars %d, projectiles %d, effects %d, "
                   "particles %d; "
                   "spawned %d, destroyed %d\n",
                   i, double(i) * 0.025, f.at, f.total, f.step, f.draw, f.swap, f.render.programsBuilt,
                   f.render.newStates, f.render.texturesUploaded, f.render.meshesUploaded, f.render.drawCalls,
                   f.render.lights, f.census.cars, f.census.projectiles, f.census.effects, f.census.particles,
                   f.spawned, f.destroyed);
    }
    if (!script.started()) {
      std::fprintf(stderr, "the fight ended early (the level was left)\n");
      status = 1;
    }
    std::printf("bench render.fight.gap.worst: %.1f ms\n", worst);
    std::printf("bench render.fight.gap.p99: %.1f ms\n", p99);
    std::printf("bench render.fight.gap.over30: %d frames\n", over30);
    host->afterRender = nullptr;
    form.FormClose();
  }
  host.reset();
  fs::current_path(fs::temp_directory_path());
  std::error_code ignored;
  fs::remove_all(folder, ignored);
  return status;
}
