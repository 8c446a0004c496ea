// Start-up and shut-down of the main form, the asset operations it shares
// with the simulation, the settings file and the display layout.

#include <SDL.h>

#include <cmath>
#include <exception>
#include <filesystem>

#include "common/atomic_write.h"
#include "common/paths.h"
#include "common/profile_file.h"
#include "common/random.h"
#include "game/campaign/campaign_files.h"
#include "game/files/phrase_list.h"
#include "game/hud/icons.h"
#include "game/shell/cinematic.h"
#include "game/shell/form_main.h"
#include "platform/app/resolution_layout.h"

namespace game {

namespace {

std::string dataFile(const std::string& name) { return common::resolveNoCase("data/" + name).string(); }
bool fileExists(const std::string& path) { return std::filesystem::exists(common::resolveNoCase(path)); }

const char* const kMaterialFiles[] = {
    "moon.jpg",           "barrier.jpg",        "sidewall.jpg",       "box.jpg",
    "machinegun.jpg",     "rocketlauncher.jpg", "mortarlauncher.jpg", "buggy.jpg",
    "buggywheel.jpg",     "rapid.jpg",          "rapidwheel.jpg",     "tractor.jpg",
    "tractorwheel.jpg",   "lunochod.jpg",       "lunochodwheel.jpg",  "patrol.jpg",
    "patrolwheel.jpg",    "police.jpg",         "policewheel.jpg",    "turret.jpg",
    "bridgeB.jpg",        "bridgeS.jpg",        "House1LOW.jpg",      "House2LOW.jpg",
    "House3LOW.jpg",      "City1LOW.jpg",       "City2LOW.jpg",       "City3LOW.jpg",
    "Industrial1LOW.jpg", "Industrial2LOW.jpg", "Industrial3LOW.jpg", "HangarLOW.jpg",
    "GarageLOW.jpg",      "CarshopLOW.jpg",     "GunshopLOW.jpg",     "SpaceportLOW.jpg",
    "LampLOW.jpg",        "WallLOW.jpg",        "GateLOW.jpg",        "StairsLOW.jpg",
    "PillarLOW.jpg",      "FortLOW.jpg",        "LabLOW.jpg",         "ParkingLOW.jpg",
    "ExcavationLOW.jpg",  "walker.bmp"};

const char* const kProxyMasters[] = {"buggywheel",     "buggy",         "machinegun", "barrier",     "mortarlauncher",
                                     "rocketlauncher", "rapid",         "rapidwheel", "tractor",     "tractorwheel",
                                     "lunochod",       "lunochodwheel", "patrol",     "patrolwheel", "police",
                                     "policewheel",    "turret"};
const char* const kWalkerParts[] = {"arm", "leg", "head", "torso"};

const char* const kSounds[] = {"select.wav", "select2.wav", "machinegun.wav", "ric0.wav",      "ric1.wav",
                               "ric2.wav",   "ric3.wav",    "ric4.wav",       "explosion.wav", "explo0.wav",
                               "explo1.wav", "explo2.wav",  "mortar.wav",     "rocket0.wav",   "rocket1.wav",
                               "buggy.wav",  "rapid.wav",   "tractor.wav",    "patrol.wav",    "lunochod.wav",
                               "police.wav", "engine.wav",  "ouch.wav"};

void loadPicture(TGLTexture& texture, const std::string& file) {
  texture.Image->LoadFromFile(file);
  texture.SetEnabled(true);
}

}  // namespace

void TFormMain::LoadMAT(TGLMaterialLibrary* library, const std::string& materialName, const std::string& fileName) {
  TGLLibMaterial* m = library->AddTextureMaterial(materialName, dataFile(fileName));
  m->Material.Texture.TextureMode = TGLTextureMode::tmModulate;
  m->Material.Texture.SetEnabled(true);
}

void TFormMain::AddProxyMaster(const std::string& name, const std::string& materialName, TGLMaterialLibrary* library) {
  TGLFreeForm* m = GLDCproxyMasters->AddNewChild<TGLFreeForm>();
  m->Material.MaterialLibrary = library;
  m->Material.LibMaterialName = materialName;
  m->LoadFromFile(dataFile(name + ".3ds"));
  m->Name = name;
  m->Visible = false;
}

void TFormMain::AddProxyMasterVar(const std::string& name) {
  const std::string picture = "data/" + name + ".jpg";
  const bool hasPicture = fileExists(picture);
  if (hasPicture && !matLibVar_.LibMaterialByName(name + "MAT"))
    matLibVar_.AddTextureMaterial(name + "MAT", common::resolveNoCase(picture).string());
  TGLFreeForm* m = GLDCproxyMasterVar->AddNewChild<TGLFreeForm>();
  m->Material.MaterialLibrary = &matLibVar_;
  m->Material.LibMaterialName = name + "MAT";
  if (hasPicture) {
    loadPicture(m->Material.Texture, common::resolveNoCase(picture).string());
    m->Material.Texture.TextureMode = TGLTextureMode::tmModulate;
  }
  m->LoadFromFile(dataFile(name + ".3ds"));
  m->Name = name;
  m->Visible = false;
}

bool TFormMain::FormCreate() {
  try {
    startupSteps();
    startupFinished_ = true;
    return true;
  } catch (const std::exception& e) {
    reportError(e.what(), true);
    // The window runs with what was set up so far.
    AsyncTimer->setEnabled(true);
    GLCadencer->setEnabled(true);
    return false;
  }
}

void TFormMain::startupSteps() {
  // 1. The HUD cursor sprite replaces the system cursor (the window hides it).
  // 2. Defaults.
  viewDistance = 40;
  cameraDistance = 3;
  physicsRate = 90;
  physicsRateMin = 40;
  physicsRateMax = 90;
  leftButtonDown = radarVisible = moonMapVisible = false;
  carName = "buggy";
  gunName = "machinegun";
  hudPeriod = 5;
  hqInfoShown = cinematicPlaying = gameRunning = false;
  pendingCommand.clear();
  rightButtonDown = false;
  // What a killed write left behind (the program folder first: it may hold a
  // swapped-out atlas folder to put back).
  common::removeStaleTemporaries(".");
  common::removeStaleTemporaries("atlas");
  // 3.
  Randomize();
  // 4. Font.
  GLFont.LoadFromFile(dataFile("font.gsf"));
  // 5. Designed materials.
  loadPicture(matLibGround_.LibMaterialByName("detailMAP")->Material.Texture, dataFile("detailmap.jpg"));
  loadPicture(matLibGround_.LibMaterialByName("logoMAT")->Material.Texture, dataFile("logo.jpg"));
  const char* fx[] = {"smallSmoke.bmp", "muzzle.bmp", "boom1.bmp", "boom2.bmp", "boom3.bmp"};
  for (int i = 0; i < 5; ++i) loadPicture(matLibFX_.Items(i)->Material.Texture, dataFile(fx[i]));
  loadPicture(matLibGround_.LibMaterialByName("compasMAT")->Material.Texture, dataFile("kompas.bmp"));
  loadPicture(matLibGround_.LibMaterialByName("earthMat")->Material.Texture, dataFile("earth.jpg"));
  // 6. The 46 materials.
  for (const char* file : kMaterialFiles) {
    const std::string stem = std::filesystem::path(file).stem().string();
    LoadMAT(&matLib_, stem + "MAT", file);
  }
  // 7. Icons.
  for (size_t i = 0; i < kIconNames.size(); ++i) {
    addIcon(matLibIcons_, kIconNames[i]);
    if (i == 2) {
      for (auto [sprite, name] :
           {std::pair{GLHUDiconNO, "iconNO"}, std::pair{GLHUDcursor, "iconCUR"}, std::pair{GLHUDicon, "unknown"}}) {
        sprite->Material.MaterialLibrary = &matLibIcons_;
        sprite->Material.LibMaterialName = name;
      }
    }
  }
  // 8. Proxy masters.
  for (const char* name : kProxyMasters) AddProxyMaster(name, std::string(name) + "MAT", &matLib_);
  for (const char* name : kWalkerParts) AddProxyMaster(name, "walkerMAT", &matLib_);
  // 9. Logo.
  GLFFlogo->LoadFromFile(dataFile("logo.3ds"));
  // 10. The pedestrian actor.
  loadPedestrian();
  // 11. Sounds.
  // A sample that cannot be played is left out, naming its file: the game
  // runs without that sound rather than without its menus.
  {
    std::vector<std::string> faults;
    for (const char* s : kSounds) try {
        sounds_->loadSound(s);
      } catch (const std::exception& e) {
        faults.push_back(e.what());
      }
    reportFaults(faults);
  }
  // 12. Music list.
  music_->scanMusic();
  // 13. Stars.
  for (TGLSkyDome* sky : {GLSky, GLSky2}) {
    sky->AddRandomStars(700, {1, 1, 1, 1}, true);
    sky->AddRandomStars(100, {1, 200 / 255.0f, 200 / 255.0f, 1}, true);
    sky->AddRandomStars(100, {200 / 255.0f, 200 / 255.0f, 1, 1}, true);
    sky->AddRandomStars(100, {1, 1, 200 / 255.0f, 1}, true);
  }
  // 14. HUD pictures.
  loadPicture(GLHUDpointer->Material.Texture, dataFile("pointer.jpg"));
  loadPicture(GLHUDmoonPos->Material.Texture, dataFile("moonPos.bmp"));
  GLBitmapFont.LoadGlyphsFromFile(dataFile("fontDigits.bmp"));
  loadPicture(GLHUDSpriteCredits->Material.Texture, dataFile("HUDcredits.bmp"));
  loadPicture(GLHUDcompasCenter->Material.Texture, dataFile("kompasCenter.bmp"));
  // 15. Car types.
  loadCarSpecs();
  // 16.
  gunPrices[0] = 100;
  gunPrices[1] = 200;
  gunPrices[2] = 300;
  // 17. The Moon map picture of a generated campaign.
  if (fileExists("atlas/moon.bmp")) {
    loadPicture(GLHUDmoon->Material.Texture, common::resolveNoCase("atlas/moon.bmp").string());
  }
  // 18. Allowed cars and weapons.
  loadAllowed();
  // 19. Settings.
  readConfig();
  // 20. Menus and phrases; every menu the game opens must be there. A
  // language without its menu file or phrase list falls back to English.
  std::string languageNote;
  if (language != "Eng" &&
      !(fileExists(files::menuFilePath(language).string()) && fileExists(files::phraseListPath(language).string()))) {
    languageNote = "Language \"" + language + "\" of config.ini has no menu file " +
                   files::menuFilePath(language).string() + " or phrase list " +
                   files::phraseListPath(language).string() + ": the menus are in English";
    language = "Eng";
  }
  checkRequiredMenus(files::MenuFile::read(common::resolveNoCase(files::menuFilePath(language))));
  menus_->loadMenus(language, langStrings, componentNames());
  if (langStrings.size() < files::kMinPhraseCount)
    throw std::runtime_error("the phrase list " + files::phraseListPath(language).string() + " has " +
                             std::to_string(langStrings.size()) + " lines; the game needs " +
                             std::to_string(files::kMinPhraseCount));
  // 21. Display mode and HUD layout. A refused mode is shown scaled on the
  // desktop (or in a window), and the setting stays as chosen.
  if (!applyResolution(true)) reportError(platform::kModeNotSupportedText);
  if (!languageNote.empty()) reportError(languageNote);
  // 22. Music.
  startMusic(false);
  // 23. The title, then the main menu.
  AsyncTimer->setEnabled(true);
  GLCadencer->setEnabled(true);
  playCinematic("title", "SHOW_MainMenu", false, true, glm::vec3(0));
}

void TFormMain::reportFaults(const std::vector<std::string>& faults) {
  // The first on the message line, every one in the host's report.
  if (faults.empty()) return;
  reportError(faults.size() == 1 ? faults[0]
                                 : faults[0] + " (and " + std::to_string(faults.size() - 1) + " more faults)");
  for (size_t i = 1; i < faults.size(); ++i) host_.reportError(faults[i], false);
}

void TFormMain::loadPedestrian() {
  GLPedestrian->MaterialLibrary = &matLibGround_;
  GLPedestrian->LoadFromFile(dataFile("pedestrian.smd"));
  GLPedestrian->AddDataFromFile(dataFile("pedWalk.smd"));
  if (GLPedestrian->Animations.size() > 1) {
    GLPedestrian->MakeSkeletalTranslationStatic(1);
    GLPedestrian->SwitchToAnimation(1, false);
  }
  GLPedestrian->SetCurrentFrame(0);
}

void TFormMain::loadCarSpecs() {
  // A value outside its key's range keeps the key's default and is reported.
  std::vector<std::string> refusedSpecs;
  const auto specs = files::readCarSpecs(common::resolveNoCase("data/cars.ini"), &refusedSpecs);
  reportFaults(refusedSpecs);
  for (int i = 0; i < 6; ++i) {
    const files::TCarSpec& s = specs[size_t(i)];
    TCarSpec& d = carSpecs[i];
    d = {s.cLENGTH,     s.cWIDTH,          s.cHEIGHT,         s.cRADIUS,         s.cSTARTZ,
         s.cCMASS,      s.cWMASS,          s.cWHEEL_OFFSET,   s.cWHEEL_OFFSET_X, s.cGUN_Z,
         s.cGUN_X,      s.cSUSPENSION_ERP, s.cSUSPENSION_CFM, s.cMAX_SPEED,      s.cACCEL,
         s.cTURN_SPEED, s.cMAX_STEER,      s.cHEALTH,         s.cWHEEL_HEALTH,   s.cPRICE};
  }
}

void TFormMain::loadAllowed() {
  const TAllowed allowed = readAllowedCars("atlas");
  for (int i = 0; i < 6; ++i) carAllowed[i] = allowed.carAllowed[size_t(i)];
  for (int i = 0; i < 3; ++i) gunAllowed[i] = allowed.gunAllowed[size_t(i)];
}

void TFormMain::readConfig() {
  game::readConfig(settings_, options_.configPath.empty() ? std::filesystem::path("config.ini") : options_.configPath);
  const TGameSettings& s = settings_;
  resolution = s.resolution;
  fullScreen = s.fullScreen;
  highPoly = s.highPoly;
  music_->musicOn = s.musicOn;
  sounds_->soundVolume = s.soundVolume;
  engineVolume = s.engineVolume;
  difficulty = s.difficulty;
  bestScore = s.bestScore;
  camVerticalSpeed = s.camVerticalSpeed;
  camHorizontalSpeed = s.camHorizontalSpeed;
  camSmoothness = s.camSmoothness;
  camInvertX = s.camInvertX;
  camInvertY = s.camInvertY;
  language = s.language;
  for (int i = 0; i < 12; ++i) keys[i] = s.keys[size_t(i)];
}

void TFormMain::writeConfig() {
  TGameSettings& s = settings_;
  s.resolution = resolution;
  s.fullScreen = fullScreen;
  s.highPoly = highPoly;
  s.musicOn = music_->musicOn;
  s.soundVolume = sounds_->soundVolume;
  s.engineVolume = engineVolume;
  s.difficulty = difficulty;
  s.bestScore = bestScore;
  s.camVerticalSpeed = camVerticalSpeed;
  s.camHorizontalSpeed = camHorizontalSpeed;
  s.camSmoothness = camSmoothness;
  s.camInvertX = camInvertX;
  s.camInvertY = camInvertY;
  s.language = language;
  for (int i = 0; i < 12; ++i) s.keys[size_t(i)] = keys[i];
  // Settings never read (a start that failed early) leave the file alone.
  game::writeConfig(s, options_.configPath.empty() ? std::filesystem::path("config.ini") : options_.configPath);
}

bool TFormMain::applyResolution(bool changeMode) {
  const platform::TResolutionLayout l =
      platform::applyResolution(*FullScr, host_, {resolution, fullScreen, highPoly}, changeMode);
  windowWidth = l.width;
  windowHeight = l.height;
  auto place = [](TGLHUDSprite* s, const platform::THudRect& r) {
    s->Position.setPoint(r.position.x, r.position.y, 0);
    s->Width = r.size.x;
    s->Height = r.size.y;
  };
  if (l.mode) {
    const platform::TModeLayout& m = *l.mode;
    if (m.moonPosSize > 0) GLHUDmoonPos->Width = GLHUDmoonPos->Height = m.moonPosSize;
    GLHUDcursor->Width = m.cursor.size.x;
    GLHUDcursor->Height = m.cursor.size.y;
    place(GLHUDiconNO, m.iconNO);
    place(GLHUDicon, m.icon);
    place(GLHUDCar, m.car);
    place(GLHUDWheelFL, m.wheelFL);
    place(GLHUDWheelFR, m.wheelFR);
    place(GLHUDWheelBL, m.wheelBL);
    place(GLHUDWheelBR, m.wheelBR);
    GLHUDhealth->Position.setPoint(m.healthPosition.x, m.healthPosition.y, 0);
    GLHUDhealth->Scale = glm::vec3(m.healthScale, m.healthScale, 1);
    GLHUDSpriteCredits->Position.setX(m.creditsSpriteX);
    GLHUDTextCredits->Position.setX(m.creditsTextX);
    for (TGLCamera* c : {GLCamera, GLCamMoon, GLCamCinematic, GLCamMenu}) c->SceneScale = m.cameraSceneScale;
    screenCenterX = m.screenCenterX;
    screenCenterY = m.screenCenterY;
  }
  place(GLHUDmap, l.map);
  place(GLHUDpointer, l.pointer);
  place(GLHUDmoon, l.moon);
  GLHUDCompas->Position.setPoint(l.compassPosition.x, l.compassPosition.y, 0);
  GLHUDcompasCenter->Position.setPoint(l.compassPosition.x, l.compassPosition.y, 0);
  mapOriginX = l.mapOriginX;
  mapOriginY = l.mapOriginY;
  GLHUDmessage->Scale = glm::vec3(l.messageScale);
  GLHUDmessage->Position.setPoint(l.messagePosition.x, l.messagePosition.y, 0);
  messageRestY = l.messageRestY;
  viewDistance = l.detail.viewDistance;
  hudPeriod = std::uint8_t(l.detail.hudPeriod);
  smokeInterval = l.detail.smokeInterval;
  fireInterval = l.detail.fireInterval;
  return !l.modeRefused;
}

void TFormMain::FormClose() {
  if (closed_) return;
  closed_ = true;
  // 1. No more frames.
  GLCadencer->setEnabled(false);
  AsyncTimer->setEnabled(false);
  if (cinematic) cinematic->finish();
  // 2, 3. Masters, menus.
  for (int i = GLDCproxyMasters->Count() - 1; i >= 0; --i) GLDCproxyMasters->Children(i)->Free();
  GLPedestrian = nullptr;
  menus_->freeMenus();
  GLDCproxyMasters->DeleteChildren();
  // 4. Settings.
  writeConfig();
  // 5, 6. Music, lists.
  music_->stopMusic();
  music_->musicFiles.clear();
  langStrings.clear();
}

int TFormMain::runOnce() {
  if (!host_.processMessages()) return 0;
  const int steps = GLCadencer->tick();
  const bool ticked = AsyncTimer->poll();
  inputFrameDone(steps > 0, ticked);
  try {
    music_->poll();
  } catch (const std::exception& e) {
    reportError(e.what());
  }
  if (steps > 0 && !host_.closing()) host_.render(scene_, GLViewer.Camera ? *GLViewer.Camera : *GLCamera);
  return steps;
}

double TFormMain::idleWait() const {
  const platform::Clock& clock = options_.clock ? *options_.clock : platform::steadyClock();
  double due = GLCadencer->enabled() ? GLCadencer->nextStepTime() : clock.now() + 0.01;
  if (AsyncTimer->enabled()) due = std::min(due, AsyncTimer->nextDue());
  return std::max(0.0, due - clock.now());
}

}  // namespace game
