#include "texts/menus.h"

#include <cstdio>
#include <string>

namespace datagen::texts {

namespace {

// Sizes: the font's cells are 32 pixels tall, so on the 600-line virtual
// screen a size s gives text 0.8 s tall.
constexpr int kTitleSize = 52;
constexpr int kItemSize = 34;
constexpr int kSmallSize = 28;
constexpr int kTextSize = 24;

constexpr Rgb kTitle{255, 190, 60};   // amber headings
constexpr Rgb kItem{235, 235, 235};   // clickable lines
constexpr Rgb kLabel{150, 215, 150};  // captions of settings
constexpr Rgb kValue{255, 230, 150};  // values the game fills in
constexpr Rgb kText{205, 205, 205};   // explanations

const Bi kNoHint{"NONE", "NONE"};
const Bi kBack{"Back", "Zpět"};

constexpr int kLeft = 70;

MenuLineDef title(Bi text, int y = 40, int x = 60, int size = kTitleSize) {
  return {std::move(text), "0NONE", "NONE", kNoHint, size, x, y, kTitle};
}

MenuLineDef item(Bi text, std::string command, Bi hint, int y, int x = kLeft, int size = kItemSize) {
  return {std::move(text), "NONE", std::move(command), std::move(hint), size, x, y, kItem};
}

// A selectable line whose parameter key marks it active or replaces its text.
MenuLineDef keyed(Bi text, std::string param, std::string command, Bi hint, int y, int x = kLeft,
                  int size = kItemSize) {
  return {std::move(text), std::move(param), std::move(command), std::move(hint), size, x, y, kItem};
}

MenuLineDef label(Bi text, int y, int x = kLeft, int size = kSmallSize) {
  return {std::move(text), "0NONE", "NONE", kNoHint, size, x, y, kLabel};
}

// A display-only line whose text the game supplies (a "0PARAM_" key, or a
// line the code writes into).
MenuLineDef value(std::string param, int y, int x, int size = kSmallSize, Bi text = {"", ""}) {
  return {std::move(text), std::move(param), "NONE", kNoHint, size, x, y, kValue};
}

MenuLineDef text(Bi body, int y, int x = kLeft, int size = kTextSize) {
  return {std::move(body), "0NONE", "NONE", kNoHint, size, x, y, kText};
}

MenuLineDef back(std::string command, int y, int x = kLeft) { return item(kBack, std::move(command), kNoHint, y, x); }

const Bi kMinus{"[ - ]", "[ - ]"};
const Bi kPlus{"[ + ]", "[ + ]"};

std::vector<MenuDef> buildMenus() {
  std::vector<MenuDef> m;

  m.push_back(
      {"MainMenu",
       {
           title({"TARVEX", "TARVEX"}, 40, 60, 64),
           keyed({"Continue campaign", "Pokračovat v kampani"}, "PARAM_Continue", "SHOW_Campaign",
                 {"Back to the Moon map of your campaign", "Zpět na mapu Měsíce vaší kampaně"}, 150),
           item({"New campaign", "Nová kampaň"}, "SHOW_StartCamp",
                {"Start the campaign made by the Korvane generator", "Začít kampaň vytvořenou generátorem Korvane"},
                192),
           item({"Single mission", "Samostatná mise"}, "SHOW_Single",
                {"Drive and fight in one city", "Jízda a boj v jednom městě"}, 234),
           item({"Load game", "Nahrát hru"}, "SHOW_Load", {"Continue a saved game", "Pokračovat v uložené hře"}, 276),
           item({"Options", "Nastavení"}, "SHOW_Options",
                {"Difficulty, graphics, sound, controls and language", "Obtížnost, grafika, zvuk, ovládání a jazyk"},
                318),
           item({"Introduction", "Úvod"}, "ACTION_Intro", {"How it all began", "Jak to všechno začalo"}, 360),
           item({"Credits", "Autoři"}, "SHOW_Credits", {"Who made the game", "Kdo hru vytvořil"}, 402),
           item({"Quit", "Konec"}, "SHOW_Exit", {"Leave the game", "Ukončit hru"}, 470),
       }});

  m.push_back(
      {"GameMenu",
       {
           title({"Game paused", "Hra pozastavena"}),
           item({"Resume", "Pokračovat"}, "ACTION_Resume", {"Back to the game", "Zpět do hry"}, 130),
           item({"Objectives", "Úkoly"}, "SHOW_Objectives", {"The tasks of your campaign", "Úkoly vaší kampaně"}, 172),
           keyed({"Save game", "Uložit hru"}, "PARAM_CanSave", "SHOW_Save",
                 {"Store the game in one of five slots", "Uložit hru do jedné z pěti pozic"}, 214),
           item({"Graphics", "Grafika"}, "SHOW_Graphics", kNoHint, 270),
           item({"Sound", "Zvuk"}, "SHOW_Sound", kNoHint, 312),
           item({"Controls", "Ovládání"}, "SHOW_Controls", kNoHint, 354),
           item({"Mouse", "Myš"}, "SHOW_Mouse", kNoHint, 396),
           item({"Leave the city", "Opustit město"}, "SHOW_GameExit",
                {"End this visit and go to the main menu", "Ukončit návštěvu a jít do hlavní nabídky"}, 470),
       }});

  m.push_back(
      {"GameExit",
       {
           title({"Leave the city", "Opustit město"}),
           item({"Save and leave", "Uložit a odejít"}, "ACTION_WorldExitSave",
                {"Keep your progress, then go to the main menu", "Zachovat postup a jít do hlavní nabídky"}, 140),
           item({"Leave without saving", "Odejít bez uložení"}, "ACTION_WorldExitNoSave",
                {"What you did since the last save is lost", "Co jste od posledního uložení udělali, se ztratí"}, 182),
           item({"Back to the game", "Zpět do hry"}, "SHOW_Game_Menu", kNoHint, 250),
       }});

  m.push_back({"GameOver",
               {
                   title({"Game over", "Konec hry"}, 200, 60, 64),
                   text({"Your car has been destroyed.", "Vaše auto bylo zničeno."}, 280, kLeft, kSmallSize),
                   item({"Continue", "Pokračovat"}, "ACTION_Game_Over_Continue",
                        {"Back to the main menu", "Zpět do hlavní nabídky"}, 340),
               }});

  m.push_back({"Exit",
               {
                   title({"Quit Tarvex?", "Ukončit Tarvex?"}),
                   item({"Yes", "Ano"}, "ACTION_Quit", kNoHint, 140),
                   item({"No", "Ne"}, "SHOW_MainMenu", kNoHint, 182),
               }});

  {
    MenuDef load{"Load", {title({"Load game", "Nahrát hru"})}};
    load.lines.push_back(keyed({"Automatic save", "Automatické uložení"}, "PARAM_Continue", "ACTION_Load_Auto",
                               {"The campaign as you last left a city", "Kampaň, jak jste naposledy opustili město"},
                               130));
    for (int n = 1; n <= 5; ++n) {
      std::string s = std::to_string(n);
      load.lines.push_back(keyed({"Slot " + s, "Pozice " + s}, "PARAM_Save_" + s, "ACTION_Load_" + s,
                                 {"Load this saved game", "Nahrát tuto uloženou hru"}, 150 + 42 * n));
    }
    load.lines.push_back(back("SHOW_MainMenu", 460));
    m.push_back(std::move(load));
  }

  {
    MenuDef save{"Save", {title({"Save game", "Uložit hru"})}};
    for (int n = 1; n <= 5; ++n) {
      std::string s = std::to_string(n);
      save.lines.push_back(keyed({"Slot " + s, "Pozice " + s}, "PARAM_Save_" + s, "ACTION_Save_" + s,
                                 {"Save the game into this slot", "Uložit hru do této pozice"}, 88 + 42 * n));
    }
    save.lines.push_back(back("SHOW_Game_Menu", 400));
    m.push_back(std::move(save));
  }

  {
    MenuDef options{
        "Options",
        {
            title({"Options", "Nastavení"}),
            item({"Graphics", "Grafika"}, "SHOW_Graphics",
                 {"Resolution, full screen and detail", "Rozlišení, celá obrazovka a detaily"}, 120),
            item({"Sound", "Zvuk"}, "SHOW_Sound", {"Music and volume", "Hudba a hlasitost"}, 158),
            item({"Controls", "Ovládání"}, "SHOW_Controls",
                 {"Keys for driving and fighting", "Klávesy pro jízdu a boj"}, 196),
            item({"Mouse", "Myš"}, "SHOW_Mouse", {"The camera under the mouse", "Kamera ovládaná myší"}, 234),
            item({"Language", "Jazyk"}, "SHOW_Languages", {"English or Czech", "Angličtina nebo čeština"}, 272),
            label({"Difficulty", "Obtížnost"}, 330),
        }};
    const Bi levels[5] = {{"Very easy", "Velmi lehká"},
                          {"Easy", "Lehká"},
                          {"Normal", "Střední"},
                          {"Hard", "Těžká"},
                          {"Very hard", "Velmi těžká"}};
    const Bi hints[5] = {
        {"Weak rebels, big rewards", "Slabí rebelové, velké odměny"},
        {"For a relaxed ride", "Pro klidnou jízdu"},
        {"The game as it is meant", "Hra tak, jak má být"},
        {"Tougher rebels, smaller rewards", "Odolnější rebelové, menší odměny"},
        {"For veterans of the Moon", "Pro ostřílené veterány Měsíce"},
    };
    for (int n = 1; n <= 5; ++n) {
      std::string s = std::to_string(n);
      options.lines.push_back(
          keyed(levels[n - 1], "PARAM_diff_" + s, "SET_Diff_" + s, hints[n - 1], 332 + 32 * n, 110, kSmallSize));
    }
    options.lines.push_back(back("SHOW_MainMenu", 540));
    m.push_back(std::move(options));
  }

  m.push_back({"Languages",
               {
                   title({"Language", "Jazyk"}),
                   keyed({"English", "English"}, "PARAM_English", "SET_English", kNoHint, 140),
                   keyed({"Čeština", "Čeština"}, "PARAM_Czech", "SET_Czech", kNoHint, 182),
                   back("SHOW_Options", 260),
               }});

  m.push_back(
      {"Graphics",
       {
           title({"Graphics", "Grafika"}),
           label({"Resolution", "Rozlišení"}, 120),
           keyed({"800 x 600", "800 x 600"}, "PARAM_Res_800", "SET_Res_800", kNoHint, 160, 100),
           keyed({"1024 x 768", "1024 x 768"}, "PARAM_Res_1024", "SET_Res_1024", kNoHint, 200, 100),
           keyed({"1280 x 1024", "1280 x 1024"}, "PARAM_Res_1280", "SET_Res_1280", kNoHint, 240, 100),
           keyed({"1600 x 1200", "1600 x 1200"}, "PARAM_Res_1600", "SET_Res_1600", kNoHint, 280, 100),
           label({"Display", "Zobrazení"}, 120, 430),
           keyed({"Full screen", "Celá obrazovka"}, "PARAM_Fullscreen_ON", "SET_Fullscreen_ON", kNoHint, 160, 460),
           keyed({"Window", "Okno"}, "PARAM_Fullscreen_OFF", "SET_Fullscreen_OFF", kNoHint, 200, 460),
           label({"Detail", "Detaily"}, 260, 430),
           keyed(
               {"Low", "Nízké"}, "PARAM_Detail_L", "SET_Detail_L",
               {"Shorter view, less smoke: for slower computers", "Kratší výhled, méně kouře: pro pomalejší počítače"},
               300, 460),
           keyed({"High", "Vysoké"}, "PARAM_Detail_H", "SET_Detail_H",
                 {"Longer view, detailed buildings, casings and props",
                  "Delší výhled, podrobné budovy, nábojnice a překážky"},
                 340, 460),
           back("SHOW_Options", 440),
       }});

  // The game writes the two volumes into lines 6 and 9.
  m.push_back({"Sound",
               {
                   title({"Sound", "Zvuk"}),
                   label({"Music", "Hudba"}, 130),
                   keyed({"On", "Zapnuto"}, "PARAM_Music_On", "SET_Music_On", kNoHint, 130, 320, kSmallSize),
                   keyed({"Off", "Vypnuto"}, "PARAM_Music_Off", "SET_Music_Off", kNoHint, 130, 470, kSmallSize),
                   label({"Effects volume", "Hlasitost efektů"}, 200),
                   item(kMinus, "SET_Sound_Minus", {"Hold to turn down", "Držte pro ztlumení"}, 200, 320, kSmallSize),
                   value("0PARAM_Sound", 200, 400),
                   item(kPlus, "SET_Sound_Plus", {"Hold to turn up", "Držte pro zesílení"}, 200, 480, kSmallSize),
                   item(kMinus, "SET_Engine_Minus", {"Hold to turn down", "Držte pro ztlumení"}, 250, 320, kSmallSize),
                   value("0PARAM_Engine", 250, 400),
                   item(kPlus, "SET_Engine_Plus", {"Hold to turn up", "Držte pro zesílení"}, 250, 480, kSmallSize),
                   label({"Engine volume", "Hlasitost motorů"}, 250),
                   back("SHOW_Options", 340),
               }});

  {
    struct Binding {
      Bi name;
      const char* key;
    };
    const Binding bindings[12] = {
        {{"Accelerate", "Plyn"}, "Forward"},
        {{"Brake and reverse", "Brzda a couvání"}, "Back"},
        {{"Steer left", "Zatočit vlevo"}, "Left"},
        {{"Steer right", "Zatočit vpravo"}, "Right"},
        {{"Flip the car back", "Převrátit auto zpět"}, "Flip"},
        {{"City map", "Mapa města"}, "Radar"},
        {{"Moon map", "Mapa Měsíce"}, "Map"},
        {{"Objectives", "Úkoly"}, "Objectives"},
        {{"Use (terminals, shops)", "Použít (terminály, obchody)"}, "Use"},
        {{"Machine gun", "Kulomet"}, "Machinegun"},
        {{"Rocket launcher", "Raketomet"}, "Rockets"},
        {{"Mortar", "Minomet"}, "Mortar"},
    };
    MenuDef controls{"Controls", {title({"Controls", "Ovládání"}, 30)}};
    const Bi hint{"Click, then press the new key (Esc keeps the old one)",
                  "Klikněte a stiskněte novou klávesu (Esc ponechá původní)"};
    for (int i = 0; i < 12; ++i) {
      int y = 100 + 32 * i;
      controls.lines.push_back(label(bindings[i].name, y, kLeft, kTextSize));
      std::string key = bindings[i].key;
      controls.lines.push_back(keyed({"[ ]", "[ ]"}, "PARAM_Key_" + key, "SET_Key_" + key, hint, y, 430, kTextSize));
    }
    controls.lines.push_back(item({"Default keys", "Výchozí klávesy"}, "ACTION_Default_Keys",
                                  {"W S A D to drive, 1 2 3 for the weapons", "W S A D pro jízdu, 1 2 3 pro zbraně"},
                                  500, kLeft, kSmallSize));
    controls.lines.push_back(back("SHOW_Options", 545));
    m.push_back(std::move(controls));
  }

  // The game writes the three values into lines 3, 6 and 9. The vertical
  // speed turns the camera with sideways mouse moves; the horizontal speed
  // raises it with forward and back moves: the captions say what they do.
  m.push_back(
      {"Mouse",
       {
           title({"Mouse camera", "Kamera myší"}),
           label({"Smoothness", "Plynulost"}, 120),
           item(kMinus, "SET_Smooth_Minus", {"Hold to lower", "Držte pro snížení"}, 120, 340, kSmallSize),
           value("0PARAM_Smooth", 120, 420),
           item(kPlus, "SET_Smooth_Plus", {"Hold to raise", "Držte pro zvýšení"}, 120, 500, kSmallSize),
           item(kMinus, "SET_VertSpeed_Minus", {"Hold to lower", "Držte pro snížení"}, 165, 340, kSmallSize),
           value("0PARAM_VertSpeed", 165, 420),
           item(kPlus, "SET_VertSpeed_Plus", {"Hold to raise", "Držte pro zvýšení"}, 165, 500, kSmallSize),
           item(kMinus, "SET_HorizSpeed_Minus", {"Hold to lower", "Držte pro snížení"}, 210, 340, kSmallSize),
           value("0PARAM_HorizSpeed", 210, 420),
           item(kPlus, "SET_HorizSpeed_Plus", {"Hold to raise", "Držte pro zvýšení"}, 210, 500, kSmallSize),
           label({"Turning speed", "Rychlost otáčení"}, 165),
           label({"Raising speed", "Rychlost zvedání"}, 210),
           label({"Invert turning", "Obrátit otáčení"}, 275),
           keyed({"No", "Ne"}, "PARAM_Invert_Vert_NO", "SET_Invert_Vert_NO", kNoHint, 275, 340, kSmallSize),
           keyed({"Yes", "Ano"}, "PARAM_Invert_Vert_YES", "SET_Invert_Vert_YES", kNoHint, 275, 440, kSmallSize),
           label({"Invert raising", "Obrátit zvedání"}, 320),
           keyed({"No", "Ne"}, "PARAM_Invert_Horiz_NO", "SET_Invert_Horiz_NO", kNoHint, 320, 340, kSmallSize),
           keyed({"Yes", "Ano"}, "PARAM_Invert_Horiz_YES", "SET_Invert_Horiz_YES", kNoHint, 320, 440, kSmallSize),
           item({"Default settings", "Výchozí nastavení"}, "SET_Mouse_Default", kNoHint, 395, kLeft, kSmallSize),
           back("SHOW_Options", 450),
       }});

  m.push_back({"StartCamp",
               {
                   title({"New campaign", "Nová kampaň"}),
                   text({"A new campaign begins with a flight to the Moon. The campaign you are playing and all "
                         "saved games will be lost.",
                         "Nová kampaň začíná letem na Měsíc. Rozehraná kampaň i všechny uložené hry budou "
                         "ztraceny."},
                        130),
                   item({"Start", "Začít"}, "ACTION_StartCamp", kNoHint, 240),
                   back("SHOW_MainMenu", 290),
               }});

  m.push_back({"NoCampaign",
               {
                   title({"No campaign", "Žádná kampaň"}),
                   text({"There is no campaign to play yet. Create one with the Korvane world generator, then "
                         "come back.",
                         "Zatím není připravena žádná kampaň. Vytvořte ji generátorem světů Korvane a vraťte se."},
                        130),
                   back("SHOW_MainMenu", 240),
               }});

  m.push_back({"NoSingleMission",
               {
                   title({"No mission city", "Žádné město pro misi"}),
                   text({"There is no single-mission city yet. Create one with the Korvane world generator, then "
                         "come back.",
                         "Zatím neexistuje město pro samostatnou misi. Vytvořte ho generátorem světů Korvane a "
                         "vraťte se."},
                        130),
                   back("SHOW_MainMenu", 240),
               }});

  // The preview car stands in the middle of the screen: the menu keeps to
  // the top and the bottom.
  m.push_back(
      {"CarSelect",
       {
           title({"Choose your car", "Vyberte si auto"}, 30),
           label({"Car", "Auto"}, 430, kLeft, kItemSize),
           item({"<<", "<<"}, "ACTION_Car_Minus", kNoHint, 430, 230),
           value("0PARAM_Car", 430, 300, kItemSize),
           item({">>", ">>"}, "ACTION_Car_Plus", kNoHint, 430, 560),
           label({"Weapon", "Zbraň"}, 478, kLeft, kItemSize),
           item({"<<", "<<"}, "ACTION_Gun_Minus", kNoHint, 478, 230),
           value("0PARAM_Weapon", 478, 300, kItemSize),
           item({">>", ">>"}, "ACTION_Gun_Plus", kNoHint, 478, 560),
           item({"Start", "Start"}, "ACTION_Start_Single",
                {"Locked cars and weapons are won in the campaign", "Zamčená auta a zbraně získáte v kampani"}, 540),
           back("SHOW_MainMenu", 540, 600),
       }});

  {
    // Line NN shows task NN: a click selects the task by its index.
    MenuDef objectives{"Objectives", {title({"Objectives", "Úkoly"}, 24, 60, 44)}};
    for (int n = 1; n <= 14; ++n) {
      char key[16];
      std::snprintf(key, sizeof key, "PARAM_Obj_%02d", n);
      objectives.lines.push_back(
          keyed({"", ""}, key, "SHOW_Objective",
                {"Click to read the task; blue ones are done", "Kliknutím zobrazíte úkol; modré jsou splněné"},
                46 + 32 * n, 60, kTextSize));
    }
    objectives.lines.push_back(back("ACTION_Exit_Objectives", 540, 60));
    m.push_back(std::move(objectives));
  }

  m.push_back({"Objective",
               {
                   {{"", ""}, "0PARAM_Obj_Heading", "NONE", kNoHint, 36, 50, 40, kTitle},
                   {{"", ""}, "0PARAM_Obj_Text", "NONE", kNoHint, 21, 50, 100, kText},
                   value("0PARAM_Obj_Is_Completed", 420, 50, kSmallSize),
                   value("0PARAM_Obj_Reward", 455, 50, kSmallSize),
                   item({"All objectives", "Všechny úkoly"}, "SHOW_Objectives", kNoHint, 520, 50, kSmallSize),
                   item({"Close", "Zavřít"}, "ACTION_Exit_Objectives", kNoHint, 520, 400, kSmallSize),
               }});

  {
    // The depot camera looks at the chosen car in the middle; the list
    // of cars stays on the left.
    MenuDef depot{"CarDepot", {title({"Car depot", "Autodepo"}, 30, 40, 44)}};
    const struct {
      const char* name;
      const char* key;
    } cars[6] = {{"Buggy", "Buggy"},   {"Rapid", "Rapid"},       {"Tractor", "Tractor"},
                 {"Patrol", "Patrol"}, {"Lunochod", "Lunochod"}, {"Police", "Police"}};
    for (int i = 0; i < 6; ++i) {
      std::string key = cars[i].key;
      depot.lines.push_back(keyed({cars[i].name, cars[i].name}, "PARAM_" + key, "ACTION_" + key,
                                  {"Look at this car", "Prohlédnout si toto auto"}, 95 + 36 * i, 40, kSmallSize));
    }
    depot.lines.push_back(label({"Armour", "Pancéřování"}, 330, 40, kTextSize));
    depot.lines.push_back(value("0PARAM_Armour", 360, 40, 20, {"-", "-"}));
    const char* wheels[4] = {"FL", "FR", "BL", "BR"};
    for (int i = 0; i < 4; ++i)
      depot.lines.push_back(value(std::string("0PARAM_Armour_") + wheels[i], 386 + 26 * i, 40, 20, {"-", "-"}));
    depot.lines.push_back(item({"Drive this car", "Vyjet s tímto autem"}, "ACTION_Depot_Select",
                               {"Leave the depot in the chosen car", "Opustit depo ve vybraném autě"}, 530, 40));
    m.push_back(std::move(depot));
  }

  m.push_back({"CarBuy",
               {
                   title({"Car shop", "Autosalon"}),
                   text({"You already own a car of this type. Buy a new one with full armour?",
                         "Auto tohoto typu už vlastníte. Koupit nové s plným pancéřováním?"},
                        130),
                   item({"Buy", "Koupit"}, "ACTION_CarBuy", kNoHint, 220),
                   item({"Cancel", "Zrušit"}, "ACTION_CarNoBuy", kNoHint, 262),
               }});

  m.push_back({"GunBuy",
               {
                   title({"Gun shop", "Obchod se zbraněmi"}),
                   text({"You already own this weapon: switch to it with its key.",
                         "Tuto zbraň už vlastníte: přepnete na ni její klávesou."},
                        130),
                   item({"OK", "OK"}, "ACTION_CarNoBuy", kNoHint, 220),
               }});

  m.push_back({"RestartGame",
               {
                   title({"Language", "Jazyk"}),
                   text({"The new language is used from the next start of the game.",
                         "Nový jazyk se použije při příštím spuštění hry."},
                        130),
                   item({"OK", "OK"}, "SHOW_Options", kNoHint, 220),
               }});

  // Shown over the Moon map: compact, in the top left corner. The game
  // writes cash and exploration into line 2.
  m.push_back({"Campaign",
               {
                   title({"Moon map", "Mapa Měsíce"}, 15, 20, 40),
                   item({"Objectives", "Úkoly"}, "SHOW_Objectives",
                        {"The tasks of your campaign", "Úkoly vaší kampaně"}, 62, 20, kSmallSize),
                   value("0NONE", 100, 20, kTextSize),
                   item({"Main menu", "Hlavní nabídka"}, "ACTION_Close_Campaign",
                        {"Your campaign is kept for later", "Vaše kampaň zůstane zachována"}, 150, 20, kSmallSize),
                   text({"Click a city to travel there. Hold the right button to turn the Moon.",
                         "Kliknutím na město tam odcestujete. Pravým tlačítkem otáčíte Měsícem."},
                        565, 20, 20),
               }});

  // The Moon map fills lines 0 to 2 with the city under the cursor.
  m.push_back({"CityInfo",
               {
                   {{"", ""}, "0NONE", "NONE", kNoHint, kTextSize, 520, 60, kTitle},
                   value("0NONE", 92, 520, 22),
                   {{"", ""}, "0NONE", "NONE", kNoHint, 20, 520, 118, kText},
               }});

  // The level build writes its progress into line 0.
  m.push_back({"Loading",
               {
                   {{"Loading", "Nahrávám"}, "PARAM_Loading", "NONE", kNoHint, kItemSize, 220, 280, kTitle},
               }});

  m.push_back({"HQready",
               {
                   title({"Rebel headquarters", "Velitelství rebelů"}),
                   text({"You have done everything that was asked of you. The way to the hidden rebel "
                         "headquarters is open: fly there from a spaceport and destroy the giant robot.",
                         "Splnili jste vše, co se od vás žádalo. Cesta na skryté velitelství rebelů je volná: "
                         "leťte tam ze spaceportu a zničte obřího robota."},
                        130),
                   item({"OK", "OK"}, "ACTION_Close_HQinfo", kNoHint, 260),
               }});

  m.push_back({"CampaignCompleted",
               {
                   title({"Campaign completed", "Kampaň dokončena"}),
                   text({"The giant robot is scrap and the rebellion is broken. The Moon is safe again - thank "
                         "you, mercenary!",
                         "Obří robot je šrot a vzpoura je potlačena. Měsíc je opět v bezpečí - děkujeme, "
                         "žoldnéři!"},
                        130),
                   item({"OK", "OK"}, "ACTION_Close_CampaignCompleted", kNoHint, 260),
               }});

  return m;
}

}  // namespace

const std::vector<MenuDef>& menuTable() {
  static const std::vector<MenuDef> table = buildMenus();
  return table;
}

std::string menuFileText(Language lang) {
  std::string out;
  auto line = [&](const std::string& s) { out += s + "\r\n"; };
  const auto& menus = menuTable();
  line(std::string("Tarvex menu file, language ") + languageCode(lang));
  line("one value per line; separator lines are ignored");
  line(std::to_string(menus.size()));
  for (const auto& menu : menus) {
    line("==================== menu");
    line("name:");
    line(menu.name);
    line("lines:");
    line(std::to_string(menu.lines.size()));
    for (std::size_t j = 0; j < menu.lines.size(); ++j) {
      const auto& l = menu.lines[j];
      line("---- line " + std::to_string(j) + ": text, key, command, hint, size, x, y, red, green, blue");
      line(fileText(l.text, lang));
      line(l.param);
      line(l.command);
      line(fileText(l.hint, lang));
      line(std::to_string(l.size));
      line(std::to_string(l.x));
      line(std::to_string(l.y));
      line(std::to_string(l.colour.r));
      line(std::to_string(l.colour.g));
      line(std::to_string(l.colour.b));
    }
  }
  return out;
}

}  // namespace datagen::texts
