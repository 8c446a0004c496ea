#pragma once
// The game's main form: the designed scene components, the game-wide state,
// start-up and shut-down, the frame handler and the 100 ms timer, the screen
// commands, entering a city and the services the simulation calls.
// One instance per run, reached through FormMain.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "game/files/car_specs.h"
#include "game/game_settings.h"
#include "game/menus/menu_system.h"
#include "game/shell/form_host.h"
#include "game/shell/host_player_input.h"
#include "game/shell/objective.h"
#include "platform/app/async_timer.h"
#include "platform/app/cadencer.h"
#include "platform/app/full_screen.h"
#include "platform/app/press_latch.h"
#include "platform/audio/audio_device.h"
#include "platform/audio/music_service.h"
#include "platform/audio/sound_library.h"
#include "platform/audio/sound_manager.h"
#include "platform/audio/sound_service.h"
#include "scene/scene.h"
#include "simulation/form_main.h"

namespace game {

// The scene viewer: which camera the game view looks through.
struct TGLSceneViewer {
  TGLCamera* Camera = nullptr;
  glm::vec4 BackgroundColor{0, 0, 0, 1};
  bool VSync = true;
  float FieldOfView = 154.391464233398f;
};

struct TFormOptions {
  // config.ini; empty: config.ini of the current (program) folder.
  std::filesystem::path configPath;
  // The clock of the cadencer and the timer (tests hand in a manual one).
  const platform::Clock* clock = nullptr;
};

class TFormMain : public TFormMainShared, private TSceneObjectListener {
 public:
  TFormMain(TFormHost& host, TFormOptions options = {});
  ~TFormMain() override;
  TFormMain(const TFormMain&) = delete;
  TFormMain& operator=(const TFormMain&) = delete;

  // --- life cycle ---
  // Start-up; an error stops it at the failing step, is reported, and the
  // window runs with what was set up so far. Returns false after an error.
  bool FormCreate();
  void FormClose();
  // One turn of the message loop: events, cadencer steps, timer, music,
  // and a redraw when a step ran. Returns the number of steps.
  int runOnce();
  // Seconds until the cadencer or the timer falls due.
  double idleWait() const;

  // --- handlers ---
  void GLCadencerProgress(double deltaTime, double newTime);
  void AsyncTimerTimer();
  void GLViewerMouseDown(int button, platform::TMouseButtons held, int x, int y);
  void GLViewerMouseUp(int button, platform::TMouseButtons held, int x, int y);
  void playCinematic(const std::string& name, const std::string& next, bool loop, bool blur, const glm::vec3& origin);
  // Carries the command out; false when no handler knows the word (it does nothing).
  bool handleScreenCommand(std::string command);
  bool isSelectionAllowed() const;
  // --- Moon map ---
  // Reads atlas/campaign.ini, builds the globe and the markers, shows the map.
  // false when the file is refused: the main menu shows, with the reason.
  bool loadCampaign();
  // Line 2 of the menu "Campaign": the cash and the explored share.
  void showCampaignSummary();
  // Writes atlas/<slot>.ini ("campaign" or "Slot1".."Slot5") from the form's
  // state; false (and the error shown) when the file could not be written.
  bool saveGame(const std::string& slot);
  // Restores a saved game: onto the Moon map when it was saved on the way
  // there, else into the saved city. false when the slot has no file or the
  // file is damaged (then nothing changes).
  bool loadGame(const std::string& slot);
  // "UseSpaceport": the automatic save, then the Moon map.
  void leaveCityToCampaign();
  // The task rules of a campaign level, on every HUD refresh (form_task_rules.cpp).
  void updateObjectives();
  // The form's campaign fields as a campaign file's content.
  TCampaignState stateToSave() const;
  // Loaded healths kept within 0 .. the car type's maximum (cars.ini), so
  // that no repair quote or damage step starts from a value of the file's
  // choosing: health by carName, each carHealths slot by its own car type.
  void keepHealthsInRange();
  // Frees the running level's world and effects and hides the HUD.
  void freeLevel();
  void hideMoon();
  // The map's frame handler: camera, picking, hover texts, panel, travel.
  void GLDCmoonProgress(double deltaTime);
  // The marker of campaign city k (nullptr when there is none).
  TGLCube* moonMarker(int k) const;
  // Hovering marker k: travelCost and the hover text (and the panel).
  void moonHover(int k);
  // A click on marker k with travelCost from moonHover: the travel rules.
  // Returns whether the player travelled.
  bool moonClick(int k);
  void enterCity(const std::string& entry, const std::string& carName, const std::string& gunName, float x, float y,
                 float z);
  // Sets the display mode (with changeMode) and lays out the HUD; false
  // when the display refused the full-screen mode (the layout is then shown
  // scaled on the desktop, or in a window).
  bool applyResolution(bool changeMode);
  void readConfig();
  void writeConfig();
  // Start-up: the car types of data/cars.ini into carSpecs.
  void loadCarSpecs();
  // Start-up: the allowed cars and weapons of atlas/campaign.ini, the defaults without it.
  void loadAllowed();
  void startMusic(bool story);
  void stopMusic();
  void closeAllMenus();
  TMenu& showMenu(const std::string& name);  // close all, then show that menu
  // An error in a frame, a tick or start-up: reported, shown in the message line.
  void reportError(const std::string& text, bool startUp = false);

  // --- shell services (TFormMainShared) ---
  void playSound(const std::string& sampleName, TGLBaseSceneObject* object, float volume, int loops) override;
  void addMessage(const std::string& text, float seconds) override;
  std::uint8_t carNameToIndex(const std::string& name) override;
  void taskBodyCountDown(std::uint8_t carTypeIndex) override;
  void putFakeCar(const std::string& carName, const std::string& gunName, const glm::vec3& position,
                  bool inDepot) override;
  void LoadMAT(TGLMaterialLibrary* library, const std::string& materialName, const std::string& fileName) override;
  void AddProxyMaster(const std::string& name, const std::string& materialName, TGLMaterialLibrary* library) override;
  void AddProxyMasterVar(const std::string& name) override;
  TMenu* getMenu(const std::string& name) override;
  void progressLoadingFrame() override;
  void showLevelView() override;
  void showMenuView() override;

  // --- other state ---
  double physicsAccumulator = 0;
  bool fullScreen = true;
  int resolution = 800;
  std::string language = "Eng";
  double physicsRateMin = 40, physicsRateMax = 90;
  bool moonMapVisible = false;
  int keyDelay = 0;
  std::int32_t mouseDeltaX = 0, mouseDeltaY = 0;
  std::int32_t mapOriginX = 0, mapOriginY = 0;
  float mapScale = 0;
  std::uint8_t hudTicks = 0, hudPeriod = 5;
  std::vector<TObjective> objectives;  // task k is objectives[k - 1]
  bool hqInfoShown = false;
  std::int32_t currentObjective = 0;
  float moonPosX = 0, moonPosY = 0;
  TCampaignState campaign;  // the campaign file as the map last read it
  std::int32_t locationFrom = 1, locationTo = -1;
  std::string locationLastPos;
  std::vector<TGLCube*> moonCities;  // index 1..n; [0] empty
  TGLSphere* moonSphere = nullptr;
  TGLBaseSceneObject* moonPicked = nullptr;
  std::int32_t travelCost = 0;
  std::uint8_t exploredPercent = 0;
  std::string cityInfoName;
  std::string pendingCommand;
  float messageRestY = 0;
  std::int32_t lastHoveredLine = 0;
  glm::vec3 logoAxis{0};
  bool camInvertX = false, camInvertY = false;
  float depotCamTarget = 0, depotCamOffset = 0;
  TGLFreeForm* depotModel = nullptr;
  float carHealths[30] = {};
  bool rightButtonDown = false;
  int windowWidth = 800, windowHeight = 600;
  bool musicOn() const { return music_ ? music_->musicOn : false; }
  float soundVolume() const { return sounds_ ? sounds_->soundVolume : 0.0f; }
  TGameSettings& settings() { return settings_; }

  // --- designed components ---
  TGLSceneViewer GLViewer;
  std::unique_ptr<platform::TGLCadencer> GLCadencer;
  std::unique_ptr<platform::TAsyncTimer> AsyncTimer;
  std::unique_ptr<platform::TFullScreen> FullScr;
  TGLStoredBitmapFont GLFont;
  TGLBitmapFont GLBitmapFont;
  TGLSkyDome *GLSky = nullptr, *GLSky2 = nullptr;
  TGLDummyCube *GLDCroteiroX = nullptr, *GLDCroteiroY = nullptr, *GLDCroteiro = nullptr, *GLDCroteiro2 = nullptr,
               *GLDCroteiro3 = nullptr;
  TGLLightSource* GLLight = nullptr;
  TGLDummyCube *GLDCCinCamTarg = nullptr, *GLDCCinematic = nullptr, *GLDCEarth = nullptr;
  TGLDummyCube *GLDCdepot = nullptr, *GLDCdepotBuggy = nullptr, *GLDCdepotRapid = nullptr, *GLDCdepotTractor = nullptr,
               *GLDCdepotPatrol = nullptr, *GLDCdepotLunochod = nullptr, *GLDCdepotPolice = nullptr;
  TGLDummyCube *GLDCmoon = nullptr, *GLDCmoonCities = nullptr;
  TGLCamera* GLCamMoon = nullptr;
  TGLArrowLine* GLArrowHelper = nullptr;
  TGLParticleFXRenderer* GLPFXRenderer = nullptr;
  TGLHUDSprite *GLHUDWheelFL = nullptr, *GLHUDWheelFR = nullptr, *GLHUDWheelBL = nullptr, *GLHUDWheelBR = nullptr;
  TGLHUDText* GLHUDhealth = nullptr;
  TGLHUDSprite* GLHUDSpriteCredits = nullptr;
  TGLHUDText* GLHUDTextCredits = nullptr;
  TGLHUDSprite *GLHUDpointer = nullptr, *GLHUDmoon = nullptr, *GLHUDmoonPos = nullptr, *GLHUDcompasCenter = nullptr,
               *GLHUDCompas = nullptr;
  TGLDummyCube* GLDCmenus = nullptr;
  TGLHUDSprite* GLHUDiconNO = nullptr;
  TGLCamera* GLCamCinematic = nullptr;

  platform::TSoundManager* soundManager() const { return soundManager_.get(); }
  platform::TMusicService* music() const { return music_.get(); }
  TMenuSystem* menus() const { return menus_.get(); }
  TFormHost& host() const { return host_; }
  bool startupFinished() const { return startupFinished_; }

 private:
  void createComponents();
  void createMenuSystem();
  void createAudio();
  void startupSteps();
  void loadPedestrian();
  // Faults start-up goes on after (a sound left out, a car value defaulted).
  void reportFaults(const std::vector<std::string>& faults);
  void frameStep(double deltaTime, double newTime);
  void runPendingCommand(const std::string& command);
  void timerStep();
  void hudRefresh();
  void cursorToArrow();
  void menuBackdrop();
  void introBackdrop();
  void leaveLevel();
  void previewSelection();
  void centreIconNO();
  // The settings menus' commands; each returns whether the word was its own.
  bool handleSettingsMenuCommand(const std::string& command);
  bool handleSettingsCommand(const std::string& command);
  bool handleMouseCommand(const std::string& command);
  bool handleCampaignCommand(const std::string& command);
  // Saving, loading and leaving a city for the Moon map (form_save_commands.cpp).
  bool handleSaveCommand(const std::string& command);
  // The garage and shop Use commands and their prompts (form_shop_commands.cpp).
  bool handleShopCommand(const std::string& command);
  // The task menus' and the campaign notices' commands (form_task_rules.cpp).
  bool handleObjectiveCommand(const std::string& command);
  void useGarage();
  void useCarshop();
  void useGunshop();
  // The spaceport's car depot (form_depot.cpp).
  bool handleDepotCommand(const std::string& command);
  void leaveDepot();
  void travelTo(int k);
  void showCityInfo(int k);
  void pulseMoonMarkers();
  void drawArc(TGLCube* from, TGLLines* line, const TGLCube* to);
  void applyModeChange(int oldResolution, bool oldFullScreen);
  void setMenuLineText(const std::string& menu, int index, const std::string& text);
  void placePlayer(const std::string& landmark, const std::string& entry, float x, float y, float z, float heading,
                   const std::string& carName, const std::string& gunName);
  bool addPlayerCar(const std::string& carName, float x, float y, float z, float zOffset, float heading,
                    const std::string& gunName);
  void enterCitySteps(const std::string& entry, const std::string& carName, const std::string& gunName, float x,
                      float y, float z);
  // The renderer's first-time work for the level just built, while the loading screen shows.
  void prepareLevelView();
  void progressFake(double deltaTime);
  TParamTextState paramState() const;
  std::vector<std::string> componentNames() const;
  void sceneObjectDestroying(TGLBaseSceneObject* obj) override;
  // After a turn of the loop: the presses that its frames or its timer tick
  // read are over (a press no one reads ends after a frame and a tick).
  void inputFrameDone(bool framesRan, bool timerTicked);
  // Whether the left press may act on `receiver` (one press, one screen).
  bool claimLeftPress(const void* receiver);
  // Puts the cursor sprite so that its hot spot is at (x, y).
  void placeCursorSprite(float x, float y);
  // Blocks for the key capture, redrawing the view while it waits.
  int captureKeyRedrawing();

  TFormHost& host_;
  THostPlayerInput playerInput_{host_};
  TFormOptions options_;
  TGLScene scene_;
  TGLMaterialLibrary matLib_, matLibGround_, matLibFX_, matLibVar_, matLibIcons_;
  TGLPerlinPFXManager smoke_, fire_;
  TGameSettings settings_;
  std::unique_ptr<platform::TAudioDevice> audio_;
  std::unique_ptr<platform::TSoundLibrary> soundLib_;
  std::unique_ptr<platform::TSoundManager> soundManager_;
  std::unique_ptr<platform::TSoundService> sounds_;
  std::unique_ptr<platform::TMusicService> music_;
  std::unique_ptr<TMenuSystem> menus_;
  platform::TLatchedPress leftButton_;    // the left button as the frames see it
  platform::TPressClaim leftPressClaim_;  // the menu (or map) a left press acts on
  bool loading_ = false;                  // a level builds: the frame handler waits
  bool startupFinished_ = false;
  bool closed_ = false;
};

// The running form (the same object as ::FormMain).
TFormMain& form();

}  // namespace game
