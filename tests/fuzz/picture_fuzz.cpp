// A picture (BMP, JPEG or PNG) loaded into an image as every texture is.
#include "fuzz_support.h"
#include "scene/material.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size) {
  const auto path = fuzz::writeInput("data/picture.jpg", data, size);
  fuzz::expectCleanRefusal({"picture.jpg"}, [&] {
    TGLImage image;
    image.LoadFromFile(path.string());
  });
  return 0;
}
