#include <gtest/gtest.h>

#include "scene/scene.h"
#include "regression_input.h"
#include "test_files.h"

namespace {

using testfiles::Face;

void expectThrowsMentioning(const std::function<void()>& f, const std::string& a, const std::string& b) {
  try {
    f();
    ADD_FAILURE() << "no exception";
  } catch (const std::runtime_error& e) {
    std::string m = e.what();
    EXPECT_NE(m.find(a), std::string::npos) << m;
    EXPECT_NE(m.find(b), std::string::npos) << m;
  }
}

TEST(Load3DS, KeepsStoredVertexOrderGroupsAndMaterials) {
  auto dir = testfiles::tempFolder("3ds");
  testfiles::writeFile(dir / "Skin.BMP", testfiles::bmp24(2, 1, {0xFF0000, 0x00FF00}));
  std::vector<glm::vec3> v = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
  std::vector<Face> f = {{0, 1, 2}, {0, 2, 3}};  // vertices shared between faces
  std::vector<glm::vec2> uv = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  testfiles::writeFile(dir / "quad.3ds", testfiles::mesh3ds("quad", v, f, uv, "skinMAT", "skin.bmp"));
  TGLFreeForm ff;
  ff.LoadFromFile((dir / "quad.3ds").string());
  ASSERT_EQ(ff.MeshObjects.size(), 1u);
  const TMeshObject& m = ff.MeshObjects[0];
  EXPECT_EQ(m.Name, "quad");
  ASSERT_EQ(m.Vertices.size(), 4u);
  for (size_t i = 0; i < v.size(); ++i) EXPECT_EQ(m.Vertices[i], v[i]);
  ASSERT_EQ(m.FaceGroups.size(), 1u);
  EXPECT_EQ(m.FaceGroups[0].MaterialName, "skinMAT");
  EXPECT_EQ(m.FaceGroups[0].Indices, (std::vector<std::uint32_t>{0, 1, 2, 0, 2, 3}));
  EXPECT_FLOAT_EQ(m.TexCoords[0].y, 1);  // picture rows from the top
  EXPECT_NEAR(m.Normals[0].z, 1, 1e-5);
  // The file's material with its texture found next to the model (any letter case).
  TGLLibMaterial* mat = ff.MeshMaterials.LibMaterialByName("skinMAT");
  ASSERT_NE(mat, nullptr);
  EXPECT_EQ(mat->Material.Texture.Image->Width, 2);
  EXPECT_FLOAT_EQ(mat->Material.FrontProperties.Diffuse.r, 1);
  EXPECT_EQ(ff.FaceGroupMaterial(m.FaceGroups[0]).material, &mat->Material);
  // A library material set on the object draws every face instead.
  TGLMaterialLibrary lib;
  lib.Add("groundMAT");
  ff.Material.MaterialLibrary = &lib;
  ff.Material.LibMaterialName = "groundMAT";
  EXPECT_EQ(ff.FaceGroupMaterial(m.FaceGroups[0]).libMaterial, lib.Items(0));
}

TEST(Load3DS, FaultsNameTheFile) {
  TGLFreeForm ff;
  expectThrowsMentioning([&] { ff.LoadFromFile("/nonexistent/ground7.3ds"); }, "ground7.3ds", "cannot be read");
  expectThrowsMentioning([&] { ff.LoadFromMemory("hello", "x.3ds"); }, "x.3ds", "not a 3DS file");
  std::string good = testfiles::mesh3ds("t", {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{0, 1, 2}});
  expectThrowsMentioning([&] { ff.LoadFromMemory(good.substr(0, good.size() - 5), "cut.3ds"); }, "cut.3ds", "chunk");
  std::string bad = testfiles::mesh3ds("t", {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{0, 1, 7}});
  expectThrowsMentioning([&] { ff.LoadFromMemory(bad, "bad.3ds"); }, "bad.3ds", "vertex that does not exist");
}

// Two bones: "root" and "arm" 1 unit up; one triangle bound to "arm".
const char* kMesh = R"(version 1
nodes
0 "root" -1
1 "arm" 0
end
skeleton
time 0
0 0 0 0 0 0 0
1 0 0 1 0 0 0
end
triangles
skin.bmp
1 0 0 1 0 0 1 0 0
1 1 0 1 0 0 1 1 0
1 0 1 1 0 0 1 0 1
end
)";

// Node ids differ from the mesh's; bones are matched by name. The root walks in x.
const char* kWalk = R"(version 1
nodes
5 "arm" 7
7 "root" -1
end
skeleton
time 0
7 0 0 0 0 0 0
5 0 0 1 0 0 0
time 1
7 4 0 0 0 0 0
5 0 0 1 0 0 1.5707963
end
)";

TEST(LoadSMD, AnimationsMergeByBoneNameAndRootTranslationCanBeStatic) {
  TGLScene scene;
  auto* actor = scene.Objects().AddNewChild<TGLActor>();
  actor->LoadFromText(kMesh, "ped.smd");
  actor->AddDataFromText(kWalk, "pedWalk.smd");
  ASSERT_EQ(actor->Animations.size(), 2u);
  EXPECT_EQ(actor->Animations[1].Name, "pedWalk");
  ASSERT_EQ(actor->MeshObjects.size(), 1u);
  EXPECT_EQ(actor->MeshObjects[0].FaceGroups[0].MaterialName, "skin.bmp");
  EXPECT_NEAR(actor->MeshObjects[0].Vertices[1].x, 1, 1e-5);

  actor->SwitchToAnimation(1);
  actor->SetCurrentFrame(1);
  // Root moved by 4; the arm turned a quarter about z: (1, 0, 1) -> (0, 1, 1) + (4, 0, 0).
  glm::vec3 p = actor->MeshObjects[0].Vertices[1];
  EXPECT_NEAR(p.x, 4, 1e-4);
  EXPECT_NEAR(p.y, 1, 1e-4);
  EXPECT_NEAR(p.z, 1, 1e-4);

  actor->MakeSkeletalTranslationStatic(1);
  actor->SetCurrentFrame(1);
  p = actor->MeshObjects[0].Vertices[1];
  EXPECT_NEAR(p.x, 0, 1e-4);
  EXPECT_NEAR(p.y, 1, 1e-4);
}

TEST(LoadSMD, FramesAdvanceByIntervalAndLoop) {
  TGLScene scene;
  auto* actor = scene.Objects().AddNewChild<TGLActor>();
  actor->LoadFromText(kMesh, "ped.smd");
  actor->AddDataFromText(kWalk, "pedWalk.smd");
  actor->SwitchToAnimation(1);
  actor->FrameInterval = 100;
  actor->AnimationMode = TActorAnimationMode::aamLoop;
  for (int i = 0; i < 5; ++i) scene.Progress(0.025, 0);
  EXPECT_EQ(actor->CurrentFrame(), 1);
  for (int i = 0; i < 4; ++i) scene.Progress(0.025, 0);
  EXPECT_EQ(actor->CurrentFrame(), 0);
}

TEST(LoadSMD, FaultsNameFileAndLine) {
  TGLActor a;
  expectThrowsMentioning([&] { a.LoadFromText("version 1\nnodes\n0 root -1\nend\n", "p.smd"); }, "p.smd", "line 3");
  expectThrowsMentioning([&] { a.LoadFromFile("/nonexistent/boss.smd"); }, "boss.smd", "cannot be read");
  expectThrowsMentioning([&] { a.AddDataFromText(kWalk, "w.smd"); }, "w.smd", "no skeleton");
}

}  // namespace

namespace {

// Model files from the fuzzers' regressions: each is refused naming the file.
TEST(ModelFaults, CoordinatesBeyondTheBoundAreLoadErrorsNamingTheFile) {
  struct Case {
    const char* reader;
    const char* input;
    const char* says;
  };
  const Case cases[] = {
      {"mesh3ds", "vertex-nan.3ds", "coordinate nan"},
      {"mesh3ds", "vertex-infinite.3ds", "coordinate inf"},
      {"mesh3ds", "vertex-huge.3ds", "coordinate -3e+38"},
      {"smd", "vertex-huge.smd", "line 11: a vertex number is beyond 1000000"},
      {"smd", "weight-huge.smd", "line 11: a vertex weight"},
      {"smd", "pose-huge.smd", "line 7: a bone pose is beyond 1000000"},
      {"smd", "pose-count.smd", "1000 frames of 1100 bones are too many"},
  };
  for (const Case& c : cases) {
    const std::string file = testsupport::regressionPath(c.reader, c.input).string();
    if (std::string(c.reader) == "mesh3ds") {
      TGLFreeForm mesh;
      expectThrowsMentioning([&] { mesh.LoadFromFile(file); }, file, c.says);
    } else {
      TGLActor actor;
      expectThrowsMentioning([&] { actor.LoadFromFile(file); }, file, c.says);
    }
  }
  // Animations are held to the same bound.
  TGLActor actor;
  actor.LoadFromText(kMesh, "ped.smd");
  const std::string pose = testsupport::regressionPath("smd", "pose-huge.smd").string();
  expectThrowsMentioning([&] { actor.AddDataFromFile(pose); }, pose, "bone pose is beyond");
}

// A texture name inside a model is looked up by its base name in the model's
// own folder: "../../../../etc/passwd" is "passwd" there, never /etc/passwd.
TEST(ModelFaults, TextureNamesStayInTheModelsFolder) {
  const auto dir = testfiles::tempFolder("texpath");
  std::filesystem::create_directories(dir / "data");
  // Width of the model's one texture, 0 when none was found.
  auto textureWidth = [](const std::string& reader, const std::string& file) {
    std::unique_ptr<TGLBaseMesh> m;
    if (reader == "mesh3ds") {
      auto mesh = std::make_unique<TGLFreeForm>();
      mesh->LoadFromFile(file);
      m = std::move(mesh);
    } else {
      auto actor = std::make_unique<TGLActor>();
      actor->LoadFromFile(file);
      m = std::move(actor);
    }
    EXPECT_EQ(m->MeshMaterials.Count(), 1) << file;
    return m->MeshMaterials.Count() == 1 ? m->MeshMaterials.Items(0)->Material.Texture.Image->Width : -1;
  };
  for (const std::string reader : {"mesh3ds", "smd"}) {
    const std::string input = reader == "mesh3ds" ? "texture-path.3ds" : "texture-path.smd";
    const auto model = dir / "data" / input;
    std::filesystem::copy_file(testsupport::regressionPath(reader, input), model,
                               std::filesystem::copy_options::overwrite_existing);
    std::filesystem::remove(dir / "data" / "passwd");
    EXPECT_EQ(textureWidth(reader, model.string()), 0) << input;  // loads untextured
    testfiles::writeFile(dir / "data" / "passwd", testfiles::bmp24(3, 1, {0, 0, 0}));
    EXPECT_EQ(textureWidth(reader, model.string()), 3) << input;
  }
}

}  // namespace
