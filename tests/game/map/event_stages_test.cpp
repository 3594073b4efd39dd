// The event base's stages in "EnemyScene" with the shipped stage data (balance/EventStageManager):
// the targets chosen by the saved experience, the heading after the first second, the positions
// each stage holds, the level raises, the end of a stage and its result, the running sums handed
// home, the reward curve against values worked out by hand and in Python (single precision), and
// the stage data refused at load. The battle side is a fake that records what it was asked.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/object/component.h"
#include "engine/object/game_object.h"
#include "engine/services/log.h"
#include "engine/services/random.h"
#include "game/core/stores/player_data.h"
#include "game/map/enemy_controller.h"
#include "game/map/event_stage_links.h"
#include "game/map/event_stage_manager.h"
#include "tests/game/core/home/home_fixture.h"

namespace {

using game::EventStageManager;
using game::TOWER_TYPES;

struct FakeBattle : engine::Component, game::EventStageBattle {
  std::string heading = "Razezu Dozu";
  std::array<int, 4> stageRewards{}, totals{}, resultRewards{};
  std::function<void()> onButton;
  int results = 0, readied = 0, wentHome = 0;
  bool attackUsable = true;
  bool eventBase = true;
  bool IsEventBase() const override { return eventBase; }
  std::string EnemyHeading() const override { return heading; }
  void SetEnemyHeading(const std::string& text) override { heading = text; }
  void ShowStageRewards(const std::array<int, 4>& r) override { stageRewards = r; }
  void ShowRewardTotals(const std::array<int, 4>& t) override { totals = t; }
  void ClearSceneTowers() override {}
  void AddSceneTower(engine::GameObject*) override {}
  std::vector<engine::GameObject*> SceneTowers() const override { return {}; }
  void SetAttackButtonUsable(bool usable) override { attackUsable = usable; }
  engine::Ref<game::BattleRecording> Recorder() const override { return {}; }
  void RecordTroopSend(engine::GameObject*) override {}
  void ReadyForNextStage() override { ++readied; }
  void ShowStageResult(std::function<void()> button, const std::array<int, 4>& rewards) override {
    ++results;
    onButton = std::move(button);
    resultRewards = rewards;
  }
  void GoHome() override { ++wentHome; }
};

bool Logged(const char* id) {
  const auto& log = engine::LogBook::Entries();
  return std::any_of(log.begin(), log.end(), [id](const auto& e) { return e.message.find(id) != std::string::npos; });
}

std::set<int> Positions() {
  std::set<int> out;
  for (const auto& [index, pair] : EventStageManager::sceneTowersDic) out.insert(index);
  return out;
}

class EventStagesTest : public core_home_test::HomeTest {
 protected:
  // The scene with the shipped stage controller; a record with the experience first, unless none.
  void Make(int expPoints, const std::string& extraFields = "", bool withRecord = true) {
    if (withRecord) {
      engine::Json record = core_home_test::FullRecord();
      record["ExpManager"]["ExpPoints"] = expPoints;
      WriteRecord(record);
    }
    Build("EnemyScene",
          R"({ "objects": [ { "template": "balance/EventStageManager", "name": "EventStageManager")" +
              (extraFields.empty() ? std::string()
                                   : R"(, "components": [ { "type": "EventStageManager", )" + extraFields + " } ]") +
              " } ] }");
    stages = Get<EventStageManager>("EventStageManager");
    battle = stages->gameObject()->AddComponent<FakeBattle>();
  }
  // Ends the running stage by its fallen buildings and waits for its result screen.
  void WinStage() {
    stages->destroyedStageTowers = int(EventStageManager::sceneTowersDic.size());
    Frames(1);
    ASSERT_TRUE(stages->troopsStoped);
    Frames(130);  // a little over the 2 s before the result screen
    ASSERT_TRUE(stages->attackEndPanelShowed);
  }
  EventStageManager* stages = nullptr;
  FakeBattle* battle = nullptr;
};

TEST_F(EventStagesTest, TheSavedExperienceChoosesTheTargetsAndStageOneShowsAfterASecond) {
  Make(400);
  Frames(1);
  EXPECT_EQ(stages->expPoints, 400);
  EXPECT_EQ(stages->stagesStrength, (std::array<int, 6>{12, 30, 40, 50, 75, 100}));
  EXPECT_EQ(stages->stagesStrength[0], 12);
  EXPECT_EQ(stages->currentStage, 1);
  EXPECT_GE(stages->currentStrength, 12) << "stage 1 is raised to its target";
  EXPECT_FALSE(battle->attackUsable) << "locked while the stage is made";
  EXPECT_EQ(battle->heading, "Razezu Dozu") << "the first stage waits a second";
  Frames(65);
  EXPECT_EQ(battle->heading, "Razezu Dozu: Stage 1/6");
  EXPECT_EQ(battle->stageRewards, (std::array<int, 4>{1182, 591, 1, 3}));
  EXPECT_TRUE(battle->attackUsable);

  // The four rows of the target table, at their edges.
  const std::pair<int, std::array<int, 6>> rows[] = {{500, {12, 30, 40, 50, 75, 100}},
                                                     {501, {12, 36, 60, 100, 150, 200}},
                                                     {4000, {12, 43, 80, 150, 225, 300}},
                                                     {4001, {12, 50, 100, 200, 300, 400}}};
  for (const auto& [points, targets] : rows) {
    SCOPED_TRACE(points);
    stages->expPoints = points;
    stages->CalculateStagesStrength();
    EXPECT_EQ(stages->stagesStrength, targets);
  }
}

TEST_F(EventStagesTest, WithoutARecordTheExperienceIsZeroAndSaid) {
  Make(0, "", false);
  Frames(1);
  EXPECT_EQ(stages->expPoints, 0);
  EXPECT_TRUE(Logged("Ew4nQb7TzK"));
  EXPECT_EQ(stages->currentStage, 1);
}

TEST_F(EventStagesTest, EveryStageHoldsItsPositionsWithKindsOfTheirGroups) {
  Make(400);
  Frames(1);
  const std::vector<TOWER_TYPES>& front = stages->frontLineTowerGroup;
  const std::vector<TOWER_TYPES>& rear = stages->rearLineTowerGroup;
  const std::vector<TOWER_TYPES>& special = stages->specialTowerGroup;
  const auto in = [](const std::vector<TOWER_TYPES>& group, int kind) {
    return std::find(group.begin(), group.end(), TOWER_TYPES(kind)) != group.end();
  };
  for (int seed = 1; seed <= 40; ++seed) {
    SCOPED_TRACE(seed);
    engine::Random::InitState(seed);
    EventStageManager::sceneTowersDic.clear();
    stages->currentStage = 0;
    stages->currentStrength = 0;
    const std::pair<size_t, size_t> counts[] = {{1, 2}, {2, 4}, {4, 4}, {5, 6}, {6, 8}, {8, 8}};
    for (int stage = 1; stage <= 6; ++stage) {
      SCOPED_TRACE(stage);
      stages->GenerateTowers();
      ASSERT_EQ(stages->currentStage, stage);
      const std::set<int> held = Positions();
      EXPECT_GE(held.size(), counts[stage - 1].first);
      EXPECT_LE(held.size(), counts[stage - 1].second);
      if (stage == 1) {
        EXPECT_TRUE(held.count(0));
      }
      if (stage == 3) {
        EXPECT_EQ(held, (std::set<int>{0, 1, 2, 3}));
      }
      if (stage == 6) {
        EXPECT_EQ(held.size(), 8u);
      }
      EXPECT_GE(stages->currentStrength, stages->stagesStrength[size_t(stage - 1)]);
    }
    for (const auto& [index, pair] : EventStageManager::sceneTowersDic) {
      SCOPED_TRACE(index);
      const bool fits = index <= 2   ? in(front, pair.towerType)
                        : index == 5 ? in(special, pair.towerType)
                                     : in(rear, pair.towerType);
      EXPECT_TRUE(fits) << "kind " << pair.towerType;
      EXPECT_EQ(pair.position_x, stages->towerStaticPositions[size_t(index)].x);
      EXPECT_EQ(pair.position_z, stages->towerStaticPositions[size_t(index)].z);
      EXPECT_LE(pair.level, stages->GetMaxLevelOfTower(pair.towerType));
    }
  }
}

TEST_F(EventStagesTest, LevelRaisesStopAtTheLimitsAndRaiseOnceEvenWhenTheTargetIsMet) {
  Make(400);
  Frames(1);
  // The limit of each kind comes from twsMaxLevel by its index; TOWER7 to TOWER10 are 6 to 9.
  const std::pair<TOWER_TYPES, size_t> kinds[] = {{TOWER_TYPES::TOWER1, 0}, {TOWER_TYPES::TOWER6, 5},
                                                  {TOWER_TYPES::TOWER7, 6}, {TOWER_TYPES::TOWER8, 7},
                                                  {TOWER_TYPES::TOWER9, 8}, {TOWER_TYPES::TOWER10, 9}};
  for (const auto& [kind, index] : kinds) {
    SCOPED_TRACE(int(kind));
    EXPECT_EQ(stages->GetMaxLevelOfTower(int(kind)), stages->twsMaxLevel[index]);
  }
  EXPECT_FALSE(Logged("3eAjS6NVrX"));
  EXPECT_EQ(stages->GetMaxLevelOfTower(int(TOWER_TYPES::TELEPORT)), 0);
  EXPECT_TRUE(Logged("3eAjS6NVrX"));

  EventStageManager::sceneTowersDic = {{0, {0, 20, 0, 4, stages->twsMaxLevel[0]}},
                                       {1, {int(TOWER_TYPES::TOWER7), 20, 0, 0, stages->twsMaxLevel[6]}}};
  const auto atMaximum = EventStageManager::sceneTowersDic;
  stages->currentStrength = 0;
  stages->destroyedStageTowers = 1;
  stages->IncreaseTowerLevels(1000);
  EXPECT_EQ(EventStageManager::sceneTowersDic, atMaximum) << "nothing can rise";
  EXPECT_EQ(stages->currentStrength, 0);
  EXPECT_EQ(stages->destroyedStageTowers, 0);

  EventStageManager::sceneTowersDic[1].second.level = 0;
  stages->currentStrength = 500;
  stages->IncreaseTowerLevels(12);
  EXPECT_EQ(EventStageManager::sceneTowersDic[1].second.level, 1) << "one raise though the target is met";
  const game::EnemyController* strengths = stages->gameObject()->GetComponent<game::EnemyController>();
  EXPECT_EQ(stages->currentStrength,
            500 + strengths->GetTwTypeStrength(int(TOWER_TYPES::TOWER7)) * strengths->levelStrongEquivalent);
}

TEST_F(EventStagesTest, StagesOneToFiveEndWhenAllBuildingsFallTheSixthOnlyAtTheCastle) {
  Make(400);
  Frames(70);
  for (int stage : {1, 5, 6}) {
    SCOPED_TRACE(stage);
    stages->currentStage = stage;
    stages->StartNextStage();
    stages->destroyedStageTowers = int(EventStageManager::sceneTowersDic.size());
    Frames(1);
    EXPECT_EQ(stages->troopsStoped, stage != 6);
    stages->castleEntered = true;
    Frames(1);
    EXPECT_TRUE(stages->troopsStoped);
    EXPECT_EQ(battle->results, 0) << "the result waits 2 s";
    Frames(130);
    EXPECT_EQ(battle->results, 1);
    EXPECT_FALSE(stages->castleEntered);
    battle->results = 0;
  }
  // After the sixth stage the result's button goes home and the event is over at once.
  EXPECT_TRUE(EventStageManager::eventAttackEnd);
  ASSERT_TRUE(battle->onButton);
  battle->onButton();
  EXPECT_EQ(battle->wentHome, 1);
}

TEST_F(EventStagesTest, ThreeWonStagesLeaveTheirSumsForTheHomeScene) {
  Make(400);
  Frames(70);
  // Worked out outside the game for 400 experience points with the shipped anchors and weights.
  const std::array<int, 4> perStage[] = {{1182, 591, 1, 3}, {1212, 606, 2, 3}, {1303, 651, 2, 4}};
  std::array<int, 4> sum{};
  for (int stage = 1; stage <= 3; ++stage) {
    SCOPED_TRACE(stage);
    ASSERT_EQ(stages->currentStage, stage);
    WinStage();
    for (size_t k = 0; k < 4; ++k) sum[k] += perStage[stage - 1][k];
    EXPECT_EQ(battle->resultRewards, perStage[stage - 1]) << "the screen shows the stage's own rewards";
    EXPECT_EQ(battle->totals, sum);
    EXPECT_EQ(game::PlayerData::GetInt("CoinWinPrice", -1), sum[0]);
    EXPECT_EQ(game::PlayerData::GetInt("TitaniumWinPrice", -1), sum[1]);
    EXPECT_EQ(game::PlayerData::GetInt("PartsWinPrice", -1), sum[2]);
    EXPECT_EQ(game::PlayerData::GetInt("DiamondWinPrice", -1), sum[3]);
    EXPECT_FALSE(EventStageManager::eventAttackEnd);
    ASSERT_TRUE(battle->onButton);
    battle->onButton();  // the next stage is built at once
    EXPECT_EQ(stages->currentStage, stage + 1);
    EXPECT_EQ(battle->readied, stage);
    EXPECT_TRUE(stages->troopsStoped) << "held until the attack button";
    stages->StartNextStage();
    EXPECT_FALSE(stages->troopsStoped);
  }
  Frames(10);  // the fourth stage is fought, then given up: the sums stay those of stages 1 to 3
  EXPECT_EQ(game::PlayerData::GetInt("CoinWinPrice", -1), 1182 + 1212 + 1303);
  EXPECT_EQ(battle->heading, "Razezu Dozu: Stage 4/6");
}

TEST_F(EventStagesTest, RewardsFollowTheCurveWithTheExperienceKeptWithinItsTop) {
  Make(400);
  Frames(1);
  struct Row {
    int exp, stage;
    std::array<int, 4> rewards;
  };
  // By hand: no experience in stage 1 pays the anchors at 0; maxExp in stage 6 (h = 1) pays the
  // anchors at the top plus the whole bonus (6000 + 12000, ...). The others in single precision
  // in Python. Past maxExp the curve would fall, past twice maxExp it would not be a number.
  const Row rows[] = {{0, 1, {300, 150, 1, 2}},          {400, 4, {1453, 726, 2, 4}},
                      {15000, 3, {5415, 2707, 4, 8}},    {30000, 6, {18000, 9000, 12, 24}},
                      {70000, 6, {18000, 9000, 12, 24}}, {-50, 1, {300, 150, 1, 2}}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.exp);
    stages->expPoints = row.exp;
    stages->currentStage = row.stage;
    for (int kind = 0; kind < 4; ++kind) EXPECT_EQ(stages->CalculateReward(kind), row.rewards[size_t(kind)]) << kind;
  }
}

TEST_F(EventStagesTest, StageDataThatCannotWorkIsRefusedAtLoad) {
  Make(400);
  Frames(1);
  EXPECT_EQ(stages->BalanceFault(), "");
  const std::pair<const char*, std::function<void(EventStageManager&)>> faults[] = {
      {"maxExp 0", [](EventStageManager& m) { m.maxExp = 0; }},
      {"maxSt -1", [](EventStageManager& m) { m.maxSt = -1; }},
      {"seven positions", [](EventStageManager& m) { m.towerStaticPositions.pop_back(); }},
      {"no special kinds", [](EventStageManager& m) { m.specialTowerGroup.clear(); }},
      {"nine limits", [](EventStageManager& m) { m.twsMaxLevel.resize(9); }},
      {"three anchors", [](EventStageManager& m) { m.amountAddExpMaxStMax.resize(3); }},
      {"two weights", [](EventStageManager& m) { m.pcParametres.resize(2); }},
  };
  const EventStageManager& shipped = *stages;
  const auto positions = shipped.towerStaticPositions;
  const auto special = shipped.specialTowerGroup;
  const auto limits = shipped.twsMaxLevel;
  const auto anchors = shipped.amountAddExpMaxStMax;
  const auto weights = shipped.pcParametres;
  const float maxExp = shipped.maxExp, maxSt = shipped.maxSt;
  for (const auto& [name, spoil] : faults) {
    SCOPED_TRACE(name);
    spoil(*stages);
    EXPECT_NE(stages->BalanceFault(), "");
    stages->towerStaticPositions = positions, stages->specialTowerGroup = special, stages->twsMaxLevel = limits;
    stages->amountAddExpMaxStMax = anchors, stages->pcParametres = weights;
    stages->maxExp = maxExp, stages->maxSt = maxSt;
    ASSERT_EQ(stages->BalanceFault(), "");
  }
}

TEST_F(EventStagesTest, AnEnemyBaseOtherThanTheEventBaseHasNoStages) {
  Make(400);
  battle->eventBase = false;
  Frames(70);
  EXPECT_EQ(stages->currentStage, 0);
  EXPECT_TRUE(EventStageManager::sceneTowersDic.empty());
  EXPECT_EQ(battle->heading, "Razezu Dozu");
  EXPECT_TRUE(battle->attackUsable);
  EXPECT_FALSE(stages->troopsStoped);
}

TEST_F(EventStagesTest, ARefusedStageTableBuildsNoStage) {
  Make(400, R"("maxSt": 0)");
  Frames(70);
  EXPECT_TRUE(Logged("Hs2mVx8RdL"));
  EXPECT_EQ(stages->currentStage, 0);
  EXPECT_TRUE(EventStageManager::sceneTowersDic.empty());
  EXPECT_FALSE(stages->troopsStoped);
}

}  // namespace
