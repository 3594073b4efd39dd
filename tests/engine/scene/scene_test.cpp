#include <gtest/gtest.h>

#include "engine/object/layers.h"
#include "engine/object/world.h"
#include "engine/scene/scene_loader.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/unknown_component.h"
#include "engine/services/log.h"
#include "engine/time/runtime.h"
#include "tests/engine/scene/holder.h"
#include "tests/support/engine_fixture.h"

using namespace engine;

REDOUBT_COMPONENT(Holder)

namespace {

class SceneFiles : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    UseFixtureAssets("scenes_basic");
  }
  static Holder* HolderOn(const char* path) {
    GameObject* go = GameObject::Find(path);
    return go ? go->GetComponent<Holder>() : nullptr;
  }
};

TEST_F(SceneFiles, FieldsReferencesAndTemplateOverrides) {
  ASSERT_TRUE(SceneManager::LoadSceneNow("Alpha"));
  Holder* first = HolderOn("First");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->count, 7);
  EXPECT_EQ(first->speed, 0.5f);  // not in the file: the default stays
  EXPECT_EQ(first->label, "first");
  EXPECT_EQ(first->levels, (std::vector<int>{1, 2, 3}));
  ASSERT_EQ(first->rows.size(), 2u);
  EXPECT_EQ(first->rows[1].b, "two");
  EXPECT_NEAR(first->tint.g, 0xd4 / 255.0f, 1e-6f);
  EXPECT_EQ(first->spawn.name, "nested/Box");
  EXPECT_EQ(first->gameObject()->tag(), "Player");
  EXPECT_EQ(first->gameObject()->layer(), Layers::NameToLayer("Tower"));
  EXPECT_NEAR(first->transform()->forward().x, 1.0f, 1e-5f);

  // References to objects defined later in the file, even inactive ones, resolve before Awake.
  ASSERT_TRUE(first->target);
  EXPECT_EQ(first->target->name(), "Child");
  EXPECT_FALSE(first->target->activeSelf());
  EXPECT_EQ(first->awakeSawTarget, 1);
  ASSERT_TRUE(first->peer);
  EXPECT_EQ(first->peer->label, "second");

  // The template's values are defaults the scene overrides; its own references stay inside it.
  Holder* widget = HolderOn("WidgetA");
  ASSERT_NE(widget, nullptr);
  EXPECT_EQ(widget->count, 99);
  EXPECT_EQ(widget->label, "widget");
  ASSERT_TRUE(widget->target);
  EXPECT_EQ(widget->target->transform()->path(), "WidgetA/Inner");
  EXPECT_EQ(widget->target->tag(), "Changed");
  Holder* box = HolderOn("WidgetA/Inner/Box");
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->label, "box");
}

TEST_F(SceneFiles, UnknownComponentsKeepTheirDataAndWarnOnce) {
  ASSERT_TRUE(SceneManager::LoadSceneNow("Alpha"));
  auto* u = GameObject::Find("Future")->GetComponent<UnknownComponent>();
  ASSERT_NE(u, nullptr);
  EXPECT_EQ(u->type, "NotBuiltYet");
  EXPECT_EQ(u->values["speed"], 3);
  size_t warnings = LogBook::Count(LogLevel::Warning);
  ASSERT_TRUE(SceneManager::LoadSceneNow("Alpha"));
  EXPECT_EQ(LogBook::Count(LogLevel::Warning), warnings);
}

TEST_F(SceneFiles, ABadObjectIsReportedWithItsPathAndTheRestLoads) {
  ASSERT_TRUE(SceneManager::LoadSceneNow("Broken"));
  EXPECT_NE(GameObject::Find("Good"), nullptr);
  EXPECT_NE(GameObject::Find("AlsoGood"), nullptr);
  ASSERT_NE(GameObject::Find("Bad"), nullptr);
  EXPECT_TRUE(LogBook::Contains("Broken.json object \"Bad\" field count: expected a number"));
  EXPECT_TRUE(LogBook::Contains("missing object \"Nowhere\""));
  EXPECT_TRUE(LogBook::Contains("an object must be a JSON object"));
  EXPECT_FALSE(SceneManager::LoadSceneNow("NoSuchScene"));
  EXPECT_TRUE(LogBook::Contains("NoSuchScene.json"));
}

TEST_F(SceneFiles, AsyncLoadProgressAdditiveScenesAndSurvivors) {
  EXPECT_EQ(SceneManager::NameOfBuildIndex(0), "Alpha");
  EXPECT_EQ(SceneManager::NameOfBuildIndex(4), "Territory1");
  EXPECT_EQ(SceneManager::sceneCountInBuildSettings(), 5);
  ASSERT_TRUE(SceneManager::LoadSceneNow("Beta"));
  GameObject* kept = GameObject::Create("Survivor");
  DontDestroyOnLoad(kept);

  auto op = SceneManager::LoadSceneAsync("Alpha");
  ASSERT_NE(op, nullptr);
  EXPECT_EQ(op->progress, 0.0f);
  Frames(1);
  EXPECT_FLOAT_EQ(op->progress, 0.9f);
  EXPECT_FALSE(op->isDone);
  EXPECT_NE(GameObject::Find("BetaRoot"), nullptr);
  Frames(1);
  EXPECT_TRUE(op->isDone);
  EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Alpha");
  EXPECT_EQ(GameObject::Find("BetaRoot"), nullptr);
  EXPECT_NE(GameObject::Find("Survivor"), nullptr);

  SceneManager::LoadScene(4, LoadSceneMode::Additive);
  Frames(1);
  ASSERT_EQ(SceneManager::sceneCount(), 2);
  EXPECT_EQ(SceneManager::GetSceneAt(1)->name(), "Territory1");
  EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Alpha");
  EXPECT_NE(GameObject::Find("Scenery1"), nullptr);
  auto unload = SceneManager::UnloadSceneAsync("Territory1");
  Frames(1);
  EXPECT_TRUE(unload->isDone);
  EXPECT_EQ(SceneManager::sceneCount(), 1);
  EXPECT_EQ(GameObject::Find("Scenery1"), nullptr);

  // Held back, a load waits at 0.9 until it is allowed to finish.
  auto held = SceneManager::LoadSceneAsync("Beta");
  held->allowSceneActivation = false;
  Frames(3);
  EXPECT_FLOAT_EQ(held->progress, 0.9f);
  EXPECT_EQ(GameObject::Find("BetaRoot"), nullptr);
  held->allowSceneActivation = true;
  Frames(1);
  EXPECT_TRUE(held->isDone);
  EXPECT_NE(GameObject::Find("BetaRoot"), nullptr);
}

TEST_F(SceneFiles, InstantiateCopiesFieldsAndRemapsReferencesInsideTheCopy) {
  ASSERT_TRUE(SceneManager::LoadSceneNow("Alpha"));
  GameObject* widget = GameObject::Find("WidgetA");
  GameObject* copy = Instantiate(widget, Vector3(5, 0, 0), Quaternion::identity());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->name(), "WidgetA(Clone)");
  Holder* h = copy->GetComponent<Holder>();
  EXPECT_EQ(h->count, 99);
  ASSERT_TRUE(h->target);
  EXPECT_EQ(h->target->transform()->parent(), copy->transform());  // the copy's own child
  EXPECT_EQ(copy->transform()->position(), Vector3(5, 0, 0));

  Holder* first = GameObject::Find("First")->GetComponent<Holder>();
  Holder* firstCopy = Instantiate(first->gameObject())->GetComponent<Holder>();
  EXPECT_EQ(firstCopy->peer.get(), first->peer.get());  // outside the copy: the same object
  EXPECT_EQ(firstCopy->transform()->position(), first->transform()->position());

  GameObject* box = SceneLoader::Instantiate(first->spawn.name, Vector3(0, 1, 0), Quaternion::identity());
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->name(), "Box(Clone)");
  EXPECT_EQ(box->GetComponent<Holder>()->label, "box");
}

}  // namespace
