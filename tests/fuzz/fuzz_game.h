#pragma once
// The real main form for the fuzz targets that follow a file into the game:
// the headless host of the shell tests, started once per process in a
// program folder of its own, and put back to the main menu after each input.

#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "headless_host.h"

namespace fuzz {

struct GameFolder {
  // Files of data/ that are copies the target may overwrite (the rest link to
  // the built program folder's).
  std::set<std::string> ownData;
  // The built campaign's start.ini and moon.bmp in atlas/, and every city it
  // names as a copy of the small city "Fuzz".
  bool campaignAtlas = false;
};

class Game {
 public:
  // The form, started in workFolder()/program (entered); the title skipped.
  // Aborts when the start-up reports an error: the seeds' own data must start.
  static Game& start(const GameFolder& layout);

  game::TFormMain& form() { return *shell_->form; }
  shelltest::Shell& shell() { return *shell_; }
  const std::filesystem::path& folder() const { return folder_; }
  // The settings file the form reads and writes.
  const std::filesystem::path& configPath() const { return shell_->configPath; }

  // Before an input: the random source seeded, the error list emptied, low detail.
  void begin();
  // Frames over `seconds` of clock time; any cinematic is skipped first when
  // skipCinematics is set.
  void run(double seconds, bool skipCinematics = true);
  // Runs `step` as a frame or the timer runs the form's code: an error is
  // reported (and the message line shows it).
  void inFrame(const std::function<void()>& step);
  // Enters the small city "Fuzz" at `entry`; false when the game refused it
  // (the error was reported).
  bool enterFuzzCity(const std::string& entry);
  // Back to the main menu: cinematic ended, level freed, menus closed, and
  // the campaign's state on the form as it was after start-up.
  void reset();
  // Every error reported since begin() names one of `names` (or a file under
  // data/ or atlas/): else a finding. FUZZ_VERBOSE set prints them.
  void expectErrorsName(const std::vector<std::string>& names) const;

 private:
  Game() = default;
  std::filesystem::path folder_;
  std::unique_ptr<shelltest::Shell> shell_;
  // The form's campaign fields after start-up.
  struct Campaign {
    std::string cityName;
    std::int32_t cash;
    float health[5], playerPos[3], carHealths[30];
    bool carAllowed[6], gunAllowed[3], hqInfoShown;
    std::int32_t locationFrom, locationTo, currentObjective;
    std::string locationLastPos;
    float moonPosX, moonPosY;
  } started_{};
  void keepCampaign();
  void restoreCampaign();
};

}  // namespace fuzz
