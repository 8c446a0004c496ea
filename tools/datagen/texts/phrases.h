#pragma once
// The phrase lists data/PhrEng.txt and data/PhrCze.txt: the texts the game
// composes itself, phrase k on line k. Callers join them with names and
// numbers, so each phrase carries the spaces and punctuation its joins need.

#include "texts/bilingual.h"

#include <string>
#include <vector>

namespace datagen::texts {

const std::vector<Bi>& phraseTable();

// The whole list of a language, CR LF line ends.
std::string phraseListText(Language lang);

}  // namespace datagen::texts
