#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "game/hud/icons.h"
#include "game/hud/message_line.h"
#include "game/hud/objective_marker.h"
#include "test_font.h"

namespace {

// Every character 10 pixels wide, no spacing: widths are 10 x the length.
class HudTextTest : public ::testing::Test {
 protected:
  std::unique_ptr<TGLStoredBitmapFont> font = game_test::makeFont(10, 0, 12);
  TGLHUDText text;
  void SetUp() override { text.BitmapFont = font.get(); }
};

struct SplitCase {
  const char* name;
  std::string text;
  float x;
  float scale;
  int windowWidth;
  std::string expected;
};

// Window 100 wide, text at x 0: the wrap width is 80 (8 characters).
const SplitCase kSplitCases[] = {
    {"EmptyTextIsALoneReturn", "", 0, 1, 100, "\r"},
    {"ShortTextIsOneLine", "abc", 0, 1, 100, "abc\r"},
    {"ExactlyTheWrapWidthStays", "abcdefgh", 0, 1, 100, "abcdefgh\r"},
    {"BreakComesAfterTheOverflowingWord", "abcd efgh", 0, 1, 100, "abcd efgh\r\r"},
    {"LongFirstWordIsALineOfItsOwn", "abcdefghi jk lm", 0, 1, 100, "abcdefghi\r jk lm\r"},
    {"LaterLongWordEndsItsLine", "ab cdefghijk mn", 0, 1, 100, "ab cdefghijk\r mn\r"},
    {"TwoSpacesKeepTheirPlace", "a  b", 0, 1, 100, "a  b\r"},
    {"SeveralBreaks", "abcd efgh ijkl mnop q", 0, 1, 100, "abcd efgh\r ijkl mnop\r q\r"},
    {"ScaleCountsInTheWidth", "abcde", 0, 2, 100, "abcde\r\r"},
    {"RoomIsRightOfTheLeftEdge", "abcd efgh", 50, 1, 150, "abcd efgh\r\r"},
    {"RoomRightOfTheLeftEdgeKeepsFittingText", "abcd efg", 50, 1, 150, "abcd efg\r"},
};

void PrintTo(const SplitCase& c, std::ostream* os) { *os << c.name; }

class SplitStringTest : public HudTextTest, public ::testing::WithParamInterface<SplitCase> {};

TEST_P(SplitStringTest, WrapsAsExpected) {
  const SplitCase& c = GetParam();
  text.Position.setX(c.x);
  text.Scale.setPoint(c.scale, c.scale, c.scale);
  EXPECT_EQ(game::splitString(c.text, text, c.windowWidth), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, SplitStringTest, ::testing::ValuesIn(kSplitCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HudTextTest, FontWidthIsGlyphWidthsPlusSpacingPerCharacter) {
  auto spaced = game_test::makeFont(10, 2, 12, {{'i', 4}});
  text.BitmapFont = spaced.get();
  EXPECT_EQ(game::hudFontWidth(text, ""), 0);
  EXPECT_EQ(game::hudFontWidth(text, "ai"), 10 + 2 + 4 + 2);
  text.BitmapFont = nullptr;
  EXPECT_EQ(game::hudFontWidth(text, "ai"), 0);
}

class MessageLineTest : public HudTextTest {
 protected:
  static constexpr int W = 100;
  static constexpr int H = 600;
};

TEST_F(MessageLineTest, TextWiderThanTheFreeWidthWrapsAtEightTenthsOfIt) {
  // 120 wide against a free width of 100: broken where 80 is passed.
  game::addMessage(text, "abcd efgh ij", 3, W);
  EXPECT_EQ(text.Text, "abcd efgh\r ij\r");
  EXPECT_FLOAT_EQ(text.TagFloat, 3);
}

TEST_F(MessageLineTest, TextAsWideAsTheFreeWidthStaysOneLine) {
  text.Position.setX(10);  // free width 90
  game::addMessage(text, "abcd efgh", 1, W);
  EXPECT_EQ(text.Text, "abcd efgh");
  text.TagFloat = 0;
  game::addMessage(text, "abcd efghi", 1, W);  // 100 > 90: wrapped at 72
  EXPECT_EQ(text.Text, "abcd efghi\r\r");
}

TEST_F(MessageLineTest, EmptyTextIsShownUnwrapped) {
  game::addMessage(text, "", 2, W);
  EXPECT_EQ(text.Text, "");
  EXPECT_FLOAT_EQ(text.TagFloat, 2);
}

TEST_F(MessageLineTest, NewMessageIsDroppedWhileTheCurrentHasMoreThanATenthLeft) {
  text.Position.setY(500);
  game::addMessage(text, "first", 0.2f, W);
  game::addMessage(text, "second", 4, W);
  EXPECT_EQ(text.Text, "first");
  EXPECT_FLOAT_EQ(text.TagFloat, 0.2f);

  text.TagFloat = 0.1f;
  game::addMessage(text, "third", 4, W);
  EXPECT_EQ(text.Text, "third");
  EXPECT_FLOAT_EQ(text.TagFloat, 4);
  EXPECT_FLOAT_EQ(text.Position.Y(), 500);  // replaced where it stands
}

TEST_F(MessageLineTest, RisesToItsRestingLineThenSinksOffTheBottom) {
  const float rest = 500;
  text.Position.setY(H);
  game::addMessage(text, "hello", 1, W);
  game::progressMessage(text, 0.5f, rest, H);
  EXPECT_FLOAT_EQ(text.Position.Y(), 570);  // a tenth of the height per second
  EXPECT_FLOAT_EQ(text.TagFloat, 0.5f);
  game::progressMessage(text, 0.4f, rest, H);
  EXPECT_FLOAT_EQ(text.Position.Y(), 546);
  for (int i = 0; i < 10; ++i) game::progressMessage(text, 0.025f, rest, H);
  EXPECT_LE(text.TagFloat, 0);
  // Time is up: it sinks at the same speed and stops at the bottom edge.
  const float before = text.Position.Y();
  game::progressMessage(text, 0.1f, rest, H);
  EXPECT_FLOAT_EQ(text.Position.Y(), before + 6);
  for (int i = 0; i < 20; ++i) game::progressMessage(text, 1, rest, H);
  EXPECT_FLOAT_EQ(text.Position.Y(), H);
  EXPECT_EQ(text.Text, "hello");  // the text stays until replaced
}

TEST_F(MessageLineTest, StopsAtTheRestingLine) {
  text.Position.setY(505);
  text.TagFloat = 5;
  game::progressMessage(text, 1, 500, H);
  EXPECT_FLOAT_EQ(text.Position.Y(), 500);
}

TEST_F(MessageLineTest, NegativeTimeSinksAtOnce) {
  text.Position.setY(500);
  text.TagFloat = -1;
  game::progressMessage(text, 0.1f, 500, H);
  EXPECT_FLOAT_EQ(text.Position.Y(), 506);
}

TEST(ObjectiveMarkerTest, BobsBetweenNineAndElevenAfterTheFirstRise) {
  TGLDummyCube marker;
  TGLDummyCube arrow;
  marker.TagFloat = 2;
  float low = 1e9f, high = -1e9f;
  bool reachedTop = false;
  for (int i = 0; i < 800; ++i) {
    game::progressObjectiveMarker(marker, arrow, 0.025f);
    if (marker.Tag == 1) reachedTop = true;
    if (reachedTop) {
      low = std::min(low, arrow.Position.Z());
      high = std::max(high, arrow.Position.Z());
    }
  }
  EXPECT_TRUE(reachedTop);
  EXPECT_NEAR(high, 11, 0.1);
  EXPECT_NEAR(low, 9, 0.1);
}

TEST(ObjectiveMarkerTest, HiddenMarkerKeepsItsState) {
  TGLDummyCube marker;
  TGLDummyCube arrow;
  marker.TagFloat = 5;
  marker.Visible = false;
  arrow.Position.setZ(3);
  game::progressObjectiveMarker(marker, arrow, 1);
  EXPECT_FLOAT_EQ(marker.TagFloat, 5);
  EXPECT_FLOAT_EQ(arrow.Position.Z(), 3);
}

// A 24-bit BMP; the picture reader goes by content, so it may be named .jpg.
void writeBmp(const std::filesystem::path& path, int w, int h, const std::vector<std::uint8_t>& rgb) {
  const int row = (w * 3 + 3) / 4 * 4;
  const std::uint32_t size = 54 + static_cast<std::uint32_t>(row * h);
  std::vector<std::uint8_t> b(size, 0);
  auto put32 = [&](std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
  };
  b[0] = 'B';
  b[1] = 'M';
  put32(2, size);
  put32(10, 54);
  put32(14, 40);
  put32(18, static_cast<std::uint32_t>(w));
  put32(22, static_cast<std::uint32_t>(h));
  b[26] = 1;
  b[28] = 24;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const std::size_t src = static_cast<std::size_t>(((h - 1 - y) * w + x) * 3);
      const std::size_t dst = 54 + static_cast<std::size_t>(y * row + x * 3);
      b[dst] = rgb[src + 2];
      b[dst + 1] = rgb[src + 1];
      b[dst + 2] = rgb[src];
    }
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
}

class IconTest : public ::testing::Test {
 protected:
  std::filesystem::path folder = std::filesystem::path(std::getenv("TMPDIR")) / "icons";
  void SetUp() override { std::filesystem::create_directories(folder); }
};

TEST_F(IconTest, LuminanceBecomesAlphaAndColoursStay) {
  // black, white, pure red
  writeBmp(folder / "iconNO.jpg", 3, 1, {0, 0, 0, 255, 255, 255, 255, 0, 0});
  TGLMaterialLibrary lib;
  TGLLibMaterial* icon = game::addIcon(lib, "iconNO", folder);
  ASSERT_EQ(lib.LibMaterialByName("iconNO"), icon);
  const auto& px = icon->Material.Texture.Image->Pixels;
  ASSERT_EQ(px.size(), 12u);
  EXPECT_EQ(px[3], 0);    // black: transparent
  EXPECT_EQ(px[7], 255);  // white: opaque
  EXPECT_EQ(px[8], 255);  // red keeps its colour
  EXPECT_GT(px[11], 0);
  EXPECT_LT(px[11], 255);
  const TGLMaterial& m = icon->Material;
  EXPECT_EQ(m.BlendingMode, TGLBlendingMode::bmTransparency);
  EXPECT_TRUE(m.NoLighting);
  EXPECT_TRUE(m.Texture.Enabled());
  EXPECT_EQ(m.Texture.ImageAlpha, TGLTextureImageAlpha::tiaLuminance);
  EXPECT_EQ(m.Texture.TextureWrap, TGLTextureWrap::twNone);
  EXPECT_EQ(m.Texture.TextureMode, TGLTextureMode::tmReplace);
}

TEST_F(IconTest, WeaponCursorsBlendTheEnvironmentColour) {
  for (const char* name : {"iconCURmachinegun", "iconCURrocket", "iconCURmortar", "iconCUR"}) {
    writeBmp(folder / (std::string(name) + ".jpg"), 1, 1, {255, 255, 255});
    TGLMaterialLibrary lib;
    const auto mode = game::addIcon(lib, name, folder)->Material.Texture.TextureMode;
    EXPECT_EQ(mode, std::string(name) == "iconCUR" ? TGLTextureMode::tmReplace : TGLTextureMode::tmBlend) << name;
  }
}

TEST_F(IconTest, MissingPictureNamesTheFileAndLeavesTheLibrary) {
  TGLMaterialLibrary lib;
  try {
    game::addIcon(lib, "iconGarage", folder);
    FAIL() << "no error";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("iconGarage.jpg"), std::string::npos) << e.what();
  }
  EXPECT_EQ(lib.Count(), 0);
}

}  // namespace
