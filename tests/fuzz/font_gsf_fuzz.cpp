// data/font.gsf, the stored bitmap font of the HUD and menus.
#include <string>

#include "fuzz_support.h"
#include "scene/font.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size) {
  const auto path = fuzz::writeInput("data/font.gsf", data, size);
  fuzz::expectCleanRefusal({"font.gsf"}, [&] {
    TGLStoredBitmapFont font;
    font.LoadFromFile(path.string());
    std::string every;
    for (int c = 1; c < 256; ++c) every += char(c);
    font.TextWidth(every);
  });
  return 0;
}
