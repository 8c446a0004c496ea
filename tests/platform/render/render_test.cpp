#include <SDL.h>
#include <epoxy/gl.h>

#include <cmath>

#include <gtest/gtest.h>

#include "common/random.h"
#include "render/renderer.h"

namespace {

constexpr int kW = 320, kH = 240;

// A camera 8 units south of the origin, upright, looking at the origin.
TGLCamera* cameraSouthOfTheOrigin(TGLScene& scene) {
  auto* target = scene.Objects().AddNewChild<TGLDummyCube>();
  auto* cam = scene.Objects().AddNewChild<TGLCamera>();
  cam->Position.setPoint(0, -8, 0);
  cam->Up = glm::vec3(0, 0, 1);
  cam->TargetObject = target;
  return cam;
}

class RenderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << "no display: " << SDL_GetError();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    window_ = SDL_CreateWindow("render test", 0, 0, kW, kH, SDL_WINDOW_OPENGL);
    ASSERT_NE(window_, nullptr) << SDL_GetError();
    context_ = SDL_GL_CreateContext(window_);
    ASSERT_NE(context_, nullptr) << SDL_GetError();
    SDL_GL_MakeCurrent(window_, context_);
  }
  void TearDown() override {
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_Quit();
  }
  // Pixel at window coordinates from the top-left, as RGB.
  static glm::ivec3 pixel(int x, int y) {
    unsigned char px[4] = {0, 0, 0, 0};
    glReadBuffer(GL_BACK);
    glReadPixels(x, kH - 1 - y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, px);
    return {px[0], px[1], px[2]};
  }
  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
};

void expectNear(const glm::ivec3& got, const glm::ivec3& want, int tolerance = 8) {
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(got[i], want[i], tolerance) << "channel " << i;
}

std::shared_ptr<TGLImage> solid(int r, int g, int b) {
  auto img = std::make_shared<TGLImage>();
  std::vector<std::uint8_t> px;
  for (int i = 0; i < 16; ++i) px.insert(px.end(), {std::uint8_t(r), std::uint8_t(g), std::uint8_t(b), 255});
  img->Assign(4, 4, std::move(px));
  return img;
}

std::string blockFont() {
  // One glyph 'A': a full 10 x 12 cell; every other byte has no glyph.
  std::string s = "GSF1";
  auto put16 = [&](unsigned v) {
    s.push_back(char(v & 0xFF));
    s.push_back(char(v >> 8));
  };
  put16(16);
  put16(16);
  put16(12);
  put16(2);
  for (int c = 0; c < 256; ++c) {
    put16(0);
    put16(0);
    put16(c == 'A' ? 10 : 0);
  }
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) s.push_back(char(x < 10 && y < 12 ? 255 : 0));
  return s;
}

TEST_F(RenderTest, TexturedCubeProxiesHudSpriteAndText) {
  TGLScene scene;
  TGLMaterialLibrary lib;
  TGLLibMaterial* red = lib.Add("boxMAT");
  red->Material.Texture.Image = solid(255, 0, 0);
  red->Material.Texture.Disabled = false;
  red->Material.Texture.TextureMode = TGLTextureMode::tmModulate;
  red->Material.FrontProperties.Diffuse = {1, 1, 1, 1};
  red->Material.NoLighting = true;

  auto* cam = cameraSouthOfTheOrigin(scene);
  cam->FocalLength = 75;
  cam->DepthOfView = 100;
  cam->SceneScale = kW / 1600.0f * 4;

  auto* light = scene.Objects().AddNewChild<TGLLightSource>();
  light->LightStyle = TLightStyle::lsParallel;
  light->Position.setPoint(0, 0, 100);

  auto* cube = scene.Objects().AddNewChild<TGLCube>();
  cube->CubeWidth = cube->CubeHeight = cube->CubeDepth = 2;
  cube->Material.MaterialLibrary = &lib;
  cube->Material.LibMaterialName = "boxMAT";

  // A hidden master drawn twice through proxies, lit white.
  auto* masters = scene.Objects().AddNewChild<TGLDummyCube>();
  auto* master = masters->AddNewChild<TGLCube>();
  master->Material.FrontProperties.Diffuse = {0, 0, 1, 1};
  master->Material.NoLighting = true;
  masters->Visible = false;
  TGLProxyObject* proxies[2];
  for (int i = 0; i < 2; ++i) {
    proxies[i] = scene.Objects().AddNewChild<TGLProxyObject>();
    proxies[i]->SetMasterObject(master);
    proxies[i]->Position.setPoint(i == 0 ? -1.8f : 1.8f, 0, 0);
  }

  auto* hud = scene.Objects().AddNewChild<TGLHUDSprite>();
  hud->Position.setPoint(40, 40, 0);
  hud->Width = hud->Height = 40;
  hud->Material.FrontProperties.Diffuse = {0, 1, 0, 1};

  TGLStoredBitmapFont font;
  font.LoadFromMemory(blockFont(), "font.gsf");
  auto* text = scene.Objects().AddNewChild<TGLHUDText>();
  text->BitmapFont = &font;
  text->Text = "A\rAA";
  text->Position.setPoint(200, 190, 0);  // below the cube
  text->Scale.setPoint(2, 2, 1);
  text->ModulateColor = {1, 1, 0, 1};

  TGLRenderer renderer;
  renderer.Render(scene, *cam, kW, kH);
  ASSERT_EQ(glGetError(), GLenum(GL_NO_ERROR));

  glm::vec2 c;
  ASSERT_TRUE(cam->WorldToScreen({0, -1, 0}, kW, kH, &c));
  EXPECT_EQ(pixel(int(c.x), int(c.y)), glm::ivec3(255, 0, 0));  // the textured cube
  for (int i = 0; i < 2; ++i) {
    ASSERT_TRUE(cam->WorldToScreen(proxies[i]->AbsolutePosition() + glm::vec3(0, -0.5f, 0), kW, kH, &c));
    EXPECT_EQ(pixel(int(c.x), int(c.y)), glm::ivec3(0, 0, 255)) << "proxy " << i;
  }
  EXPECT_EQ(pixel(5, 120), glm::ivec3(0, 0, 0));        // background
  EXPECT_EQ(pixel(40, 40), glm::ivec3(0, 255, 0));      // HUD sprite centre
  EXPECT_EQ(pixel(61, 40), glm::ivec3(0, 0, 0));        // just outside it
  EXPECT_EQ(pixel(205, 195), glm::ivec3(255, 255, 0));  // first line's glyph
  EXPECT_EQ(pixel(225, 200), glm::ivec3(0, 0, 0));      // nothing right of line 1
  EXPECT_EQ(pixel(225, 220), glm::ivec3(255, 255, 0));  // second glyph of line 2 (x 224..244)
  EXPECT_EQ(pixel(222, 220), glm::ivec3(0, 0, 0));      // the spacing gap (x 220..224)
  EXPECT_EQ(renderer.LastFrame().lights, 1);

  // Hiding the master's group does not hide the proxies; hiding a proxy does.
  proxies[0]->Visible = false;
  renderer.Render(scene, *cam, kW, kH);
  ASSERT_TRUE(cam->WorldToScreen(proxies[0]->AbsolutePosition() + glm::vec3(0, -0.5f, 0), kW, kH, &c));
  EXPECT_EQ(pixel(int(c.x), int(c.y)), glm::ivec3(0, 0, 0));
}

TEST_F(RenderTest, LightingTransparencyAndTextureOffset) {
  TGLScene scene;
  auto* cam = cameraSouthOfTheOrigin(scene);
  cam->SceneScale = 0.8f;
  cam->FocalLength = 75;

  // A lit grey plane facing the camera: brighter with the light than without.
  auto* plane = scene.Objects().AddNewChild<TGLPlane>();
  plane->Direction = glm::vec3(0, -1, 0);
  plane->Width = plane->Height = 4;
  plane->Material.FrontProperties.Diffuse = {0.5f, 0.5f, 0.5f, 1};
  plane->Material.FrontProperties.Ambient = {0, 0, 0, 1};
  TGLRenderer renderer;
  renderer.SceneAmbient = {0, 0, 0, 1};
  renderer.Render(scene, *cam, kW, kH);
  EXPECT_EQ(pixel(kW / 2, kH / 2), glm::ivec3(0, 0, 0));
  auto* lamp = scene.Objects().AddNewChild<TGLLightSource>();
  lamp->LightStyle = TLightStyle::lsParallel;
  lamp->SpotDirection = {0, 1, 0};  // shines along +y onto the plane
  lamp->Diffuse = {1, 1, 1, 1};
  renderer.Render(scene, *cam, kW, kH);
  glm::ivec3 lit = pixel(kW / 2, kH / 2);
  EXPECT_NEAR(lit.r, 128, 2);

  // A half-transparent red sprite in front blends over it.
  auto* glass = scene.Objects().AddNewChild<TGLSprite>();
  glass->Position.setPoint(0, -2, 0);
  glass->Width = glass->Height = 1;
  glass->Material.FrontProperties.Diffuse = {1, 0, 0, 0.5f};
  glass->Material.BlendingMode = TGLBlendingMode::bmTransparency;
  renderer.Render(scene, *cam, kW, kH);
  glm::ivec3 mixed = pixel(kW / 2, kH / 2);
  EXPECT_NEAR(mixed.r, 191, 3);
  EXPECT_NEAR(mixed.g, 64, 3);

  // A HUD sprite whose library texture is shifted by half a turn shows the other half.
  TGLMaterialLibrary lib;
  TGLLibMaterial* compass = lib.Add("compasMAT");
  auto img = std::make_shared<TGLImage>();
  img->Assign(2, 1, {255, 0, 0, 255, 0, 0, 255, 255});
  compass->Material.Texture.Image = img;
  compass->Material.Texture.Disabled = false;
  compass->Material.Texture.TextureMode = TGLTextureMode::tmReplace;
  compass->Material.Texture.TextureWrap = TGLTextureWrap::twHorizontal;
  auto* hud = scene.Objects().AddNewChild<TGLHUDSprite>();
  hud->Material.MaterialLibrary = &lib;
  hud->Material.LibMaterialName = "compasMAT";
  hud->Position.setPoint(50, 50, 0);
  hud->Width = 64;
  hud->Height = 16;
  renderer.Render(scene, *cam, kW, kH);
  // Texel centres lie at x 34 and 66.
  expectNear(pixel(34, 50), {255, 0, 0});
  expectNear(pixel(66, 50), {0, 0, 255});
  compass->TextureOffset.x = 0.5f;
  renderer.Render(scene, *cam, kW, kH);
  expectNear(pixel(34, 50), {0, 0, 255});
  expectNear(pixel(66, 50), {255, 0, 0});
}

TEST_F(RenderTest, LinesStarsSpriteFramesAndParticles) {
  TGLScene scene;
  auto* target = scene.Objects().AddNewChild<TGLDummyCube>();
  target->Position.setPoint(0, 10, 0);
  auto* cam = scene.Objects().AddNewChild<TGLCamera>();
  cam->Up = glm::vec3(0, 0, 1);
  cam->TargetObject = target;
  cam->SceneScale = 0.8f;
  cam->FocalLength = 75;
  cam->DepthOfView = 100;

  // A sky with one star straight ahead.
  auto* sky = scene.Objects().AddNewChild<TGLSkyDome>();
  sky->Bands.push_back({0, 90, {0, 0, 0, 1}, {0, 0, 0, 1}, 12, 1});
  sky->Stars.push_back({90, 0, 0, {1, 1, 1, 1}});

  // A horizontal line coloured by its nodes: red at the left end, green at the right.
  auto* line = scene.Objects().AddNewChild<TGLLines>();
  line->UseNodeColorForLines = true;
  line->LineWidth = 3;
  line->Position.setPoint(0, 5, -1);
  line->AddNode({-1, 0, 0}, {1, 0, 0, 1});
  line->AddNode({1, 0, 0}, {0, 1, 0, 1});

  // An animated sprite on its frame 3 of a 2 x 2 sheet: the bottom-right cell (blue).
  TGLMaterialLibrary fx;
  TGLLibMaterial* sheet = fx.Add("boom1");
  auto img = std::make_shared<TGLImage>();
  std::vector<std::uint8_t> px(4 * 4 * 4, 0);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) {
      std::uint8_t* p = &px[(y * 4 + x) * 4];
      int cell = (y / 2) * 2 + x / 2;
      p[0] = cell == 0 ? 255 : 0;
      p[1] = cell == 1 || cell == 2 ? 255 : 0;
      p[2] = cell == 3 || cell == 2 ? 255 : 0;
      p[3] = 255;
    }
  img->Assign(4, 4, std::move(px));
  sheet->Material.Texture.Image = img;
  sheet->Material.Texture.Disabled = false;
  sheet->Material.Texture.TextureMode = TGLTextureMode::tmReplace;
  auto* boom = scene.Objects().AddNewChild<TGLAnimatedSprite>();
  boom->MaterialLibrary = &fx;
  boom->Animations.push_back({"", 0, 3, 2, 2, "boom1"});
  boom->PixelRatio = 2;  // one unit square
  boom->Frame = 3;
  boom->Position.setPoint(1.5f, 5, 1);

  // Particles of a manager drawn through a particle renderer object.
  TGLPerlinPFXManager smoke;
  smoke.BlendingMode = TGLBlendingMode::bmAdditive;
  smoke.ParticleSize = 1;
  smoke.ColorInner = {1, 1, 1, 1};
  auto* pfx = scene.Objects().AddNewChild<TGLParticleFXRenderer>();
  smoke.SetRenderer(pfx);
  smoke.CreateParticle({-1.5f, 5, 1}, {0, 0, 0});

  TGLRenderer renderer;
  renderer.Render(scene, *cam, kW, kH);
  ASSERT_EQ(glGetError(), GLenum(GL_NO_ERROR));
  glm::vec2 s;
  ASSERT_TRUE(cam->WorldToScreen({0, 50, 0}, kW, kH, &s));
  EXPECT_GT(pixel(int(s.x), int(s.y)).r, 100);  // the star
  ASSERT_TRUE(cam->WorldToScreen({-0.8f, 5, -1}, kW, kH, &s));
  glm::ivec3 left = pixel(int(s.x), int(std::lround(s.y)));
  ASSERT_TRUE(cam->WorldToScreen({0.8f, 5, -1}, kW, kH, &s));
  glm::ivec3 right = pixel(int(s.x), int(std::lround(s.y)));
  EXPECT_GT(left.r, 150);
  EXPECT_LT(left.g, 100);
  EXPECT_GT(right.g, 150);
  EXPECT_LT(right.r, 100);
  ASSERT_TRUE(cam->WorldToScreen({1.5f, 5, 1}, kW, kH, &s));
  expectNear(pixel(int(s.x), int(s.y)), {0, 0, 255}, 24);
  ASSERT_TRUE(cam->WorldToScreen({-1.5f, 5, 1}, kW, kH, &s));
  EXPECT_GT(pixel(int(s.x), int(s.y)).r, 60);  // the particle's soft centre
  smoke.SetRenderer(nullptr);
}

// A white unlit cube filling the middle of the view, under a blur that keeps
// 0.8 of the last picture.
struct BlurredCube {
  BlurredCube() {
    cam->SceneScale = 0.8f;
    cube->CubeWidth = cube->CubeHeight = cube->CubeDepth = 3;
    cube->Material.FrontProperties.Diffuse = {1, 1, 1, 1};
    cube->Material.NoLighting = true;
    blur->BlurAlpha = 0.8f;
  }
  TGLScene scene;
  TGLCamera* cam = cameraSouthOfTheOrigin(scene);
  TGLCube* cube = scene.Objects().AddNewChild<TGLCube>();
  TGLBlur* blur = scene.Objects().AddNewChild<TGLBlur>();
};

TEST_F(RenderTest, BlurKeepsAShareOfTheLastFrame) {
  BlurredCube b;
  TGLRenderer renderer;
  renderer.Render(b.scene, *b.cam, kW, kH);
  EXPECT_EQ(pixel(kW / 2, kH / 2), glm::ivec3(255, 255, 255));
  b.cube->Visible = false;
  renderer.Render(b.scene, *b.cam, kW, kH);
  ASSERT_EQ(glGetError(), GLenum(GL_NO_ERROR));
  expectNear(pixel(kW / 2, kH / 2), {204, 204, 204}, 6);
  b.blur->Visible = false;  // without the effect the old picture is gone
  renderer.Render(b.scene, *b.cam, kW, kH);
  EXPECT_EQ(pixel(kW / 2, kH / 2), glm::ivec3(0, 0, 0));
}

// The kept picture is renewed every BlurDeltaTime of progress, so frames drawn
// in between lay the same old picture over the new one.
TEST_F(RenderTest, BlurRenewsItsPictureOncePerDeltaTime) {
  BlurredCube b;
  b.blur->BlurDeltaTime = 0.06f;
  TGLRenderer renderer;
  renderer.Render(b.scene, *b.cam, kW, kH);
  b.cube->Visible = false;
  const struct {
    double progress;
    int grey;
  } frames[] = {{0.02, 204}, {0.02, 204}, {0.015, 204}, {0.01, 204},  // renewed after this frame is drawn
                {0.02, 163}, {0.04, 163}, {0.01, 131}};
  double time = 0;
  for (const auto& frame : frames) {
    time += frame.progress;
    b.scene.Progress(frame.progress, time);
    renderer.Render(b.scene, *b.cam, kW, kH);
    SCOPED_TRACE(time);
    expectNear(pixel(kW / 2, kH / 2), glm::ivec3(frame.grey), 6);
  }
}

}  // namespace

TEST_F(RenderTest, ObjectCullingPixelLightsAndCrispText) {
  TGLScene scene;
  auto* cam = cameraSouthOfTheOrigin(scene);
  cam->FocalLength = 75;
  cam->DepthOfView = 100;
  cam->SceneScale = kW / 1600.0f * 4;

  // One quad facing the camera, lit only by an omni light just in front of
  // its centre: per vertex the centre would be as dim as the corners.
  auto* wall = scene.Objects().AddNewChild<TGLPlane>();
  wall->Direction = glm::vec3(0, -1, 0);
  wall->Width = wall->Height = 6;
  wall->Material.FrontProperties.Ambient = {0, 0, 0, 1};
  wall->Material.FrontProperties.Diffuse = {1, 1, 1, 1};
  auto* lamp = scene.Objects().AddNewChild<TGLLightSource>();
  lamp->Position.setPoint(0, -0.5f, 0);
  lamp->Diffuse = {1, 1, 1, 1};
  lamp->LinearAttenuation = 1;

  // Behind the camera: left out only with object-based culling.
  auto* behind = scene.Objects().AddNewChild<TGLCube>();
  behind->Position.setPoint(0, -20, 0);

  TGLStoredBitmapFont font;
  font.LoadFromMemory(blockFont(), "font.gsf");
  auto* text = scene.Objects().AddNewChild<TGLHUDText>();
  text->BitmapFont = &font;
  text->Text = "A";
  text->Position.setPoint(20.4f, 20.4f, 0);
  text->ModulateColor = {1, 1, 0, 1};

  TGLRenderer renderer;
  renderer.SceneAmbient = {0, 0, 0, 1};
  scene.VisibilityCulling = TGLVisibilityCulling::vcNone;
  renderer.Render(scene, *cam, kW, kH);
  EXPECT_EQ(renderer.LastFrame().culled, 0);
  EXPECT_EQ(renderer.LastFrame().meshInstances, 2);

  scene.VisibilityCulling = TGLVisibilityCulling::vcObjectBased;
  renderer.Render(scene, *cam, kW, kH);
  ASSERT_EQ(glGetError(), GLenum(GL_NO_ERROR));
  EXPECT_EQ(renderer.LastFrame().culled, 1);
  EXPECT_EQ(renderer.LastFrame().meshInstances, 1);

  glm::vec2 centre, edge;
  ASSERT_TRUE(cam->WorldToScreen({0, 0, 0}, kW, kH, &centre));
  ASSERT_TRUE(cam->WorldToScreen({2.6f, 0, 2.6f}, kW, kH, &edge));
  const int bright = pixel(int(centre.x), int(centre.y)).r, dim = pixel(int(edge.x), int(edge.y)).r;
  EXPECT_GT(bright, 150);
  EXPECT_LT(dim, bright / 3) << "the light's pool is drawn per pixel";

  // A text at a fractional place starts on a whole pixel: full colour inside,
  // the background (the dim wall) just outside.
  const glm::ivec3 background = pixel(12, 25);
  ASSERT_LT(background.r, 60);
  EXPECT_EQ(pixel(20, 21), glm::ivec3(255, 255, 0));
  EXPECT_EQ(pixel(29, 31), glm::ivec3(255, 255, 0));
  expectNear(pixel(19, 25), background, 3);
  expectNear(pixel(30, 25), background, 3);
}

// Two walls side by side, each with a lamp just in front of it under a
// hidden parent (as a block's light hangs under its hidden low model), and
// room for one omni light per object: each wall shows its own lamp's pool.
TEST_F(RenderTest, EachObjectGetsTheLightsThatReachItHiddenParentsIncluded) {
  TGLScene scene;
  auto* cam = cameraSouthOfTheOrigin(scene);
  cam->FocalLength = 75;
  cam->DepthOfView = 100;
  cam->SceneScale = kW / 1600.0f * 2;
  auto* hidden = scene.Objects().AddNewChild<TGLDummyCube>();
  hidden->Visible = false;
  TGLPlane* walls[2];
  for (int i = 0; i < 2; ++i) {
    float x = i == 0 ? -3.5f : 3.5f;
    walls[i] = scene.Objects().AddNewChild<TGLPlane>();
    walls[i]->Direction = glm::vec3(0, -1, 0);
    walls[i]->Position.setPoint(x, 0, 0);
    walls[i]->Width = walls[i]->Height = 3;
    walls[i]->Material.FrontProperties.Ambient = {0, 0, 0, 1};
    walls[i]->Material.FrontProperties.Diffuse = {1, 1, 1, 1};
    auto* lamp = hidden->AddNewChild<TGLLightSource>();
    lamp->Position.setPoint(x, -0.5f, 0);
    lamp->Diffuse = {1, 1, 1, 1};
    lamp->LinearAttenuation = 1;  // about 1/7 at the other wall: it counts, but less
  }
  auto* dark = hidden->AddNewChild<TGLLightSource>();  // no colour: left out
  dark->Position.setPoint(0, -1, 0);
  dark->Diffuse = dark->Specular = {0, 0, 0, 1};

  TGLRenderer renderer;
  renderer.SceneAmbient = {0, 0, 0, 1};
  renderer.MaxLights = 1;
  renderer.Render(scene, *cam, kW, kH);
  ASSERT_EQ(glGetError(), GLenum(GL_NO_ERROR));
  EXPECT_EQ(renderer.LastFrame().lights, 2);
  for (TGLPlane* w : walls) {
    glm::vec2 centre, corner;
    ASSERT_TRUE(cam->WorldToScreen(w->AbsolutePosition(), kW, kH, &centre));
    ASSERT_TRUE(cam->WorldToScreen(w->AbsolutePosition() + glm::vec3(1.3f, 0, 1.3f), kW, kH, &corner));
    const int bright = pixel(int(centre.x), int(centre.y)).r;
    EXPECT_GT(bright, 150) << "wall at x " << w->AbsolutePosition().x;
    EXPECT_LT(pixel(int(corner.x), int(corner.y)).r, bright / 2);
  }
}

// A wall with one cube wholly behind it and one reaching out past its edge:
// only the hidden one is left out, and the picture is the one drawn with
// every object.
TEST_F(RenderTest, ObjectsBehindNearerOpaqueFacesAreLeftOutAndThePictureStaysTheSame) {
  TGLScene scene;
  auto* cam = cameraSouthOfTheOrigin(scene);
  cam->FocalLength = 75;
  cam->DepthOfView = 100;
  cam->SceneScale = kW / 1600.0f * 2;
  auto cube = [&](glm::vec3 at, glm::vec3 size, glm::vec4 colour) {
    auto* c = scene.Objects().AddNewChild<TGLCube>();
    c->Position.setPoint(at.x, at.y, at.z);
    c->CubeWidth = size.x;
    c->CubeHeight = size.y;
    c->CubeDepth = size.z;
    c->Material.NoLighting = true;
    c->Material.FrontProperties.Diffuse = colour;
    return c;
  };
  cube({0, 0, 0}, {6, 0.5f, 6}, {0.5f, 0.5f, 0.5f, 1});  // the wall, 8 in front of the camera
  cube({0, 5, 0}, {1, 1, 1}, {0, 0, 1, 1});              // behind it
  cube({5.5f, 5, 0}, {1, 1, 1}, {1, 0, 0, 1});           // its left side behind the wall, its right side out

  TGLRenderer renderer;
  scene.VisibilityCulling = TGLVisibilityCulling::vcNone;
  renderer.Render(scene, *cam, kW, kH);
  EXPECT_EQ(renderer.LastFrame().occluded, 0);
  const std::vector<std::uint8_t> everything = ReadFramebufferRGBA(kW, kH);

  scene.VisibilityCulling = TGLVisibilityCulling::vcObjectBased;
  renderer.Render(scene, *cam, kW, kH);
  ASSERT_EQ(glGetError(), GLenum(GL_NO_ERROR));
  EXPECT_EQ(renderer.LastFrame().occluded, 1);
  EXPECT_EQ(renderer.LastFrame().meshInstances, 3);
  EXPECT_TRUE(ReadFramebufferRGBA(kW, kH) == everything) << "the picture changed";
  glm::vec2 out;
  ASSERT_TRUE(cam->WorldToScreen({5.9f, 4.5f, 0}, kW, kH, &out));
  ASSERT_TRUE(out.x >= 0 && out.x < kW && out.y >= 0 && out.y < kH);
  expectNear(pixel(int(out.x), int(out.y)), {255, 0, 0});
}

// Faces that do not hide what lies behind them never count as hiding it: a
// wall whose texture has a hole alpha-tested away, and a one-sided wall seen
// from its culled back. A blue cube behind each stays in the picture, which
// is the one drawn with every object; the plain wall in front is the control
// that hides the cube.
TEST_F(RenderTest, OnlyFacesThatCoverWhatIsBehindLeaveItOut) {
  struct Case {
    const char* name;
    TGLBlendingMode blending;
    bool holeInTheMiddle;
    TGLFaceCulling culling;
    bool facingTheCamera;
    int occluded;
  };
  const Case cases[] = {
      {"a plain wall facing the camera", TGLBlendingMode::bmOpaque, false, TGLFaceCulling::fcCull, true, 1},
      {"a wall with an alpha-tested hole", TGLBlendingMode::bmAlphaTest50, true, TGLFaceCulling::fcCull, true, 0},
      {"a one-sided wall seen from its back", TGLBlendingMode::bmOpaque, false, TGLFaceCulling::fcCull, false, 0},
      {"a two-sided wall seen from its back", TGLBlendingMode::bmOpaque, false, TGLFaceCulling::fcNoCull, false, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TGLScene scene;
    auto* cam = cameraSouthOfTheOrigin(scene);
    cam->FocalLength = 75;
    cam->DepthOfView = 100;
    cam->SceneScale = kW / 1600.0f * 2;
    auto* wall = scene.Objects().AddNewChild<TGLPlane>();
    wall->Direction = glm::vec3(0, c.facingTheCamera ? -1.0f : 1.0f, 0);
    wall->Width = wall->Height = 6;
    wall->Material.NoLighting = true;
    wall->Material.BlendingMode = c.blending;
    wall->Material.FaceCulling = c.culling;
    // Grey texels; the middle 2 x 2 of 4 x 4 see-through where there is a hole.
    auto img = std::make_shared<TGLImage>();
    std::vector<std::uint8_t> px;
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 4; ++x) {
        const bool hole = c.holeInTheMiddle && x >= 1 && x <= 2 && y >= 1 && y <= 2;
        px.insert(px.end(), {128, 128, 128, std::uint8_t(hole ? 0 : 255)});
      }
    img->Assign(4, 4, std::move(px));
    wall->Material.Texture.Image = img;
    wall->Material.Texture.Disabled = false;
    wall->Material.Texture.TextureMode = TGLTextureMode::tmReplace;
    auto* cube = scene.Objects().AddNewChild<TGLCube>();
    cube->Position.setPoint(0, 5, 0);
    cube->Material.NoLighting = true;
    cube->Material.FrontProperties.Diffuse = {0, 0, 1, 1};

    TGLRenderer renderer;
    scene.VisibilityCulling = TGLVisibilityCulling::vcNone;
    renderer.Render(scene, *cam, kW, kH);
    const std::vector<std::uint8_t> everything = ReadFramebufferRGBA(kW, kH);
    const bool cubeShows = pixel(kW / 2, kH / 2) == glm::ivec3(0, 0, 255);
    EXPECT_EQ(cubeShows, c.occluded == 0) << "the scene does not show what the case is about";

    scene.VisibilityCulling = TGLVisibilityCulling::vcObjectBased;
    renderer.Render(scene, *cam, kW, kH);
    ASSERT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    EXPECT_EQ(renderer.LastFrame().occluded, c.occluded);
    EXPECT_TRUE(ReadFramebufferRGBA(kW, kH) == everything) << "the picture changed";
  }
}

// A scene whose first frame meets a lit mesh through a proxy of a hidden
// master, an omni light, a library sprite, particles and HUD text.
struct FirstFrameScene {
  TGLScene scene;
  TGLMaterialLibrary lib, sprites;
  TGLStoredBitmapFont font;
  TGLPerlinPFXManager smoke;
  TGLCamera* cam = nullptr;
  TGLDummyCube* effects = nullptr;
  FirstFrameScene() {
    RandomSeed(5);
    cam = cameraSouthOfTheOrigin(scene);
    cam->FocalLength = 75;
    cam->DepthOfView = 100;
    cam->SceneScale = kW / 1600.0f * 4;
    auto* sun = scene.Objects().AddNewChild<TGLLightSource>();
    sun->LightStyle = TLightStyle::lsParallel;
    auto* lamp = scene.Objects().AddNewChild<TGLLightSource>();
    lamp->Position.setPoint(0, -2, 2);
    lamp->LinearAttenuation = 0.1f;
    TGLLibMaterial* box = lib.Add("boxMAT");
    box->Material.Texture.Image = solid(200, 120, 40);
    box->Material.Texture.Disabled = false;
    box->Material.FrontProperties.Shininess = 20;
    auto* masters = scene.Objects().AddNewChild<TGLDummyCube>();
    masters->Visible = false;
    auto* master = masters->AddNewChild<TGLCube>();
    master->Material.MaterialLibrary = &lib;
    master->Material.LibMaterialName = "boxMAT";
    auto* proxy = scene.Objects().AddNewChild<TGLProxyObject>();
    proxy->SetMasterObject(master);
    TGLLibMaterial* puff = sprites.Add("puff");
    puff->Material.Texture.Image = solid(255, 255, 255);
    puff->Material.Texture.Disabled = false;
    puff->Material.BlendingMode = TGLBlendingMode::bmAdditive;
    effects = scene.Objects().AddNewChild<TGLDummyCube>();
    auto* pfx = scene.Objects().AddNewChild<TGLParticleFXRenderer>();
    smoke.SetRenderer(pfx);
    smoke.ParticleSize = 1;
    for (int i = 0; i < 5; ++i) smoke.CreateParticle({float(i) - 2, -1, 1}, {0, 0, 1});
    font.LoadFromMemory(blockFont(), "font.gsf");
    auto* text = scene.Objects().AddNewChild<TGLHUDText>();
    text->BitmapFont = &font;
    text->Text = "AA";
    text->Position.setPoint(20, 20, 0);
  }
  // What play adds later: a sprite of the library's material.
  void addSprite() {
    auto* s = effects->AddNewChild<TGLSprite>();
    s->Material.MaterialLibrary = &sprites;
    s->Material.LibMaterialName = "puff";
    s->Position.setPoint(1, -1.5f, 1);
  }
};

TEST_F(RenderTest, PrepareLeavesTheFirstFrameNoFirstTimeWorkAndTheSamePicture) {
  std::vector<std::uint8_t> unprepared, prepared;
  {
    FirstFrameScene s;
    TGLRenderer renderer;
    renderer.Render(s.scene, *s.cam, kW, kH);
    s.addSprite();
    renderer.Render(s.scene, *s.cam, kW, kH);
    EXPECT_GT(renderer.LastFrame().newStates, 0);  // the sprite's state
    unprepared = ReadFramebufferRGBA(kW, kH);
  }
  {
    FirstFrameScene s;
    TGLRenderer renderer;
    renderer.Prepare(s.scene, kW, kH, {&s.sprites}, {});
    const TGLRenderer::PrepareStatistics& p = renderer.LastPrepare();
    EXPECT_GT(p.programsBuilt, 0);
    EXPECT_GT(p.draws, 0);
    EXPECT_GE(p.texturesUploaded, 3);  // the box, the sprite, the font
    for (int frame = 0; frame < 2; ++frame) {
      if (frame == 1) s.addSprite();
      renderer.Render(s.scene, *s.cam, kW, kH);
      const TGLRenderer::Statistics& f = renderer.LastFrame();
      EXPECT_EQ(f.programsBuilt, 0) << "frame " << frame;
      EXPECT_EQ(f.newStates, 0) << "frame " << frame;
      EXPECT_EQ(f.texturesUploaded, 0) << "frame " << frame;
      EXPECT_EQ(f.meshesUploaded, 0) << "frame " << frame;
    }
    prepared = ReadFramebufferRGBA(kW, kH);
    ASSERT_EQ(glGetError(), GLenum(GL_NO_ERROR));
  }
  ASSERT_EQ(prepared.size(), unprepared.size());
  EXPECT_TRUE(prepared == unprepared) << "the warm-up changed the picture";
}

// Where the driver takes a base instance, a mesh's instance attributes stay
// where its first draw set them however the batches ahead of it change (a
// VAO whose pointers keep moving makes Mesa lay its buffers out anew and
// compile vertex code again mid-fight), and each instance still finds its own
// data.
TEST_F(RenderTest, InstanceAttributesStayPutAsTheBatchesAheadChange) {
  if (epoxy_gl_version() < 42 && !epoxy_has_gl_extension("GL_ARB_base_instance")) GTEST_SKIP() << "no base instance";
  TGLScene scene;
  auto* cam = cameraSouthOfTheOrigin(scene);
  cam->FocalLength = 75;
  cam->DepthOfView = 100;
  cam->SceneScale = kW / 1600.0f * 2;
  auto cube = [&](glm::vec3 at, glm::vec4 colour) {
    auto* c = scene.Objects().AddNewChild<TGLCube>();
    c->Position.setPoint(at.x, at.y, at.z);
    c->Material.NoLighting = true;
    c->Material.FrontProperties.Diffuse = colour;
  };
  // The instance pointer of every VAO that draws instances.
  auto pointers = [] {
    std::vector<std::pair<GLuint, void*>> found;
    for (GLuint vao = 1; vao < 256; ++vao) {
      if (!glIsVertexArray(vao)) continue;
      glBindVertexArray(vao);
      GLint enabled = 0;
      glGetVertexAttribiv(3, GL_VERTEX_ATTRIB_ARRAY_ENABLED, &enabled);
      void* at = nullptr;
      glGetVertexAttribPointerv(3, GL_VERTEX_ATTRIB_ARRAY_POINTER, &at);
      if (enabled) found.push_back({vao, at});
    }
    glBindVertexArray(0);
    return found;
  };
  const glm::vec3 red(3, 4, 0), blue(-3, 4, 1.5f);
  cube(red, {1, 0, 0, 1});
  cube(blue, {0, 0, 1, 1});
  TGLRenderer renderer;
  renderer.Render(scene, *cam, kW, kH);
  const auto first = pointers();
  ASSERT_FALSE(first.empty());
  // More cubes of other materials each frame, the last batch drawn always a
  // new far one: the batches start at other instance slots.
  scene.VisibilityCulling = TGLVisibilityCulling::vcNone;
  for (int frame = 0; frame < 6; ++frame) {
    cube({-3.0f + frame, 0, -2}, {0, 1, 0, 1});
    cube({-3.0f + frame, 0, 2.5f}, {1, 1, 0, 1});
    cube({-6.0f + 2 * frame, 10.0f + 2 * frame, 6}, {1, 0, 1, 1});
    renderer.Render(scene, *cam, kW, kH);
    ASSERT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    EXPECT_EQ(pointers(), first) << "frame " << frame;
  }
  EXPECT_EQ(renderer.LastFrame().meshInstances, 20);
  const std::pair<glm::vec3, glm::ivec3> expected[] = {
      {red, {255, 0, 0}}, {blue, {0, 0, 255}}, {{-3, 0, -2}, {0, 255, 0}}, {{2, 0, 2.5f}, {255, 255, 0}}};
  for (const auto& [at, colour] : expected) {
    glm::vec2 out;
    ASSERT_TRUE(cam->WorldToScreen(at - glm::vec3(0, 0.5f, 0), kW, kH, &out));
    SCOPED_TRACE(testing::Message() << "cube at " << at.x << " " << at.y << " " << at.z);
    expectNear(pixel(int(out.x), int(out.y)), colour);
  }
}
