#include "campaign/city_names.h"

#include "common/paths.h"
#include "registry.h"

namespace datagen::campaign {

const std::vector<std::string>& cityNameList() {
  // Craters, seas and highlands of the Moon: short, plain ASCII, safe as file names.
  static const std::vector<std::string> names = {
      "Tycho",      "Copernicus",   "Kepler",      "Aristarchus", "Plato",        "Clavius",     "Grimaldi",
      "Ptolemaeus", "Alphonsus",    "Arzachel",    "Archimedes",  "Eratosthenes", "Langrenus",   "Petavius",
      "Theophilus", "Cyrillus",     "Catharina",   "Posidonius",  "Hipparchus",   "Albategnius", "Maginus",
      "Schickard",  "Wargentin",    "Gassendi",    "Mersenius",   "Bullialdus",   "Pitatus",     "Scheiner",
      "Moretus",    "Shackleton",   "Cabeus",      "Faustini",    "Amundsen",     "Peary",       "Hermite",
      "Plaskett",   "Tsiolkovsky",  "Gagarin",     "Korolev",     "Hertzsprung",  "Apollo",      "Mendeleev",
      "Daedalus",   "Icarus",       "Vavilov",     "Fermi",       "Jules Verne",  "Aitken",      "Leibnitz",
      "Zeeman",     "Antoniadi",    "Poincare",    "Planck",      "Eudoxus",      "Aristoteles", "Endymion",
      "Cleomedes",  "Taruntius",    "Proclus",     "Macrobius",   "Vitruvius",    "Littrow",     "Menelaus",
      "Manilius",   "Agrippa",      "Triesnecker", "Hyginus",     "Murchison",    "Reinhold",    "Lansberg",
      "Euclides",   "Letronne",     "Hansteen",    "Sirsalis",    "Byrgius",      "Fourier",     "Cavendish",
      "Lalande",    "Flammarion",   "Herschel",    "Abulfeda",    "Descartes",    "Torricelli",  "Censorinus",
      "Maskelyne",  "Arago",        "Plinius",     "Serenity",    "Tranquility",  "Crisium",     "Nubium",
      "Imbrium",    "Fecunditatis", "Nectaris",    "Vaporum",     "Frigoris",     "Orientale",   "Moscoviense",
      "Marginis",   "Apenninus",
  };
  return names;
}

std::string cityNamesText() {
  std::string text;
  for (const auto& name : cityNameList()) text += name + "\r\n";
  return text;
}

namespace {

const DatagenRegistration cityNamesWriter(Writer{"citynames", kOrderTexts, [](const std::filesystem::path& out) {
                                                   common::writeFileAtomically(out / "data" / "citynames.txt",
                                                                               cityNamesText());
                                                 }});

}  // namespace

}  // namespace datagen::campaign
