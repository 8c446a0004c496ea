// Frame time of a city-sized scene: about 1000 proxies of 20 meshes, a ground
// grid, 30 omni lights, stars, 100 HUD sprites and texts and 100 particles,
// drawn at 1024 x 768. Prints "bench render.city.frame: <ms> ms".

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <vector>
#include <cstdio>

#include "common/random.h"
#include "render/renderer.h"

namespace {

std::shared_ptr<TGLImage> checker(int n, int seed) {
  std::vector<std::uint8_t> px;
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      bool on = ((x / 8) + (y / 8) + seed) % 2;
      px.insert(px.end(), {std::uint8_t(on ? 200 : 90), std::uint8_t(80 + seed * 7), std::uint8_t(on ? 60 : 160), 255});
    }
  auto img = std::make_shared<TGLImage>();
  img->Assign(n, n, std::move(px));
  return img;
}

// A block w wide and h high, its sides cut into cuts x cuts quads.
void buildBlock(TGLFreeForm& ff, float w, float h, int cuts) {
  TMeshObject m;
  m.FaceGroups.resize(1);
  auto face = [&](glm::vec3 o, glm::vec3 u, glm::vec3 v) {
    std::uint32_t base = std::uint32_t(m.Vertices.size());
    for (int j = 0; j <= cuts; ++j)
      for (int i = 0; i <= cuts; ++i) {
        float a = float(i) / cuts, b = float(j) / cuts;
        m.Vertices.push_back(o + u * a + v * b);
        m.TexCoords.push_back({a, b});
      }
    for (int j = 0; j < cuts; ++j)
      for (int i = 0; i < cuts; ++i) {
        std::uint32_t k = base + j * (cuts + 1) + i;
        m.FaceGroups[0].Indices.insert(m.FaceGroups[0].Indices.end(),
                                       {k, k + 1, k + cuts + 2, k, k + cuts + 2, k + std::uint32_t(cuts) + 1});
      }
  };
  float e = w / 2;
  face({-e, -e, 0}, {w, 0, 0}, {0, 0, h});
  face({e, e, 0}, {-w, 0, 0}, {0, 0, h});
  face({e, -e, 0}, {0, w, 0}, {0, 0, h});
  face({-e, e, 0}, {0, -w, 0}, {0, 0, h});
  face({-e, -e, h}, {w, 0, 0}, {0, w, 0});
  ff.MeshObjects = {m};
  ff.StructureChanged();
}

void buildScene(TGLScene& scene, TGLMaterialLibrary& lib, TGLStoredBitmapFont& font, TGLPerlinPFXManager& smoke,
                TGLCamera** camera) {
  RandomSeed(1);
  scene.VisibilityCulling = TGLVisibilityCulling::vcObjectBased;  // as a level sets it
  auto& root = scene.Objects();
  auto* sky = root.AddNewChild<TGLSkyDome>();
  sky->Bands.push_back({0, 90, {0, 0, 0, 1}, {0, 0, 0.1f, 1}, 12, 2});
  sky->AddRandomStars(1000, {1, 1, 1, 1}, true);
  auto* sun = root.AddNewChild<TGLLightSource>();
  sun->LightStyle = TLightStyle::lsParallel;
  sun->Ambient = {0.5f, 0.5f, 0.5f, 1};
  sun->Diffuse = {0.45f, 0.45f, 0.45f, 1};

  auto* masters = root.AddNewChild<TGLDummyCube>();
  masters->Visible = false;
  std::vector<TGLFreeForm*> meshes;
  for (int i = 0; i < 20; ++i) {
    TGLLibMaterial* m = lib.Add("block" + std::to_string(i) + "MAT");
    m->Material.Texture.Image = checker(64, i);
    m->Material.Texture.Disabled = false;
    m->Material.Texture.TextureMode = TGLTextureMode::tmModulate;
    auto* ff = masters->AddNewChild<TGLFreeForm>();
    buildBlock(*ff, 8, 6 + float(i % 5) * 4, 3);  // 90 triangles, a low-detail block
    ff->Material.MaterialLibrary = &lib;
    ff->Material.LibMaterialName = m->Name;
    meshes.push_back(ff);
  }

  auto* world = root.AddNewChild<TGLDummyCube>();
  auto* ground = world->AddNewChild<TGLFreeForm>();
  {
    TMeshObject g;
    g.FaceGroups.resize(1);
    const int n = 65;
    for (int j = 0; j < n; ++j)
      for (int i = 0; i < n; ++i) {
        g.Vertices.push_back({i * 5.0f, j * 5.0f, float(Random() * 0.5)});
        g.TexCoords.push_back({i / 64.0f, j / 64.0f});
      }
    for (int j = 0; j + 1 < n; ++j)
      for (int i = 0; i + 1 < n; ++i) {
        std::uint32_t k = j * n + i;
        g.FaceGroups[0].Indices.insert(g.FaceGroups[0].Indices.end(), {k, k + 1, k + n + 1, k, k + n + 1, k + n});
      }
    ground->MeshObjects = {g};
    ground->StructureChanged();
    TGLLibMaterial* gm = lib.Add("groundMAT");
    gm->Material.Texture.Image = checker(256, 3);
    gm->Material.Texture.Disabled = false;
    gm->Material.Texture.TextureMode = TGLTextureMode::tmModulate;
    gm->Texture2Name = "detailMAP";
    TGLLibMaterial* dm = lib.Add("detailMAP");
    dm->Material.Texture.Image = checker(64, 5);
    dm->Material.Texture.Disabled = false;
    dm->TextureScale = {32, 32, 1};
    ground->Material.MaterialLibrary = &lib;
    ground->Material.LibMaterialName = "groundMAT";
  }
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      if ((x + y) % 4 == 0) continue;  // roads
      auto* p = world->AddNewChild<TGLProxyObject>();
      p->SetMasterObject(meshes[Random(20)]);
      p->Position.setPoint(x * 10 + 5.0f, y * 10 + 5.0f, 0);
      p->Roll(float(Random(4) * 90));
    }
  for (int i = 0; i < 30; ++i) {
    auto* l = world->AddNewChild<TGLLightSource>();
    l->Position.setPoint(float(Random(320)), float(Random(320)), 5);
    l->Diffuse = {0.8f, 0.8f, 0.6f, 1};
    l->LinearAttenuation = 0.1f;
  }
  auto* pfx = root.AddNewChild<TGLParticleFXRenderer>();
  smoke.SetRenderer(pfx);
  smoke.LifeColors = {{{0.5f, 0.5f, 0.5f, 1}, 2, 0.1f, 2}, {{0.5f, 0.5f, 0.5f, 0}, 5, 1, 90}};
  smoke.ParticleSize = 5;
  for (int i = 0; i < 100; ++i)
    smoke.CreateParticle({150 + float(Random(20)), 100 + float(Random(20)), 2 + float(Random(5))}, {0, 0, 1});
  std::string f = "GSF1";
  auto put16 = [&](unsigned v) {
    f.push_back(char(v & 0xFF));
    f.push_back(char(v >> 8));
  };
  put16(128);
  put16(128);
  put16(16);
  put16(1);
  for (int c = 0; c < 256; ++c) {
    put16((c % 16) * 8);
    put16((c / 16) * 8 % 112);
    put16(c > 32 ? 7 : 0);
  }
  for (int i = 0; i < 128 * 128; ++i) f.push_back(char(i % 3 ? 255 : 0));
  font.LoadFromMemory(f, "bench.gsf");
  auto* hud = root.AddNewChild<TGLDummyCube>();
  for (int i = 0; i < 80; ++i) {
    auto* s = hud->AddNewChild<TGLHUDSprite>();
    s->Position.setPoint(float(20 + (i % 20) * 50), float(20 + (i / 20) * 50), 0);
    s->Width = s->Height = 40;
    s->Rotation = float(i * 7);
    s->Material.FrontProperties.Diffuse = {0, 1, 0, 0.5f};
  }
  for (int i = 0; i < 20; ++i) {
    auto* t = hud->AddNewChild<TGLHUDText>();
    t->BitmapFont = &font;
    t->Text = "Loading SingleCity - 42%\rline two of the menu";
    t->Position.setPoint(40, float(300 + i * 20), 0);
  }
  auto* pivot = world->AddNewChild<TGLDummyCube>();
  pivot->Position.setPoint(160, 60, 2);
  auto* cam = root.AddNewChild<TGLCamera>();
  cam->Position.setPoint(157, 50, 6);
  cam->Up = glm::vec3(0, 0, 1);
  cam->TargetObject = pivot;
  cam->FocalLength = 75;
  cam->DepthOfView = 1024;
  cam->SceneScale = 1024 / 1600.0f;
  *camera = cam;
}

}  // namespace

int main() {
  const int w = 1024, h = 768;
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::printf("bench render.city.frame: skipped (no display)\n");
    return 0;
  }
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_Window* window = SDL_CreateWindow("bench", 0, 0, w, h, SDL_WINDOW_OPENGL);
  SDL_GLContext ctx = window ? SDL_GL_CreateContext(window) : nullptr;
  if (!window || !ctx) {
    std::printf("bench render.city.frame: skipped (no display)\n");
    if (window) SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
  }
  SDL_GL_SetSwapInterval(0);
  double ms = 0;
  {
    TGLScene scene;
    TGLMaterialLibrary lib;
    TGLStoredBitmapFont font;
    TGLPerlinPFXManager smoke;
    TGLCamera* cam = nullptr;
    buildScene(scene, lib, font, smoke, &cam);
    TGLRenderer renderer;
    for (int i = 0; i < 10; ++i) {
      renderer.Render(scene, *cam, w, h);
      SDL_GL_SwapWindow(window);
    }
    glFinish();
    // The median frame: the machine may be busy with other work now and then.
    const int frames = 60;
    std::vector<double> times;
    for (int i = 0; i < frames; ++i) {
      auto t0 = std::chrono::steady_clock::now();
      cam->Position.setX(157 + float(i % 10) * 0.1f);
      renderer.Render(scene, *cam, w, h);
      SDL_GL_SwapWindow(window);
      glFinish();
      times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    std::sort(times.begin(), times.end());
    ms = times[frames / 2];
    std::fprintf(stderr, "draw calls %d, mesh instances %d, culled %d\n", renderer.LastFrame().drawCalls,
                 renderer.LastFrame().meshInstances, renderer.LastFrame().culled);
  }
  std::printf("bench render.city.frame: %.2f ms\n", ms);
  SDL_GL_DeleteContext(ctx);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
