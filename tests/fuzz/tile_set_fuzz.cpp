// Korvane's tile pictures: the input as one file of the tile set (its size
// picks which), the rest plain white, read and assembled as the city painter
// reads them.
#include <map>
#include <string>

#include <QImage>

#include "fuzz_support.h"
#include "generator/bmp_file.h"
#include "generator/tile_set.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size) {
  const auto& files = generator::TTileSet::fileNames();
  const std::string& file = files[size % files.size()];
  const auto path = fuzz::writeInput("data/" + file, data, size);
  fuzz::expectCleanRefusal({file}, [&] {
    std::map<std::string, QImage> pictures;
    for (const auto& name : files) {
      QImage white(32, 32, QImage::Format_RGB32);
      white.fill(Qt::white);
      pictures.emplace(name, white);
    }
    pictures[file] = generator::loadPicture(path);
    const auto set = generator::TTileSet::fromPictures(std::move(pictures));
    set->painted(file);
  });
  return 0;
}
