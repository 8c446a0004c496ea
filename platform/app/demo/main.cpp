// Opens the game window, runs the cadencer and the 100 ms timer for a moment,
// plays a sample at an emitter and an MP3 track, and closes.
//   platform_demo [--seconds S]

#include <epoxy/gl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <string>

#include "platform/app/async_timer.h"
#include "platform/app/cadencer.h"
#include "platform/app/game_window.h"
#include "platform/app/resolution_layout.h"
#include "platform/audio/audio_device.h"
#include "platform/audio/music_service.h"
#include "platform/audio/sound_library.h"
#include "platform/audio/sound_manager.h"
#include "platform/audio/sound_service.h"
#include "tone_files.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
  double seconds = 1.0;
  for (int i = 1; i + 1 < argc; ++i)
    if (std::strcmp(argv[i], "--seconds") == 0) seconds = std::atof(argv[i + 1]);

  try {
    // A throw-away program folder with one sample and one track.
    const fs::path folder = fs::temp_directory_path() / ("platform_demo_" + std::to_string(::getpid()));
    fs::create_directories(folder / "data");
    fs::create_directories(folder / "music");
    platform::testkit::writeSineWave(folder / "data" / "select.wav", 0.2);
    platform::testkit::writeSineMp3(folder / "music" / "tone.mp3", 0.5);

    platform::TGameWindow window;
    platform::TFullScreen fullScreen(window);
    const platform::TResolutionLayout layout = platform::applyResolution(fullScreen, window, {800, false, true}, true);

    platform::TAudioDevice audio;
    platform::TSoundLibrary library(audio);
    platform::TSoundManager sounds(audio, library);
    platform::TSoundService soundService(sounds, folder / "data");
    platform::TMusicService music(audio, folder);
    soundService.loadSound("select.wav");
    music.scanMusic();
    music.startMusic(false);

    static const int owner = 0;
    sounds.setOwnerPosition([](platform::SoundOwner) { return glm::vec3(1.0f, 0.0f, 0.0f); });
    soundService.playSound("select.wav", &owner, 1.0f, 1);

    platform::TGLCadencer cadencer;
    int frames = 0;
    int ticks = 0;
    cadencer.addProgressHandler(platform::ProgressStage::Managers, [&](double dt, double t) { sounds.update(dt, t); });
    cadencer.addProgressHandler(platform::ProgressStage::Frame, [&](double, double) { ++frames; });
    platform::TAsyncTimer timer;
    timer.setOnTimer([&] { ++ticks; });
    cadencer.setEnabled(true);
    timer.setEnabled(true);

    const double start = platform::steadyClock().now();
    while (window.processMessages() && platform::steadyClock().now() - start < seconds) {
      const int steps = cadencer.tick();
      timer.poll();
      music.poll();
      if (steps == 0) {
        // Nothing new to draw: wait for the next step or tick.
        const double wait = std::min(cadencer.nextStepTime(), timer.nextDue()) - platform::steadyClock().now();
        if (wait > 0) SDL_Delay(Uint32(wait * 1000.0) + 1);
        continue;
      }
      const float shade = float(ticks % 10) / 10.0f;
      glViewport(0, 0, layout.width, layout.height);
      glClearColor(0.0f, 0.0f, shade, 1.0f);
      glClear(GL_COLOR_BUFFER_BIT);
      window.swapBuffers();
    }
    cadencer.setEnabled(false);
    music.stopMusic();
    std::printf("platform_demo: %d frames, %d timer ticks, audio %s\n", frames, ticks,
                audio.available() ? "on" : "off");
    fs::remove_all(folder);
    return frames > 0 && ticks > 0 ? 0 : 1;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "platform_demo: %s\n", e.what());
    return 1;
  }
}
