// Tarvex: the game program. Makes its own folder the current directory,
// opens the window, runs start-up, the message loop and shut-down.
// For unattended runs, TARVEX_SCRIPT gives timed steps (see screen_script.h)
// and TARVEX_CONFIG another settings file.

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <vector>

#include "common/paths.h"
#include "game/shell/cinematic.h"
#include "game/shell/form_main.h"
#include "game/shell/window_host.h"
#include "platform/app/clock.h"
#include "render/renderer.h"
#include "screen_script.h"

namespace {

const char* env(const char* name) {
  const char* v = std::getenv(name);
  return v && *v ? v : nullptr;
}

// Runs the due steps of an unattended run; false once it asks to quit.
struct ScriptRunner {
  std::vector<tarvex::ScriptStep> steps;
  size_t next = 0;
  double start = 0;
  std::string pendingShot;

  void run(game::TFormMain& form, double now) {
    while (next < steps.size() && now - start >= steps[next].at) {
      const tarvex::ScriptStep& s = steps[next++];
      if (s.action == "skip") {
        if (game::cinematic && form.cinematicPlaying) game::cinematic->finish();
      } else if (s.action == "shot") {
        pendingShot = s.argument;
      } else if (s.action == "quit") {
        form.host().close();
      } else {
        form.screenCommand = s.action;
      }
    }
  }
};

}  // namespace

int main(int, char**) {
  try {
    common::enterProgramFolder();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "tarvex: %s\n", e.what());
  }
  ScriptRunner script;
  const char* scriptText = env("TARVEX_SCRIPT");
  try {
    if (scriptText) script.steps = tarvex::parseScript(scriptText);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "tarvex: %s\n", e.what());
    return 2;
  }

  try {
    // An unattended run shows no blocking message boxes.
    game::TWindowHost host(!scriptText);
    game::TFormOptions options;
    if (const char* config = env("TARVEX_CONFIG")) options.configPath = config;
    game::TFormMain form(host, options);
    host.afterRender = [&](int w, int h) {
      if (script.pendingShot.empty()) return;
      const std::vector<std::uint8_t> pixels = ReadFramebufferRGBA(w, h);
      if (!tarvex::writePng(script.pendingShot, w, h, pixels.data()))
        std::fprintf(stderr, "tarvex: cannot write %s\n", script.pendingShot.c_str());
      script.pendingShot.clear();
    };
    form.FormCreate();
    script.start = platform::steadyClock().now();
    while (!host.closing()) {
      if (!script.steps.empty()) script.run(form, platform::steadyClock().now());
      const int steps = form.runOnce();
      if (host.closing()) break;
      if (steps == 0) {
        const double wait = form.idleWait();
        if (wait > 0) SDL_Delay(Uint32(wait * 1000.0) + 1);
      }
    }
    form.FormClose();
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "tarvex: %s\n", e.what());
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Tarvex", e.what(), nullptr);
    return 1;
  }
}
