// The tutorial files as shipped, checked against the scene whose tutorial managers play them: every
// object a stage points at, presses or calls exists there (a trigger is a button, a call names a
// registered operation of the component), every stage has its text in English and Czech, every
// tutorial records the ids it owns, and the stages the tutorial controller jumps to, waits at or
// skips over stand where it expects them and do what it expects.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/object/component.h"
#include "engine/object/game_object.h"
#include "engine/object/layers.h"
#include "engine/object/type_registry.h"
#include "engine/object/world.h"
#include "engine/platform/tutorial_manager.h"
#include "engine/scene/scene_loader.h"
#include "tests/game/content/content_checks.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/test_paths.h"

using namespace engine;
using namespace content_checks;

namespace {

const Json& Stages(const Json& file, int tutorial) { return file["tutorials"][size_t(tutorial)]["stages"]; }
const Json& StageOf(const Json& file, int tutorial, int stage) { return Stages(file, tutorial)[size_t(stage)]; }

// The calls of a stage, both lists, in order.
std::vector<Json> Calls(const Json& stage) {
  std::vector<Json> calls;
  for (const char* list : {"onStart", "onEnd"})
    for (const Json& call : stage.value(list, Json::array())) calls.push_back(call);
  return calls;
}

bool Calls(const Json& stage, const std::string& method, const char* list = nullptr) {
  for (const char* l : {"onStart", "onEnd"})
    if (!list || std::string(list) == l)
      for (const Json& call : stage.value(l, Json::array()))
        if (call.value("method", "") == method) return true;
  return false;
}

// The stage that calls `method` in `list`; -1 when none does.
int StageCalling(const Json& file, int tutorial, const std::string& method, const char* list) {
  const Json& stages = Stages(file, tutorial);
  for (size_t s = 0; s < stages.size(); ++s)
    if (Calls(stages[s], method, list)) return int(s);
  return -1;
}

std::set<int> RecordedIds(const Json& tutorial) {
  std::set<int> ids;
  for (const Json& stage : tutorial["stages"])
    for (const Json& call : Calls(stage))
      if (call.value("method", "") == "SavePlayerDataWhenTutorialDone") ids.insert(call["arg"].get<int>());
  return ids;
}

class TutorialContent : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Layers::Load((testing_support::AssetsDir() / "project.json").string());
    // Nothing is awoken: the objects stand as the scene file makes them.
    World::BeginBatch();
  }

  static Json File(const std::string& name) { return ReadJson(testing_support::AssetsDir() / "tutorials" / name); }

  Scene* BuildShipped(const std::string& name) {
    Scene* scene = World::CreateScene(name, -1);
    World::SetActiveScene(scene);
    SceneLoader::BuildScene(ReadJson(SceneLoader::SceneFile(name)), scene, name);
    return scene;
  }

  // Every object named in the file exists in the scene and is what the stage uses it as.
  static void CheckAgainst(Scene* scene, const Json& file) {
    for (size_t t = 0; t < file["tutorials"].size(); ++t) {
      const Json& stages = file["tutorials"][t]["stages"];
      ASSERT_FALSE(stages.empty());
      for (size_t s = 0; s < stages.size(); ++s) {
        SCOPED_TRACE("tutorial " + std::to_string(t) + ", stage " + std::to_string(s));
        const Json& stage = stages[s];
        for (const char* language : {"en", "cs"}) EXPECT_FALSE(stage["text"].value(language, "").empty()) << language;
        EXPECT_NE(stage["text"]["en"], stage["text"]["cs"]) << "the Czech text is a translation";
        const std::string trigger = stage.value("trigger", "");
        if (!trigger.empty() && trigger != "popup") {
          GameObject* button = ResolveInScene(scene, trigger);
          EXPECT_TRUE(button && ComponentNamed(button, "Button")) << trigger;
        }
        for (const char* list : {"arrows", "highlights"})
          for (const Json& mark : stage.value(list, Json::array()))
            EXPECT_TRUE(ResolveInScene(scene, mark["target"].get<std::string>())) << mark.dump();
        for (const Json& call : Calls(stage)) {
          GameObject* target = ResolveInScene(scene, call["ref"].get<std::string>());
          ASSERT_TRUE(target) << call.dump();
          Component* c = ComponentNamed(target, call["component"].get<std::string>());
          ASSERT_TRUE(c) << call.dump();
          EXPECT_TRUE(c->typeInfo() && c->typeInfo()->FindMethod(call["method"].get<std::string>())) << call.dump();
        }
      }
    }
  }
};

TEST_F(TutorialContent, EveryTargetAndCallResolvesInTheSceneThatPlaysIt) {
  struct Played {
    const char* scene;
    std::map<std::string, size_t> tutorialsByFile;
    std::map<std::string, std::string> languageFields;  // the language manager's field and its file
  };
  for (const Played& p : {Played{"MainScene",
                                 {{"main.json", 8}, {"story.json", 14}},
                                 {{"tmManager", "main.json"}, {"tmManagerStory", "story.json"}}},
                          Played{"EnemyScene", {{"battle.json", 3}}, {{"tmManager", "battle.json"}}}}) {
    SCOPED_TRACE(p.scene);
    Scene* scene = BuildShipped(p.scene);
    // The scene's managers play exactly these files.
    std::set<std::string> played;
    for (Transform* root : scene->rootTransforms())
      for (TutorialManager* m : root->gameObject()->GetComponentsInChildren<TutorialManager>(true))
        played.insert(m->tutorialFile);
    // The language manager gives the lists their language: the scene's own, and the home scene's
    // story tutorials.
    const Json language = FieldsOf(ResolveInScene(scene, "LanguageManager"), "LanguageManager");
    for (const auto& [field, file] : p.languageFields) {
      SCOPED_TRACE(field);
      ASSERT_TRUE(language.contains(field) && language[field].contains("ref"));
      Json managed = FieldsOf(ResolveInScene(scene, language[field]["ref"].get<std::string>()), "TutorialManager");
      EXPECT_EQ(managed.value("tutorialFile", ""), file);
    }
    for (const auto& [name, count] : p.tutorialsByFile) {
      SCOPED_TRACE(name);
      EXPECT_TRUE(played.count(name));
      const Json file = File(name);
      EXPECT_EQ(file["tutorials"].size(), count);
      EXPECT_FALSE(file["button"].value("en", "").empty());
      EXPECT_FALSE(file["button"].value("cs", "").empty());
      CheckAgainst(scene, file);
    }
    World::UnloadScene(scene);
  }
}

// Each tutorial records the ids it owns and no other; the first attack's id 2 the battle records.
TEST_F(TutorialContent, EachTutorialRecordsItsOwnIds) {
  const std::vector<std::set<int>> main = {{0}, {1}, {3}, {4}, {5}, {6}, {7}, {19}};
  const std::vector<std::set<int>> story = {{8},  {9},  {10}, {11}, {12}, {13}, {14},
                                            {15}, {16}, {17}, {18}, {21}, {22}, {23}};
  const std::vector<std::set<int>> battle = {{}, {}, {20}};
  for (const auto& [name, ids] : std::map<std::string, std::vector<std::set<int>>>{
           {"main.json", main}, {"story.json", story}, {"battle.json", battle}}) {
    const Json file = File(name);
    ASSERT_EQ(file["tutorials"].size(), ids.size()) << name;
    for (size_t t = 0; t < ids.size(); ++t)
      EXPECT_EQ(RecordedIds(file["tutorials"][t]), ids[t]) << name << " tutorial " << t;
  }
}

// Where the controller starts a tutorial again, waits for a game event, hands a stage its target
// or skips stages, the stage there must be the one meant.
TEST_F(TutorialContent, TheStagesTheControllerNamesStandWhereItExpectsThem) {
  const Json main = File("main.json"), story = File("story.json"), battle = File("battle.json");
  auto trigger = [](const Json& stage) { return stage.value("trigger", ""); };
  const std::string produce = "Canvas/ArmyMenus/FactoryMenu/Window/Row", load = "Canvas/ArmyMenus/LoadMenu/Window/Row";

  // Stages a game event, a tap on a building or a bound button moves on: none has a trigger of its own.
  struct Waiting {
    const Json* file;
    int tutorial, stage;
  };
  for (const Waiting& w :
       {Waiting{&main, 3, 2}, Waiting{&main, 3, 5}, Waiting{&main, 3, 7}, Waiting{&main, 5, 2}, Waiting{&story, 11, 6},
        Waiting{&battle, 0, 6}, Waiting{&battle, 0, 7}, Waiting{&battle, 0, 11}, Waiting{&battle, 0, 12},
        Waiting{&battle, 0, 13}, Waiting{&battle, 0, 14}, Waiting{&battle, 0, 15}, Waiting{&battle, 0, 20}}) {
    SCOPED_TRACE("tutorial " + std::to_string(w.tutorial) + ", stage " + std::to_string(w.stage));
    ASSERT_LT(size_t(w.stage), Stages(*w.file, w.tutorial).size());
    EXPECT_EQ(trigger(StageOf(*w.file, w.tutorial, w.stage)), "");
  }

  // Main tutorial 1, the army: the re-entries and the four skips.
  EXPECT_EQ(trigger(StageOf(main, 1, 7)), produce + "5/ProduceBtn") << "4 Robots ready: the artillery next";
  EXPECT_EQ(trigger(StageOf(main, 1, 14)), "Canvas/ArmyMenus/FactoryButton") << "all produced: loading begins";
  EXPECT_EQ(trigger(StageOf(main, 1, 23)), "Canvas/MapButton") << "all loaded: off to the map";
  struct Skip {
    const char* method;
    const char* list;
    int from;  // the stage the skip counts from: the caller, or the one after it for "onEnd"
    std::map<int, std::string> landing;
  };
  const Skip skips[] = {
      {"SkipRobotProduceStages",
       "onStart",
       2,
       {{0, produce + "0"}, {1, produce + "0"}, {3, produce + "0"}, {5, produce + "5"}}},
      {"SkipAbilityProduceStage", "onStart", 7, {{0, produce + "5"}, {1, produce + "6"}}},
      {"SkipFactoryLoadStages",
       "onEnd",
       16,
       {{0, load + "0"},
        {3, load + "0"},
        {4, load + "5"},
        {5, load + "6"},
        {6, "Canvas/ArmyMenus/LoadMenu/Window/CloseBtn"}}},
      {"SkipTerritoryBuying",
       "onStart",
       24,
       {{1, "Canvas/MapDialogue/MainPanel/Dialog/MainButton"}, {2, "Canvas/MapHolder/MapPanel/Picture/Territory1"}}},
  };
  for (const Skip& s : skips) {
    SCOPED_TRACE(s.method);
    const int caller = StageCalling(main, 1, s.method, s.list);
    EXPECT_EQ(caller + (std::string(s.list) == "onEnd" ? 1 : 0), s.from);
    for (const auto& [by, button] : s.landing)
      EXPECT_EQ(trigger(StageOf(main, 1, s.from + by)).rfind(button, 0), 0u) << "skipping " << by;
  }
  EXPECT_LE(StageCalling(main, 1, "SkipAbilityProduceStage", "onStart") + 3, 14)
      << "a Robot, artillery and healing ready lands before the loading";

  // Main tutorial 3, the Sniper's upgrade: both arrows bound before stage 2, the wave sent at its end.
  EXPECT_LT(StageCalling(main, 3, "AssignSniperGO", "onStart"), 2);
  EXPECT_TRUE(Calls(StageOf(main, 3, 8), "SavePlayerDataWhenTutorialDone")) << "stage 8: the upgrade is done";
  EXPECT_GT(StageCalling(main, 3, "SendTutorialAttackingGroup", "onEnd"), 8);

  // Main tutorial 5, placing the towers: the bound stage and the two skip landings.
  const Json& press = StageOf(main, 5, 1);
  EXPECT_EQ(trigger(press), "Canvas/PlaceButton");
  ASSERT_TRUE(Calls(press, "AssignPlaceMenuFirstBtn", "onEnd"));
  for (const Json& call : press["onEnd"])
    if (call["method"] == "AssignPlaceMenuFirstBtn") {
      EXPECT_EQ(call["arg"], 2);
    }
  EXPECT_GT(Stages(main, 5).size(), 7u) << "a skip of 7 lands on a stage";
  EXPECT_EQ(StageCalling(main, 5, "SavePlayerDataWhenTutorialDone", "onEnd"), int(Stages(main, 5).size()) - 1);

  // Story tutorial 11, Vodo Zod: the pub bound as its stage 6 begins.
  EXPECT_TRUE(Calls(StageOf(story, 11, 6), "AssignPubPickable", "onStart"));

  // Battle tutorial 0: the targets bound before the marked tower is to be picked.
  EXPECT_LT(StageCalling(battle, 0, "AssignEnemySceneTargets", "onStart"), 6);
  EXPECT_GT(Stages(battle, 0).size(), 20u);
}

}  // namespace
