#include "car_fixture.h"

#include <cstdlib>

#include "common/paths.h"
#include "common/profile_file.h"

namespace fs = std::filesystem;

namespace cartest {

namespace {

const fs::path kData = fs::path(TARVEX_DIST_DIR) / "data";
const char* const kCarNames[6] = {"buggy", "rapid", "tractor", "lunochod", "patrol", "police"};
const char* const kSections[6] = {"Buggy", "Rapid", "Tractor", "Lunochod", "Patrol", "Police"};

void readCarSpecs(TCarSpec specs[6]) {
  const common::ProfileFile ini(kData / "cars.ini");
  for (int i = 0; i < 6; ++i) {
    TCarSpec& s = specs[i];
    const std::string sec = kSections[i];
    float* fields[19] = {&s.cLENGTH,     &s.cWIDTH,          &s.cHEIGHT,         &s.cRADIUS,         &s.cSTARTZ,
                         &s.cCMASS,      &s.cWMASS,          &s.cWHEEL_OFFSET,   &s.cWHEEL_OFFSET_X, &s.cGUN_Z,
                         &s.cGUN_X,      &s.cSUSPENSION_ERP, &s.cSUSPENSION_CFM, &s.cMAX_SPEED,      &s.cACCEL,
                         &s.cTURN_SPEED, &s.cMAX_STEER,      &s.cHEALTH,         &s.cWHEEL_HEALTH};
    const char* keys[19] = {"cLENGTH",     "cWIDTH",          "cHEIGHT",         "cRADIUS",         "cSTARTZ",
                            "cCMASS",      "cWMASS",          "cWHEEL_OFFSET",   "cWHEEL_OFFSET_X", "cGUN_Z",
                            "cGUN_X",      "cSUSPENSION_ERP", "cSUSPENSION_CFM", "cMAX_SPEED",      "cACCEL",
                            "cTURN_SPEED", "cMAX_STEER",      "cHEALTH",         "cWHEEL_HEALTH"};
    for (int k = 0; k < 19; ++k) *fields[k] = float(ini.readReal(sec, keys[k], *fields[k]));
    s.cPRICE = int(ini.readReal(sec, "cPRICE", s.cPRICE));
  }
}

template <class T>
T* designed(TGLBaseSceneObject& parent, const char* name) {
  T* o = parent.AddNewChild<T>();
  o->Name = name;
  return o;
}

}  // namespace

bool haveProgramData() {
  return fs::exists(kData / "cars.ini") && fs::exists(kData / "buggy.3ds") && fs::exists(kData / "buggywheel.3ds") &&
         fs::exists(kData / "ground7.3ds");
}

CarForm::CarForm() {
  TGLDummyCube& root = scene.Objects();
  camera = designed<TGLCamera>(root, "GLCamera");
  camera->TargetObject = GLDCcam;
  // As the game's form sets its camera: z up, its lens.
  camera->Up = glm::vec3(0, 0, 1);
  camera->FocalLength = 75;
  GLCamera = camera;
  GLDCCamFollow = designed<TGLDummyCube>(root, "GLDCCamFollow");
  GLDCListener = designed<TGLDummyCube>(root, "GLDCListener");
  GLDCRocketTarg = designed<TGLDummyCube>(root, "GLDCRocketTarg");
  GLDChud = designed<TGLDummyCube>(root, "GLDChud");
  GLHUDCar = designed<TGLHUDSprite>(*GLDChud, "GLHUDCar");
  for (int i = 0; i < 4; ++i) designed<TGLHUDSprite>(*GLDChud, "wheel");
  GLHUDicon = designed<TGLHUDSprite>(root, "GLHUDicon");
  GLDCHelper = designed<TGLDummyCube>(root, "GLDCHelper");
  GLDCHelper->Visible = false;
  GLArrowPointer = designed<TGLArrowLine>(root, "GLArrowPointer");
  GLPerlinPFXSmoke = &smoke;
  GLPerlinPFXFire = &fire;
  for (const char* icon : {"iconCUR", "iconCURmachinegun", "iconCURmortar", "iconCURrocket"}) matLibIcons.Add(icon);

  readCarSpecs(carSpecs);
  for (int i = 0; i < 70; ++i) langStrings.push_back("phrase" + std::to_string(i));
  const std::uint8_t codes[12] = {0x26, 0x28, 0x25, 0x27, 'F', 'R', 'M', 'O', 'U', '1', '2', '3'};
  for (int i = 0; i < 12; ++i) keys[i] = codes[i];
  screenCenterX = cursorX = 400;
  screenCenterY = cursorY = 300;
  viewDistance = 40;

  std::vector<std::string> masters;
  for (const char* car : kCarNames) {
    masters.push_back(car);
    masters.push_back(std::string(car) + "wheel");
  }
  for (const char* gun : {"machinegun", "rocketlauncher", "mortarlauncher"}) masters.push_back(gun);
  for (const std::string& m : masters) {
    TGLFreeForm* ff = designed<TGLFreeForm>(*GLDCproxyMasters, m.c_str());
    ff->Visible = false;
    if (fs::exists(kData / (m + ".3ds"))) ff->LoadFromFile((kData / (m + ".3ds")).string());
  }
}

CarForm::~CarForm() {
  if (ODEWorld) ODEWorld->freeWorld();
}

std::uint8_t CarForm::carNameToIndex(const std::string& name) {
  for (std::uint8_t i = 0; i < 6; ++i)
    if (name == kCarNames[i]) return i;
  return 0;
}

namespace {

// The generated city folder with the program folder's data linked in. The
// test city is made by the build (CAR_CITY_DIR); other sizes are generated
// into a fresh folder.
fs::path generatedCity(int n, unsigned seed) {
  fs::path folder;
#ifdef CAR_CITY_DIR
  if (n == 15 && seed == 11 && fs::exists(fs::path(CAR_CITY_DIR) / "atlas" / "Cars.ini")) folder = CAR_CITY_DIR;
#endif
  if (folder.empty()) {
    fs::current_path(fs::temp_directory_path());  // the folder below may be the current one
    folder = simtest::freshFolder("cars" + std::to_string(n) + "_" + std::to_string(seed));
    const std::string command = std::string(DATAGEN_EXE) + " city --out " + folder.string() + " --seed " +
                                std::to_string(seed) + " --name Cars --size " + std::to_string(n) + " > /dev/null 2>&1";
    if (std::system(command.c_str()) != 0) throw std::runtime_error("datagen city failed: " + command);
  }
  std::error_code ignored;  // another test process may have linked it first
  if (!fs::exists(folder / "data")) fs::create_directory_symlink(kData, folder / "data", ignored);
  for (const char* picture : {"CarsHIGHT.bmp", "CarsPLAN.bmp"})
    if (!fs::exists(folder / "atlas" / picture))
      common::writeFileAtomically(folder / "atlas" / picture,
                                  simtest::writeBMP(32, 32, [](int x, int y) { return (x * 5 + y * 3) % 100; }));
  return folder;
}

}  // namespace

CityWorld::CityWorld(int n, float hillness, unsigned seed) : CityWorld(generatedCity(n, seed), "Cars", n, hillness) {}

CityWorld::CityWorld(const fs::path& programFolder, const std::string& city, int n, float hillness)
    : size(n), folder(programFolder), cityName(city) {
  fs::current_path(folder);
  form.cityName = city;
  form.citySize = n;
  form.hillness = hillness;
  form.highPoly = false;  // no dome and no high-detail masters to load
  playerInput = &input;
  ODEWorld = new TODE();
  ODEWorld->buildCity(n);
  form.gameRunning = true;
}

CityWorld::~CityWorld() {
  if (ODEWorld) ODEWorld->freeWorld();
  playerInput = nullptr;
}

void CityWorld::frame() {
  const double dt = 0.025;
  time += dt;
  form.scene.Progress(dt, time);
  accumulator += dt;
  const double h = 1.0 / form.physicsRate;
  while (accumulator >= h) {
    accumulator -= h;
    if (ODEWorld && form.gameRunning) ODEWorld->step(h, 0);
  }
}

void CityWorld::hold(int binding, bool on) {
  if (on)
    input.down.insert(form.keys[binding]);
  else
    input.down.erase(form.keys[binding]);
}

std::string CityWorld::structureAt(int x, int y) const {
  const common::ProfileFile city(folder / "atlas" / (cityName + ".ini"));
  return city.readString(std::to_string(x) + "x" + std::to_string(size - y), "Structure", "None");
}

bool CityWorld::isEmptyRoad(int x, int y) const {
  return x >= 0 && y >= 0 && x <= size && y <= size && ODEWorld->road(x, y) && structureAt(x, y) == "None";
}

glm::vec3 CityWorld::straightRoad(int cells) const {
  for (int y = 0; y <= size; ++y)
    for (int x = 0; x + cells - 1 <= size; ++x) {
      bool ok = true;
      for (int k = 0; k < cells && ok; ++k) ok = isEmptyRoad(x + k, y);
      if (ok) {
        const float px = 10.0f * x + 5, py = 10.0f * y + 5;
        return {px, py, ODEWorld->groundHeight(px, py)};
      }
    }
  throw std::runtime_error("no straight road of " + std::to_string(cells) + " cells");
}

}  // namespace cartest
