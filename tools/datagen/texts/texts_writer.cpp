// Writes the menu files and phrase lists of both languages into data/.

#include "common/paths.h"
#include "registry.h"
#include "texts/menus.h"
#include "texts/phrases.h"

namespace {

using datagen::texts::Language;

datagen::DatagenRegistration textsWriter(datagen::Writer{
    "texts", datagen::kOrderTexts, [](const std::filesystem::path& programFolder) {
      for (Language lang : {Language::Eng, Language::Cze}) {
        std::string code = datagen::texts::languageCode(lang);
        common::writeFileAtomically(programFolder / "data" / ("Tvx2" + code + ".txt"),
                                    datagen::texts::menuFileText(lang));
        common::writeFileAtomically(programFolder / "data" / ("Phr" + code + ".txt"),
                                    datagen::texts::phraseListText(lang));
      }
    }});

}  // namespace
