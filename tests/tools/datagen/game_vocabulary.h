#pragma once
// The words the game knows in its menu files: screen commands and parameter
// keys. A menu line may only use these (or "NONE", and "0NONE" for a
// display-only line without a parameter).

#include <set>
#include <string>

inline std::set<std::string> knownCommands() {
  std::set<std::string> s = {"NONE",
                             "SHOW_MainMenu",
                             "SHOW_Game_Menu",
                             "UseSpaceport",
                             "UseGarage",
                             "UseCarshop",
                             "UseGunshop",
                             "SHOW_Campaign",
                             "SHOW_GameExit",
                             "ACTION_Resume",
                             "ACTION_Game_Over_Continue",
                             "ACTION_WorldExitSave",
                             "ACTION_WorldExitNoSave",
                             "SHOW_Game_Over",
                             "SHOW_Exit",
                             "SHOW_Load",
                             "SHOW_Save",
                             "SHOW_Single",
                             "ACTION_Start_Single",
                             "ACTION_Close_Campaign",
                             "SHOW_Options",
                             "SHOW_Languages",
                             "SHOW_Graphics",
                             "SHOW_Sound",
                             "SHOW_Controls",
                             "SHOW_StartCamp",
                             "ACTION_StartCamp",
                             "ACTION_Quit",
                             "ACTION_Intro",
                             "ACTION_Gun_Minus",
                             "ACTION_Gun_Plus",
                             "ACTION_Car_Minus",
                             "ACTION_Car_Plus",
                             "SHOW_Credits",
                             "SET_Res_800",
                             "SET_Res_1024",
                             "SET_Res_1280",
                             "SET_Res_1600",
                             "SET_Fullscreen_ON",
                             "SET_Fullscreen_OFF",
                             "SET_English",
                             "SET_Czech",
                             "SET_Diff_1",
                             "SET_Diff_2",
                             "SET_Diff_3",
                             "SET_Diff_4",
                             "SET_Diff_5",
                             "SET_Detail_L",
                             "SET_Detail_H",
                             "SET_Music_On",
                             "SET_Music_Off",
                             "SET_Sound_Plus",
                             "SET_Sound_Minus",
                             "SET_Engine_Plus",
                             "SET_Engine_Minus",
                             "ACTION_Default_Keys",
                             "ACTION_Key_Changed",
                             "ACTION_Load_Auto",
                             "SHOW_Objectives",
                             "SHOW_Objective",
                             "SHOW_Mouse",
                             "SET_Invert_Vert_NO",
                             "SET_Invert_Vert_YES",
                             "SET_Invert_Horiz_NO",
                             "SET_Invert_Horiz_YES",
                             "SET_Smooth_Plus",
                             "SET_Smooth_Minus",
                             "SET_VertSpeed_Plus",
                             "SET_VertSpeed_Minus",
                             "SET_HorizSpeed_Plus",
                             "SET_HorizSpeed_Minus",
                             "SET_Mouse_Default",
                             "ACTION_Close_HQinfo",
                             "ACTION_Close_CampaignCompleted",
                             "ACTION_Exit_Objectives",
                             "SHOW_Depot",
                             "ACTION_Depot_Select",
                             "ACTION_Buggy",
                             "ACTION_Rapid",
                             "ACTION_Tractor",
                             "ACTION_Patrol",
                             "ACTION_Lunochod",
                             "ACTION_Police",
                             "SHOW_CarBuy",
                             "ACTION_CarBuy",
                             "ACTION_CarNoBuy",
                             "SHOW_GunBuy"};
  for (int n = 1; n <= 5; ++n) {
    s.insert("ACTION_Save_" + std::to_string(n));
    s.insert("ACTION_Load_" + std::to_string(n));
  }
  for (const char* k : {"Forward", "Back", "Left", "Right", "Flip", "Radar", "Map", "Objectives", "Use", "Machinegun",
                        "Rockets", "Mortar"})
    s.insert(std::string("SET_Key_") + k);
  return s;
}

// The 77 parameter keys.
inline std::set<std::string> knownParameterKeys() {
  std::set<std::string> s = {
      "PARAM_Res_800",          "PARAM_Res_1024",       "PARAM_Res_1280",        "PARAM_Res_1600",
      "PARAM_Fullscreen_ON",    "PARAM_Fullscreen_OFF", "PARAM_Detail_L",        "PARAM_Detail_H",
      "PARAM_Music_On",         "PARAM_Music_Off",      "0PARAM_Sound",          "0PARAM_Engine",
      "0PARAM_Weapon",          "0PARAM_Car",           "PARAM_Loading",         "PARAM_Continue",
      "PARAM_CanSave",          "0PARAM_Obj_Heading",   "0PARAM_Obj_Text",       "0PARAM_Obj_Is_Completed",
      "0PARAM_Obj_Reward",      "PARAM_Invert_Vert_NO", "PARAM_Invert_Vert_YES", "PARAM_Invert_Horiz_NO",
      "PARAM_Invert_Horiz_YES", "PARAM_English",        "PARAM_Czech",           "0PARAM_Smooth",
      "0PARAM_VertSpeed",       "0PARAM_HorizSpeed",    "PARAM_Buggy",           "PARAM_Rapid",
      "PARAM_Tractor",          "PARAM_Patrol",         "PARAM_Lunochod",        "PARAM_Police",
      "0PARAM_Armour",          "0PARAM_Armour_FL",     "0PARAM_Armour_FR",      "0PARAM_Armour_BL",
      "0PARAM_Armour_BR"};
  for (int n = 1; n <= 5; ++n) {
    s.insert("PARAM_diff_" + std::to_string(n));
    s.insert("PARAM_Save_" + std::to_string(n));
  }
  for (const char* k : {"Forward", "Back", "Left", "Right", "Flip", "Radar", "Map", "Objectives", "Use", "Machinegun",
                        "Rockets", "Mortar"})
    s.insert(std::string("PARAM_Key_") + k);
  for (int n = 1; n <= 14; ++n) {
    char key[16];
    std::snprintf(key, sizeof key, "PARAM_Obj_%02d", n);
    s.insert(key);
  }
  return s;
}
