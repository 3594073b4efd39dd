// "MultiplayerEnemyScene": the end of a won attack, the result uploads, the take-back download and
// local record rewrite, and the no-connection dialog with its retry codes.
//
// Every server step first runs the probe; without a connection the step's retry code (1 opponent
// map, 2 take-back download, 3 take-back upload and rewrite, 4 victory upload, 5 loss upload) is
// kept and dialog 8 offers giving up or retrying exactly that step. The uploads' replies are not
// read, but a transport failure counts as no connection: the victory upload's rewards ("CoinWinPrice"
// ... "DestroydTroopDurMultiAttack", "WinInMulti") are booked and the take-back rewrite made only
// once its upload went through. A replay text holding "!", "|" or ";" would split the defender's
// reply, so it is sent as the empty text (logged "Hc6RtY1pWq").
#include <string>
#include <vector>

#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/services/clock.h"
#include "engine/services/files.h"
#include "engine/services/json.h"
#include "engine/services/log.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/battle/instantiate_warrior.h"
#include "game/battle/pickable_on_multi_enemy_territory.h"
#include "game/combat/special/energy_booster_script.h"
#include "game/combat/towers/tower.h"
#include "game/combat/towers/tower_model_manager.h"
#include "game/core/language/language_manager.h"
#include "game/core/stores/map_section.h"
#include "game/core/stores/player_data.h"
#include "game/core/stores/player_data_keys.h"
#include "game/core/stores/player_files.h"
#include "game/core/stores/save_load.h"
#include "game/core/ui/container_cleaner.h"
#include "game/core/ui/dialog_ids.h"
#include "game/core/ui/fade_script.h"
#include "game/core/ui/modal_dialog_ui.h"
#include "game/core/ui/number_text.h"
#include "game/multiplayer/find_multiplayer_enemy.h"
#include "game/multiplayer/replay_log.h"
#include "game/net/game_server.h"
#include "game/net/server_reply.h"

namespace game {
namespace {

// An unset reference is skipped, so a scene without one of the optional buttons still runs
// through.
void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

void SetText(const engine::Ref<engine::Text>& label, const std::string& text) {
  if (label) label->text = text;
}

// The replay as it may travel: a text that would split the defender's reply goes as the empty text.
std::string SendableReplay(const std::string& replay) {
  // One matching character anywhere drops the whole text: "a;b" becomes "", while "a,b" travels
  // unchanged because a comma does not split the reply at this level.
  if (replay.find_first_of("!|;") == std::string::npos) return replay;
  engine::LogException(
      engine::GameError("Hc6RtY1pWq - The replay holds a separator of the server's replies; it is sent empty."));
  return "";
}

// Either kind of failure counts. An error the server words inside a reply that did arrive does
// not, so such a reply passes as an upload that went through.
bool TransportFailed(const ServerCall& call) { return call.isNetworkError() || call.isHttpError(); }

}  // namespace

// ---- the end of a won attack ----

void FindMultiplayerEnemy::EndOfAttack(const std::string& fightReplay) {
  // Kept in the member because the uploads read it later, some of them from a retry long after
  // this call's argument is gone.
  figthReplay = fightReplay;
  // Counted by the home scene only once the victory upload went through.
  PlayerData::SetInt(player_data_keys::kWinInMulti, 0);
  if (fadeScript) fadeScript->FadeIn();
  // The scene is stripped of the battle first: standing towers, rubble tagged "DestroyedTw", then
  // whatever the "Container" holders' cleaners remove. The tower list is cleared below, so nothing
  // keeps pointing at the destroyed towers.
  for (const auto& tower : towersInScene)
    if (tower) engine::Destroy(tower.get());
  for (engine::GameObject* rubble : engine::GameObject::FindGameObjectsWithTag("DestroyedTw")) engine::Destroy(rubble);
  for (engine::GameObject* holder : engine::GameObject::FindGameObjectsWithTag("Container"))
    if (auto* cleaner = holder->GetComponent<ContainerCleaner>()) cleaner->Clean();
  Show(mergeTroopsBtn, false);
  towersInScene.clear();
  if (instantiateWarrior) instantiateWarrior->HideSendWarrObjects();
  attacking = false;
  helperTowers.clear();
  // A missing key reads as 0, an ordinary attack. That branch sends nothing yet: it offers the
  // place button, and SetDefenseAndWriteToDatabase uploads the victory later, with the towers
  // found in the scene by then. A take-back has no such step and uploads at once.
  if (PlayerData::GetInt(player_data_keys::kTakeBack, 0) == 0) {
    Show(placeButton, true);
    // The braces hold the addresses of the six members, so no reference is copied. They must share
    // one type for the list to deduce; a button of another type needs its own Show call.
    for (const auto* hidden :
         {&mapButton, &flareBtn, &artilleryButton, &healingAbilityBtn, &rescueButton, &stopWarrButton})
      Show(*hidden, false);
    if (pickableOnMultiEnemyTerritory) pickableOnMultiEnemyTerritory->EndOfAttack();
  } else if (PlayerData::CheckConnection(true)) {
    typeOfBattle = "BA";
    StartCoroutine(ControlTakenBack(userID, controlledTerrIndex, typeOfBattle));
  } else {
    // The battle type need not be set here, because the retry for code 3 passes "BA" itself.
    noIntError = 3;
    NoInternetPanel();
  }
  if (pickableOnMultiEnemyTerritory && pickableOnMultiEnemyTerritory->flareActive)
    pickableOnMultiEnemyTerritory->ChangeFlareState();
  if (fadeScript) fadeScript->FadeOut();
}

// ---- the victory upload ----

std::string FindMultiplayerEnemy::ListToInfoString(const std::vector<std::string>& texts) {
  // An empty list is sent as the server's null word, so a territory left without towers differs
  // from an empty field. Otherwise "a" and "b" join to "a|b", with no separator at either end.
  if (texts.empty()) return std::string(ServerReply::kNull);
  std::string joined;
  for (const std::string& text : texts) joined += (joined.empty() ? "" : "|") + text;
  return joined;
}

// Also the retry for code 4, so it must bear being run again from the top: the probe, the tower
// list and the time are all made afresh on each run.
void FindMultiplayerEnemy::SetDefenseAndWriteToDatabase() {
  if (PickableOnMultiEnemyTerritory* picking = pickableOnMultiEnemyTerritory.get();
      picking && picking->isSelected && picking->go)
    picking->OnPickableTransformDeselectedEnemy(picking->go.get());
  if (towerModelManager) towerModelManager->DontDestroyArrows();
  // Probed before the fade, so the early return leaves no faded screen behind the dialog.
  if (!PlayerData::CheckConnection(true)) {
    noIntError = 4;
    NoInternetPanel();
    return;
  }
  if (fadeScript) fadeScript->FadeIn();
  std::vector<std::string> texts;
  // Read once before the loop, so the towers of one upload share the same time.
  const std::string now = engine::Clock::Now().ToString();
  for (const Tower* tower : engine::GameObject::FindObjectsOfType<Tower>()) {
    const engine::Vector3 at = tower->transform()->position();
    // Nine comma-separated fields. A level 0 tower of type 4 on territory 3 gives
    // "3,x,z,0,False,now,0,False,4". After the territory come the same eight fields, in the same
    // order, that SetEnemyControlledTerr reads from a take-back reply; keep the two in step.
    texts.push_back(std::to_string(attackedTerr) + "," + GameServer::Real(at.x) + "," + GameServer::Real(at.z) + "," +
                    std::to_string(tower->Level()) + "," + (tower->upgrading ? "True" : "False") + "," + now +
                    ",0,False," + std::to_string(int(tower->towerType)));
  }
  typeOfBattle = "CA";
  StartCoroutine(MultiEnemyDefeated(userID, multiName, multiEnemyID, attackedTerr, ListToInfoString(texts), "CA"));
}

// The strings are taken by value on purpose: the routine goes on after co_await, when the caller's
// temporaries, such as the joined tower text, are gone. References would dangle.
engine::Routine FindMultiplayerEnemy::MultiEnemyDefeated(std::string userId, std::string name, int enemyID,
                                                         int territory, std::string towerInfo, std::string battleType) {
  // An index outside the list gives an empty name instead of reading past its end, and the version
  // is then looked up for that empty name.
  const std::string enemy =
      territory >= 0 && size_t(territory) < enemies.size() ? enemies[size_t(territory)] : std::string();
  ServerCall call = GameServer::Post(GameServer::kMultiEnemyDefeatedFileUploadTGversionCurrentEnemy,
                                     {{"userID", userId},
                                      {"userName", name},
                                      {"enemyID", std::to_string(enemyID)},
                                      {"defTerr", std::to_string(territory)},
                                      {"TGversion", LocalTGVersion(enemy)},
                                      {"towerInfo", towerInfo},
                                      {"timeOfOrigin", engine::Clock::Now().ToString()},
                                      {"figthReplay", SendableReplay(figthReplay)},
                                      {"typeOfBattle", battleType}});
  co_await call;
  // The fade begun by SetDefenseAndWriteToDatabase is undone first, so that the dialog can be
  // seen. Returning here also skips GoHome, which keeps the scene and its towers for the retry.
  if (TransportFailed(call)) {
    if (fadeScript) fadeScript->FadeOut();
    noIntError = 4;
    NoInternetPanel();
    co_return;
  }
  BookWinPrices();
  PlayerData::SetInt(player_data_keys::kOponentEXP, enemyExp);
  // Two counts are added: the warriors in the destroyed list and the separate running number. With
  // 3 listed and a number of 2, 5 is stored; without the spawner, 0.
  PlayerData::SetInt(
      player_data_keys::kDestroydTroopDurMultiAttack,
      instantiateWarrior ? int(instantiateWarrior->destroyedWarriors.size()) + instantiateWarrior->numOfDestWarrs : 0);
  // Turns over the 0 written by EndOfAttack. It is set after the prices and counts that belong to
  // the win and before GoHome, so they are all in place when the scene is left.
  PlayerData::SetInt(player_data_keys::kWinInMulti, 1);
  GoHome();
}

// ---- a lost attack ----

void FindMultiplayerEnemy::MultiBattleLostVoid(const std::string& fightReplay) {
  figthReplay = fightReplay;
  // Set before the probe, because the retry for code 5 sends this member and would otherwise
  // repeat the type of an earlier step.
  typeOfBattle = takingBack ? "BA" : "CA";
  if (PlayerData::CheckConnection(true)) {
    StartCoroutine(MultiBattleLost(userID, multiEnemyID, typeOfBattle));
  } else {
    noIntError = 5;
    NoInternetPanel();
  }
}

engine::Routine FindMultiplayerEnemy::MultiBattleLost(std::string userId, int enemyID, std::string battleType) {
  ServerCall call =
      GameServer::Post(GameServer::kMultiBattleLostFileUpload, {{"userID", userId},
                                                                {"enemyID", std::to_string(enemyID)},
                                                                {"figthReplay", SendableReplay(figthReplay)},
                                                                {"userName", PlayerData::playerNickName},
                                                                {"typeOfBattle", battleType}});
  co_await call;
  // The code is set again here since the connection can drop between the probe and the end of the
  // upload.
  if (TransportFailed(call)) {
    noIntError = 5;
    NoInternetPanel();
  }
}

// Reached for a lost attack and also from the no-connection dialog when the player gives up,
// whichever step had failed.
void FindMultiplayerEnemy::GoHomeLoseAttack() {
  // Disabled first, so that a second press cannot start the same ending again.
  if (rescueButton)
    if (auto* button = rescueButton->GetComponent<engine::Button>()) button->interactable = false;
  if (ReplayLog* recorder = replayLog.get()) {
    recorder->EndOfReplay();
    // The recording is closed before it is written out, and the text made here replaces any
    // earlier one. Without a recorder, the text already held is sent.
    figthReplay = recorder->WriteToLog(false, attackedTerr, takingBack, DisplayEnemyName());
  }
  MultiBattleLostVoid(figthReplay);
  GoHome();
}

// ---- the take-back ----

engine::Routine FindMultiplayerEnemy::TakeControlBack(std::string userId, int territory) {
  // Unlike the uploads, this reply is used: its text becomes the territory that is built next.
  ServerCall call = GameServer::Post(GameServer::kTakeControlBackTGVersionV2,
                                     {{"userID", userId}, {"terrIndex", std::to_string(territory)}});
  co_await call;
  SetEnemyControlledTerr(call.Text());
}

// Reads the reply by position: 0 the name, 1 the enemy's id, 2 the experience, 5 the version, and
// from 6 on one tower an item. A reply that does not read, or has fewer than six items, leaves the
// labels alone and builds a territory with no towers and an empty version.
void FindMultiplayerEnemy::SetEnemyControlledTerr(const std::string& reply) {
  const std::vector<std::string> items = ServerReply::List(reply).value_or(std::vector<std::string>{});
  std::string tgVersion;
  engine::Json towers = engine::Json::array();
  if (items.size() >= 6) {
    SetText(displayEnemyName, items[0]);
    multiEnemyID = std::atoi(items[1].c_str());
    SetText(enemyExpPoints, N0(int64_t(std::atoll(items[2].c_str()))));
    // The two reward labels show this object's own maxima, not values from the reply.
    SetText(pcRewardVal, std::to_string(maxPcRew));
    SetText(partsRewardVal, std::to_string(maxPartsRew));
    tgVersion = items[5];
    for (size_t i = 6; i < items.size(); ++i) {
      // An item without a comma cannot be a tower and is passed over without a log entry; only one
      // that looks like a tower and fails to read is logged.
      if (items[i].find(',') == std::string::npos) continue;
      const std::vector<std::string> f =
          ServerReply::Split(items[i], ServerReply::kFieldSeparator).value_or(std::vector<std::string>{});
      // strtod sets this to the first character it did not use. A coordinate counts only if that
      // is the text's end, so "12x" is refused where atoi would have taken 12.
      char* end = nullptr;
      const double x = f.size() == 8 ? std::strtod(f[0].c_str(), &end) : 0;
      const bool xOk = f.size() == 8 && end && *end == '\0';
      const double z = f.size() == 8 ? std::strtod(f[1].c_str(), &end) : 0;
      const bool zOk = f.size() == 8 && end && *end == '\0';
      const std::optional<engine::DateTime> start = f.size() == 8 ? engine::DateTime::Parse(f[4]) : std::nullopt;
      // With any other number of fields the level and kind become -1, so the single test below
      // refuses the item without touching a missing field.
      const int level = f.size() == 8 ? std::atoi(f[2].c_str()) : -1;
      const int kind = f.size() == 8 ? std::atoi(f[7].c_str()) : -1;
      // The empty kind is tested apart because atoi turns an empty text into 0, which could pass
      // for a real tower type.
      if (!xOk || !zOk || !start || level < 0 || !IsTowerType(kind) || f[7].empty()) {
        engine::LogException(
            engine::GameError("Yd3KqP7wNs - An item of the take-back reply does not read; it is skipped."));
        continue;
      }
      // The item "12.5,-3,2,FALSE,start,0,FALSE,4" becomes position 12.5, 0, -3, level 2 and type
      // "4". Flags count as set only when spelled "TRUE" and are stored as "True" or "False"; the
      // type and the total time stay texts while the level is a number.
      towers.push_back({{"position", {{"x", x}, {"y", 0}, {"z", z}}},
                        {"Id", "-19456"},
                        {"level", level},
                        {"name", std::string(TwTypeToName(kind))},
                        {"Upgrading", f[3] == "TRUE" ? "True" : "False"},
                        {"upgStartTime", start->ToString()},
                        {"UpgTotalTime", f[5]},
                        {"UpgfirstBuild", f[6] == "TRUE" ? "True" : "False"},
                        {"towerType", std::to_string(kind)}});
    }
  }
  // The list is replaced, not extended, so the downloaded territory is its only entry and index 0
  // below is sure to mean it.
  territoryInfo = engine::Json::array();
  territoryInfo.push_back({{"name", "Territory0"},
                           {"status", 0},
                           {"towers", towers},
                           {"owned", false},
                           {"owner", "Player"},
                           {"TGVersion", tgVersion}});
  StartCoroutine(CreateScene(0));
  ShowPotentialReward();
  if (fadeScript) fadeScript->FadeOut();
}

engine::Routine FindMultiplayerEnemy::ControlTakenBack(std::string userId, int territory, std::string battleType) {
  ServerCall call =
      GameServer::Post(GameServer::kControlTakenBackFileUpload, {{"userID", userId},
                                                                 {"terrIndex", std::to_string(territory)},
                                                                 {"timeOfOrigin", engine::Clock::Now().ToString()},
                                                                 {"figthReplay", SendableReplay(figthReplay)},
                                                                 {"userName", PlayerData::playerNickName},
                                                                 {"typeOfBattle", battleType}});
  co_await call;
  if (TransportFailed(call)) {
    noIntError = 3;
    NoInternetPanel();
    co_return;
  }
  // Booked before the record is rewritten, so the rewards stand even when UpdateOwnerInternal
  // finds no territory to change.
  BookWinPrices();
  UpdateOwnerInternal(territory);
}

// The values are set, not added, so booking the same win twice leaves the same amounts. Both
// victory routines call it after their transport check.
void FindMultiplayerEnemy::BookWinPrices() {
  PlayerData::SetInt(player_data_keys::kCoinWinPrice, coinWinPrice);
  PlayerData::SetInt(player_data_keys::kTitaniumWinPrice, titWinPrice);
  PlayerData::SetInt(player_data_keys::kPartsWinPrice, partsWinPrice);
  PlayerData::SetInt(player_data_keys::kDiamondWinPrice, pcWinPrice);
}

// Loads the whole saved record, changes one territory in memory and writes everything back. False
// means that nothing was changed on disk, or that the write itself reported failure; a record that
// does not load is not logged here.
bool FindMultiplayerEnemy::UpdateOwnerInternal(int territory) {
  std::optional<engine::Json> record = SaveLoad::Load();
  if (!record || !record->is_object()) return false;
  // Asked for with contains first, so a record without the section gives null and ends in the
  // check below.
  engine::Json* map = record->contains(map_section::kName) ? &(*record)[map_section::kName] : nullptr;
  engine::Json* list = map ? map_section::Territories(*map) : nullptr;
  // The sign is tested before the cast, since -1 as size_t would be a huge index. With 5 entries,
  // 0 to 4 pass.
  if (!list || territory < 0 || size_t(territory) >= list->size() || !(*list)[size_t(territory)].is_object()) {
    engine::LogException(engine::GameError("Rb2Nc8QxZe - The record has no territory " + std::to_string(territory) +
                                           " to take back; it is left as it was."));
    return false;
  }
  // A reference, not a copy: the edits must reach the record that is dumped below.
  engine::Json& entry = (*list)[size_t(territory)];
  entry["owner"] = "P";
  entry["status"] = 2;
  // The former holder's towers are dropped, so the territory comes back empty.
  entry["towers"] = engine::Json::array();
  entry["TGVersion"] = GetTGVersionFromIndex(territory);
  return engine::Files::WriteText(PlayerFiles::PathForCurrentPlayer(PlayerFiles::kSavedGame),
                                  SaveLoad::Encrypt(engine::DumpJson(*record)));
}

// ---- the no-connection dialog ----

void FindMultiplayerEnemy::NoInternetPanel() {
  // Without a dialog nothing is shown and nothing is retried; the code just stays set.
  if (!modalDialog) return;
  ModalDialogUI& dialog = *modalDialog;
  // Reset comes before the texts and listeners, so that it cannot wipe what is set up for this
  // showing.
  dialog.ResetDialog();
  SetText(dialog.title, LanguageManager::getString("noIntPanTit"));
  SetText(dialog.desc, LanguageManager::getString("noIntPanDesc"));
  SetText(dialog.btn1Text, LanguageManager::getString("noIntPanSingleBtn"));
  SetText(dialog.btn2Text, LanguageManager::getString("noIntPanReconBtn"));
  // With no way to close it, the player has to pick one of the two answers, and the failed step is
  // never left undecided.
  if (dialog.closeBtn) dialog.closeBtn->gameObject()->SetActive(false);
  // The listeners are held by the dialog's buttons, not by this object, so they keep a reference
  // they can test instead of a bare this.
  engine::Ref<FindMultiplayerEnemy> self(this);
  if (dialog.btn1)
    dialog.btn1->onClick.AddListener([self] {
      if (self) self->NoInternetQuestion(true);
    });
  if (dialog.btn2)
    dialog.btn2->onClick.AddListener([self] {
      if (self) self->NoInternetQuestion(false);
    });
  dialog.ShowDialog(dialog_ids::kNotice);
}

void FindMultiplayerEnemy::NoInternetQuestion(bool giveUp) {
  // Closed before acting, because a retry that finds no connection opens the same dialog again;
  // closing afterwards would hide that new one.
  if (modalDialog) modalDialog->CloseDialog(dialog_ids::kNotice);
  if (giveUp)
    GoHomeLoseAttack();
  else
    NoIntErrorVoid();
}

void FindMultiplayerEnemy::NoIntErrorVoid() {
  // Still offline: the dialog returns and noIntError is untouched, so the next try repeats the
  // same step.
  if (!PlayerData::CheckConnection(true)) {
    NoInternetPanel();
    return;
  }
  // Code 4 goes back through its full method, which gathers the towers anew. The others start
  // their routines directly with the values held in the members, so those must not change while
  // the dialog is open.
  switch (noIntError) {
    case 1: StartCoroutine(FindMultiplayerEnemyCor()); break;
    case 2: StartCoroutine(TakeControlBack(userID, controlledTerrIndex)); break;
    case 3: StartCoroutine(ControlTakenBack(userID, controlledTerrIndex, "BA")); break;
    case 4: SetDefenseAndWriteToDatabase(); break;
    case 5: StartCoroutine(MultiBattleLost(userID, multiEnemyID, typeOfBattle)); break;
    default: engine::LogException(engine::GameError("LmYsd1ARVN - There is no such noIntErorr!")); break;
  }
}

}  // namespace game
