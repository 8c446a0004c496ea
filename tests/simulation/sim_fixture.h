#pragma once
// Headless support for the simulation tests: a main form double with the
// designed scene groups, and writers for tiny program folders (models,
// pictures, city files) that the level build reads.

#include <array>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "simulation/form_main.h"
#include "simulation/ode_world.h"

namespace simtest {

class TestForm : public TFormMainShared {
 public:
  TestForm();
  ~TestForm() override;

  TGLScene scene;
  TGLMaterialLibrary matLib, matLibGround, matLibFX, matLibVar, matLibIcons;
  TGLDummyCube* menus = nullptr;
  TGLDummyCube* loadingMenu = nullptr;

  int loadingFrames = 0;
  std::vector<std::string> loadingTexts;  // line 0 of "Loading" at each loading frame
  std::vector<std::string> proxyMastersAdded;
  struct FakeCar {
    std::string car, gun;
    glm::vec3 at;
    bool inDepot;
  };
  std::vector<FakeCar> fakeCars;
  int levelViews = 0, menuViews = 0;

  void playSound(const std::string&, TGLBaseSceneObject*, float, int) override {}
  void addMessage(const std::string&, float) override {}
  std::uint8_t carNameToIndex(const std::string&) override { return 0; }
  void taskBodyCountDown(std::uint8_t) override {}
  void putFakeCar(const std::string& car, const std::string& gun, const glm::vec3& at, bool inDepot) override {
    fakeCars.push_back({car, gun, at, inDepot});
  }
  void LoadMAT(TGLMaterialLibrary* lib, const std::string& name, const std::string&) override { lib->Add(name); }
  void AddProxyMaster(const std::string& name, const std::string&, TGLMaterialLibrary*) override {
    GLDCproxyMasters->AddNewChild<TGLFreeForm>()->Name = name;
  }
  void AddProxyMasterVar(const std::string& name) override;
  TGLDummyCube* getMenu(const std::string& name) override;
  void progressLoadingFrame() override;
  void showLevelView() override { ++levelViews; }
  void showMenuView() override { ++menuViews; }
};

// --- program folder fixtures ---

struct Mesh {
  std::vector<glm::vec3> vertices;
  std::vector<std::array<int, 3>> faces;
};
// A .3ds file with one mesh object, vertices in the given order.
std::string write3DS(const Mesh& mesh, const std::string& objectName = "mesh");
// The ground grid of size n: (2n + 3)^2 vertices, rows from the north edge.
Mesh groundGrid(int n);
// An axis-aligned box centred on (0, 0, h / 2).
Mesh boxMesh(float sx, float sy, float h);
// A 24-bit bottom-up .bmp; grey(x, y) gives the value of each pixel (row 0 at the top).
std::string writeBMP(int width, int height, const std::function<int(int, int)>& grey);

struct CityCell {
  int x, row;  // file column and file row (row 0 in the north)
  std::string structure;
  float orientation;
  bool road;
};

// Makes `folder` the program folder: data/ground<n>.3ds, data/<S>LOW.3ds for
// the given structures, data/roof.3ds, atlas/<city>{HIGHT,PLAN}.bmp and
// atlas/<city>.ini (General keys + cells). Enters the folder.
struct CityFixture {
  std::filesystem::path folder;
  std::string city = "TestCity";
  int n = 3;
  std::map<std::string, std::string> general;
  std::vector<CityCell> cells;
  int heightValue = 0;                   // grey value of every height pixel
  std::vector<std::string> extraModels;  // more <S>LOW.3ds files
  void write() const;
};

std::filesystem::path freshFolder(const std::string& name);

}  // namespace simtest
