// The building job's routine: the one-job check, the payment, the countdown, its completion and
// its cancel, and the resume of a marked job after the buildings were loaded.
#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/object/game_object.h"
#include "engine/platform/tutorial_manager.h"
#include "engine/services/clock.h"
#include "engine/services/log.h"
#include "engine/time/time.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/base/army/exp_points_links.h"
#include "game/base/jobs/building_ui.h"
#include "game/base/jobs/upgrade_without_building.h"
#include "game/base/jobs/upgrades.h"
#include "game/combat/special/teleport.h"
#include "game/combat/towers/tower.h"
#include "game/combat/towers/tower_model_manager.h"
#include "game/combat/units/home_wave.h"
#include "game/core/home/achievements_manager.h"
#include "game/core/home/save_load_manager.h"
#include "game/core/home/territory_records_links.h"
#include "game/core/home/tutorial_overlay_links.h"
#include "game/core/producers/teleport_manager.h"
#include "game/core/producers/titanium_mine_script.h"
#include "game/core/stores/tutorial_progress.h"
#include "game/core/ui/convert_seconds_to_string.h"
#include "game/core/ui/messenger.h"
#include "game/core/ui/warning_text.h"
#include "game/core/wallet/resources_script.h"

namespace game {

// What a job keeps between its steps.
struct Upgrades::Job {
  // References rather than pointers, because the building can be destroyed while the routine waits
  // for a frame or a payment. CountDown tests both at the start of a pass.
  engine::Ref<engine::GameObject> building;
  engine::Ref<Tower> tower;
  // The full time in seconds, kept apart from the time left so that the overlay's bar can show the
  // finished share.
  float upgradeTime = 0;
  int expPoints = 0;
  // Read by Complete for the extra "instUpg" banner. The payment itself goes by the routine's
  // parameter.
  bool instant = false;
  // Decides whether completion raises the level, and whether a cancel removes the building or just
  // unmarks it.
  bool firstBuild = false;
};

float Upgrades::TimeLeftOf(float total, engine::DateTime start, engine::DateTime now) {
  // With a full time of 600 s, a start 200 s ago gives 400 and a start 900 s ago gives -300. The
  // negative value is kept, as CreditProducerOvershoot turns it into production.
  double elapsed = (now - start).TotalSeconds();
  if (elapsed < 0) {
    // The clock was moved forward when the job started and back since: the start counts as now,
    // so the job never runs longer than its full time.
    engine::LogException(engine::GameError("Qh7RtV2mXc - A building job starts in the future (" + start.ToString() +
                                           "); it counts from now."));
    elapsed = 0;
  }
  // The subtraction and the limit are done in double, and the result is narrowed to float last, so
  // a very old start is cut to the lowest value before the conversion.
  return float(std::max(double(total) - elapsed, double(kLowestTimeLeft)));
}

// The Job lives in this routine's frame and CountDown works on it by reference. That holds because
// CountDown is awaited here, so the frame outlives it.
engine::Routine Upgrades::StartUpgrade(engine::GameObject* buildingObject, float upgradeTime,
                                       std::optional<float> timeLeft, int titaniumPrice, int diamondPrice,
                                       int expPoints, bool instantUpgrade, bool firstBuild) {
  Job job;
  job.building = engine::Ref<engine::GameObject>(buildingObject);
  job.tower = engine::Ref<Tower>(buildingObject ? buildingObject->GetComponent<Tower>() : nullptr);
  job.upgradeTime = upgradeTime;
  job.expPoints = expPoints;
  job.instant = instantUpgrade;
  job.firstBuild = firstBuild;
  // Tested before any member is touched. Returning here also skips the common end below, which
  // would otherwise clear the running job's flags. A null building or one without a Tower leaves
  // here too, with the same warning.
  if (upgradeRoutineRunning || !job.tower) {
    // One job at a time, also between two presses in one frame: the running job is left alone.
    ShowWarning("oneUpgOnly", WarningText::kRed);
    co_return;
  }

  // 1. Start. A confirmation left over from an earlier job never reaches this one, and only a job
  // given its time left is a resumed one.
  objectBeingUpgraded = job.building;
  // Raised before the first co_await, so a second start in the same frame already meets it in the
  // test above.
  upgradeRoutineRunning = true;
  // Having a value is what counts, not its sign: a job resumed with -300 s is still a resumed one
  // and must not get a new start time.
  returnToUpgrade = timeLeft.has_value();
  upgradeCanceled = finishUpgradeImmediately = false;
  diamondsUntillFin = 0;
  // Counted up before the payment, so a question about an earlier job stops matching even if this
  // start is refused further down.
  ++jobSerial_;
  HideCommandPanel(true);
  DeselectPicked(job.building.get());
  // CanUpgrade works over the home records, so a start that finds none yet gives them one frame to
  // appear.
  if (Territories() && !Territories()->TowerRecords(Territories()->HomeTerritory()))
    co_await engine::WaitForNextFrame();

  bool started = false;
  // The loop body runs once. It lets a refusal leave with break and still reach the common end,
  // with `started` left false.
  do {
    // 2. One job at a time, over the home records.
    if (!Territories() || !job.building || !Territories()->CanUpgrade(job.building.get())) {
      ShowWarning("oneUpgOnly", WarningText::kRed);
      break;
    }
    // 3. Payment: power cells of an instant job first, then titanium.
    if (ResourcesScript* wallet = resourcesScript.get()) {
      if (instantUpgrade) {
        co_await wallet->Check(0, -diamondPrice, 0, 0);
        // The outcome is read from the wallet after the wait. The reference is tested again
        // because the component may have gone away meanwhile.
        if (!resourcesScript || !resourcesScript->enoughDiamonds) break;
      }
      // Amounts to pay are passed as negatives, so a price of 500 goes in as -500.
      // InstantUpgradeFinish and RefreshUpgrade pass a titanium price of 0.
      co_await resourcesScript->Check(0, 0, -titaniumPrice, 0);
      if (!resourcesScript || !resourcesScript->enoughTitanium) break;
    } else if (instantUpgrade || titaniumPrice > 0) {
      break;  // nobody can take the price
    }
    // The payment may have taken several frames, so the tower is tested again before it is
    // dereferenced below.
    if (!job.tower) break;

    // 4. Set-up.
    if (upgradeWithoutBuilding) upgradeWithoutBuilding->watchSecretUpgrade = false;
    InventorStarts(job.building.get());
    Tower& tower = *job.tower;
    // Set before ActualizationOfTerritoryInfo further down, which refreshes the records from the
    // scene and must find the building marked already.
    tower.upgrading = true;
    // RefreshUpgrade computes the time left from this and upgStartTime. The total is written for
    // new and resumed jobs alike, but the start for new ones alone, so a resume does not restart
    // the count.
    tower.upgTotalTime = upgradeTime;
    tower.firstBuild = firstBuild;
    defenseUI = engine::Ref<BuildingUI>(job.building->GetComponent<BuildingUI>());
    // A resumed job whose time ran out during the absence completes in the first pass of
    // CountDown, so its bar is not shown.
    if (defenseUI && defenseUI->upgSlider && (!timeLeft || *timeLeft > 0)) defenseUI->upgSlider->SetActive(true);
    if (!returnToUpgrade) {
      upgradeTimeLeft = upgradeTime;
      tower.upgStartTime = engine::Clock::Now();
      if (!firstBuild) Territories()->StartedUpg(job.building.get());
      // A producer's store is emptied into the wallet before its level changes under it.
      if (job.building->name() == "Teleport" && teleportManager) teleportManager->CollectCoins();
      if (job.building->name() == "Titanium Mine" && titaniumMineScript) titaniumMineScript->CollectTitanium();
    } else if (timeLeft) {
      upgradeTimeLeft = *timeLeft;
    }
    if (Territories()) Territories()->ActualizationOfTerritoryInfo();
    RefreshPossibleUpgrades();
    started = true;
  } while (false);

  // A refused start has to let go of the building it put in objectBeingUpgraded. After a started
  // job CountDown has dealt with that member itself; it stays set when an attack wave stopped the
  // count.
  if (started)
    co_await CountDown(job);
  else
    objectBeingUpgraded = engine::Ref<engine::GameObject>();
  // End: every way out.
  upgradeRoutineRunning = false;
  // A confirmation that came too late to be used is dropped here, so it does not outlast the job.
  upgradeCanceled = finishUpgradeImmediately = false;
  RefreshPossibleUpgrades();
}

// A pass tests the building, then the end conditions, then takes off the frame's time, and last
// serves finish-now and cancel. The order matters: a time that had run out before the pass
// completes the job ahead of either confirmation.
engine::Routine Upgrades::CountDown(Job& job) {
  for (;;) {
    if (!job.building || !job.tower) {
      // The building went away under the job: nothing is left to finish.
      objectBeingUpgraded = engine::Ref<engine::GameObject>();
      ResetVariables();
      co_return;
    }
    const bool underAttack = baseAttacks && baseAttacks->underAttack;
    if (upgradeTimeLeft <= 0 || underAttack) {
      // An attack wave stops the count and leaves the job marked, to resume at the next load. A
      // time that ran out completes the job, even when a cancel was confirmed too late.
      if (!underAttack) Complete(job);
      co_return;
    }
    // Kept up to date while the job runs, so that FindInventor knows the building if the Inventor
    // turns up late. A Mine is stored as well, and FindInventor drops it.
    upgAfterInit = job.building;
    upgradeTimeLeft -= engine::Time::deltaTime();
    if (defenseUI) {
      // With a full time of 600 s and 450 s left the bar is filled to 150 / 600 = 0.25. The test
      // for a positive full time avoids a division by zero.
      if (defenseUI->upgSliderFillImg && job.upgradeTime > 0)
        defenseUI->upgSliderFillImg->SetFillAmount((job.upgradeTime - upgradeTimeLeft) / job.upgradeTime);
      // Rounded up, so a remaining 0.4 s still reads as 1 second rather than 0.
      if (defenseUI->upgSliderTimeLeft)
        defenseUI->upgSliderTimeLeft->text = ConvertSecondsToString::SecToString(int32_t(std::ceil(upgradeTimeLeft)));
    }
    if (finishBtn && finishBtn->gameObject()->activeInHierarchy()) {
      diamondsUntillFin = FinishNowPrice(upgradeTimeLeft);
      if (finishBtnPriceText) finishBtnPriceText->text = std::to_string(diamondsUntillFin);
    }
    if (finishUpgradeImmediately) {
      // Cleared before paying, so a refused payment leaves the job counting and does not ask the
      // wallet again on the next frame.
      finishUpgradeImmediately = false;
      if (diamondsUntillFin <= 0 || upgradeTimeLeft <= 0) {
        upgradeTimeLeft = 0;  // nothing left to buy: it completes on the next frame, free
      } else if (ResourcesScript* wallet = resourcesScript.get()) {
        co_await wallet->Check(0, -diamondsUntillFin, 0, 0);
        if (resourcesScript && resourcesScript->enoughDiamonds) {
          // Paying does not complete the job directly. The next pass finds 0 and goes through
          // Complete like a job that ran its course, and since 0 is not negative, no overshoot is
          // credited.
          upgradeTimeLeft = 0;
          ShowWarning("upgFinBought", WarningText::kGreen);
        }
      }
    }
    // The tower is tested again because the payment above may have waited for frames during which
    // the building disappeared.
    if (upgradeCanceled && job.tower) {
      Cancel(job);
      co_return;
    }
    co_await engine::WaitForNextFrame();
  }
}

void Upgrades::CreditProducerOvershoot(engine::GameObject* building, int newLevel) {
  // A job that ended while the game was away (time left below 0) produced through the overshoot,
  // at the Teleport's rate before its new set-up and at the Mine's rate of its new level, up to
  // the new level's limit.
  const float overshootHours = upgradeTimeLeft < 0 ? -upgradeTimeLeft / 3600.0f : 0.0f;
  // A level outside the table gives no value, and the callers then skip the credit instead of
  // reading past the end.
  auto atLevel = [newLevel](const auto& table) -> std::optional<float> {
    if (newLevel < 0 || size_t(newLevel) >= table.size()) return std::nullopt;
    return float(table[size_t(newLevel)]);
  };
  if (building->name() == "Teleport" && teleportManager) {
    // Read first, because SetTeleport below sets the Teleport up anew and the overshoot is paid at
    // the earlier rate.
    const float rate = teleportManager->coinsPerHour;
    teleportManager->SetTeleport();
    const Teleport* teleport = building->GetComponent<Teleport>();
    const std::optional<float> limit = teleport ? atLevel(teleport->teleportMaxCapacityByLvl) : std::nullopt;
    // At 100 coins per hour, 2 hours and 50 coins held, the sum is 250; with a limit of 200 the
    // Teleport ends at 200.
    if (overshootHours > 0 && limit)
      teleportManager->currentCoins = std::min(*limit, teleportManager->currentCoins + overshootHours * rate);
  } else if (building->name() == "Titanium Mine" && titaniumMineScript && overshootHours > 0) {
    TitaniumMineScript& mine = *titaniumMineScript;
    // The Mine's rate comes from its table at the new level, unlike the Teleport's. If either the
    // rate or the limit is missing, the progress stays as it is.
    const std::optional<float> rate = atLevel(mine.numberOfTitaniumPerHour);
    const std::optional<float> limit = atLevel(mine.titaniumMineMaxCapacityByLvl);
    if (rate && limit) mine.currentMineProgress = std::min(*limit, mine.currentMineProgress + overshootHours * *rate);
  }
}

int Upgrades::FinishNowPrice(float secondsLeft) const {
  // An unset secondsPerDiamondPrice gives 0 instead of a division by zero. CountDown takes a price
  // of 0 as nothing left to buy.
  if (secondsLeft <= 0 || secondsPerDiamondPrice <= 0) return 0;
  // A started block counts in full: 100 s at 60 s per power cell is 1.67 and costs 2.
  return int(std::ceil(secondsLeft / secondsPerDiamondPrice));
}

namespace {

// The main tutorials that a completed job starts or moves on.
void TutorialAtCompletion(const engine::GameObject& building, bool firstBuild, int level, int snipers) {
  const TutorialOverlays* tutorial = TutorialOverlays::InScene();
  engine::TutorialManager* overlay = tutorial ? tutorial->Tutorials() : nullptr;
  if (!overlay) return;
  const std::string& name = building.name();
  // The number tested for being done and the number started are separate ids: the Teleport tests 1
  // and starts 7, while "Tower 1" tests 4 and starts 3.
  if (firstBuild) {
    if (name == "Teleport" && !TutorialProgress::IsDone(1))
      overlay->StartTutorial(7);
    else if (name == "Titanium Mine" && !TutorialProgress::IsDone(1))
      overlay->StartTutorial(1);
    else if (name == "Tower 1" && snipers == 1 && !TutorialProgress::IsDone(4))
      overlay->StartTutorial(3);
  } else if (overlay->IsPlaying() && name == "Tower 1" && level == 1 && snipers == 1) {
    const int stage = overlay->CurrentStage(3);
    // Stages before 5 or after 8 are left alone, so a player who is not yet there, or already past
    // it, is not moved.
    if (stage >= 5 && stage <= 7) overlay->JumpToStage(8);
  }
}

}  // namespace

void Upgrades::Complete(Job& job) {
  engine::GameObject* building = job.building.get();
  Tower& tower = *job.tower;
  // The panel may still offer cancel and finish for this job, so it is hidden and its listeners
  // removed before the building changes.
  HideCommandPanel(true);
  DeselectPicked(building);
  if (job.firstBuild) {
    // A first build keeps the level it has, so a building placed at level 0 is finished at level
    // 0.
    tower.firstBuild = false;
    if (Territories()) Territories()->EndedUpg(building, tower.Level(), false);
  } else {
    // Kept because TowerUpgraded is told the level the building came from, after SetLevel has
    // already raised it: going from 3 to 4, the pool receives 3.
    const int oldLevel = tower.Level();
    tower.SetLevel(oldLevel + 1);
    if (Territories()) Territories()->EndedUpg(building, tower.Level(), false);
    if (TowerModelManager* pool = TowerModelManager::i.get()) pool->TowerUpgraded(tower.towerType, oldLevel);
    if (saveLoadManager && saveLoadManager->achievementsManager)
      saveLoadManager->achievementsManager->OnTowerUpgradeFinish(tower.Level());
  }
  // Comes after the level change, since the limits are those of the new level, and before
  // ResetVariables, which wipes the overshoot.
  CreditProducerOvershoot(building, tower.Level());
  // The Teleport's pile steps follow its new capacity.
  if (auto* teleport = building->GetComponent<Teleport>()) teleport->CalculatePercentage();
  InventorStops(building);
  // Cleared before the records are refreshed from the scene below, so that they pick the building
  // up as no longer upgrading.
  tower.upgrading = false;
  ResetVariables();
  if (expPointsManager) expPointsManager->UpdateExpPoints(job.expPoints);
  if (job.instant) ShowWarning("instUpg", WarningText::kGreen);
  if (messenger)
    messenger->ShowMessenger("TroopWarr", int(tower.towerType), -1, tower.Level(), 0, engine::Clock::Now(), "");
  if (Territories()) Territories()->ActualizationOfTerritoryInfo();
  // The pool chooses the model for the level just reached, so this has to follow SetLevel.
  if (TowerModelManager* pool = TowerModelManager::i.get())
    pool->ActivateProperModel(building, pool->TowerModelToShow(tower.towerType, tower.Level()));
  objectBeingUpgraded = engine::Ref<engine::GameObject>();
  // Without a save manager the count is 0, and neither of the "Tower 1" tutorial steps, which ask
  // for exactly 1, can match.
  const int snipers = saveLoadManager ? saveLoadManager->towersCount[size_t(TOWER_TYPES::TOWER1)] : 0;
  TutorialAtCompletion(*building, job.firstBuild, tower.Level(), snipers);
}

void Upgrades::Cancel(Job& job) {
  engine::GameObject* building = job.building.get();
  Tower& tower = *job.tower;
  DeselectPicked(building);
  upgradeCanceled = false;
  InventorStops(building);
  // Forgotten here so that an Inventor found later is not sent to a cancelled job.
  upgAfterInit = engine::Ref<engine::GameObject>();
  tower.upgrading = false;
  ResetVariables();
  // A cancelled first build is taken out of the counts, the records, the pool and the helper list
  // before Destroy, because these steps still need the object's name or its pointer.
  if (job.firstBuild) {
    if (saveLoadManager)
      for (int kind = 0; kind < SaveLoadManager::kTowerKinds; ++kind)
        if (saveLoadManager->towerNames[size_t(kind)] == building->name()) --saveLoadManager->towersCount[size_t(kind)];
    if (Territories()) Territories()->EndedUpg(building, 0, true);
    if (TowerModelManager* pool = TowerModelManager::i.get()) pool->RemoveFromPool(building);
    if (saveLoadManager)
      std::erase_if(saveLoadManager->helperTowers,
                    [building](const engine::Ref<engine::GameObject>& b) { return b.get() == building; });
    engine::Destroy(building);
  } else if (Territories()) {
    // A cancelled upgrade keeps the building at its present level, since the level is raised in
    // Complete alone.
    Territories()->EndedUpg(building, tower.Level(), false);
  }
  objectBeingUpgraded = engine::Ref<engine::GameObject>();
  ShowWarning("upgCanceled", WarningText::kRed);
}

void Upgrades::ResetVariables() {
  // Anything that needs the remaining or overshot time has to run before this call.
  upgradeTimeLeft = 0;
  returnToUpgrade = false;
  if (defenseUI && defenseUI->upgSlider) defenseUI->upgSlider->SetActive(false);
}

void Upgrades::InstantUpgradeFinish(engine::GameObject* building, int instantFinishPrice, int expPoints) {
  HideCommandPanel(true);
  // No time left is passed, so this counts as a new job with a full time of 0. Once the power
  // cells are paid, the first pass of CountDown completes it, unless an attack wave is running.
  StartCoroutine(StartUpgrade(building, 0, std::nullopt, 0, instantFinishPrice, expPoints, true, false));
}

void Upgrades::RefreshUpgrade(const std::vector<engine::Ref<engine::GameObject>>& buildings,
                              engine::GameObject* building) {
  // A repeated call after another load must not disturb the job already counting, nor overwrite
  // the members set below.
  if (upgradeRoutineRunning) return;
  auto upgrading = [](engine::GameObject* go) {
    Tower* tower = go ? go->GetComponent<Tower>() : nullptr;
    return tower && tower->upgrading;
  };
  if (!building)
    for (const engine::Ref<engine::GameObject>& b : buildings)
      if (upgrading(b.get())) {
        building = b.get();
        break;
      }
  if (!building)
    if (TowerModelManager* pool = TowerModelManager::i.get())
      for (const auto& [object, entry] : pool->PlayersTowerDic)
        if (!entry.isSet && upgrading(object.get())) {
          building = object.get();
          break;
        }
  Tower* tower = building ? building->GetComponent<Tower>() : nullptr;
  if (!tower) return;

  const float total = tower->upgTotalTime;
  const float timeLeft = TimeLeftOf(total, tower->upgStartTime, engine::Clock::Now());
  returnToUpgrade = true;
  objectBeingUpgraded = engine::Ref<engine::GameObject>(building);
  // A job that has already run out needs no Inventor, as it is about to complete.
  if (timeLeft > 0) {
    if (initialize)
      InventorStarts(building);
    else if (tower->towerType != TOWER_TYPES::TOWER8)
      upgAfterInit = building;
    // No routine is started during an attack wave. The building stays marked with its stored
    // start, so a later call can compute the time left afresh.
    if (baseAttacks && baseAttacks->underAttack) return;
  }
  // Both prices are 0, because the job was paid when it first started. The full time goes along
  // for the bar, and the experience is looked up again from the tables.
  StartCoroutine(StartUpgrade(building, total, timeLeft, 0, 0, FindExpByObjectBeingUpg(*tower, tower->firstBuild),
                              false, tower->firstBuild));
}

}  // namespace game
