// The campaign's task rules, run on every HUD refresh of a campaign level:
// tasks are found and completed, rewards paid and cars and weapons unlocked;
// the headquarters-ready notice, the end-of-campaign countdown and the
// objective marker. Also the kill count the world calls for every enemy
// destroyed, and the commands of the task menus and notices.

#include <algorithm>
#include <cstdint>
#include <exception>

#include "game/game_settings.h"
#include "game/shell/form_main.h"
#include "simulation/ode_world.h"

namespace game {

namespace {

// Whether a found, open task t is done by what happened in this visit.
bool taskDone(const TObjective& t, const std::string& cityName, bool landmarkReached, bool purchaseMade,
              const bool carAllowed[6], const bool gunAllowed[3]) {
  bool done = false;
  if (t.destination == cityName) {
    if (t.needLandmark) {
      done = landmarkReached;
      if ((t.gunToBuy != -1 || t.carToBuy != -1) && !purchaseMade) done = false;
    } else {
      done = t.carsToKill == -1;
    }
  } else if (t.destination == "none") {
    if (t.needLandmark && landmarkReached) {
      done = true;
      if (t.carToBuy >= 1 && t.carToBuy <= 5 && !carAllowed[t.carToBuy]) done = false;
      if (t.gunToBuy >= 1 && t.gunToBuy <= 2 && !gunAllowed[t.gunToBuy]) done = false;
    }
    if (t.carsToKill == 0) done = true;
  }
  return done;
}

}  // namespace

void TFormMain::taskBodyCountDown(std::uint8_t carTypeIndex) {
  for (TObjective& t : objectives) {
    if (!t.found || t.carsToKill <= -1) continue;
    if (t.carsTypeToKill > -1 && t.carsTypeToKill != int(carTypeIndex)) continue;
    // An open kill task anywhere completes when the next refresh sees 0; more
    // kills before that refresh must not run it past its goal.
    if (t.carsToKill == 0 && !t.completed && t.destination == "none") continue;
    --t.carsToKill;
  }
}

void TFormMain::updateObjectives() {
  if (cityName == "SingleCity") return;
  const int tasks = int(objectives.size());
  int completed = 0;
  for (int k = 1; k <= tasks; ++k) {
    TObjective& t = objectives[std::size_t(k - 1)];
    if (t.completed) ++completed;
    if (t.startCity == cityName && !t.found) {
      t.found = true;
      currentObjective = k;
      taskFoundFlag = true;
    }
    if (!t.found || t.completed) continue;
    if (!taskDone(t, cityName, landmarkReached, purchaseMade, carAllowed, gunAllowed)) continue;
    taskCompletedFlag = true;
    // The file's reward may be any 32-bit number: the sum stays within the cash limit.
    cash = std::int32_t(std::clamp<std::int64_t>(std::int64_t(cash) + t.reward, -kCashLimit, kCashLimit));
    t.completed = true;
    if (t.carToBuy >= 1 && t.carToBuy <= 5) carAllowed[t.carToBuy] = true;
    if (t.gunToBuy >= 1 && t.gunToBuy <= 2) gunAllowed[t.gunToBuy] = true;
  }

  // Headquarters ready: every task but the last done and the Moon explored.
  // The notice waits for the player's car (not over the depot, whose menu it
  // would close).
  if (completed == tasks - 1 && exploredPercent > 90 && !hqInfoShown && GLDChud->Visible) {
    try {
      writeCampaignCompleted(options_.configPath.empty() ? std::filesystem::path("config.ini") : options_.configPath);
    } catch (const std::exception& e) {
      reportError(e.what());
    }
    // Shown again only when it was closed: built anew on every refresh, its
    // lines would slide in for ever and never take the click that closes it.
    if (!menus_->isOpen("HQready")) showMenu("HQready");
  }

  // End of the campaign: the boss's death starts the countdown at 19.
  if (campaignEndCountdown < 20) --campaignEndCountdown;
  if (campaignEndCountdown < 0) {
    showMenu("CampaignCompleted");
    campaignEndCountdown = 30;
  }

  // Objective marker: later rules override the earlier ones' position.
  GLDCHelper->Visible = false;
  auto markAt = [this](const TGLBaseSceneObject* at) {
    GLDCHelper->Position = at->Position.asVector();
    GLDCHelper->Visible = true;
  };
  auto open = [&](int k) -> const TObjective* {
    if (k > tasks || objectives[std::size_t(k - 1)].completed) return nullptr;
    return &objectives[std::size_t(k - 1)];
  };
  if (const TObjective* t = open(5)) {
    if (cityName == t->destination)
      markAt(GLDClandmark);
    else if (t->found)
      markAt(GLDCNW);
    else
      markAt(GLDCSE);
  }
  if (const TObjective* t = open(4)) {
    if (cityName == t->startCity) markAt(GLDCSE);
    if (cityName == t->destination) markAt(GLDClandmark);
    GLDCHelper->Visible = true;
  }
  if (open(2)) markAt(GLDCSE);
  GLArrowPointer->Visible = GLDCHelper->Visible;
}

bool TFormMain::handleObjectiveCommand(const std::string& command) {
  if (command == "SHOW_Objectives") {
    cursorToArrow();
    closeAllMenus();
    currentObjective = 1;
    showMenu("Objectives");
  } else if (command == "SHOW_Objective") {
    gameRunning = false;
    GLHUDicon->Visible = false;
    GLDChud->Visible = false;
    radarVisible = false;
    cursorToArrow();
    showMenu("Objective");
  } else if (command == "ACTION_Exit_Objectives") {
    closeAllMenus();
    if (GLDCworld->Visible) {
      showMenu("GameMenu");
    } else {
      showMenu("Campaign");
      showCampaignSummary();
    }
  } else if (command == "ACTION_Close_HQinfo") {
    closeAllMenus();
    hqInfoShown = true;
  } else if (command == "ACTION_Close_CampaignCompleted") {
    closeAllMenus();
  } else {
    return false;
  }
  return true;
}

}  // namespace game
