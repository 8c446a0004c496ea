#pragma once
// The decoders behind decodePicture. Each reports a fault by throwing
// TPictureFault with the reason alone; decodePicture adds the file name.

#include <cstddef>
#include <stdexcept>
#include <string>

#include "scene/picture_file.h"

struct TPictureFault : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Refuses a declared size that is empty, beyond kMaxPictureSide a side or
// beyond kMaxPicturePixels in all.
void checkPictureSize(long long width, long long height);
// checkPictureSize, and refuses a size beyond what `fileBytes` of compressed
// data can hold (a few thousand pixels a byte).
void checkCompressedPictureSize(long long width, long long height, std::size_t fileBytes);

TDecodedPicture decodeBmp(const std::string& bytes);
TDecodedPicture decodeJpeg(const std::string& bytes);
TDecodedPicture decodePng(const std::string& bytes);
