// The level build: ground, terminals, blocks, roads and spawn points, bridge,
// collision mesh, side walls, dome, radar picture and camera probe.

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "common/paths.h"
#include "common/profile_file.h"
#include "simulation/city_block.h"
#include "simulation/city_file.h"
#include "simulation/form_main.h"
#include "simulation/ode_world.h"

namespace {

// Height picture value to world units, by grid size.
double heightDivisor(int n) {
  switch (n) {
    case 3: return 2000000;
    case 7: return 1000000;
    case 15: return 500000;
    default: return 400000;  // 31
  }
}

std::string atlasFile(const std::string& name) { return common::resolveNoCase("atlas/" + name).string(); }

// Packed 0x00BBGGRR of a pixel; -1 outside the picture.
long pixelAt(const TGLImage& img, int column, int row) {
  if (column < 0 || row < 0 || column >= img.Width || row >= img.Height) return -1;
  const std::uint8_t* p = &img.Pixels[(size_t(row) * img.Width + column) * 4];
  return long(p[0]) | (long(p[1]) << 8) | (long(p[2]) << 16);
}

void raiseGround(TGLFreeForm& mesh, const TGLImage& height, int n, float hillness) {
  if (mesh.MeshObjects.empty()) return;
  const double divisor = heightDivisor(n);
  int i = 0, j = 0;
  for (glm::vec3& v : mesh.MeshObjects[0].Vertices) {
    ++i;
    const double h = double(pixelAt(height, i, j)) / divisor;
    v.z = float(v.z + h * hillness);
    if (i > 2 * (n + 1)) {
      i = 0;
      ++j;
    }
  }
}

std::string loadingText(const std::string& city, int x, int n) {
  return "Loading " + city + " - " + std::to_string(int(double(x) / n * 100)) + "%";
}

}  // namespace

void TODE::buildCity(int n) {
  TFormMainShared& f = *FormMain;
  const std::string cityFile = atlasFile(f.cityName + ".ini");
  // Every size below comes from n: a size no ground model has is refused first.
  if (!simulation::isCitySize(n))
    throw std::runtime_error("Cannot enter the city \"" + cityFile + "\": the size " + std::to_string(n) +
                             " is not 3, 7, 15 or 31");
  f.GLDCworld->Visible = false;
  if (f.GLLensFlare) f.GLLensFlare->Position.setPoint(-100, -100, 100);
  if (f.GLFFlogo) f.GLFFlogo->Visible = false;

  groundMesh = f.GLDCworld->AddNewChild<TGLFreeForm>();
  groundMesh->Name = "groundMesh";
  groundMesh->Tag = kindGround;
  const std::string groundFile = common::resolveNoCase("data/ground" + std::to_string(n) + ".3ds").string();
  groundMesh->LoadFromFile(groundFile);
  {
    // The ground is the level's collision mesh: ODE aborts on one without faces.
    int faces = 0;
    for (const TMeshObject& m : groundMesh->MeshObjects) faces += m.TriangleCount();
    if (faces == 0 || groundMesh->MeshObjects[0].Vertices.empty())
      throw std::runtime_error("Cannot enter the city: the ground model \"" + groundFile + "\" has no faces");
    // A ground is one surface over the city: faces that cover it many times
    // over would be drawn, collided and probed as often.
    const double layers = simulation::groundLayers(*groundMesh);
    if (layers > simulation::kMaxGroundLayers)
      throw std::runtime_error("Cannot enter the city: the faces of the ground model \"" + groundFile +
                               "\" cover the ground " + std::to_string(int(std::min(layers, 1e9))) +
                               " times over; a ground covers it once");
  }

  {
    TGLImage height;
    height.LoadFromFile(atlasFile(f.cityName + "HIGHT.bmp"));
    raiseGround(*groundMesh, height, n, f.hillness);
  }
  groundMesh->StructureChanged();
  groundMesh->Material.MaterialLibrary = f.GLMatLibGround;
  groundMesh->Material.LibMaterialName = "groundMAT";

  const common::ProfileFile city(cityFile);
  struct Terminal {
    const char* key;
    TGLDummyCube* marker;
    float x, y;
  };
  const float far = 10.0f * n + 5;
  const Terminal terminals[] = {{"Hangar NW", f.GLDCNW, 5, far},
                                {"Hangar NE", f.GLDCNE, far, far},
                                {"Hangar SE", f.GLDCSE, far, 5},
                                {"Hangar SW", f.GLDCSW, 5, 5}};
  for (const Terminal& t : terminals)
    if (city.readBool("General", t.key, false) && t.marker)
      t.marker->Position.setPoint(t.x, t.y, groundHeight(t.x, t.y));
  landmarkName = city.readString("General", "Landmark name", "");

  for (auto& column : roadGrid)
    for (auto& cell : column) cell = 0;
  int spawnCounter = 6;
  for (int x = 0; x <= n; ++x) {
    if (TGLDummyCube* menu = f.getMenu("Loading"))
      if (menu->Count() > 0)
        if (auto* line = dynamic_cast<TGLHUDText*>(menu->Children(0))) line->Text = loadingText(f.cityName, x, n);
    f.progressLoadingFrame();
    for (int r = 0; r <= n; ++r) {
      const std::string section = std::to_string(x) + "x" + std::to_string(r);
      const std::string structure = city.readString(section, "Structure", "None");
      simulation::checkStructureName(structure, cityFile, section);
      const float orientation = simulation::readCityReal(city, cityFile, section, "Orientation", -1.0, -360000, 360000);
      const bool isRoad = city.readBool(section, "Road", false);
      const int y = n - r;
      if (structure != "None") {
        if (f.highPoly && f.GLDCproxyMasterVar && !f.GLDCproxyMasterVar->FindChild(structure + "HIGH"))
          f.AddProxyMasterVar(structure + "HIGH");
        addCityBlock(x, y, structure, orientation);
      }
      if (isRoad && structure != "Hangar" && structure != "Gate" && structure != "Pillar" && structure != "Stairs") {
        road(x, y) = 1;
        if (++spawnCounter == 7) {
          spawnCounter = 0;
          const float px = 10.0f * x + 5, py = 10.0f * y + 5;
          spawnPoints.push_back({glm::vec4(px, py, groundHeight(px, py), 0), false});
        }
      }
    }
  }

  if (bridgeStartX > -1) buildBridge();

  {
    std::vector<int> indices;
    groundMesh->GetTriangleArrays(ground.vertices, indices, true);
    ground.indices.assign(indices.begin(), indices.end());
  }
  simulation::buildTriMesh(staticSpace, ground, "the ground model \"" + groundFile + "\"");
  dGeomSetData(ground.geom, groundMesh);
  addStaticMesh(ground);

  const float s = 10.0f * (n + 1);
  struct Wall {
    glm::vec3 position, direction;
    float roll;
  };
  const Wall wallPlaces[4] = {{{s / 2, 0, 0}, {0, 1, 0}, 0},
                              {{s / 2, s, 0}, {0, -1, 0}, 0},
                              {{0, s / 2, 0}, {1, 0, 0}, 90},
                              {{s, s / 2, 0}, {-1, 0, 0}, 90}};
  for (int i = 0; i < 4; ++i) {
    TGLPlane* w = groundMesh->AddNewChild<TGLPlane>();
    w->Material.MaterialLibrary = f.GLMatLib;
    w->Material.LibMaterialName = "sidewallMAT";
    w->Width = s;
    w->Height = 30;
    w->XTiles = n + 1;
    w->Position = wallPlaces[i].position;
    w->Direction = wallPlaces[i].direction;
    w->Roll(wallPlaces[i].roll);
    walls[i] = w;
  }

  if (f.highPoly) {
    dome = groundMesh->AddNewChild<TGLFreeForm>();
    dome->LoadFromFile(common::resolveNoCase("data/roof.3ds").string());
    const float k = float(n + 1) / 32;
    dome->Scale = dome->Scale.asVector() * k;
    dome->Position.setPoint(s / 2, s / 2, 15);
  }

  bossActive = false;
  campaignEndCountdown = 100;
  if (landmarkName == "RebelHQ") addBoss();
  if (f.cityName == "SingleCity") f.cash = 0;
  if (f.GLHUDmap) {
    f.GLHUDmap->Material.Texture.Image->LoadFromFile(atlasFile(f.cityName + "PLAN.bmp"));
    f.GLHUDmap->Material.Texture.Image->Changed();
  }

  createCameraProbe();
  nearHangarIndex = -1;
  f.garageRequest = false;
  f.carBuyRequest = false;
  f.GLDCworld->Visible = true;
  f.showLevelView();
}

void TODE::buildBridge() {
  TFormMainShared& f = *FormMain;
  const float length = bridgeEndX - bridgeStartX - 10;
  // A lone ramp (or ramps in the wrong order) leaves no room for a deck.
  if (!(length > 0)) return;
  const float cx = (bridgeEndX - bridgeStartX) / 2 + bridgeStartX + 5;
  struct Part {
    float y, z, width, height;
    const char* material;
  };
  const Part parts[3] = {{bridgeY, 14.65f, 8, 0.3f, "bridgeBMAT"},
                         {bridgeY - 3.75f, 15.15f, 0.5f, 0.7f, "bridgeSMAT"},
                         {bridgeY + 3.75f, 15.15f, 0.5f, 0.7f, "bridgeSMAT"}};
  for (int i = 0; i < 3; ++i) {
    const Part& p = parts[i];
    TGLCube* c = groundMesh->AddNewChild<TGLCube>();
    c->Position.setPoint(cx, p.y, p.z);
    c->CubeWidth = length;
    c->CubeHeight = p.width;
    c->CubeDepth = p.height;
    c->Material.MaterialLibrary = f.GLMatLib;
    c->Material.LibMaterialName = p.material;
    if (f.GLMatLib)
      if (TGLLibMaterial* m = f.GLMatLib->LibMaterialByName(p.material))
        m->TextureScale = glm::vec3(0.1f * length, 1, 1);
    bridgeCubes[i] = c;
    bridgeGeoms[i] = simulation::createStaticBox(staticSpace, length, p.width, p.height, cx, p.y, p.z, "the bridge");
  }
}
