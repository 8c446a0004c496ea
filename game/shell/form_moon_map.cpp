// The Moon map between two cities: the globe with a marker per campaign
// city, the arcs of the links, the panel of the city under the cursor, the
// fares and the travel into the next city; and the campaign's screen commands.

#include <cmath>
#include <exception>
#include <filesystem>

#include "common/paths.h"
#include "game/campaign/campaign_files.h"
#include "game/shell/form_main.h"
#include "game/shell/moon_travel.h"
#include "simulation/ode_world.h"

namespace game {

// --- the rules ---

glm::vec3 moonMarkerPosition(float moonX, float moonY) {
  const double lon = double(moonX) * 2 * M_PI;
  const double lat = double(moonY) * M_PI / 2;
  return glm::vec3(float(std::cos(lat) * std::cos(lon)), float(std::cos(lat) * std::sin(lon)), float(std::sin(lat)));
}

float moonDistance(const TCampaignCity& a, const TCampaignCity& b) {
  return glm::length(moonMarkerPosition(a.moonX, a.moonY) - moonMarkerPosition(b.moonX, b.moonY));
}

bool isRebelHQ(const TCampaignCity& city) { return city.landmark == "RebelHQ"; }
bool isSpaceportDestination(const TCampaignCity& city) { return city.landmark == "Spaceport" || isRebelHQ(city); }

TTripKind tripKind(const TCampaignState& state, int target) {
  const TCampaignCity* city = state.city(target);
  if (!city) return TTripKind::none;
  if (target == state.locationFrom) return TTripKind::ownCity;
  if (target == state.locationTo) return TTripKind::terminal;
  if (state.locationTo == -2 && isSpaceportDestination(*city)) return TTripKind::spaceport;
  return TTripKind::none;
}

std::int32_t tripFare(TTripKind kind, float distance) {
  switch (kind) {
    case TTripKind::terminal: return std::int32_t(std::trunc(distance * 100));
    case TTripKind::spaceport: return std::int32_t(std::trunc(distance * 1000));
    default: return 0;
  }
}

std::string fareText(std::int32_t fare) { return std::to_string(fare) + ",-"; }

TTravelVerdict travelVerdict(TTripKind kind, std::int32_t fare, std::int32_t cash, bool rebelHQ, bool hqInfoShown) {
  switch (kind) {
    case TTripKind::ownCity:
    case TTripKind::terminal: return TTravelVerdict::travel;
    case TTripKind::spaceport:
      if (fare > cash && fare != 0) return TTravelVerdict::refusedCash;
      if (rebelHQ && !hqInfoShown) return TTravelVerdict::refusedRebelHQ;
      return TTravelVerdict::travel;
    default: return TTravelVerdict::none;
  }
}

std::string entryAfterTerminal(const std::string& lastPos, const std::string& nearLandmark) {
  if (nearLandmark.empty() || nearLandmark == "Garage") return lastPos;
  if (nearLandmark == "SW") return "NE";
  if (nearLandmark == "NE") return "SW";
  if (nearLandmark == "NW") return "SE";
  if (nearLandmark == "SE") return "NW";
  if (nearLandmark == "Spaceport") return "Spaceport";
  return lastPos;
}

// --- the map on the form ---

namespace {

const std::string& phraseOf(const std::vector<std::string>& phrases, int n) {
  static const std::string none;
  return n >= 0 && size_t(n) < phrases.size() ? phrases[size_t(n)] : none;
}

const std::filesystem::path kAtlas = "atlas";

}  // namespace

TGLCube* TFormMain::moonMarker(int k) const {
  return k >= 1 && size_t(k) < moonCities.size() ? moonCities[size_t(k)] : nullptr;
}

bool TFormMain::loadCampaign() {
  // The file first: a campaign that cannot be read (a city name that leads
  // out of the atlas) is not shown; back to the main menu with the reason.
  TCampaignState read;
  try {
    const std::optional<std::filesystem::path> file = findAtlasFile(kAtlas, kCampaignFileName);
    read = file ? readCampaign(*file) : TCampaignState{};
  } catch (const std::exception& e) {
    hideMoon();
    closeAllMenus();
    menuBackdrop();
    showMenu("MainMenu");
    GLCadencer->setEnabled(true);
    reportError(e.what());
    return false;
  }

  // 1. Camera and screen.
  GLViewer.Camera = GLCamMoon;
  GLDCmoon->Visible = true;
  GLLensFlare->Visible = false;
  GLFFlogo->Visible = false;

  // 2. The globe: the campaign's own picture when it has one.
  if (moonSphere) moonSphere->Free();
  moonSphere = scene_.Objects().AddNewChild<TGLSphere>();
  moonSphere->Name = "moonSphere";
  moonSphere->Radius = 0.95f;
  moonSphere->Slices = moonSphere->Stacks = 32;
  moonSphere->Direction = glm::vec3(0, 1, 0);
  moonSphere->Up = glm::vec3(0, 0, 1);
  const std::filesystem::path picture = common::resolveNoCase("atlas/moon.bmp");
  if (std::filesystem::exists(picture)) {
    moonSphere->Material.Texture.Image->LoadFromFile(picture.string());
    moonSphere->Material.Texture.TextureMode = TGLTextureMode::tmModulate;
    moonSphere->Material.Texture.SetEnabled(true);
  } else if (matLib_.LibMaterialByName("moonMAT")) {
    moonSphere->Material.MaterialLibrary = &matLib_;
    moonSphere->Material.LibMaterialName = "moonMAT";
  }

  // 3, 4. The file.
  GLDCmoonCities->DeleteChildren();
  moonPicked = nullptr;
  cityInfoName.clear();
  campaign = std::move(read);
  locationFrom = campaign.locationFrom;
  locationTo = campaign.locationTo;
  locationLastPos = campaign.locationLastPos;
  cash = campaign.cash;
  cityName = campaign.cityName;
  for (int i = 0; i < 3; ++i) playerPos[i] = campaign.playerPos[size_t(i)];
  carName = campaign.carName;
  gunName = campaign.gunName;
  for (int i = 0; i < 5; ++i) health[i] = campaign.health[size_t(i)];
  for (int i = 0; i < 30; ++i) carHealths[i] = campaign.carHealths[size_t(i)];
  for (int i = 0; i < 6; ++i) carAllowed[i] = campaign.allowed.carAllowed[size_t(i)];
  for (int i = 0; i < 3; ++i) gunAllowed[i] = campaign.allowed.gunAllowed[size_t(i)];
  objectives.assign(campaign.objectives.begin() + 1, campaign.objectives.end());
  keepHealthsInRange();

  // 5. The markers, in index order.
  const int n = campaign.numberOfCities();
  moonCities.assign(size_t(n) + 1, nullptr);
  int explored = 0;
  for (int i = 1; i <= n; ++i) {
    const TCampaignCity& c = campaign.cities[size_t(i)];
    TGLCube* m = GLDCmoonCities->AddNewChild<TGLCube>();
    m->Name = c.name;
    m->Position = moonMarkerPosition(c.moonX, c.moonY);
    m->PointTo(GLDCmoonCities, glm::vec3(0, 0, 1));
    m->CubeWidth = m->CubeHeight = m->CubeDepth = float(c.size + 1) * 0.02f;
    glm::vec4 colour = c.explored ? glm::vec4(0, 1, 0, 1) : glm::vec4(1, 0, 0, 1);
    if (c.landmark == "Spaceport") colour.b = 1;
    if (isRebelHQ(c)) colour = glm::vec4(0.5f, 0, 1, 1);
    m->Material.FrontProperties.Ambient = colour;
    m->Material.FrontProperties.Diffuse = colour;
    m->Tag = i;
    if (c.explored) ++explored;
    if (i == locationFrom) {
      moonPosX = c.moonX;
      moonPosY = c.moonY;
    }
    moonCities[size_t(i)] = m;
  }

  // 7, 8. The explored share in the menu "Campaign".
  exploredPercent = n > 0 ? std::uint8_t(std::trunc(double(explored) / n * 100)) : 0;
  showCampaignSummary();

  // 9. Each link drawn once, from its southern end.
  for (int i = 1; i <= n; ++i) {
    const TCampaignCity& c = campaign.cities[size_t(i)];
    for (int d : {int(neighbourNW), int(neighbourNE)})
      if (TGLCube* to = moonMarker(c.neighbours[size_t(d)])) {
        TGLLines* line = moonCities[size_t(i)]->AddNewChild<TGLLines>();
        drawArc(moonCities[size_t(i)], line, to);
      }
  }

  // 10. Face the current city.
  GLDCmoon->SetRollAngle(moonPosX * 360 + 90);
  if (TGLLibMaterial* unknown = matLibIcons_.LibMaterialByName("unknown")) {
    GLHUDicon->Material.MaterialLibrary = &matLibIcons_;
    GLHUDicon->Material.LibMaterialName = unknown->Name;
  }
  GLCadencer->setEnabled(true);
  return true;
}

// The cash and the explored share on line 2 of the menu "Campaign"; the
// file leaves that line empty, so every showing of the menu needs it.
void TFormMain::showCampaignSummary() {
  setMenuLineText("Campaign", 2,
                  phraseOf(langStrings, 61) + " " + std::to_string(cash) + "\r" + phraseOf(langStrings, 62) + " " +
                      std::to_string(exploredPercent) + phraseOf(langStrings, 63));
}

void TFormMain::drawArc(TGLCube* from, TGLLines* line, const TGLCube* to) {
  line->SplineMode = TLineSplineMode::lsmCubicSpline;
  line->LineWidth = 5;
  line->NodesAspect = TLineNodesAspect::lnaInvisible;
  line->LineColor = glm::vec4(0, 0, 1, 1);
  const glm::vec3 a = from->AbsolutePosition(), b = to->AbsolutePosition();
  // The middle raised onto the unit globe, so that the arc follows the surface.
  glm::vec3 mid = (a + b) * 0.5f;
  mid = glm::length(mid) > 1e-6f ? glm::normalize(mid) : a;
  line->AddNode(0, 0, 0);
  line->AddNode(from->AbsoluteToPoint(mid), line->LineColor);
  line->AddNode(from->AbsoluteToPoint(b), line->LineColor);
}

// The markers' pulse (TagFloat, 0 .. 0.05) on the 100 ms timer: the current
// city, the terminal destination and, after leaving by spaceport, the flight
// destinations.
void TFormMain::pulseMoonMarkers() {
  if (GLDCmoonCities->Count() == 0) return;
  const auto pulse = [&](int k) {
    TGLCube* m = moonMarker(k);
    const TCampaignCity* c = campaign.city(k);
    if (!m || !c) return;
    m->TagFloat += 0.005f;
    if (m->TagFloat >= 0.05f) m->TagFloat = 0;
    const float base = float(c->size + 1) * 0.02f;
    m->CubeWidth = m->CubeHeight = base + m->TagFloat;
  };
  pulse(locationFrom);
  if (locationTo > 0) pulse(locationTo);
  if (locationTo == -2)
    for (int i = 1; i < int(moonCities.size()); ++i)
      if (i != locationFrom && moonCities[size_t(i)]->Material.FrontProperties.Ambient.b == 1.0f) pulse(i);
}

void TFormMain::hideMoon() {
  if (moonSphere) moonSphere->Free();
  moonSphere = nullptr;
  GLDCmoon->Visible = false;
  GLLensFlare->Visible = true;
  GLDCmoonCities->DeleteChildren();
  moonCities.clear();
  moonPicked = nullptr;
  cityInfoName.clear();
  GLHUDicon->Visible = false;
}

void TFormMain::GLDCmoonProgress(double) {
  if (!GLDCmoon->Visible) return;
  // 1. Camera: it turns and zooms only while the right button is held, so
  // that a city under the cursor stays there for the click; never closer than 2.
  if (rightButtonDown) {
    GLDCmoon->Roll(float(mouseDeltaX) / 5);
    const glm::vec3 camera = GLCamMoon->Position;
    const float scale = glm::length(camera) > 2 ? 1 + float(mouseDeltaY) * 0.0005f : 1.001f;
    GLCamMoon->Position = camera * scale;
  }

  // 2. The marker under the cursor.
  TGLBaseSceneObject* picked = scene_.PickObject(*GLCamMoon, float(cursorX), float(cursorY), windowWidth, windowHeight);
  const int k = picked && picked->Parent() == GLDCmoonCities ? picked->Tag : 0;
  if (!moonMarker(k)) {
    moonPicked = nullptr;
    cityInfoName.clear();
    if (TMenu* info = getMenu("CityInfo")) info->hide();
    GLHUDicon->Visible = false;
    GLHUDiconNO->Visible = false;
    return;
  }
  moonPicked = picked;
  // 3, 4. Hover text and panel; 5. travel on click.
  moonHover(k);
  if (leftButtonDown && claimLeftPress(GLDCmoon)) moonClick(k);
}

void TFormMain::moonHover(int k) {
  const TCampaignCity* p = campaign.city(k);
  const TCampaignCity* from = campaign.city(locationFrom);
  if (!p) return;
  const auto& ph = langStrings;
  const float d =
      from ? glm::distance(moonMarker(k)->AbsolutePosition(), moonMarker(locationFrom)->AbsolutePosition()) : 0.0f;
  const TTripKind kind = tripKind(campaign, k);
  travelCost = tripFare(kind, d);
  switch (kind) {
    case TTripKind::ownCity: addMessage(phraseOf(ph, 16) + " " + p->name + " " + phraseOf(ph, 17), 0.1f); break;
    case TTripKind::terminal:
      addMessage(phraseOf(ph, 18) + " " + p->name + " " + phraseOf(ph, 19) + " " + fareText(travelCost), 0.1f);
      break;
    case TTripKind::spaceport:
      addMessage(phraseOf(ph, 20) + " " + p->name + " " + phraseOf(ph, 19) + " " + fareText(travelCost), 0.1f);
      if (isRebelHQ(*p)) addMessage(phraseOf(ph, 21), 3);
      break;
    case TTripKind::none:
      addMessage(phraseOf(ph, 22), 0.1f);
      GLHUDiconNO->Visible = true;
      break;
  }
  if (p->name != cityInfoName) showCityInfo(k);
}

void TFormMain::showCityInfo(int k) {
  const TCampaignCity& p = *campaign.city(k);
  const auto& ph = langStrings;
  if (TMenu* info = getMenu("CityInfo")) info->show();
  std::string title = p.name;
  if (p.explored && p.landmark != "None") title += " (" + p.landmark + ")";
  setMenuLineText("CityInfo", 0, title);
  setMenuLineText("CityInfo", 1, p.size >= 0 && p.size <= 3 ? phraseOf(ph, 64 + p.size) : std::string());
  std::string links = phraseOf(ph, 59) + " ";
  for (int n : p.neighbours)
    if (const TCampaignCity* c = campaign.city(n)) links += "\r" + c->name;
  links += "\r\r" + phraseOf(ph, 60) + " " + std::to_string(int(std::trunc(p.rebels / 10)));
  setMenuLineText("CityInfo", 2, links);
  GLHUDicon->Visible = true;
  // Set before the picture loads: a missing picture is reported once per
  // hover, not again on every frame.
  cityInfoName = p.name;
  if (TGLLibMaterial* unknown = matLibIcons_.LibMaterialByName("unknown")) {
    const std::string shown = p.explored ? "atlas/" + p.name + "PLAN.bmp" : "data/unknown.jpg";
    // A missing picture raises the loader's error.
    unknown->Material.Texture.Image->LoadFromFile(common::resolveNoCase(shown).string());
    unknown->Material.Texture.SetEnabled(true);
  }
}

bool TFormMain::moonClick(int k) {
  const TCampaignCity* p = campaign.city(k);
  if (!p) return false;
  const TTripKind kind = tripKind(campaign, k);
  switch (travelVerdict(kind, travelCost, cash, isRebelHQ(*p), hqInfoShown)) {
    case TTravelVerdict::none: return false;
    case TTravelVerdict::refusedCash:
      GLHUDmessage->TagFloat = 0;
      addMessage(phraseOf(langStrings, 23), 4);
      return false;
    case TTravelVerdict::refusedRebelHQ:
      GLHUDmessage->TagFloat = 0;
      addMessage(phraseOf(langStrings, 24), 4);
      return false;
    case TTravelVerdict::travel: break;
  }
  const std::int32_t fare = travelCost;
  if (kind == TTripKind::terminal) {
    locationLastPos = entryAfterTerminal(locationLastPos, nearLandmarkName);
  } else if (!nearLandmarkName.empty()) {
    locationLastPos = nearLandmarkName;
  }
  travelTo(k);
  // The fare is taken once the city has been entered.
  cash -= fare;
  return true;
}

void TFormMain::travelTo(int k) {
  const TCampaignCity& c = *campaign.city(k);
  std::string names[4];
  int indices[4];
  for (size_t d = 0; d < 4; ++d) {
    const TCampaignCity* n = campaign.city(c.neighbours[d]);
    names[d] = n ? n->name : std::string();
    indices[d] = n ? c.neighbours[d] : -1;
  }
  cityName = c.name;
  moonPosX = c.moonX;
  moonPosY = c.moonY;
  hideMoon();
  enterCity(locationLastPos, carName, gunName, playerPos[0], playerPos[1], playerPos[2]);
  if (ODEWorld) {
    for (size_t d = 0; d < 4; ++d) {
      ODEWorld->neighbourNames[d] = names[d];
      ODEWorld->neighbourIndices[d] = indices[d];
    }
  }
  currentCityIndex = k;
}

// --- the campaign's screen commands ---

bool TFormMain::handleCampaignCommand(const std::string& command) {
  if (command == "SHOW_Campaign") {
    showMenu("Campaign");
    if (!loadCampaign()) return true;
    centreIconNO();
    GLFFlogo->Visible = false;
    return true;
  }
  if (command == "ACTION_Close_Campaign") {
    try {
      writeLocationTo(kAtlas, 0);
    } catch (const std::exception& e) {
      reportError(e.what());
    }
    hideMoon();
    showMenu("MainMenu");
    GLFFlogo->Visible = true;
    GLViewer.Camera = GLCamMenu;
    return true;
  }
  if (command == "SHOW_StartCamp") {
    GLFFlogo->Visible = false;
    showMenu(startFileExists(kAtlas) ? "StartCamp" : "NoCampaign");
    return true;
  }
  if (command == "ACTION_StartCamp") {
    closeAllMenus();
    try {
      startNewCampaign(kAtlas);
    } catch (const std::exception& e) {
      // Nothing was deleted: the old campaign stays playable. "NoCampaign"
      // only when there is no start file; otherwise the reason is the message.
      reportError(e.what());
      showMenu(startFileExists(kAtlas) ? "StartCamp" : "NoCampaign");
      return true;
    }
    introBackdrop();
    playCinematic("intro", "showmoon", false, false, glm::vec3(0));
    return true;
  }
  return false;
}

}  // namespace game
