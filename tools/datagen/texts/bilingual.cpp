#include "texts/bilingual.h"

#include "common/codepage.h"

namespace datagen::texts {

std::string fileText(const Bi& text, Language lang) {
  // English texts carry Czech words too (the language's own name).
  return common::utf8ToCp1250(lang == Language::Eng ? text.eng : text.cze);
}

const char* languageCode(Language lang) { return lang == Language::Eng ? "Eng" : "Cze"; }

}  // namespace datagen::texts
