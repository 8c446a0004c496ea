#pragma once
// A text in both of the game's languages, authored in UTF-8. Files get
// either text in code page 1250.

#include <string>

namespace datagen::texts {

enum class Language { Eng, Cze };

struct Bi {
  std::string eng;
  std::string cze;
};

// The text of `lang` as the game's files store it (code page 1250).
std::string fileText(const Bi& text, Language lang);

// "Eng" or "Cze".
const char* languageCode(Language lang);

}  // namespace datagen::texts
