#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "scene/scene.h"

namespace {

std::vector<std::string>* g_log = nullptr;

// Logs its progress and destruction; can free itself or a victim, or add a child.
class Probe : public TGLDummyCube {
 public:
  explicit Probe(std::string name) { Name = std::move(name); }
  ~Probe() override {
    if (g_log) g_log->push_back("~" + Name);
  }
  void DoProgress(const TProgressTimes& t) override {
    TGLDummyCube::DoProgress(t);
    if (g_log) g_log->push_back(Name);
    if (victim) victim->Free();
    if (spawnUnder) spawnUnder->AddNewChild<Probe>(Name + "+");
    if (freeSelf) Free();
  }
  bool freeSelf = false;
  TGLBaseSceneObject* victim = nullptr;
  TGLBaseSceneObject* spawnUnder = nullptr;
};

class TreeTest : public ::testing::Test {
 protected:
  void SetUp() override { g_log = &log; }
  void TearDown() override { g_log = nullptr; }
  std::vector<std::string> log;
};

TEST_F(TreeTest, FindChildLooksAtDirectChildrenUnlessAskedDeeper) {
  TGLScene scene;
  auto* masters = scene.Objects().AddNewChild<TGLDummyCube>();
  auto* a = masters->AddNewChild<Probe>("buggy");
  auto* deep = a->AddNewChild<Probe>("wheel");
  EXPECT_EQ(masters->FindChild("buggy"), a);
  EXPECT_EQ(masters->FindChild("wheel"), nullptr);
  EXPECT_EQ(masters->FindChild("wheel", false), deep);
  EXPECT_EQ(masters->FindChild("none"), nullptr);
}

TEST_F(TreeTest, ProgressRunsParentsBeforeChildrenInOrder) {
  TGLScene scene;
  auto* a = scene.Objects().AddNewChild<Probe>("a");
  a->AddNewChild<Probe>("a1");
  scene.Objects().AddNewChild<Probe>("b");
  scene.Progress(0.025, 0.025);
  EXPECT_EQ(log, (std::vector<std::string>{"a", "a1", "b"}));
}

TEST_F(TreeTest, ObjectFreeingItselfLeavesAtOnceAndDiesAfterThePass) {
  TGLScene scene;
  auto* fx = scene.Objects().AddNewChild<TGLDummyCube>();
  auto* boom = fx->AddNewChild<Probe>("boom");
  boom->AddNewChild<Probe>("child");
  fx->AddNewChild<Probe>("next");
  boom->freeSelf = true;
  scene.Progress(0.025, 0.025);
  // The freed object's child is not progressed; the sibling after it is.
  EXPECT_EQ(log, (std::vector<std::string>{"boom", "next", "~boom", "~child"}));
  EXPECT_EQ(fx->Count(), 1);
}

TEST_F(TreeTest, FreeingALaterSiblingSkipsItAndAddedChildrenJoinTheTree) {
  TGLScene scene;
  auto* walker = scene.Objects().AddNewChild<Probe>("walker");
  auto* other = scene.Objects().AddNewChild<Probe>("other");
  auto* world = scene.Objects().AddNewChild<Probe>("world");
  walker->victim = other;
  walker->spawnUnder = world;  // a walker turning into a ragdoll adds objects
  walker->freeSelf = true;
  scene.Progress(0.025, 0.025);
  EXPECT_EQ(log, (std::vector<std::string>{"walker", "world", "walker+", "~other", "~walker"}));
  ASSERT_EQ(scene.Objects().Count(), 1);
  EXPECT_EQ(world->Count(), 1);
}

TEST_F(TreeTest, FreeOutsideProgressDestroysAtOnceAndListenersHearIt) {
  struct Listener : TSceneObjectListener {
    std::vector<TGLBaseSceneObject*> heard;
    void sceneObjectDestroying(TGLBaseSceneObject* o) override { heard.push_back(o); }
  } listener;
  addSceneObjectListener(&listener);
  TGLScene scene;
  auto* a = scene.Objects().AddNewChild<Probe>("a");
  auto* b = a->AddNewChild<Probe>("b");
  a->Free();
  removeSceneObjectListener(&listener);
  EXPECT_EQ(log, (std::vector<std::string>{"~a", "~b"}));
  EXPECT_EQ(listener.heard, (std::vector<TGLBaseSceneObject*>{a, b}));
  EXPECT_EQ(scene.Objects().Count(), 0);
}

TEST_F(TreeTest, ProxyForgetsAFreedMaster) {
  TGLScene scene;
  auto* master = scene.Objects().AddNewChild<TGLFreeForm>();
  auto* proxy = scene.Objects().AddNewChild<TGLProxyObject>();
  proxy->SetMasterObject(master);
  EXPECT_EQ(proxy->MasterObject(), master);
  master->Free();
  EXPECT_EQ(proxy->MasterObject(), nullptr);
  proxy->Free();  // and the master list does not dangle the other way round
}

TEST_F(TreeTest, ChildOrderMovesAndDeleteChildren) {
  TGLScene scene;
  auto& root = scene.Objects();
  for (const char* n : {"a", "b", "c"}) root.AddNewChild<Probe>(n);
  root.Children(2)->MoveUp();
  EXPECT_EQ(root.Children(1)->Name, "c");
  root.Children(1)->MoveFirst();
  EXPECT_EQ(root.Children(0)->Name, "c");
  EXPECT_EQ(root.Children(0)->Index(), 0);
  root.DeleteChildren();
  EXPECT_EQ(root.Count(), 0);
  EXPECT_EQ(log.size(), 3u);
}

TEST_F(TreeTest, OnProgressEventAndVisibilityOfSubtrees) {
  TGLScene scene;
  auto* hud = scene.Objects().AddNewChild<TGLDummyCube>();
  auto* text = hud->AddNewChild<TGLHUDText>();
  double seen = 0;
  text->OnProgress = [&](TGLBaseSceneObject*, double dt, double) { seen += dt; };
  hud->Visible = false;
  scene.Progress(0.025, 0.025);  // hidden objects still progress
  EXPECT_DOUBLE_EQ(seen, 0.025);
  EXPECT_FALSE(text->VisibleInTree());
}

}  // namespace
