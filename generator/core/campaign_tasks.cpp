#include "generator/campaign.h"

namespace generator {

namespace {

struct TaskTexts {
  std::string englishHeading, englishText, czechHeading, czechText;
};

// The stored texts of each task, with the names of its cities a and b.
TaskTexts taskTexts(int n, const std::string& a, const std::string& b) {
  switch (n) {
    case 1:
      return {std::string() + "Wellcome to " + a,
              std::string() +
                  "The main objective of the game is to visit at least 90 % of the cities on the moon. Moon map is "
                  "divided in several districts. Each district can have variable number of cities but it has only one "
                  "spaceport. You can use roads accesed by Veziz Edize terminals to travel from city to city in one "
                  "district. But you must use spaceports to travel from district to district. Using any means of "
                  "transport costs money. Your bank account can go to negative values when traveling via roads in one "
                  "district. However you must have positive cash balance and enough credits to use spaceports.",
              std::string() + "vitejte v " + a,
              std::string() +
                  "hlavnim ukolem ve hre je navstivit alespon 90 % mest na mesici. mapa mesice je rozdelena na nekolik "
                  "distriktu. v kazdem distriktu muze byt ruzny pocet mest ale pouze jeden spaceport. pro cestovani "
                  "mezi mesty v ramci jednoho distriktu pouzijte terminaly spolecnosti veziz edize. k presunu z "
                  "jednoho distriktu do druheho je nutno pouzit spaceporty. cestovani stoji penize. vas ucet v bance "
                  "se muze dostat i do negativnich hodnot pri platbach za pouziti silnic mezi terminaly v jednom "
                  "distriktu. zatimco pro pouziti spaceportu musite mit na ucte dostatek kreditu."};
    case 2:
      return {
          std::string() + "First steps (go to " + b + ")",
          std::string() +
              "Your first task will be to have a look around. Feel free to take a ride in the surrounding city. Use "
              "(W,S,A,D) default keys to drive your car. This spaceport city is safe so you do not have to worry about "
              "rebels. When you are done go to " +
              b + ". To do this first check the moon map by pressing (M) key. You are at " + a + ". You will see " + b +
              " close to your present location. To go to this city you must enter one of the Veziz Edize terminals. "
              "These terminals are located in corners of the city map. Blue arrow above your car will point to next "
              "check point represented by green arrow. " +
              "When you get to that terminal press (space bar) to enter.",
          std::string() + "prvni kroky (jedte do " + b + ")",
          std::string() +
              "vas prvni ukol je trochu se kolem porozhlednout. nebojte se trochu se projet po okolnim meste. ridit "
              "muzete pomoci klaves (W,S,A,D). toto mesto je bezpecne, takze se nemusite obavat rebelu. az to tu "
              "omrknete jedte do " +
              b + ". stisknutim klavesy (M) zobrazite mapu mesice. nachazite se v " + a +
              ". blizko vasi soucasne pozice je " + b +
              ". jedte do terminalu veziz edize odkud vede silnice do tohoto mesta. terminaly se nachazeji v nekterem "
              "z rohu mapy mesta. modra sipka nad vasim autem ukazuje k vasemi cili oznacenem zelenou sipkou. " +
              " az se dostanete do terminalu stisknete mezernik."};
    case 3:
      return {
          std::string() + "First blood (destroy 10 rebel cars)",
          std::string() +
              "OK, I hope you remember why you came to this place. First you have to gain some respect in the "
              "neighbourhood. If you destroy 10 rebel cars you will be granted 500 credits plus the usual reward for "
              "each rebel car destroyed. But remember you are justified only to engage cars that open fire first at "
              "you. You will be penalized for any civilian casualties even if they are cought in crossfire. So "
              "remember to attack only the rebels that start firing at you first. You should also be on a look out for "
              "turret guns mounted on top of gates of city walls. These automated sentries will start firing at you if "
              "you open fire in their vicinity. It does not matter to them if you are chasing a rebel car or not.",
          std::string() + "prestrelka (znicte 10 aut rebelu)",
          std::string() +
              "OK. doufam, ze si pamatujete proc jste sem prisel. nejprve si musite ziskat respekt. az znicite 10 "
              "rebelu dostanete odmenu 500 kreditu plus beznou taxu za kazde znicene auto rebelu. ale pamatujte si, ze "
              "muzete napadnout pouze auto, ktere na vas nejprve zahajilo palbu. za zniceni civilnich aut budete "
              "pokutovan i kdyz se to stane v prestrelce ne primo vasi vinou. mejte na pameti, ze se muzete branit "
              "pouze tem, kteri vas napadli jako prvni. take si davejte pozor strazni veze umistene na hradbach. tyto "
              "automaticke zbrane vas zameri, kdyz v jejich blizkosti spustite palbu. nezalezi na tom jestli "
              "pronasledujete rebely nebo ne."};
    case 4:
      return {std::string() + "Heal your wounds (go to " + b + " and find garage)",
              std::string() +
                  "Being a mercenary is a dangerous business. No matter how good you are your car is going to get some "
                  "damage in fights. But anything broken can be fixed. The level of damage is indicated by colored "
                  "icon of your car in top-left corner of the screen. Green color means perfect condition, red color "
                  "is severe damage. When red starts flashing you are in serious trouble and should find help quickly. "
                  "Car repairs take place in garage. Go to " +
                  b +
                  " and find garage. These workshops look the same all around the moon so you will know where to go if "
                  "you get in trouble some time in the future.",
              std::string() + "opravy (jedte do " + b + " a najdete garaz)",
              std::string() +
                  "namezdny zoldner je nebezpecne povolani. muzete byt sebelepsi, ale vase auto urcite utrpi nejake "
                  "skody. uroven poskozeni je znazornena barevnou ikonou v levem hornim rohu obrazovky. zelena znamena "
                  "100% stav, cervena znamena vazne poskozeni. kdyz zacne cervena blikat, jste ve vaznem nebezpeci a "
                  "mel by jste rychle vyhledat pomoc. auto se da opravit v garazi. jedte do " +
                  b +
                  " a najdete garaz. garaze vypadaji vsude stejne, takze budete vedet kam se obratit az se v budoucnu "
                  "dostanete do nesnazi."};
    case 5:
      return {std::string() + "Off you go (go to " + b + " and enter spaceport)",
              std::string() + "Now it is time to move on. Go back to " + b +
                  " and use spaceport to fly to another district. Remember that you must have enough credits at your "
                  "disposal. Spaceport is the big building you arrived at the first time you came here. To use "
                  "spaceport you have to drive to the top onto the roof landing" +
                  " pad. From there you can go to any other district on the moon. Flying is expensive so make sure you "
                  "have finished your business in your current district before moving on to another. That means you "
                  "have visited every single city in the district and " +
                  " accomplished every objective. Of course you can come back any time in the future. Once you will "
                  "accomplish this task the blue arrow will disapear and you will have to find your way yourself.",
              std::string() + "zpet ke hvezdam (jedte do " + b + " a pouzijte spaceport)",
              std::string() + "je cas vyrazit dal. jedte zpet do " + b +
                  " a pouzijte spaceport na cestu do dalsiho distriktu. musite mit ale potrebne mnozstvi kreditu. "
                  "Spaceport je ta budova, ve ktere jste se ocitl, kdyz jste poprve pristal na mesici. aby jste se "
                  "dostal do spaceportu, musite jet az nahoru na" +
                  " strechu a stisknout mezernik." +
                  " dale muzete letet do jakehokoliv distriktu na mesici. ujistete se ze jste splnil vsechny ukoly v "
                  "danem distriktu nez odletite do dalsiho, protoze cesta bude stat hodne kreditu. to znamena, ze by "
                  "jste mel navstivit vsechna mesta" +
                  " a splnit vsechny ukoly v distriktu." +
                  " samozrejme se muzete kdykoliv v budoucnu vratit. az splnite tento ukol, modra sipka zmizi a budete "
                  "si muset hledat cestu sami."};
    case 6:
      return {std::string() + "Serious firepower (go to " + b + " and buy rocket launcher)",
              std::string() + "Now it is time to go shoping! There is an interesting place in " + b +
                  ". Go there and see what usefull they have for you. Remember to have enough credits when you get "
                  "there. Rocket launcher is very effective weapon. It has fair firing rate and devastating firepower. "
                  "Rockets are quided, you can change its flight by " +
                  " manouvering the targeting cursor.",
              std::string() + "palebna sila (jedte do " + b + " a kupte raketomet)",
              std::string() + "je na case jit nakupovat! v " + b + " je jedno zajimave misto." +
                  ". jedte tam a zjistete co uzitecneho pro vas maji. ujistete se, ze mate dostatek kreditu az "
                  "dorazite. raketomet je velmi efektivni zbran. ma slusny cas nabijeni a devastujici palebnou silu. "
                  "rakety jsou navadene. muzete menit smer letu rakety" +
                  " pohybem kurzoru."};
    case 7:
      return {
          std::string() + "Rain of fire (go to " + b + " and buy mortar)",
          std::string() + "Enough playing with toys. Get your hands on a real gadget. Go to " + b +
              " and buy mortar weapon for your car. This is the best piece of equipment you ever had. It fires shells "
              "with immense load of explosives high in the air (well vacuum in your case) and let it drop on your "
              "enemies from above. It allows you to fire over" +
              " hills and even buildings. But make sure you aim well with the first shot because it has long reloading "
              "time.",
          std::string() + "ohen z nebes (jedte do " + b + " a kupte minomet)",
          std::string() + "konec legrace. zkuste si konecne neco opravdoveho. jedte do " + b +
              " a kupte minomet. je to ta nejlepsi zbran, jakou muzete sehnat. vystreluje explozivni granaty vysoko do "
              "vzduchu (vlastne vakua v tomto pripade), ktere dopadaji na vse nepratele zhora. to vam umozni strilet" +
              " pres tereni nerovnosti a dokonce i pres budovy. mirte dobre prvni ranou, protoze minomet ma dlouhy cas "
              "nabijeni."};
    case 8:
      return {std::string() + "Fast wheels (go to " + b + " and buy rapid)",
              std::string() +
                  "I know you always wanted to drive some hot wheels. Now you have a great opportunity. In " + b +
                  " there is a car shop that offers the most finest sports car you have ever seen - rapid. It is very "
                  "fast but difficult steering can make driving it a bit tricky.",
              std::string() + "rychla kola (jedte do " + b + " a kupte rapid)",
              std::string() + "ja vim, ze jste vzdy touzil po rychlych autech. ted mate sanci. v " + b +
                  " je autosalon, ktery nabizi ten nejlepsi model sportovniho auta  - rapid. je to velmi rychle auto, "
                  "ale citlive rizeni muze udelat jizdu ponekud riskantni."};
    case 9:
      return {std::string() + "Heavy cavalry (go to " + b + " and buy tractor)",
              std::string() +
                  "Tractor is a car you will like. It is a heavy-footed vehicle designed to move away just anything "
                  "you can think of. It is slow and has bad acceleration but due to its heavy plating it just "
                  "withstands any fire.",
              std::string() + "tezka kavalerie (jedte do " + b + " a kupte tractor)",
              std::string() +
                  "Tractor je auto, ktere se vam bude libit. tento mohutny stroj byl sestrojen aby dokazal pohnout s "
                  "cimkoliv. je pomaly a ma spatnou akceleraci ale diky silnemu pancerovani dobre odola kazde palbe."};
    case 10:
      return {
          std::string() + "Fort Kestrel (buy patrol in " + a + " military base)",
          std::string() + "Fort Kestrel is a former military base in " + a +
              ". It was overrun by rebels a few months ago. Federal forces are still unable to solve this situation "
              "and you can benefit from it. There is a stolen arms smuggler inside the base. He offers interesting "
              "goods found in Fort Kestrel for fair prices. It " +
              "should not be difficult to get inside but expect heavy resistance once you get in. When you find him "
              "buy a patrol car. It is the latest model of military car. I am sure you will be pleased with it.",
          std::string() + "Fort Kestrel (kupte patrol ve vojenske zakladne na " + a + ")",
          std::string() + "Fort Kestrel je byvala vojenska zakladna v " + a +
              ". pred nekolika mesici byla dobyta rebely. Federalni sily stale nedokazaly tuto situaci vyresit, ale my "
              "toho muzem vyuzit. na zakladne je prekupnik kradenych zbrani. nabizi zajimave zbozi z Fort Kestrelu za "
              "slusne ceny." +
              " nemelo by byt tezke dostat se dovnitr. ale ocekavejte silny odpor uvnitr zakldny. az najdete "
              "prekupnika, kupte patrol. je to nejnovejsi vojensky prototyp. jsem si jisty, ze se vam bude libit."};
    case 11:
      return {std::string() + "Labs (buy lunochod in " + a + " scientific complex)",
              std::string() + a +
                  " laboratory is a leading technology researcher on surface of moon. Their latest advances in moon "
                  "exploration technologies resulted in construction of lunochod multipurpose vehicle. It is based on "
                  "russian construction plans with its solid frame and " +
                  "machinery. Making it an ideal vehilce for moon hostile environment. Find entrance to the complex "
                  "and buy that car.",
              std::string() + "laborator (kupte lunochod ve vedeckem komplexu na " + a + ")",
              std::string() + "laborator v " + a +
                  " je nejprestiznejsi vedecke pracoviste na mesici. multifunkcni vozidlo zvane lunochod je vysledkem "
                  "nejnovejsich vyzkumu v oblasti technologie pruzkumu mesice. lunochod je postaven podle ruskych "
                  "konstrukcnich planu." +
                  " jeho solidni stavba ho dela idealnim dopravnim prostredkem pro nehostinne prostredi tady na "
                  "mesici. naleznete vchod do komplexu a kupte lunochod."};
    case 12:
      return {std::string() + "Parking (bribe police officer in " + a + " abandoned parking)",
              std::string() + "A police officer in " + a +
                  " has an interesting offer for us. He is in charge of federal police force stock list. He claims he "
                  "can spare some goods. Find him and see what has he got.",
              std::string() + "Parking (podpladte policejniho dustojnika v " + a + ")",
              std::string() + "policejni dustojnik v " + a +
                  " ma pro nas zajimavou nabidku. je zasobovacim dustojnikem federalni policie. tvrdi, ze nam muze "
                  "obstarat nejake zbozi. najdete ho a zjistete co ma."};
    case 13:
      return {std::string() + "Excavation site (investigate archeological dig site in " + a + ")",
              std::string() + "We have recieved information that somewhere in the vast lands of " + a +
                  " was discovered an important artifact. Go there and report your findings. You will be rewarded 2000 "
                  "credits.",
              std::string() + "vykopavky (prosetrete archeologicke vykopavky v " + a + ")",
              std::string() + "dostali jsme informaci, ze kdesi v pousti na " + a +
                  " byl nalezen zajimavy artefakt. jedte tam a podejte hlaseni. odmena je 2000 kreditu."};
    case 14:
      return {std::string() + "Rebel headquarters (destroy the robot)",
              std::string() +
                  "This is the last objective and your main task. After accomplishing all other objectives and "
                  "visiting at least 90 % of cities on the moon you will gain access to hidden rebels headquarters. "
                  "There is an old mining facility. Rebels have taken hold of a giant mining robot. It is equiped with "
                  "lasers and capable of firing explosive rockets. Make sure you are prepared to face it. If you "
                  "manage to destroy it your assignment will be completed ! Good luck.",
              std::string() + "velitelstvi rebelu (znicte robota)",
              std::string() +
                  "toto je posledni ukol a nas hlavni cil. az splnite vsechny ostatni ukoly a navstivite alespon 90 % "
                  "mest na mesici, bude vam povolen vstup na velitelstvi rebelu. naleza se tam stary tezebni komplex. "
                  "Rebelove se zmocnily obrovskeho dulniho robota. je vybaven lasery a raketami. pripravte se na tuhy "
                  "boj. pokud se vam ho podari znicit, vase mise bude splnena ! hodne stesti."};
  }
  return {};
}

// Task fields that do not depend on the cities.
struct TaskRule {
  bool found, completed, destinationIsB;
  std::int32_t reward;
  std::int8_t carsToKill, carsTypeToKill, gunToBuy, carToBuy;
  bool needLandmark;
};

constexpr TaskRule kTaskRules[15] = {
    {},
    {true, true, false, 0, -1, -1, -1, -1, false},
    {false, false, true, 200, -1, -1, -1, -1, false},
    {false, false, false, 1000, 10, -1, -1, -1, false},
    {false, false, true, 100, -1, -1, -1, -1, true},
    {false, false, true, 200, -1, -1, -1, -1, true},
    {false, false, true, 600, -1, -1, 1, -1, true},
    {false, false, true, 700, -1, -1, 2, -1, true},
    {false, false, true, 1000, -1, -1, -1, 1, true},
    {false, false, true, 1500, -1, -1, -1, 2, true},
    {false, false, false, 3000, -1, -1, -1, 4, true},
    {false, false, false, 2500, -1, -1, -1, 3, true},
    {false, false, false, 0, -1, -1, -1, 5, true},
    {false, false, false, 2000, -1, -1, -1, -1, true},
    {true, false, false, 0, -1, -1, -1, -1, false},
};

// What a task makes of the city it changes. kKeep leaves a field alone.
constexpr int kKeep = -1000;
struct CityChange {
  char city;             // 'a', 'b' or 0 for none
  const char* landmark;  // nullptr: unchanged
  int fakeGunIndex, fakeCarIndex, rebels, sizeOverride, roadDensityOverride;
  bool usesA, usesB;
};

constexpr CityChange kCityChanges[15] = {
    {},
    {0, nullptr, kKeep, kKeep, kKeep, kKeep, kKeep, false, false},
    {'a', nullptr, kKeep, kKeep, 0, kKeep, kKeep, true, false},
    {'a', nullptr, kKeep, kKeep, 80, 3, 90, true, false},
    {'b', "Garage", kKeep, kKeep, 60, 3, 70, true, true},
    {0, nullptr, kKeep, kKeep, kKeep, kKeep, kKeep, true, true},
    {'b', "Gunshop", 1, kKeep, 65, 2, 80, true, true},
    {'b', "Gunshop", 2, kKeep, 70, 3, 50, true, true},
    {'b', "Carshop", kKeep, 1, 100, 3, 10, true, true},
    {'b', "Carshop", kKeep, 2, 50, 2, 80, true, true},
    {'a', "Fort", kKeep, 4, 90, 3, 50, true, false},
    {'a', "Lab", kKeep, 3, 90, 2, 50, true, false},
    {'a', "Parking", kKeep, 5, 90, 0, 50, true, false},
    {'a', "Excavation", kKeep, -1, 90, 0, 50, true, false},
    {'a', "RebelHQ", kKeep, -1, 100, 3, 50, true, false},
};

}  // namespace

void TCampaignGenerator::makeTask(std::uint8_t a, std::uint8_t b, std::uint8_t n) {
  if (n < 1 || n > 14) return;
  if (tasks.size() < 15) tasks.resize(15);
  auto city = [this](std::uint8_t i) -> cities* { return i < cityList.size() ? &cityList[i] : nullptr; };
  cities* ca = city(a);
  cities* cb = b == 0 ? nullptr : city(b);
  const std::string nameA = ca ? ca->name : std::string();
  const std::string nameB = cb ? cb->name : std::string();

  const TaskRule& rule = kTaskRules[n];
  TObjective& task = tasks[n];
  TaskTexts texts = taskTexts(n, nameA, nameB);
  const bool czech = language == "Cze";
  task.found = rule.found;
  task.completed = rule.completed;
  task.heading = czech ? texts.czechHeading : texts.englishHeading;
  task.text = czech ? texts.czechText : texts.englishText;
  task.startCity = nameA;
  task.destination = rule.destinationIsB ? nameB : "none";
  task.reward = rule.reward;
  task.carsToKill = rule.carsToKill;
  task.carsTypeToKill = rule.carsTypeToKill;
  task.gunToBuy = rule.gunToBuy;
  task.carToBuy = rule.carToBuy;
  task.needLandmark = rule.needLandmark;

  const CityChange& change = kCityChanges[n];
  cities* target = change.city == 'a' ? ca : change.city == 'b' ? cb : nullptr;
  if (target) {
    if (change.landmark) target->landmark = change.landmark;
    if (change.fakeGunIndex != kKeep) target->fakeGunIndex = static_cast<std::int8_t>(change.fakeGunIndex);
    if (change.fakeCarIndex != kKeep) target->fakeCarIndex = static_cast<std::int8_t>(change.fakeCarIndex);
    if (change.rebels != kKeep) target->rebels = change.rebels;
    if (change.sizeOverride != kKeep) target->sizeOverride = change.sizeOverride;
    if (change.roadDensityOverride != kKeep) target->roadDensityOverride = change.roadDensityOverride;
  }
  if (change.usesA && ca) ca->free = false;
  if (change.usesB && cb) cb->free = false;
}

}  // namespace generator
