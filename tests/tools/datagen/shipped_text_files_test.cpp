// Every text file of the program folder is code page 1250, as the game's
// font and readers take it: no UTF-8 sequence is left in any of them.

#include "common/codepage.h"
#include "common/paths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

namespace fs = std::filesystem;

namespace {

const fs::path kDist = TARVEX_DIST_DIR;
const std::set<std::string> kTextExtensions = {".txt", ".ini", ".smd"};

// The offset of the first well-formed UTF-8 sequence of two or more bytes, npos when none.
std::size_t firstUtf8Sequence(const std::string& bytes) {
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const auto lead = static_cast<unsigned char>(bytes[i]);
    std::size_t more = 0;
    if (lead >= 0xC2 && lead <= 0xDF)
      more = 1;
    else if (lead >= 0xE0 && lead <= 0xEF)
      more = 2;
    else if (lead >= 0xF0 && lead <= 0xF4)
      more = 3;
    if (more == 0 || i + more >= bytes.size()) continue;
    bool sequence = true;
    for (std::size_t k = 1; k <= more; ++k) {
      const auto c = static_cast<unsigned char>(bytes[i + k]);
      sequence = sequence && c >= 0x80 && c <= 0xBF;
    }
    if (sequence) return i;
  }
  return std::string::npos;
}

}  // namespace

TEST(ShippedTextFiles, TheCheckFindsUtf8AndPassesCodePage1250) {
  EXPECT_EQ(firstUtf8Sequence("plain"), std::string::npos);
  EXPECT_EQ(firstUtf8Sequence(common::utf8ToCp1250("Čeština, Úvod, Zpět, žoldnéři")), std::string::npos);
  EXPECT_EQ(firstUtf8Sequence("x\xC4\x8C"), 1u);     // "Č" in UTF-8
  EXPECT_EQ(firstUtf8Sequence("\xE2\x80\x93"), 0u);  // an en dash in UTF-8
  EXPECT_EQ(firstUtf8Sequence("end\xC4"), std::string::npos);
}

TEST(ShippedTextFiles, AreCodePage1250WithoutUtf8Sequences) {
  int files = 0;
  for (const auto& e : fs::recursive_directory_iterator(kDist)) {
    if (!e.is_regular_file() || !kTextExtensions.count(e.path().extension().string())) continue;
    ++files;
    const std::string bytes = common::readFile(e.path());
    const std::size_t at = firstUtf8Sequence(bytes);
    if (at == std::string::npos) continue;
    // Decoded as the game reads it, the spot shows as two or three odd letters.
    const std::size_t from = at < 20 ? 0 : at - 20;
    ADD_FAILURE() << fs::relative(e.path(), kDist).string() << " holds UTF-8 at byte " << at << ": \""
                  << common::cp1250ToUtf8(bytes.substr(from, 40)) << "\"";
  }
  EXPECT_GT(files, 20);
}
