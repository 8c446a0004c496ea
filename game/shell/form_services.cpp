// Services of the main form that the simulation and the menus call: sound,
// music, HUD messages, menus, car type names, display cars, and
// the report of errors.

#include <exception>

#include "common/paths.h"
#include "game/hud/message_line.h"
#include "game/menus/param_texts.h"
#include "game/shell/cinematic.h"
#include "game/shell/form_main.h"

namespace game {

void TFormMain::playSound(const std::string& sampleName, TGLBaseSceneObject* object, float volume, int loops) {
  if (!object) object = GLDCListener;
  sounds_->playSound(sampleName, object, volume, loops);
}

void TFormMain::startMusic(bool story) {
  try {
    music_->startMusic(story);
  } catch (const std::exception& e) {
    // The music stays off until the next start; the game goes on.
    reportError(e.what());
  }
}

void TFormMain::stopMusic() {
  if (music_) music_->stopMusic();
}

void TFormMain::addMessage(const std::string& text, float seconds) {
  game::addMessage(*GLHUDmessage, text, seconds, windowWidth);
}

std::uint8_t TFormMain::carNameToIndex(const std::string& name) { return files::carNameToIndex(name); }

void TFormMain::putFakeCar(const std::string& car, const std::string& gun, const glm::vec3& position, bool inDepot) {
  const TCarSpec& s = carSpecs[carNameToIndex(car)];
  TGLBaseSceneObject* parent = GLDCfake;
  if (inDepot) {
    TGLDummyCube* slots[] = {GLDCdepotBuggy,    GLDCdepotRapid,  GLDCdepotTractor,
                             GLDCdepotLunochod, GLDCdepotPatrol, GLDCdepotPolice};
    parent = slots[carNameToIndex(car)];
  }
  auto mesh = [&](TGLBaseSceneObject* at, const std::string& model, const std::string& material) {
    TGLFreeForm* m = at->AddNewChild<TGLFreeForm>();
    m->LoadFromFile(common::resolveNoCase("data/" + model + ".3ds").string());
    m->Material.MaterialLibrary = GLMatLib;
    m->Material.LibMaterialName = material;
    return m;
  };
  TGLFreeForm* body = mesh(parent, car, car + "MAT");
  body->Position = position;
  body->Position.setZ(position.z + s.cSTARTZ);
  const float wz = -s.cHEIGHT / 2 - s.cWHEEL_OFFSET;
  const float ax = s.cLENGTH * s.cWHEEL_OFFSET_X;
  const struct {
    float dy, x, y;
  } wheels[4] = {{1, ax, s.cWIDTH / 2}, {-1, ax, -s.cWIDTH / 2}, {1, -ax, s.cWIDTH / 2}, {-1, -ax, -s.cWIDTH / 2}};
  for (const auto& w : wheels) {
    TGLFreeForm* wheel = mesh(body, car + "wheel", car + "wheelMAT");
    wheel->Direction = glm::vec3(0, w.dy, 0);
    wheel->Position.setPoint(w.x, w.y, wz);
  }
  if (!gun.empty()) {
    TGLFreeForm* weapon = mesh(body, gun, gun + "MAT");
    weapon->Direction = glm::vec3(1, 0, 0);
    weapon->Up = glm::vec3(0, 0, 1);
    weapon->Position.setPoint(s.cGUN_X, 0, s.cGUN_Z);
  }
}

TMenu* TFormMain::getMenu(const std::string& name) { return menus_->getMenu(name); }

void TFormMain::closeAllMenus() { menus_->closeAllMenus(); }

TMenu& TFormMain::showMenu(const std::string& name) {
  closeAllMenus();
  TMenu& menu = menus_->requireMenu(name);
  menu.show();
  return menu;
}

void TFormMain::reportError(const std::string& text, bool startUp) {
  host_.reportError(text, startUp);
  if (GLHUDmessage && GLFont.CharHeight() > 0) {
    GLHUDmessage->TagFloat = 0;  // the error replaces any message
    addMessage(text, 6);
  }
}

TParamTextState TFormMain::paramState() const {
  TParamTextState s;
  s.resolution = resolution;
  s.fullScreen = fullScreen;
  s.difficulty = difficulty;
  s.highPoly = highPoly;
  s.musicOn = musicOn();
  s.soundVolume = soundVolume();
  s.engineVolume = engineVolume;
  for (int i = 0; i < 12; ++i) s.keys[size_t(i)] = keys[i];
  s.gunName = gunName;
  s.carName = carName;
  s.cityName = cityName;
  s.language = language;
  s.camInvertX = camInvertX;
  s.camInvertY = camInvertY;
  s.camSmoothness = camSmoothness;
  s.camVerticalSpeed = camVerticalSpeed;
  s.camHorizontalSpeed = camHorizontalSpeed;
  for (int i = 0; i < 6; ++i) {
    s.carAllowed[size_t(i)] = carAllowed[i];
    s.maxBodyHealth[size_t(i)] = carSpecs[i].cHEALTH;
    s.maxWheelHealth[size_t(i)] = carSpecs[i].cWHEEL_HEALTH;
  }
  for (int i = 0; i < 30; ++i) s.carHealths[size_t(i)] = carHealths[i];
  for (const TObjective& t : objectives) s.tasks.push_back({t.found, t.completed, t.heading, t.text, t.reward});
  s.currentObjective = currentObjective;
  s.startCarName = startCarName;
  s.phrases = langStrings;
  readCampaignFileFacts(s, common::resolveNoCase("atlas"));
  return s;
}

}  // namespace game
