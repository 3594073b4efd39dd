/*
 * Turns a troop's arrival at the castle into the end of the battle, and handles giving up. Update
 * keeps trying Initialize until the castle path is found; from then on the trigger passes units to
 * CastleEntered, which disarms the zone, stops the attackers and branches on the active scene. The
 * two winning branches work out whole rewards, open the result screen, close the recording and
 * write the log, and only then put the home territory back into PlayerData. That order matters,
 * because the attacked territory's number is read from the same key until it is overwritten.
 * LoseOfAttack follows its own route: log first, then home.
 */
#include "game/battle/enemy_finish_zone.h"

#include <cmath>
#include <limits>

#include "engine/object/game_object.h"
#include "engine/object/type_registry.h"
#include "engine/object/world.h"
#include "engine/physics/collider.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/battle/battle_end_links.h"
#include "game/battle/hero/hero_movement.h"
#include "game/battle/instantiate_warrior.h"
#include "game/battle/set_up_enemy_scene.h"
#include "game/battle/victory_defeat_ui.h"
#include "game/combat/paths/path.h"
#include "game/combat/units/unit_tags.h"
#include "game/combat/units/warrior.h"
#include "game/core/language/language_manager.h"
#include "game/core/stores/player_data.h"
#include "game/core/stores/player_data_keys.h"
#include "game/core/stores/scene_names.h"
#include "game/core/ui/dialog_ids.h"
#include "game/core/ui/fade_script.h"
#include "game/core/ui/modal_dialog_ui.h"
#include "game/map/event_stage_manager.h"

namespace game {

// The castle path and the hero picture are not listed here, since both are found while the scene
// runs.
void EnemyFinishZone::Fields(engine::FieldList<EnemyFinishZone>& f) {
  REDOUBT_FIELD(f, winOnMainScene);
  REDOUBT_FIELD(f, enemySceneEnemy);
  REDOUBT_FIELD(f, instantiateWarrior);
  REDOUBT_FIELD(f, fadeScript);
  REDOUBT_FIELD(f, modalDialog);
  REDOUBT_FIELD(f, coinWinPriceByTerr);
  REDOUBT_FIELD(f, titaniumWinPriceByTerr);
  REDOUBT_FIELD(f, partsWinPriceByTerr);
  REDOUBT_FIELD(f, diamondWinPriceByTerr);
  REDOUBT_FIELD(f, once);
}

void EnemyFinishZone::Methods(engine::MethodList<EnemyFinishZone>& m) {
  REDOUBT_METHOD(m, LoseOfAttack);
  REDOUBT_METHOD(m, SaveAndGoHome);
}

namespace {

// A reward cut towards zero; a value that is not finite or beyond the whole numbers pays nothing.
int Cut(double value) {
  // The range is tested before the cast because converting a double that int cannot hold is
  // undefined in C++. For example 1520.75 gives 1520 and -0.5 gives 0, while 2147483647.0 already
  // counts as too large and gives 0.
  if (!std::isfinite(value) || std::fabs(value) >= double(std::numeric_limits<int32_t>::max())) return 0;
  return int(std::trunc(value));
}

// The entry of a per-territory table; 0 for a territory the table does not hold.
int ByTerritory(const std::vector<int>& table, int territory) {
  // WinEnemyBase passes -1 when no set-up is loaded, which ends here as 0. With a table of 60
  // entries, territory 59 is read and 60 gives 0.
  return territory >= 0 && size_t(territory) < table.size() ? table[size_t(territory)] : 0;
}

template <class T>
T* Loaded() {
  // The search runs anew on each call, so no pointer to a scene's component is kept between calls.
  return engine::GameObject::FindObjectOfType<T>();
}

bool InEventBase() {
  const EnemySceneSetUp* setUp = Loaded<EnemySceneSetUp>();
  return setUp && setUp->IsEventBase();
}

void GoHomeWrapper() {
  if (auto* home = Loaded<HomeReturn>()) home->GoHomeWrapper();
}

void EndReplay() {
  if (auto* recorder = Loaded<BattleRecordEnd>()) recorder->EndOfReplay();
}

std::string WriteToLog(bool win, int terrNumber, bool baseAttack, const std::string& enemyName) {
  auto* recorder = Loaded<BattleRecordEnd>();
  return recorder ? recorder->WriteToLog(win, terrNumber, baseAttack, enemyName) : std::string();
}

}  // namespace

void EnemyFinishZone::Update() {
  // A frame without a match leaves path empty, so the search is repeated on the next frame and
  // stops after the first success.
  if (!path) Initialize();
}

void EnemyFinishZone::Initialize() {
  for (Path* candidate : engine::GameObject::FindObjectsOfType<Path>()) {
    if (candidate->gameObject()->name().find("MainPath") == std::string::npos) continue;
    path = candidate;
    const int count = candidate->WaypointsCount();
    // A matching path without waypoints, or with an empty last one, is still kept as the path: the
    // search ends and the zone stays where it stands.
    if (count > 0 && candidate->Waypoints[size_t(count - 1)])
      transform()->SetPosition(candidate->Waypoints[size_t(count - 1)]->transform()->position());
    // The fade is started inside the loop so that the screen begins to clear only once a castle
    // path has been found.
    if (fadeScript) {
      fadeScript->isDone = false;
      fadeScript->startTimer = true;
      fadeScript->targetAlpha = 0;
    }
  }
}

void EnemyFinishZone::OnTriggerEnter(engine::Collider& other) { CastleEntered(other.gameObject()); }

void EnemyFinishZone::CastleEntered(engine::GameObject* unit) {
  if (!unit || !unit->CompareTag(unit_tags::kWarrior) || once) return;
  // Set before the steps below so that a second troop entering behind the first cannot pay the
  // rewards or write the log again.
  once = true;
  if (!instantiateWarrior) instantiateWarrior = InstantiateWarrior::InScene();
  const bool eventBase = InEventBase();
  StopAttackers(eventBase);
  for (engine::GameObject* decoy : engine::GameObject::FindGameObjectsWithTag(unit_tags::kSodaCan))
    if (!eventBase) engine::Destroy(decoy);

  const std::string scene = engine::SceneManager::GetActiveSceneName();
  // Under any other scene name the attackers are still stopped and the zone stays disarmed, but no
  // result follows.
  if (scene == scene_names::kEnemy) {
    // The event base's stage manager ends the stage from its own castle flag.
    if (eventBase) {
      // Every stage can end at the castle, the sixth only there.
      once = false;
      MarkCastleEntered();
    } else {
      WinEnemyBase();
    }
  } else if (scene == scene_names::kMain) {
    LoseHomeBase();
  } else if (scene == scene_names::kMultiplayerEnemy) {
    WinMultiplayer();
  }
}

// Puts the units in play to sleep and marks their fight as over. With keepThem they stay in the
// scene asleep; otherwise they are destroyed as well.
void EnemyFinishZone::StopAttackers(bool keepThem) {
  if (!instantiateWarrior) return;
  for (auto& [type, units] : instantiateWarrior->troopsInPlay)
    for (const auto& unit : units) {
      if (!unit) continue;
      if (auto* troop = unit->GetComponent<Warrior>()) {
        troop->SetState(Warrior::STATES::SLEEPING);
        troop->fightIsOver = true;
      } else if (auto* hero = unit->GetComponent<HeroMovement>()) {
        hero->SetState(HeroMovement::STATES::SLEEPING);
        hero->SetFightIsOver(true);
      } else {
        // A unit that is neither a Warrior nor a hero is left untouched, so it is not destroyed
        // either.
        continue;
      }
      if (!keepThem) engine::Destroy(unit->gameObject());
    }
}

void EnemyFinishZone::WinEnemyBase() {
  const EnemySceneSetUp* setUp = Loaded<EnemySceneSetUp>();
  const int territory = setUp ? setUp->TerritoryNum() : -1;
  const int coins = setUp ? Cut(setUp->CoinReward()) : 0;
  const int titanium = setUp ? Cut(setUp->TitReward()) : 0;
  const int parts = ByTerritory(partsWinPriceByTerr, territory);
  const int powerCells = ByTerritory(diamondWinPriceByTerr, territory);
  // The same cut amounts go to PlayerData, the result screen and the recorder, so the three agree.
  PlayerData::SetInt(player_data_keys::kCoinWinPrice, coins);
  PlayerData::SetInt(player_data_keys::kTitaniumWinPrice, titanium);
  PlayerData::SetInt(player_data_keys::kPartsWinPrice, parts);
  PlayerData::SetInt(player_data_keys::kDiamondWinPrice, powerCells);
  // The attacked territory is copied before the last line of this method replaces it. With
  // territory 12 attacked and home 3, this key and the log get 12, and kTerritoryNum ends as 3.
  PlayerData::SetInt(player_data_keys::kVictoryOnTerritory, PlayerData::GetInt(player_data_keys::kTerritoryNum, -1));

  OpenResultScreen(coins, titanium, parts, powerCells, true);

  if (auto* recorder = Loaded<BattleRecordEnd>()) {
    // The recording is closed and given its rewards before WriteToLog below writes the replay.
    recorder->EndOfReplay();
    recorder->SetRewards(coins, titanium, parts, powerCells);
  }
  WriteToLog(true, PlayerData::GetInt(player_data_keys::kTerritoryNum, -1), true, "Conquering base");
  PlayerData::SetInt(player_data_keys::kTerritoryNum, PlayerData::GetInt(player_data_keys::kHomeTerr, -1));
}

void EnemyFinishZone::WinMultiplayer() {
  PlayerData::SetInt(player_data_keys::kWinInMulti, 1);
  auto* opponent = Loaded<MultiplayerAttackEnd>();
  int amounts[4] = {0, 0, 0, 0};
  if (opponent) {
    for (int kind = 0; kind < 4; ++kind) amounts[kind] = Cut(opponent->RealReward(kind));
    // The opponent must hold the whole rewards before its EndOfAttack below starts an upload that
    // reports them.
    opponent->SetWinPrices(amounts[0], amounts[1], amounts[2], amounts[3]);
  }
  // No return callback is passed here; for a take-back the button gets its own listener further
  // down.
  OpenResultScreen(amounts[0], amounts[1], amounts[2], amounts[3], false);

  EndReplay();
  const bool takeBack = PlayerData::GetInt(player_data_keys::kTakeBack, 0) == 1;
  if (opponent) {
    // The log needs the opponent's territory and name, so without an opponent neither the log nor
    // the upload step runs.
    const std::string replay = WriteToLog(true, opponent->AttackedTerr(), takeBack, opponent->DisplayEnemyName());
    opponent->EndOfAttack(replay);
  }
  if (takeBack) {
    VictoryDefeatUI* screen = instantiateWarrior ? instantiateWarrior->victoryDefeatUI.get() : nullptr;
    if (screen && screen->button)
      screen->button->onClick.AddListener([] {
        // The opponent is looked up at the click, which comes long after this method has returned,
        // instead of holding a pointer from now.
        if (auto* found = Loaded<MultiplayerAttackEnd>()) found->GoHome();
      });
    PlayerData::SetInt(player_data_keys::kWinInMultiTerr, PlayerData::GetInt(player_data_keys::kTerritoryNum, -1));
  }
  PlayerData::SetInt(player_data_keys::kTerritoryNum, PlayerData::GetInt(player_data_keys::kHomeTerr, -1));
}

void EnemyFinishZone::LoseHomeBase() {
  EndReplay();
  // The flag speaks for the attackers: it turns true when the home base loses, while the waves
  // below are told false because the defence did not hold.
  winOnMainScene = true;
  if (auto* waves = Loaded<HomeWaveEnd>()) waves->EndOfAttack(false);
}

void EnemyFinishZone::OpenResultScreen(int coins, int titanium, int parts, int powerCells, bool goHome) {
  if (!instantiateWarrior) return;
  InstantiateWarrior& attack = *instantiateWarrior;
  attack.EndOfAttack();
  // With no valid hero index, such as -1, heroSprite keeps its earlier value, which is empty at
  // first.
  if (attack.selectedHero >= 0 && size_t(attack.selectedHero) < attack.heroRenders.size())
    heroSprite = attack.heroRenders[size_t(attack.selectedHero)];
  VictoryDefeatUI* screen = attack.victoryDefeatUI.get();
  if (!screen) return;
  screen->MarkCastleWin();
  // An empty function stands for "no return from here". The casualty counts are read after the
  // attack's EndOfAttack above, so they include whatever that call stores.
  screen->VictoryDefeatScreenConstructor(false, goHome ? std::function<void()>(GoHomeWrapper) : std::function<void()>(),
                                         PlayerData::GetInt(player_data_keys::kDestroyedTroops1, 0),
                                         PlayerData::GetInt(player_data_keys::kDestroyedTroops2, 0),
                                         PlayerData::GetInt(player_data_keys::kDestroyedTroops3, 0),
                                         PlayerData::GetInt(player_data_keys::kDestroyedTroops4, 0),
                                         PlayerData::GetInt(player_data_keys::kDestroyedDron, 0), attack.HeroDeadInt(),
                                         heroSprite, coins, titanium, parts, powerCells);
}

// ---- give-up and defeat ----

void EnemyFinishZone::LoseOfAttack() {
  if (!instantiateWarrior) instantiateWarrior = InstantiateWarrior::InScene();
  const bool eventBase = InEventBase();
  if (!eventBase) {
    const InstantiateWarrior* attack = instantiateWarrior.get();
    // One destroyed troop or a dead hero is enough for a replay; giving up with no losses goes
    // home without a log entry.
    const bool lostSomething =
        attack && (attack->numOfDestWarrs > 0 || !attack->destroyedWarriors.empty() || attack->heroDead);
    if (lostSomething) WriteToReplayLog();
    SaveAndGoHome();
    return;
  }
  if (!modalDialog) return;
  ModalDialogUI& dialog = *modalDialog;
  dialog.ResetDialog();
  if (dialog.title) dialog.title->text = LanguageManager::getString("stEventGiveUpTit");
  if (dialog.desc)
    dialog.desc->text =
        LanguageManager::getString("stEventGiveUpDesc1") + "\n \n" + LanguageManager::getString("stEventGiveUpDesc2");
  if (dialog.btn1Text) dialog.btn1Text->text = LanguageManager::getString("stEventGiveUpBtn1");
  if (dialog.btn2Text) dialog.btn2Text->text = LanguageManager::getString("stEventGiveUpBtn2");
  // The listeners run after this method has returned, so they capture these references by value
  // and test them at the click.
  engine::Ref<ModalDialogUI> shown = modalDialog;
  engine::Ref<EnemyFinishZone> self(this);
  if (dialog.btn1)
    dialog.btn1->onClick.AddListener([shown] {
      if (shown) shown->CloseDialog(dialog_ids::kGiveUp);
    });
  if (dialog.btn2)
    dialog.btn2->onClick.AddListener([shown, self] {
      if (self) self->SaveAndGoHome();
      if (shown) shown->CloseDialog(dialog_ids::kGiveUp);
    });
  // With the close button hidden, the question is answered through one of the two buttons.
  if (dialog.closeBtn) dialog.closeBtn->gameObject()->SetActive(false);
  dialog.ShowDialog(dialog_ids::kGiveUp);
}

// Logs a lost battle for the multiplayer and enemy scenes and does nothing in others. The
// recording is closed before the log is written, as after a win.
void EnemyFinishZone::WriteToReplayLog() {
  const std::string scene = engine::SceneManager::GetActiveSceneName();
  if (scene == scene_names::kMultiplayerEnemy) {
    EndReplay();
    auto* opponent = Loaded<MultiplayerAttackEnd>();
    WriteToLog(false, PlayerData::GetInt(player_data_keys::kTerritoryNum, -1),
               PlayerData::GetInt(player_data_keys::kTakeBack, 0) == 1,
               opponent ? opponent->DisplayEnemyName() : std::string());
  } else if (scene == scene_names::kEnemy) {
    EndReplay();
    WriteToLog(false, PlayerData::GetInt(player_data_keys::kTerritoryNum, -1), true, enemySceneEnemy);
  }
}

void EnemyFinishZone::MarkCastleEntered() {
  auto* setUp = Loaded<SetUpEnemyScene>();
  // The stage manager named by the set-up comes first; a search of the loaded scenes is used when
  // there is no set-up or its reference is of another type.
  auto* stages = setUp ? dynamic_cast<EventStageManager*>(setUp->eventStageManager.get()) : nullptr;
  if (!stages) stages = Loaded<EventStageManager>();
  if (stages) stages->castleEntered = true;
}

// The event flag is a static member, so it outlives the scene that is being left and can be read
// afterwards.
void EnemyFinishZone::SaveAndGoHome() {
  // Leaving the event base this way ends the event: the map restarts its window.
  if (InEventBase()) EventStageManager::eventAttackEnd = true;
  if (instantiateWarrior) instantiateWarrior->EndOfAttack();
  GoHomeWrapper();
}

REDOUBT_COMPONENT(EnemyFinishZone)

}  // namespace game
