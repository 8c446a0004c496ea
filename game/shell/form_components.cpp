// The designed form: its scene tree in design order, libraries, particle
// managers, sound, cadencer, timer and display-mode switch.

#include <stdexcept>

#include "game/hud/message_line.h"
#include "game/hud/objective_marker.h"
#include "game/menus/logo.h"
#include "game/shell/cinematic.h"
#include "game/shell/form_main.h"
#include "simulation/ode_world.h"

namespace game {

namespace {

template <class T>
T* child(TGLBaseSceneObject* parent, const char* name) {
  T* o = parent->AddNewChild<T>();
  o->Name = name;
  return o;
}

}  // namespace

TFormMain& form() { return *static_cast<TFormMain*>(::FormMain); }

TFormMain::TFormMain(TFormHost& host, TFormOptions options) : host_(host), options_(std::move(options)) {
  if (::FormMain) throw std::logic_error("a main form exists already");
  ::FormMain = this;
  ::playerInput = &playerInput_;
  createComponents();
  createAudio();
  createMenuSystem();
  addSceneObjectListener(this);
  host_.onMouseDown = [this](int b, platform::TMouseButtons held, int x, int y) { GLViewerMouseDown(b, held, x, y); };
  host_.onMouseUp = [this](int b, platform::TMouseButtons held, int x, int y) { GLViewerMouseUp(b, held, x, y); };
}

TFormMain::~TFormMain() {
  if (::playerInput == &playerInput_) ::playerInput = nullptr;
  host_.onMouseDown = nullptr;
  host_.onMouseUp = nullptr;
  if (cinematic) cinematic->finish();
  if (ODEWorld) ODEWorld->freeWorld();
  if (menus_) menus_->freeMenus();
  stopMusic();
  // Scene objects go before the sound manager that their emitters live in.
  scene_.Objects().DeleteChildren();
  removeSceneObjectListener(this);
  music_.reset();
  sounds_.reset();
  soundManager_.reset();
  soundLib_.reset();
  FullScr.reset();
  audio_.reset();
  if (::FormMain == this) ::FormMain = nullptr;
}

void TFormMain::sceneObjectDestroying(TGLBaseSceneObject* obj) {
  if (soundManager_) soundManager_->ownerReleased(obj);
}

void TFormMain::createComponents() {
  const platform::Clock& clock = options_.clock ? *options_.clock : platform::steadyClock();
  GLCadencer = std::make_unique<platform::TGLCadencer>(clock);
  AsyncTimer = std::make_unique<platform::TAsyncTimer>(clock);
  FullScr = std::make_unique<platform::TFullScreen>(host_);

  GLScene = &scene_;
  scene_.VisibilityCulling = TGLVisibilityCulling::vcObjectBased;
  GLMatLib = &matLib_;
  GLMatLibGround = &matLibGround_;
  GLMatLibFX = &matLibFX_;
  GLMatLibVar = &matLibVar_;
  GLMatLibIcons = &matLibIcons_;
  matLib_.Name = "GLMatLib";
  matLibGround_.Name = "GLMatLibGround";
  matLibFX_.Name = "GLMatLibFX";
  matLibVar_.Name = "GLMatLibVar";
  matLibIcons_.Name = "GLMatLibIcons";

  // Ground library: ground, detail map, compass, earth, logo.
  {
    TGLLibMaterial* ground = matLibGround_.Add("groundMAT");
    ground->Material.Texture.TextureMode = TGLTextureMode::tmModulate;
    ground->Texture2Name = "detailMAP";
    TGLLibMaterial* detail = matLibGround_.Add("detailMAP");
    detail->Material.BlendingMode = TGLBlendingMode::bmAdditive;
    detail->Material.Texture.TextureMode = TGLTextureMode::tmModulate;
    TGLLibMaterial* compass = matLibGround_.Add("compasMAT");
    compass->Material.BlendingMode = TGLBlendingMode::bmTransparency;
    compass->Material.Texture.ImageAlpha = TGLTextureImageAlpha::tiaLuminance;
    compass->Material.Texture.TextureMode = TGLTextureMode::tmReplace;
    compass->Material.Texture.TextureWrap = TGLTextureWrap::twHorizontal;
    compass->TextureOffset = {0.5f, 0, 0};
    // The timer's offset grows with the heading (counter-clockwise), so the
    // strip reads from right to left: turning right brings the east side in
    // from the right. Its picture is drawn mirrored for this.
    compass->TextureScale = {-1, 1, 1};
    TGLLibMaterial* earth = matLibGround_.Add("earthMat");
    earth->Material.FrontProperties.Emission = {0.392f, 0.392f, 0.502f, 0.5f};
    earth->Material.Texture.TextureMode = TGLTextureMode::tmModulate;
    TGLLibMaterial* logo = matLibGround_.Add("logoMAT");
    logo->Material.Texture.TextureMode = TGLTextureMode::tmModulate;
    for (int i = 0; i < matLibGround_.Count(); ++i) matLibGround_.Items(i)->Material.Texture.SetEnabled(true);
  }
  for (const char* name : {"smallSmoke", "muzzle", "boom1", "boom2", "boom3"}) {
    TGLLibMaterial* m = matLibFX_.Add(name);
    m->Material.BlendingMode = TGLBlendingMode::bmTransparency;
    m->Material.Texture.ImageAlpha = TGLTextureImageAlpha::tiaLuminance;
    m->Material.Texture.TextureMode = TGLTextureMode::tmReplace;
    m->Material.Texture.TextureWrap = TGLTextureWrap::twNone;
    m->Material.Texture.SetEnabled(true);
  }

  GLBitmapFont.GlyphWidth = 100;
  GLBitmapFont.GlyphHeight = 60;
  GLBitmapFont.StartChar = '0';
  GLBitmapFont.StopChar = '9';
  GLBitmapFont.FirstGlyph = 0;

  TGLDummyCube& root = scene_.Objects();
  GLSky = child<TGLSkyDome>(&root, "GLSky");
  GLSky->Bands.push_back({0, 90, {0, 0, 0, 1}, {0, 0, 0, 1}, 12, 1});
  GLSky->Twinkle = true;
  GLSky2 = child<TGLSkyDome>(&root, "GLSky2");
  GLSky2->Direction = glm::vec3(0, 0, -1);
  GLSky2->Bands.push_back({0, 90, {0, 0, 0, 1}, {0, 0, 0, 1}, 12, 1});

  GLFFlogo = child<TGLFreeForm>(&root, "GLFFlogo");
  GLFFlogo->Material.MaterialLibrary = &matLibGround_;
  GLFFlogo->Material.LibMaterialName = "logoMAT";
  GLFFlogo->Position.setPoint(100, -100, 0);
  GLFFlogo->Scale = glm::vec3(3);
  GLFFlogo->Visible = false;
  GLFFlogo->OnProgress = [this](TGLBaseSceneObject* sender, double dt, double) {
    if (sender->Visible) progressLogo(*sender, logoAxis, float(dt));
  };

  GLDCroteiroX = child<TGLDummyCube>(&root, "GLDCroteiroX");
  GLDCroteiroY = child<TGLDummyCube>(GLDCroteiroX, "GLDCroteiroY");
  GLDCroteiro = child<TGLDummyCube>(GLDCroteiroY, "GLDCroteiro");
  GLDCroteiro2 = child<TGLDummyCube>(GLDCroteiroY, "GLDCroteiro2");
  GLDCroteiro3 = child<TGLDummyCube>(GLDCroteiro2, "GLDCroteiro3");

  GLLight = child<TGLLightSource>(&root, "GLLight");
  GLLight->LightStyle = TLightStyle::lsParallel;
  GLLight->Position.setPoint(0, 0, 100);
  GLLight->Ambient = {0.5f, 0.5f, 0.5f, 1};
  GLLight->Diffuse = {0.45f, 0.45f, 0.45f, 1};
  GLLight->Specular = {0.1f, 0.1f, 0.1f, 1};

  GLDCproxyMasters = child<TGLDummyCube>(&root, "GLDCproxyMasters");
  GLPedestrian = child<TGLActor>(GLDCproxyMasters, "GLPedestrian");
  GLPedestrian->Visible = false;
  GLPedestrian->AnimationMode = TActorAnimationMode::aamLoop;
  GLPedestrian->FrameInterval = 100;
  GLDCproxyMasterVar = child<TGLDummyCube>(&root, "GLDCproxyMasterVar");
  GLDCfake = child<TGLDummyCube>(&root, "GLDCfake");
  GLDCfake->OnProgress = [this](TGLBaseSceneObject*, double dt, double) { progressFake(dt); };
  GLDCCinCamTarg = child<TGLDummyCube>(&root, "GLDCCinCamTarg");
  GLDCCinematic = child<TGLDummyCube>(&root, "GLDCCinematic");

  GLDCEarth = child<TGLDummyCube>(&root, "GLDCEarth");
  GLDCEarth->Position.setPoint(160, 160, 0);
  GLEarth = child<TGLSphere>(GLDCEarth, "GLEarth");
  GLEarth->Radius = 30;
  GLEarth->Slices = GLEarth->Stacks = 12;
  GLEarth->Material.MaterialLibrary = &matLibGround_;
  GLEarth->Material.LibMaterialName = "earthMat";
  GLEarth->Position.setPoint(0, 512, 128);
  GLEarth->Visible = false;

  GLDCdepot = child<TGLDummyCube>(&root, "GLDCdepot");
  GLDCdepot->Visible = false;
  struct Slot {
    TGLDummyCube** field;
    const char* name;
    float y;
  };
  const Slot slots[] = {{&GLDCdepotBuggy, "GLDCdepotBuggy", -5},      {&GLDCdepotRapid, "GLDCdepotRapid", -3},
                        {&GLDCdepotTractor, "GLDCdepotTractor", -1},  {&GLDCdepotPatrol, "GLDCdepotPatrol", 1},
                        {&GLDCdepotLunochod, "GLDCdepotLunochod", 3}, {&GLDCdepotPolice, "GLDCdepotPolice", 5}};
  for (const Slot& s : slots) {
    *s.field = child<TGLDummyCube>(GLDCdepot, s.name);
    (*s.field)->Position.setPoint(0, s.y, 0);
  }

  GLDCworld = child<TGLDummyCube>(&root, "GLDCworld");
  GLDCworld->Visible = false;
  GLDCmoon = child<TGLDummyCube>(&root, "GLDCmoon");
  GLDCmoon->Visible = false;
  GLDCmoon->Direction = glm::vec3(0, 0, 1);
  GLCamMoon = child<TGLCamera>(GLDCmoon, "GLCamMoon");
  GLCamMoon->Position.setPoint(0, -3, 0);
  GLCamMoon->Up = glm::vec3(0, 0, 1);
  GLCamMoon->TargetObject = GLDCmoon;
  GLCamMoon->DepthOfView = 100;
  GLCamMoon->FocalLength = 100;

  GLDCmoonCities = child<TGLDummyCube>(&root, "GLDCmoonCities");
  GLDCNW = child<TGLDummyCube>(&root, "GLDCNW");
  GLDCNE = child<TGLDummyCube>(&root, "GLDCNE");
  GLDCSW = child<TGLDummyCube>(&root, "GLDCSW");
  GLDCSE = child<TGLDummyCube>(&root, "GLDCSE");
  for (TGLDummyCube* m : {GLDCNW, GLDCNE, GLDCSW, GLDCSE}) m->Position.setPoint(0, 0, -1000);
  GLDClandmark = child<TGLDummyCube>(&root, "GLDClandmark");
  GLDCRocketTarg = child<TGLDummyCube>(&root, "GLDCRocketTarg");

  GLDCHelper = child<TGLDummyCube>(&root, "GLDCHelper");
  GLDCHelper->Visible = false;
  GLDCHelper->TagFloat = 2;
  GLArrowHelper = child<TGLArrowLine>(GLDCHelper, "GLArrowHelper");
  GLArrowPointer = child<TGLArrowLine>(GLDCHelper, "GLArrowPointer");
  // The campaign's first task promises a green arrow over the place to go
  // and a blue one over the car that points to it: both big enough to see.
  auto paint = [](TGLArrowLine& a, glm::vec4 colour, float length, float radius) {
    a.Height = length;
    a.TopRadius = a.BottomRadius = radius;
    a.TopArrowHeadHeight = 0.4f * length;
    a.TopArrowHeadRadius = 2.5f * radius;
    a.Material.FrontProperties.Ambient = a.Material.FrontProperties.Diffuse = colour;
    a.Material.FrontProperties.Emission = 0.6f * colour;
  };
  paint(*GLArrowHelper, {0, 1, 0, 1}, 3.0f, 0.25f);
  GLArrowHelper->Direction.setPoint(0, 0, -1);  // down onto the place
  GLArrowHelper->Up.setPoint(0, 1, 0);
  paint(*GLArrowPointer, {0, 0, 1, 1}, 2.5f, 0.12f);
  GLDCHelper->OnProgress = [this](TGLBaseSceneObject* sender, double dt, double) {
    progressObjectiveMarker(*sender, *GLArrowHelper, float(dt));
  };

  GLPFXRenderer = child<TGLParticleFXRenderer>(&root, "GLPFXRenderer");
  GLPerlinPFXSmoke = &smoke_;
  smoke_.SetRenderer(GLPFXRenderer);
  smoke_.Friction = 1;
  smoke_.BlendingMode = TGLBlendingMode::bmTransparency;
  smoke_.TexMapSize = 8;
  smoke_.ParticleSize = 5;
  smoke_.ColorInner = {0, 0, 0, 0};
  smoke_.LifeColors = {{{0.5f, 0.5f, 0.5f, 1}, 2, 0.1f, 2}, {{0.5f, 0.5f, 0.5f, 1}, 5, 1, 90}};
  GLPerlinPFXFire = &fire_;
  fire_.SetRenderer(GLPFXRenderer);
  fire_.Acceleration = {0, 0, 8};
  fire_.Friction = 1;
  fire_.NoiseSeed = 6545;
  fire_.ParticleSize = 1;
  fire_.ColorInner = {1, 1, 0.702f, 1};
  fire_.LifeColors = {{{1, 0, 0, 1}, 0.3f, 1, 30},
                      {{0.118f, 0.118f, 0.118f, 1}, 0.5f, 0.5f, 50},
                      {{0.118f, 0.118f, 0.118f, 1}, 1, 1, 0}};
  scene_.AddManager(&smoke_);
  scene_.AddManager(&fire_);

  GLDChud = child<TGLDummyCube>(&root, "GLDChud");
  GLDChud->Visible = false;
  GLHUDCar = child<TGLHUDSprite>(GLDChud, "GLHUDCar");
  GLHUDWheelFL = child<TGLHUDSprite>(GLDChud, "GLHUDWheelFL");
  GLHUDWheelFR = child<TGLHUDSprite>(GLDChud, "GLHUDWheelFR");
  GLHUDWheelBL = child<TGLHUDSprite>(GLDChud, "GLHUDWheelBL");
  GLHUDWheelBR = child<TGLHUDSprite>(GLDChud, "GLHUDWheelBR");
  GLHUDhealth = child<TGLHUDText>(GLDChud, "GLHUDhealth");
  GLHUDhealth->BitmapFont = &GLFont;
  GLHUDSpriteCredits = child<TGLHUDSprite>(GLDChud, "GLHUDSpriteCredits");
  GLHUDSpriteCredits->Position.setY(16);
  GLHUDSpriteCredits->Width = 128;
  GLHUDSpriteCredits->Height = 32;
  GLHUDSpriteCredits->Material.Texture.SetEnabled(true);
  GLHUDTextCredits = child<TGLHUDText>(GLDChud, "GLHUDTextCredits");
  GLHUDTextCredits->Text = "0123456789";
  GLHUDTextCredits->BitmapFont = &GLBitmapFont;
  GLHUDTextCredits->Position.setY(20);
  GLHUDTextCredits->Scale = glm::vec3(0.25f);
  GLHUDmap = child<TGLHUDSprite>(GLDChud, "GLHUDmap");
  GLHUDmap->Visible = false;
  GLHUDmap->Material.Texture.SetEnabled(true);
  GLHUDpointer = child<TGLHUDSprite>(GLHUDmap, "GLHUDpointer");
  GLHUDpointer->Material.Texture.SetEnabled(true);
  // The arrow on black: black is transparent, so only the arrow covers the map.
  GLHUDpointer->Material.BlendingMode = TGLBlendingMode::bmTransparency;
  GLHUDpointer->Material.Texture.ImageAlpha = TGLTextureImageAlpha::tiaLuminance;
  GLHUDpointer->Material.Texture.TextureMode = TGLTextureMode::tmReplace;
  GLHUDmoon = child<TGLHUDSprite>(GLDChud, "GLHUDmoon");
  GLHUDmoon->Visible = false;
  GLHUDmoonPos = child<TGLHUDSprite>(GLHUDmoon, "GLHUDmoonPos");
  GLHUDmoonPos->Material.Texture.SetEnabled(true);
  GLHUDcompasCenter = child<TGLHUDSprite>(GLDChud, "GLHUDcompasCenter");
  GLHUDcompasCenter->Width = 16;
  GLHUDcompasCenter->Height = 32;
  GLHUDcompasCenter->Material.Texture.SetEnabled(true);
  GLHUDCompas = child<TGLHUDSprite>(GLDChud, "GLHUDCompas");
  GLHUDCompas->Width = 512;
  GLHUDCompas->Height = 32;
  GLHUDCompas->Material.MaterialLibrary = &matLibGround_;
  GLHUDCompas->Material.LibMaterialName = "compasMAT";
  // The health tint goes into the texture's environment colour, which only
  // the blend mode shows.
  for (TGLHUDSprite* s : {GLHUDCar, GLHUDWheelFL, GLHUDWheelFR, GLHUDWheelBL, GLHUDWheelBR}) {
    s->Material.Texture.SetEnabled(true);
    s->Material.Texture.TextureMode = TGLTextureMode::tmBlend;
    // Black where the picture is black, added over the view: only the tinted car shows.
    s->Material.FrontProperties.Diffuse = {0, 0, 0, 1};
    s->Material.BlendingMode = TGLBlendingMode::bmAdditive;
  }

  GLDCcam = child<TGLDummyCube>(&root, "GLDCcam");
  GLDCCamFollow = child<TGLDummyCube>(&root, "GLDCCamFollow");
  GLDCListener = child<TGLDummyCube>(&root, "GLDCListener");
  GLDCFX = child<TGLDummyCube>(&root, "GLDCFX");
  GLDCmenus = child<TGLDummyCube>(&root, "GLDCmenus");

  GLHUDicon = child<TGLHUDSprite>(&root, "GLHUDicon");
  GLHUDicon->Visible = false;
  GLHUDicon->Width = GLHUDicon->Height = 320;
  GLHUDiconNO = child<TGLHUDSprite>(&root, "GLHUDiconNO");
  GLHUDiconNO->Visible = false;
  GLHUDiconNO->Width = GLHUDiconNO->Height = 128;
  GLHUDcursor = child<TGLHUDSprite>(&root, "GLHUDcursor");
  GLHUDcursor->Width = GLHUDcursor->Height = 128;
  GLHUDmessage = child<TGLHUDText>(&root, "GLHUDmessage");
  GLHUDmessage->BitmapFont = &GLFont;
  GLHUDmessage->OnProgress = [this](TGLBaseSceneObject* sender, double dt, double) {
    progressMessage(*static_cast<TGLHUDText*>(sender), float(dt), messageRestY, windowHeight);
  };

  GLLensFlare = child<TGLLensFlare>(&root, "GLLensFlare");
  GLLensFlare->Size = 250;
  GLLensFlare->Seed = 1465;
  GLLensFlare->FlareIsNotOccluded = true;
  GLLensFlare->Position.setPoint(100, 100, 20);

  GLCamera = child<TGLCamera>(&root, "GLCamera");
  GLCamera->TargetObject = GLDCcam;
  GLCamera->Up = glm::vec3(0, 0, 1);
  GLCamera->DepthOfView = 1024;
  GLCamera->FocalLength = 75;
  GLCamCinematic = child<TGLCamera>(&root, "GLCamCinematic");
  GLCamCinematic->TargetObject = GLDCCinCamTarg;
  GLCamCinematic->Up = glm::vec3(0, 0, 1);
  GLCamCinematic->DepthOfView = 1000;
  GLCamCinematic->FocalLength = 250;
  GLCamMenu = child<TGLCamera>(&root, "GLCamMenu");
  GLCamMenu->Position.setPoint(0, 25, 0);
  GLCamMenu->Direction = glm::vec3(0, -1, 0);
  GLCamMenu->Up = glm::vec3(0, 0, 1);
  GLCamMenu->DepthOfView = 1024;
  GLCamMenu->FocalLength = 75;

  GLViewer.Camera = GLCamera;

  // Cadencer stages: the scene's objects (and its particle managers), the
  // sound manager, then the frame handler.
  GLCadencer->addProgressHandler(platform::ProgressStage::Scene, [this](double dt, double t) {
    try {
      scene_.Progress(dt, t);
    } catch (const std::exception& e) {
      reportError(e.what());
    }
  });
  GLCadencer->addProgressHandler(platform::ProgressStage::Managers, [this](double dt, double t) {
    if (!soundManager_) return;
    const TGLCamera* cam = GLViewer.Camera ? GLViewer.Camera : GLCamera;
    GLDCListener->Position = cam->AbsolutePosition();
    glm::vec3 forward =
        cam->TargetObject ? cam->TargetObject->AbsolutePosition() - cam->AbsolutePosition() : cam->AbsoluteDirection();
    if (glm::length(forward) < 1e-6f) forward = cam->AbsoluteDirection();
    soundManager_->setListener(cam->AbsolutePosition(), glm::normalize(forward), cam->AbsoluteUp());
    soundManager_->update(dt, t);
  });
  GLCadencer->addProgressHandler(platform::ProgressStage::Frame, [this](double dt, double t) {
    try {
      GLCadencerProgress(dt, t);
    } catch (const std::exception& e) {
      reportError(e.what());
    }
  });
  AsyncTimer->setInterval(0.1);
  AsyncTimer->setOnTimer([this] {
    try {
      AsyncTimerTimer();
    } catch (const std::exception& e) {
      reportError(e.what());
    }
  });
}

void TFormMain::createAudio() {
  audio_ = std::make_unique<platform::TAudioDevice>(nullptr, host_.silentAudio());
  soundLib_ = std::make_unique<platform::TSoundLibrary>(*audio_);
  soundManager_ = std::make_unique<platform::TSoundManager>(*audio_, *soundLib_, 32, 0.1f);
  soundManager_->setMasterVolume(1);
  soundManager_->setOwnerPosition(
      [](platform::SoundOwner owner) { return static_cast<const TGLBaseSceneObject*>(owner)->AbsolutePosition(); });
  sounds_ = std::make_unique<platform::TSoundService>(*soundManager_, "data");
  music_ = std::make_unique<platform::TMusicService>(*audio_, ".");
}

void TFormMain::createMenuSystem() {
  TMenuShell shell{
      .menuGroup = GLDCmenus,
      .font = &GLFont,
      .message = GLHUDmessage,
      .listener = GLDCListener,
      .windowWidth = windowWidth,
      .windowHeight = windowHeight,
      .cursorX = cursorX,
      .cursorY = cursorY,
      .leftButtonDown = leftButtonDown,
      .screenCommand = screenCommand,
      .lastHoveredLine = lastHoveredLine,
      .currentObjective = currentObjective,
      .keys = keys,
      .depotCamTarget = depotCamTarget,
      .addMessage = [this](const std::string& t, float s) { addMessage(t, s); },
      .playSound = [this](const std::string& n, TGLBaseSceneObject* at, float v, int l) { playSound(n, at, v, l); },
      .waitForKey = [this] { return captureKeyRedrawing(); },
      .paramState = [this] { return paramState(); },
      .claimLeftPress = [this](const void* menu) { return claimLeftPress(menu); }};
  menus_ = std::make_unique<TMenuSystem>(std::move(shell));
}

std::vector<std::string> TFormMain::componentNames() const {
  std::vector<std::string> names = {"GLViewer",    "GLScene",       "GLCadencer",       "AsyncTimer",
                                    "FullScr",     "GLSMBASS1",     "GLSoundLib",       "GLMatLib",
                                    "GLMatLibVar", "GLMatLibIcons", "GLMatLibGround",   "GLMatLibFX",
                                    "GLFont",      "GLBitmapFont",  "GLPerlinPFXSmoke", "GLPerlinPFXFire"};
  std::vector<const TGLBaseSceneObject*> stack = {&scene_.Objects()};
  while (!stack.empty()) {
    const TGLBaseSceneObject* o = stack.back();
    stack.pop_back();
    for (int i = 0; i < o->Count(); ++i) {
      const TGLBaseSceneObject* c = o->Children(i);
      if (c->Name.rfind("GL", 0) == 0) names.push_back(c->Name);
      if (c != GLDCmenus) stack.push_back(c);
    }
  }
  return names;
}

}  // namespace game
