// The screen commands of the menus, the timer and the simulation: the main
// menu, the car selection and the single mission's start, pause, resume,
// game over and leaving the level.

#include <array>
#include <exception>
#include <filesystem>

#include "common/paths.h"
#include "game/campaign/campaign_files.h"
#include "game/shell/cinematic.h"
#include "game/shell/form_main.h"
#include "simulation/ode_world.h"

namespace game {

namespace {

const std::array<const char*, 3> kGunOrder = {"machinegun", "rocketlauncher", "mortarlauncher"};
const std::array<const char*, 6> kCarOrder = {"buggy", "rapid", "tractor", "lunochod", "patrol", "police"};

template <size_t N>
int indexIn(const std::array<const char*, N>& order, const std::string& name) {
  for (size_t i = 0; i < N; ++i)
    if (name == order[i]) return int(i);
  return -1;
}

}  // namespace

bool TFormMain::isSelectionAllowed() const {
  const int car = indexIn(kCarOrder, carName);
  if (car >= 1 && !carAllowed[car]) return false;
  const int gun = indexIn(kGunOrder, gunName);
  if (gun >= 1 && !gunAllowed[gun]) return false;
  return true;
}

void TFormMain::cursorToArrow() {
  GLHUDcursor->Material.MaterialLibrary = &matLibIcons_;
  GLHUDcursor->Material.LibMaterialName = "iconCUR";
  mouseLook = false;
}

void TFormMain::menuBackdrop() {
  GLViewer.Camera = GLCamMenu;
  GLLensFlare->Position.setPoint(-30, 0, 20);
  GLFFlogo->Visible = true;
}

void TFormMain::introBackdrop() { GLLensFlare->Position.setPoint(100, 100, 20); }

void TFormMain::centreIconNO() { GLHUDiconNO->Position.setPoint(float(windowWidth / 2), float(windowHeight / 2), 0); }

void TFormMain::leaveLevel() {
  if (ODEWorld) ODEWorld->freeWorld();
  GLDCworld->DeleteChildren();
  GLDCFX->DeleteChildren();
  menuBackdrop();
  GLDChud->Visible = false;
  showMenu("MainMenu");
}

void TFormMain::previewSelection() {
  GLDCfake->DeleteChildren();
  GLHUDiconNO->Visible = !isSelectionAllowed();
  putFakeCar(carName, gunName, glm::vec3(0, 0, -0.5f), false);
  showMenu("CarSelect");
}

bool TFormMain::handleScreenCommand(std::string command) {
  // A command written while this one runs waits for the next frame.
  screenCommand.clear();
  if (command.empty() || command == "NONE") return true;
  const bool single = cityName == "SingleCity";

  if (command == "SHOW_MainMenu") {
    GLDCfake->DeleteChildren();
    GLHUDiconNO->Visible = false;
    menuBackdrop();
    showMenu("MainMenu");
    return true;
  }
  if (command == "SHOW_Game_Menu") {
    cursorToArrow();
    showMenu("GameMenu");
    return true;
  }
  if (command == "SHOW_GameExit") {
    closeAllMenus();
    // In the single mission the level is left at once.
    if (!single) {
      showMenu("GameExit");
      return true;
    }
    command = "ACTION_WorldExitNoSave";
  }
  if (command == "ACTION_Resume") {
    closeAllMenus();
    GLDChud->Visible = true;
    radarVisible = false;
    moonMapVisible = false;
    gameRunning = true;
    return true;
  }
  if (command == "ACTION_Game_Over_Continue") {
    cityName = "SingleCity";  // so a game over never writes the campaign file
    command = "ACTION_WorldExitNoSave";
  }
  if (command == "ACTION_WorldExitNoSave") {
    closeAllMenus();
    // The campaign forgets the travel target; a game over has cleared the city name.
    if (cityName != "SingleCity") {
      try {
        writeLocationTo("atlas", 0);
      } catch (const std::exception& e) {
        reportError(e.what());
      }
    }
    nearHangarIndex = 0;
    nearLandmarkName.clear();
    leaveLevel();
    return true;
  }
  if (command == "SHOW_Game_Over") {
    gameRunning = false;
    GLHUDcursor->Material.MaterialLibrary = &matLibIcons_;
    GLHUDcursor->Material.LibMaterialName = "iconCUR";
    showMenu("GameOver");
    return true;
  }
  if (command == "SHOW_Exit") {
    GLFFlogo->Visible = false;
    showMenu("Exit");
    return true;
  }
  if (command == "SHOW_Single") {
    GLFFlogo->Visible = false;
    if (!std::filesystem::exists(common::resolveNoCase("atlas/SingleCity.ini"))) {
      showMenu("NoSingleMission");
      return true;
    }
    carName = "buggy";
    gunName = "machinegun";
    GLViewer.Camera = GLCamMoon;
    putFakeCar(carName, gunName, glm::vec3(0, 0, -0.5f), false);
    centreIconNO();
    showMenu("CarSelect");
    return true;
  }
  if (command == "ACTION_Start_Single") {
    if (GLHUDiconNO->Visible) return true;
    closeAllMenus();
    GLDCfake->DeleteChildren();
    cityName = "SingleCity";
    const TCarSpec& s = carSpecs[carNameToIndex(carName)];
    health[0] = s.cHEALTH;
    for (int i = 1; i < 5; ++i) health[i] = s.cWHEEL_HEALTH;
    enterCity("Single", carName, gunName, 5, 5, -100);
    nearHangarIndex = 0;
    return true;
  }
  if (command == "SHOW_Options") {
    GLFFlogo->Visible = false;
    closeAllMenus();
    showMenu(GLDCworld->Visible ? "GameMenu" : "Options");
    return true;
  }
  if (handleCampaignCommand(command)) return true;
  if (handleSaveCommand(command)) return true;
  if (handleShopCommand(command)) return true;
  if (handleObjectiveCommand(command)) return true;
  if (handleDepotCommand(command)) return true;
  if (handleSettingsMenuCommand(command)) return true;
  if (command == "ACTION_Quit") {
    host_.close();
    return true;
  }
  if (command == "ACTION_Intro") {
    GLFFlogo->Visible = false;
    introBackdrop();
    playCinematic("intro", "showmoon3", false, false, glm::vec3(0));
    return true;
  }
  if (command == "ACTION_Gun_Minus" || command == "ACTION_Gun_Plus" || command == "ACTION_Car_Minus" ||
      command == "ACTION_Car_Plus") {
    const bool gun = command.find("Gun") != std::string::npos;
    const int step = command.ends_with("Plus") ? 1 : -1;
    if (gun) {
      const int i = indexIn(kGunOrder, gunName) + step;
      if (i < 0 || i >= int(kGunOrder.size())) return true;
      gunName = kGunOrder[size_t(i)];
    } else {
      const int i = indexIn(kCarOrder, carName) + step;
      if (i < 0 || i >= int(kCarOrder.size())) return true;
      carName = kCarOrder[size_t(i)];
    }
    previewSelection();
    return true;
  }
  if (command == "SHOW_Credits") {
    GLFFlogo->Visible = false;
    playCinematic("credits", "SHOW_MainMenu", true, true, glm::vec3(0));
    return true;
  }
  if (handleSettingsCommand(command)) return true;
  if (handleMouseCommand(command)) return true;
  // Any other word does nothing.
  return false;
}

}  // namespace game
