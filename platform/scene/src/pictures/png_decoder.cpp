// PNG through libpng's simplified interface, which keeps its own error
// handling inside and reports faults in image.message.

#include <png.h>

#include "picture_decoders.h"

TDecodedPicture decodePng(const std::string& bytes) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()))
    throw TPictureFault(std::string("PNG: ") + image.message);
  TDecodedPicture out;
  try {
    checkCompressedPictureSize(image.width, image.height, bytes.size());
    image.format = PNG_FORMAT_RGBA;
    out.width = int(image.width);
    out.height = int(image.height);
    out.rgba.resize(PNG_IMAGE_SIZE(image));
  } catch (...) {
    png_image_free(&image);
    throw;
  }
  if (!png_image_finish_read(&image, nullptr, out.rgba.data(), 0, nullptr))
    throw TPictureFault(std::string("PNG: ") + image.message);
  return out;
}
