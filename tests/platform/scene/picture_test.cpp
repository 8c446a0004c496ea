// The game's one picture decoder: BMP variants, JPEG and PNG through their
// libraries, and the fuzzers' regression inputs refused naming the file.

#include <gtest/gtest.h>

#include <csetjmp>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <jpeglib.h>
#include <png.h>

#include "regression_input.h"
#include "scene/material.h"
#include "scene/picture_file.h"
#include "test_files.h"

namespace {

using testfiles::put16;
using testfiles::put32;

// A BMP with the given header fields and pixel bytes (rows as stored).
std::string bmp(int w, int h, int bits, std::uint32_t compression, const std::string& extra, const std::string& rows) {
  const std::uint32_t offset = 54 + std::uint32_t(extra.size());
  std::string s = "BM";
  put32(s, offset + std::uint32_t(rows.size()));
  put32(s, 0);
  put32(s, offset);
  put32(s, 40);
  put32(s, std::uint32_t(w));
  put32(s, std::uint32_t(h));
  put16(s, 1);
  put16(s, unsigned(bits));
  put32(s, compression);
  put32(s, std::uint32_t(rows.size()));
  put32(s, 2835);
  put32(s, 2835);
  put32(s, 0);
  put32(s, 0);
  return s + extra + rows;
}

std::uint32_t rgbaAt(const TDecodedPicture& p, int x, int y) {
  const std::uint8_t* c = &p.rgba[(std::size_t(y) * p.width + x) * 4];
  return std::uint32_t(c[0]) << 24 | std::uint32_t(c[1]) << 16 | std::uint32_t(c[2]) << 8 | c[3];
}

TEST(PictureFile, BmpVariantsDecodeTopRowFirst) {
  // 8 bits with a palette, bottom-up: the stored first row is the lowest.
  std::string palette = std::string("\x00\x00\xFF\x00", 4) + std::string("\xFF\x00\x00\x00", 4);
  auto p = decodePicture(bmp(2, 2, 8, 0, palette, std::string("\x00\x01\x00\x00\x01\x01\x00\x00", 8)), "p8.bmp");
  ASSERT_EQ(p.width, 2);
  EXPECT_EQ(rgbaAt(p, 0, 0), 0x0000FFFFu);  // top row: entries 1, 1 (blue)
  EXPECT_EQ(rgbaAt(p, 0, 1), 0xFF0000FFu);  // bottom row: entry 0 (red), then 1
  EXPECT_EQ(rgbaAt(p, 1, 1), 0x0000FFFFu);
  // 1 bit a pixel, most significant bit first.
  p = decodePicture(bmp(3, 1, 1, 0, palette, std::string("\xA0\x00\x00\x00", 4)), "p1.bmp");
  EXPECT_EQ(rgbaAt(p, 0, 0), 0x0000FFFFu);
  EXPECT_EQ(rgbaAt(p, 1, 0), 0xFF0000FFu);
  EXPECT_EQ(rgbaAt(p, 2, 0), 0x0000FFFFu);
  // 32 bits, top-down (negative height), fourth byte all zero: opaque.
  p = decodePicture(bmp(1, -2, 32, 0, "", std::string("\x10\x20\x30\x00\x40\x50\x60\x00", 8)), "p32.bmp");
  ASSERT_EQ(p.height, 2);
  EXPECT_EQ(rgbaAt(p, 0, 0), 0x302010FFu);
  EXPECT_EQ(rgbaAt(p, 0, 1), 0x605040FFu);
  // 16 bits in 5-6-5 bit fields.
  std::string masks;
  put32(masks, 0xF800);
  put32(masks, 0x07E0);
  put32(masks, 0x001F);
  p = decodePicture(bmp(2, 1, 16, 3, masks, std::string("\x00\xF8\x1F\x00", 4)), "p16.bmp");
  EXPECT_EQ(rgbaAt(p, 0, 0), 0xFF0000FFu);
  EXPECT_EQ(rgbaAt(p, 1, 0), 0x0000FFFFu);
}

// A 4 x 2 picture written by the libraries themselves.
const std::uint8_t kPixels[4 * 2 * 3] = {255, 0, 0, 0,   255, 0,   0,   0,   255, 255, 255, 255,
                                         0,   0, 0, 128, 128, 128, 255, 255, 0,   0,   255, 255};

std::string pngOf(const std::uint8_t* rgb, int w, int h) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = png_uint_32(w);
  image.height = png_uint_32(h);
  image.format = PNG_FORMAT_RGB;
  png_alloc_size_t size = 0;
  EXPECT_TRUE(png_image_write_get_memory_size(image, size, 0, rgb, 0, nullptr));
  std::string out(size, '\0');
  EXPECT_TRUE(png_image_write_to_memory(&image, out.data(), &size, 0, rgb, 0, nullptr));
  out.resize(size);
  return out;
}

std::string jpegOf(const std::uint8_t* rgb, int w, int h) {
  jpeg_compress_struct c;
  jpeg_error_mgr err;
  c.err = jpeg_std_error(&err);
  jpeg_create_compress(&c);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&c, &buffer, &size);
  c.image_width = JDIMENSION(w);
  c.image_height = JDIMENSION(h);
  c.input_components = 3;
  c.in_color_space = JCS_RGB;
  jpeg_set_defaults(&c);
  jpeg_set_quality(&c, 100, TRUE);
  c.comp_info[0].h_samp_factor = c.comp_info[0].v_samp_factor = 1;  // full colour resolution
  jpeg_start_compress(&c, TRUE);
  for (int y = 0; y < h; ++y) {
    JSAMPROW row = const_cast<JSAMPROW>(rgb + y * w * 3);
    jpeg_write_scanlines(&c, &row, 1);
  }
  jpeg_finish_compress(&c);
  jpeg_destroy_compress(&c);
  std::string out(reinterpret_cast<char*>(buffer), size);
  std::free(buffer);
  return out;
}

// The budget's edge: a picture of exactly kMaxPicturePixels decodes, in any format.
TEST(PictureFile, APictureOfTheWholeBudgetDecodes) {
  const int side = 4096;
  static_assert(4096LL * 4096 == kMaxPicturePixels);
  std::vector<std::uint8_t> rgb(std::size_t(side) * side * 3, 90);
  for (const auto& [bytes, name] :
       {std::pair{pngOf(rgb.data(), side, side), "big.png"}, std::pair{jpegOf(rgb.data(), side, side), "big.jpg"}}) {
    const auto p = decodePicture(bytes, name);
    EXPECT_EQ(p.width, side) << name;
    EXPECT_EQ(p.rgba.size(), std::size_t(side) * side * 4) << name;
  }
}

TEST(PictureFile, JpegAndPngDecodeThroughTheirLibraries) {
  const auto png = decodePicture(pngOf(kPixels, 4, 2), "p.png");
  ASSERT_EQ(png.width, 4);
  ASSERT_EQ(png.height, 2);
  for (int i = 0; i < 8; ++i)
    for (int k = 0; k < 3; ++k) EXPECT_EQ(png.rgba[i * 4 + k], kPixels[i * 3 + k]) << i;
  EXPECT_EQ(png.rgba[3], 255);

  const auto jpeg = decodePicture(jpegOf(kPixels, 4, 2), "p.jpg");
  ASSERT_EQ(jpeg.width, 4);
  ASSERT_EQ(jpeg.height, 2);
  for (int i = 0; i < 8; ++i)
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(jpeg.rgba[i * 4 + k], kPixels[i * 3 + k], 48) << i;
  EXPECT_EQ(jpeg.rgba[3], 255);
}

// Each input was once a heap write, a NULL memcpy or gigabytes from a few
// bytes; now each is an error naming the file, and the image keeps its picture.
TEST(PictureFile, BrokenPicturesAreErrorsNamingTheFile) {
  struct Case {
    const char* input;
    const char* says;
  };
  const Case cases[] = {
      {"jpeg-dht-counts-over-256.jpg", "Huffman"},
      {"png-empty-idat.png", "PNG: "},
      {"jpeg-20000x20000.jpg", "declares 20000 x 20000 pixels, more than 16384 a side"},
      {"png-20000x20000.png", "declares 20000 x 20000 pixels, more than 16384 a side"},
      {"bmp-20000x20000.bmp", "declares 20000 x 20000 pixels, more than 16384 a side"},
      {"bmp-16385-wide.bmp", "declares 16385 x 1 pixels, more than 16384 a side"},
      {"jpeg-4000x4000.jpg", "declares 4000 x 4000 pixels, more than its 27 bytes can hold"},
      {"png-4000x4000.png", "declares 4000 x 4000 pixels, more than its 65 bytes can hold"},
      {"bmp-4000x4000.bmp", "declares 4000 x 4000 pixels, 48000000 bytes that the file does not hold"},
      // Within the side cap, beyond the budget of pixels in all: refused at the header.
      {"png-1bit-16384x16384.png", "declares 16384 x 16384 pixels, more than 16777216 in all"},
      {"jpeg-5000x5000.jpg", "declares 5000 x 5000 pixels, more than 16777216 in all"},
      {"bmp-5000x5000.bmp", "declares 5000 x 5000 pixels, more than 16777216 in all"},
      // Progressive pictures whose scans are more work than a picture may take.
      {"jpeg-progressive-500-scans.jpg", "more than 64 scans"},
      {"jpeg-progressive-4096-30-scans.jpg", "scans of 4096 x 4096 pixels pass 268435456 pixels of decoding work"},
  };
  TGLImage image;
  image.Assign(1, 1, {1, 2, 3, 4});
  for (const Case& c : cases) {
    const std::string file = testsupport::regressionPath("picture", c.input).string();
    try {
      image.LoadFromFile(file);
      ADD_FAILURE() << c.input << ": no error";
    } catch (const std::runtime_error& e) {
      const std::string m = e.what();
      EXPECT_NE(m.find("Cannot load picture \"" + file + "\""), std::string::npos) << m;
      EXPECT_NE(m.find(c.says), std::string::npos) << m;
    }
    EXPECT_EQ(image.Width, 1) << c.input;
  }
  EXPECT_THROW(decodePicture("GIF89a", "x.gif"), std::runtime_error);

  // A file larger than any picture within the budget is refused before it is read.
  const auto huge = std::filesystem::temp_directory_path() / "tarvex-huge-picture.bmp";
  std::ofstream(huge, std::ios::binary) << bmp(2, 2, 24, 0, "", std::string(16, '\0'));
  std::filesystem::resize_file(huge, std::uintmax_t(kMaxPictureFileBytes) + 1);  // sparse
  try {
    image.LoadFromFile(huge.string());
    ADD_FAILURE() << "no error";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("more than any picture within 16777216 pixels needs"), std::string::npos)
        << e.what();
  }
  std::filesystem::remove(huge);
}

}  // namespace
