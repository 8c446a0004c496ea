#include "game/menus/menu_system.h"

#include <stdexcept>

#include "common/profile_file.h"
#include "game/files/phrase_list.h"

namespace game {

const std::array<const char*, 28> kRequiredMenus = {
    "MainMenu",  "GameMenu",   "GameExit",  "GameOver", "Exit",      "Load",       "Save",
    "Options",   "Languages",  "Graphics",  "Controls", "StartCamp", "NoCampaign", "NoSingleMission",
    "CarSelect", "Objectives", "Objective", "CarDepot", "CarBuy",    "GunBuy",     "RestartGame",
    "Sound",     "Mouse",      "Campaign",  "CityInfo", "Loading",   "HQready",    "CampaignCompleted"};

void checkRequiredMenus(const files::MenuFile& file) {
  for (const char* name : kRequiredMenus) file.require(name);
  if (file.require("Loading").infos.empty())
    throw std::runtime_error("menu 'Loading' of " + file.source() + " has no line for the loading progress");
}

void TMenuSystem::loadMenus(const files::MenuFile& file, const std::vector<std::string>& formComponentNames) {
  if (!shell_.menuGroup) throw std::logic_error("the menus have no menu group");
  std::unordered_set<std::string> components;
  for (const auto& component : formComponentNames) components.insert(files::foldedName(component));
  for (const auto& menu : file.menus())
    if (components.count(files::foldedName(menu.name)))
      throw std::runtime_error(file.source() + ": A component named " + menu.name + " already exists");
  closeAllMenus();
  menus_.clear();
  byName_.clear();
  shell_.menuGroup->DeleteChildren();
  menus_.reserve(file.menus().size());
  for (const auto& menu : file.menus()) {
    TMenu* built = shell_.menuGroup->AddNewChild<TMenu>(shell_, menu.name, menu.infos);
    menus_.push_back(built);
    byName_.emplace(menu.name, built);  // the first of a name wins
  }
}

void TMenuSystem::loadMenus(const std::string& language, std::vector<std::string>& phrases,
                            const std::vector<std::string>& formComponentNames,
                            const std::filesystem::path& dataFolder) {
  const auto menuFile = files::MenuFile::read(dataFolder / files::menuFilePath(language).filename());
  auto phraseList = files::PhraseList::read(dataFolder / files::phraseListPath(language).filename());
  loadMenus(menuFile, formComponentNames);
  phrases = phraseList.lines();
}

TMenu* TMenuSystem::getMenu(const std::string& name) const {
  const auto it = byName_.find(name);
  return it == byName_.end() ? nullptr : it->second;
}

TMenu& TMenuSystem::requireMenu(const std::string& name) const {
  TMenu* menu = getMenu(name);
  if (!menu) throw std::runtime_error("menu '" + name + "' is missing from the menu file");
  return *menu;
}

bool TMenuSystem::isOpen(const std::string& name) const {
  const TMenu* menu = getMenu(name);
  return menu && menu->isOpen();
}

void TMenuSystem::closeAllMenus() {
  for (TMenu* menu : menus_) menu->hide();
}

TMenu& TMenuSystem::showOnly(const std::string& name) {
  TMenu& menu = requireMenu(name);
  closeAllMenus();
  menu.show();
  return menu;
}

void TMenuSystem::freeMenus() {
  closeAllMenus();
  menus_.clear();
  byName_.clear();
  if (shell_.menuGroup) shell_.menuGroup->DeleteChildren();
}

TEscapeStep TMenuSystem::escapeNavigation(bool gameRunning) const {
  // Later rows overwrite earlier ones, so during a change of screens the
  // deeper menu wins.
  static constexpr std::pair<const char*, const char*> kTable[] = {
      {"GameMenu", "ACTION_Resume"},    {"MainMenu", "SHOW_Exit"},
      {"Exit", "SHOW_MainMenu"},        {"Options", "SHOW_MainMenu"},
      {"Graphics", "SHOW_Options"},     {"StartCamp", "SHOW_MainMenu"},
      {"GameExit", "SHOW_Game_Menu"},   {"Sound", "SHOW_Options"},
      {"Controls", "SHOW_Options"},     {"Mouse", "SHOW_Options"},
      {"CarSelect", "SHOW_MainMenu"},   {"Campaign", "ACTION_Close_Campaign"},
      {"Save", "SHOW_Game_Menu"},       {"Load", "SHOW_MainMenu"},
      {"Objective", "SHOW_Objectives"}, {"Objectives", "ACTION_Exit_Objectives"},
  };
  TEscapeStep step;
  if (gameRunning && !isOpen("CarDepot")) {
    step.pause = true;
    step.command = "SHOW_Game_Menu";
  }
  for (const auto& [menu, command] : kTable)
    if (isOpen(menu)) step.command = command;
  return step;
}

}  // namespace game
