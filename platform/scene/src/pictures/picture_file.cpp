#include "scene/picture_file.h"

#include "picture_decoders.h"

namespace {

// Deflate packs at most about 1032 bytes into one, a 1-bit pixel row eight
// pixels into a byte; a real JPEG keeps far below either.
constexpr double kMaxPixelsPerCompressedByte = 8192;

bool startsWith(const std::string& bytes, const char* magic, std::size_t n) {
  return bytes.compare(0, n, magic, n) == 0;
}

}  // namespace

void checkPictureSize(long long width, long long height) {
  const std::string size = std::to_string(width) + " x " + std::to_string(height);
  if (width <= 0 || height <= 0) throw TPictureFault("the picture declares " + size + " pixels");
  if (width > kMaxPictureSide || height > kMaxPictureSide)
    throw TPictureFault("the picture declares " + size + " pixels, more than " + std::to_string(kMaxPictureSide) +
                        " a side");
  if (width * height > kMaxPicturePixels)
    throw TPictureFault("the picture declares " + size + " pixels, more than " + std::to_string(kMaxPicturePixels) +
                        " in all");
}

void checkCompressedPictureSize(long long width, long long height, std::size_t fileBytes) {
  checkPictureSize(width, height);
  const std::string size = std::to_string(width) + " x " + std::to_string(height);
  if (double(width) * double(height) > double(fileBytes) * kMaxPixelsPerCompressedByte)
    throw TPictureFault("the picture declares " + size + " pixels, more than its " + std::to_string(fileBytes) +
                        " bytes can hold");
}

TDecodedPicture decodePicture(const std::string& bytes, const std::string& fileName) {
  try {
    if (startsWith(bytes, "BM", 2)) return decodeBmp(bytes);
    if (startsWith(bytes, "\xFF\xD8\xFF", 3)) return decodeJpeg(bytes);
    if (startsWith(bytes, "\x89PNG\r\n\x1A\n", 8)) return decodePng(bytes);
    throw TPictureFault("not a BMP, JPEG or PNG picture");
  } catch (const TPictureFault& e) {
    throw std::runtime_error("Cannot load picture \"" + fileName + "\": " + e.what());
  } catch (const std::bad_alloc&) {
    throw std::runtime_error("Cannot load picture \"" + fileName + "\": out of memory");
  }
}
