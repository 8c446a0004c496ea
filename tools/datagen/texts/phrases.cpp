#include "texts/phrases.h"

namespace datagen::texts {

namespace {

// How the game joins them ("+" adds nothing, " " is one blank):
//   1 + " " + city + "..."                 loading line
//   9..13 + health + "/" + maximum         depot armour
//   16 + " " + city + " " + 17             Moon map, own city
//   18|20 + " " + city + " " + 19 + " " + fare + ",-"
//   25|27 + " " + credits + " " + 26|28    rebel reward, civilian fine
//   34|36|37|38 + " " + city + 35          terminal
//   40 + " " + cost + " " + 41 + " " + cash + 42   garage quote
//   car|weapon + " " + 46 + " " + price + 47|51    shops
//   57 + " " + cash + " " + 58 + " " + best        single-mission score
//   59 + " " then CR + neighbour names, CR CR + 60 + " " + rebels
//   61 + " " + cash + CR + 62 + " " + percent + 63  campaign state
//   64..67: size labels of sizes 0..3
const std::vector<Bi> kPhrases = {
    /* 0 */ {"Continue campaign", "Pokračovat v kampani"},
    /* 1 */ {"Loading", "Nahrávám"},
    /* 2 */ {"Slot 1 - empty", "Pozice 1 - prázdná"},
    /* 3 */ {"Slot 2 - empty", "Pozice 2 - prázdná"},
    /* 4 */ {"Slot 3 - empty", "Pozice 3 - prázdná"},
    /* 5 */ {"Slot 4 - empty", "Pozice 4 - prázdná"},
    /* 6 */ {"Slot 5 - empty", "Pozice 5 - prázdná"},
    /* 7 */ {"Task completed", "Úkol splněn"},
    /* 8 */ {"Task not completed yet", "Úkol zatím není splněn"},
    /* 9 */ {"Body: ", "Karoserie: "},
    /* 10 */ {"Front left wheel: ", "Přední levé kolo: "},
    /* 11 */ {"Front right wheel: ", "Přední pravé kolo: "},
    /* 12 */ {"Back left wheel: ", "Zadní levé kolo: "},
    /* 13 */ {"Back right wheel: ", "Zadní pravé kolo: "},
    /* 14 */ {"Game saved.", "Hra uložena."},
    /* 15 */ {"A single mission cannot be saved.", "Samostatnou misi nelze uložit."},
    /* 16 */ {"You are in", "Nacházíte se ve městě"},
    /* 17 */ {"- click to drive back in", "- kliknutím se vrátíte"},
    /* 18 */ {"Road to", "Silnice do města"},
    /* 19 */ {"- fare", "- cena"},
    /* 20 */ {"Flight to", "Let do města"},
    /* 21 */
    {"The rebel headquarters! Be ready for the fight of your life.",
     "Velitelství rebelů! Připravte se na boj o život."},
    /* 22 */ {"You cannot get there from here.", "Odsud se tam nedostanete."},
    /* 23 */ {"Not enough credits for this flight.", "Na tento let nemáte dost kreditů."},
    /* 24 */
    {"The rebel headquarters stays hidden until all other tasks are done.",
     "Velitelství rebelů zůstane skryté, dokud nesplníte ostatní úkoly."},
    /* 25 */ {"Rebel car destroyed! Reward", "Auto rebelů zničeno! Odměna"},
    /* 26 */ {"credits.", "kreditů."},
    /* 27 */ {"You destroyed a civilian car! Fine", "Zničili jste civilní auto! Pokuta"},
    /* 28 */ {"credits.", "kreditů."},
    /* 29 */ {"Machine gun ready", "Kulomet připraven"},
    /* 30 */ {"Rocket launcher ready", "Raketomet připraven"},
    /* 31 */
    {"You have no rocket launcher: buy one in a gun shop.", "Nemáte raketomet: kupte si ho v obchodě se zbraněmi."},
    /* 32 */ {"Mortar ready", "Minomet připraven"},
    /* 33 */ {"You have no mortar: buy one in a gun shop.", "Nemáte minomet: kupte si ho v obchodě se zbraněmi."},
    /* 34 */ {"North-west terminal: road to", "Severozápadní terminál: silnice do města"},
    /* 35 */ {". Press the Use key to travel.", ". Cestu zahájíte klávesou Použít."},
    /* 36 */ {"North-east terminal: road to", "Severovýchodní terminál: silnice do města"},
    /* 37 */ {"South-west terminal: road to", "Jihozápadní terminál: silnice do města"},
    /* 38 */ {"South-east terminal: road to", "Jihovýchodní terminál: silnice do města"},
    /* 39 */
    {"Spaceport. Press the Use key to fly to another district.",
     "Spaceport. Klávesou Použít odletíte do jiného distriktu."},
    /* 40 */ {"Garage: the repair costs", "Garáž: oprava stojí"},
    /* 41 */ {"credits, you have", "kreditů, máte"},
    /* 42 */ {",-. Press the Use key to repair.", ",-. Opravu zahájíte klávesou Použít."},
    /* 43 */ {"Garage: your car needs no repair.", "Garáž: vaše auto nepotřebuje opravu."},
    /* 44 */ {"Your car has been repaired.", "Auto je opravené."},
    /* 45 */ {"Not enough credits for the repair.", "Na opravu nemáte dost kreditů."},
    /* 46 */ {"for sale, price", "na prodej, cena"},
    /* 47 */ {",-. Press the Use key to buy it.", ",-. Koupíte ho klávesou Použít."},
    /* 48 */ {"Car bought. Enjoy the ride!", "Auto koupeno. Šťastnou cestu!"},
    /* 49 */ {"Not enough credits for this car.", "Na toto auto nemáte dost kreditů."},
    /* 50 */ {"-", "-"},  // never read; holds its place
    /* 51 */ {",-. Press the Use key to buy it.", ",-. Koupíte ji klávesou Použít."},
    /* 52 */ {"You already own this weapon.", "Tuto zbraň už máte."},
    /* 53 */ {"Weapon bought and mounted.", "Zbraň koupena a namontována."},
    /* 54 */ {"Not enough credits for this weapon.", "Na tuto zbraň nemáte dost kreditů."},
    /* 55 */ {"New task found!", "Nalezen nový úkol!"},
    /* 56 */ {"Task completed! The reward is yours.", "Úkol splněn! Odměna je vaše."},
    /* 57 */ {"Score:", "Skóre:"},
    /* 58 */ {"- best score:", "- nejlepší skóre:"},
    /* 59 */ {"Roads to:", "Silnice do:"},
    /* 60 */ {"Rebel activity:", "Aktivita rebelů:"},
    /* 61 */ {"Cash:", "Hotovost:"},
    /* 62 */ {"Explored:", "Prozkoumáno:"},
    /* 63 */ {"% of the cities", "% měst"},
    /* 64 */ {"Very small city", "Velmi malé město"},
    /* 65 */ {"Small city", "Malé město"},
    /* 66 */ {"Medium city", "Střední město"},
    /* 67 */ {"Large city", "Velké město"},
};

}  // namespace

const std::vector<Bi>& phraseTable() { return kPhrases; }

std::string phraseListText(Language lang) {
  std::string out;
  for (const auto& p : kPhrases) out += fileText(p, lang) + "\r\n";
  return out;
}

}  // namespace datagen::texts
