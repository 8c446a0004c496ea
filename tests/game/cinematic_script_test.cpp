#include "game/files/cinematic_script.h"

#include <gtest/gtest.h>

#include "regression_input.h"

#include <stdexcept>
#include <string>
#include <vector>

using namespace game::files;

namespace {

std::string lines(const std::vector<std::string>& v) {
  std::string s;
  for (const auto& l : v) s += l + "\r\n";
  return s;
}

}  // namespace

TEST(CinematicScript, StaticCameraAndMovingModel) {
  std::string text = lines({"Test", "comment", "1", "frames", "3", "camera", "static",
                            // camera, target
                            "1,5", "2", "3", "0", "0", "0",
                            // model
                            "buggy", "moving", "0", "0", "0", "0", "0", "0", "1", "1.5", "x", "0", "0", "0", "0,7071",
                            "0.7071", "3", "0", "0", "0", "0", "1", "0"});
  CinematicScript s = parseCinematicScript(text, "t.txt");
  EXPECT_EQ(s.title, "Test");
  EXPECT_EQ(s.frameCount, 3);
  EXPECT_TRUE(s.cameraStatic);
  ASSERT_EQ(s.cameraPositions.size(), 1u);
  EXPECT_FLOAT_EQ(s.cameraPositions[0].x, 1.5f);
  EXPECT_FLOAT_EQ(s.cameraPositions[0].z, 3.0f);
  ASSERT_EQ(s.models.size(), 1u);
  const auto& m = s.models[0];
  EXPECT_EQ(m.name, "buggy");
  EXPECT_FALSE(m.isStatic);
  ASSERT_EQ(m.positions.size(), 3u);
  EXPECT_FLOAT_EQ(m.positions[1].x, 1.5f);
  EXPECT_FLOAT_EQ(m.positions[1].y, 0.0f);  // a line of letters reads as 0
  EXPECT_FLOAT_EQ(m.orientations[1].z, 0.7071f);
  EXPECT_FLOAT_EQ(m.orientations[2].z, 1.0f);
}

TEST(CinematicScript, MovingCameraHasOneKeyPerFrameAndStaticModelOne) {
  std::vector<std::string> v = {"T", "c", "1", "-", "2", "-", "moving"};
  for (int k = 0; k < 2; ++k)
    for (int i = 0; i < 6; ++i) v.push_back(std::to_string(k * 10 + i));
  v.insert(v.end(), {"logo", "static", "1", "2", "3", "0", "0", "0", "1"});
  CinematicScript s = parseCinematicScript(lines(v), "t.txt");
  ASSERT_EQ(s.cameraPositions.size(), 2u);
  EXPECT_FLOAT_EQ(s.targetPositions[1].x, 13.0f);
  ASSERT_EQ(s.models.size(), 1u);
  EXPECT_TRUE(s.models[0].isStatic);
  EXPECT_EQ(s.models[0].positions.size(), 1u);
  EXPECT_FLOAT_EQ(s.models[0].positions[0].z, 3.0f);
}

TEST(CinematicScript, CountsAreStrict) {
  EXPECT_THROW(parseCinematicScript("", "t.txt"), std::runtime_error);
  EXPECT_THROW(parseCinematicScript(lines({"T", "c", "1.5", "-", "2"}), "t.txt"), std::runtime_error);
  EXPECT_THROW(parseCinematicScript(lines({"T", "c", "0", "-", "-4", "-", "static"}), "t.txt"), std::runtime_error);
  EXPECT_THROW(readCinematicScript("no/such/title.txt"), std::runtime_error);
}

// Broken scripts end in an error naming the script, found before any key is
// stored: a key needs its lines, a model name is a file name in data/.
TEST(CinematicScript, BrokenScriptsAreErrorsNamingTheFile) {
  struct Case {
    const char* input;
    const char* says;
  };
  const Case cases[] = {
      {"million-models-million-keys.txt", "1000000 models need"},
      {"short-file-million-keys.txt", "1000000 keys of model 'm0' need"},
      {"model-name-path.txt", "is not a file name"},
      {"number-beyond-float.txt", "out of range"},
  };
  for (const Case& c : cases) {
    const std::string file = testsupport::regressionPath("cinematic", c.input).string();
    try {
      readCinematicScript(file);
      ADD_FAILURE() << c.input << ": no error";
    } catch (const std::runtime_error& e) {
      const std::string m = e.what();
      EXPECT_NE(m.find(file), std::string::npos) << m;
      EXPECT_NE(m.find(c.says), std::string::npos) << m;
    }
  }
}

TEST(CinematicScript, AKeyNeedsAllItsLines) {
  // One moving model of two keys whose last line is missing.
  std::vector<std::string> v = {"T", "c", "1", "-", "2", "-",     "static", "0",
                                "0", "0", "0", "0", "0", "buggy", "moving"};
  for (int i = 0; i < 13; ++i) v.push_back("1");
  EXPECT_THROW(parseCinematicScript(lines(v), "t.txt"), std::runtime_error);
  v.push_back("1");
  EXPECT_EQ(parseCinematicScript(lines(v), "t.txt").models[0].positions.size(), 2u);
}
