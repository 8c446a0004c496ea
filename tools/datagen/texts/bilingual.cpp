#include "texts/bilingual.h"

#include "common/codepage.h"

namespace datagen::texts {

std::string fileText(const Bi& text, Language lang) {
    return lang == Language::Eng ? text.eng : common::utf8ToCp1250(text.cze);
}

const char* languageCode(Language lang) { return lang == Language::Eng ? "Eng" : "Cze"; }

}  // namespace datagen::texts
