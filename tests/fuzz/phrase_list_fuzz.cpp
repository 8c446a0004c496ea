// The phrase list (data/PhrEng.txt): every phrase the game may ask for.
#include "fuzz_support.h"
#include "game/files/phrase_list.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size) {
  const auto path = fuzz::writeInput("PhrEng.txt", data, size);
  fuzz::expectCleanRefusal({"PhrEng.txt"}, [&] {
    const auto phrases = game::files::PhraseList::read(path);
    for (std::size_t k = 0; k < game::files::kMinPhraseCount; ++k) phrases.at(k);
  });
  return 0;
}
