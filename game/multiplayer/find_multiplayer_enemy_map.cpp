// "MultiplayerEnemyScene": the opponent's map downloaded, read and drawn, and the tap that opens
// one of his territories.
#include <charconv>
#include <cmath>
#include <optional>

#include "engine/math/color.h"
#include "engine/object/game_object.h"
#include "engine/object/world.h"
#include "engine/scene/scene_manager.h"
#include "engine/services/date_time.h"
#include "engine/services/log.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/combat/special/energy_booster_script.h"
#include "game/combat/towers/tower_types.h"
#include "game/core/language/language_manager.h"
#include "game/core/stores/player_data.h"
#include "game/core/ui/dialog_ids.h"
#include "game/core/ui/fade_script.h"
#include "game/core/ui/modal_dialog_ui.h"
#include "game/core/ui/number_text.h"
#include "game/multiplayer/find_multiplayer_enemy.h"
#include "game/net/game_server.h"
#include "game/net/server_reply.h"
#include "game/online/user_info_holder.h"

namespace game {
namespace {

// Downloads the opponent's map, turns the reply into territory records and handles taps on them.
// StartDownload launches the request, FindMultiplayerEnemyCor passes the text to
// MultiplayerLoggedIn, and that fills territoryInfo and the strength labels before CheckMapStatus
// draws the buttons. ButtonClicked relies on the statuses CheckMapStatus copied into
// gameSessionTerritory; only status 2 goes on to load the scenery and build the towers.
// sceneClicked refuses further taps while an attack is open, until UnloadAdditive clears it.
constexpr size_t kFirstListItem = 5;
// Fields in order: territory, x, z, level, upgrading, upgrade start, upgrade duration, first
// build, kind. The count must match exactly or the item is skipped.
constexpr size_t kTowerFields = 9;
// Fields in order: territory, status, owned, owner, TGVersion.
constexpr size_t kTerritoryFields = 5;

template <class Int>
std::optional<Int> Whole(std::string_view text) {
  Int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be a number: "12a" parses 12 but stops early and is refused, as are empty
  // text, leading spaces and values too large for Int.
  if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::optional<double> Real(std::string_view text) {
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars also accepts "inf" and "nan", so finiteness needs its own test to keep them out of
  // positions and durations.
  if (error != std::errc{} || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

void SetText(const engine::Ref<engine::Text>& label, const std::string& text) {
  if (label) label->text = text;
}

void LogSkipped(const std::string& item) {
  engine::LogException(engine::GameError("Yd3KqP7wNs - An item of the opponent's map does not read (" +
                                         item.substr(0, 80) + "); it is skipped."));
}

engine::Color ColorOf(const std::string& html) {
  // Starts as white, which is what remains if the parser leaves the colour untouched.
  engine::Color color(1, 1, 1, 1);
  engine::TryParseHtmlString(html, color);
  return color;
}

}  // namespace

void FindMultiplayerEnemy::StartDownload() {
  if (takingBack) {
    if (PlayerData::CheckConnection(true)) {
      StartCoroutine(TakeControlBack(userID, controlledTerrIndex));
    } else {
      // Set before the panel opens, it records which download was blocked: 2 for taking a
      // territory back, 1 for the opponent's map.
      noIntError = 2;
      NoInternetPanel();
    }
    return;
  }
  if (PlayerData::CheckConnection(true)) {
    StartCoroutine(FindMultiplayerEnemyCor());
  } else {
    noIntError = 1;
    NoInternetPanel();
  }
}

engine::Routine FindMultiplayerEnemy::FindMultiplayerEnemyCor() {
  const UserInfoHolder* identity = userIdHolder.get();
  // Without an identity object the request still goes out, with "-1" as the opponent.
  const std::string enemy = identity ? std::to_string(identity->currentEnemyInfo.enemyPlayerID) : "-1";
  ServerCall call =
      GameServer::Post(GameServer::kFindMultiplayerEnemyV2CurrentEnemy, {{"userID", userID}, {"FindedEnemy", enemy}});
  co_await call;
  onlineEnemySavedData = call.Text();
  // No separate failure check is made here: a reply without a readable name, id and experience
  // ends in the no-opponent dialog.
  MultiplayerLoggedIn(onlineEnemySavedData);
}

void FindMultiplayerEnemy::ShowNoOpponentDialog() {
  if (modalDialog) {
    ModalDialogUI& dialog = *modalDialog;
    dialog.ResetDialog();
    SetText(dialog.title, LanguageManager::getString("noPlayerMultiTit"));
    SetText(dialog.desc, LanguageManager::getString("noPlayerMultiDesc"));
    SetText(dialog.btn1Text, LanguageManager::getString("ok"));
    if (dialog.btn2) dialog.btn2->gameObject()->SetActive(false);
    // With the second and close buttons hidden, "ok" is the only button left, and it leads home.
    if (dialog.closeBtn) dialog.closeBtn->gameObject()->SetActive(false);
    engine::Ref<FindMultiplayerEnemy> self(this);
    engine::Ref<ModalDialogUI> shown = modalDialog;
    if (dialog.btn1)
      dialog.btn1->onClick.AddListener([self, shown] {
        if (shown) shown->CloseDialog(dialog_ids::kNotice);
        if (self) self->GoHome();
      });
    dialog.ShowDialog(dialog_ids::kNotice);
  }
  // Stands outside the dialog block, because this path never reaches the fade-out in
  // CheckMapStatus and the screen must be uncovered even without a dialog.
  if (fadeScript) fadeScript->FadeOut();
}

void FindMultiplayerEnemy::MultiplayerLoggedIn(const std::string& reply) {
  // An unreadable list becomes an empty one, so it fails the same header test as a reply that is
  // too short.
  const std::vector<std::string> items = ServerReply::List(reply).value_or(std::vector<std::string>{});
  const std::optional<int> id = items.size() >= 3 ? Whole<int>(items[1]) : std::nullopt;
  const std::optional<int> exp = items.size() >= 3 ? Whole<int>(items[2]) : std::nullopt;
  // The header is checked before anything is cleared, so a bad reply leaves the previous map data
  // as it was.
  if (items.empty() || items[0].empty() || !id || !exp) {
    ShowNoOpponentDialog();
    return;
  }
  dicTerrTower.clear();
  dicTerrOrder.clear();
  territoryInfo = engine::Json::array();
  const int territories = int(territoryButton.size());
  // Every button gets a default entry with status 0. Territories the reply does not mention keep
  // it, and CheckMapStatus hides them.
  for (int i = 0; i < territories; ++i)
    territoryInfo.push_back({{"name", "Territory" + std::to_string(i)},
                             {"status", 0},
                             {"towers", engine::Json::array()},
                             {"owned", false},
                             {"owner", "Player"}});
  SetText(displayEnemyName, items[0]);
  enemyExp = *exp;
  SetText(enemyExpPoints, N0(enemyExp));
  SetText(pcRewardVal, std::to_string(maxPcRew));
  SetText(partsRewardVal, std::to_string(maxPartsRew));
  multiEnemyID = *id;

  // A tag at i describes the data at i + 1. The loop still advances by one, so a stray item does
  // not shift the pairs after it; the data item is merely compared with the tags and passed over.
  // A lone tag at the end is ignored.
  for (size_t i = kFirstListItem; i + 1 < items.size(); ++i) {
    const std::vector<std::string> f =
        ServerReply::Split(items[i + 1], ServerReply::kFieldSeparator).value_or(std::vector<std::string>{});
    if (items[i] == "Tower") {
      const std::optional<int> terr = f.size() == kTowerFields ? Whole<int>(f[0]) : std::nullopt;
      const std::optional<double> x = f.size() == kTowerFields ? Real(f[1]) : std::nullopt;
      const std::optional<double> z = f.size() == kTowerFields ? Real(f[2]) : std::nullopt;
      const std::optional<int> level = f.size() == kTowerFields ? Whole<int>(f[3]) : std::nullopt;
      const std::optional<engine::DateTime> start =
          f.size() == kTowerFields ? engine::DateTime::Parse(f[5]) : std::nullopt;
      const std::optional<double> total = f.size() == kTowerFields ? Real(f[6]) : std::nullopt;
      const std::optional<int> kind = f.size() == kTowerFields ? Whole<int>(f[8]) : std::nullopt;
      // One bad field drops the whole tower. The territory range matters most, since the number
      // later indexes territoryInfo.
      if (!terr || *terr < 0 || *terr >= territories || !x || !z || !level || *level < 0 || !start || !total || !kind ||
          !IsTowerType(*kind)) {
        LogSkipped(items[i + 1]);
        continue;
      }
      // The record takes the form BuildTower reads, with towerType as text and level as a number.
      // The reply carries only x and z, so y is 0.
      engine::Json record = {{"position", {{"x", *x}, {"y", 0}, {"z", *z}}},
                             {"Id", "-19456"},
                             {"level", *level},
                             {"name", std::string(TwTypeToName(*kind))},
                             {"Upgrading", f[4] == "True" ? "True" : "False"},
                             {"upgStartTime", start->ToString()},
                             {"UpgTotalTime", GameServer::Real(*total)},
                             {"UpgfirstBuild", f[7] == "True" ? "True" : "False"},
                             {"towerType", std::to_string(*kind)}};
      // dicTerrOrder notes each territory once, when first seen: towers for 4, 2, 4 give the order
      // 4, 2.
      if (!dicTerrTower.contains(*terr)) {
        dicTerrTower[*terr] = engine::Json::array();
        dicTerrOrder.push_back(*terr);
      }
      dicTerrTower[*terr].push_back(std::move(record));
    } else if (items[i] == "Terr") {
      const std::optional<int> terr = f.size() == kTerritoryFields ? Whole<int>(f[0]) : std::nullopt;
      const std::optional<int> status = f.size() == kTerritoryFields ? Whole<int>(f[1]) : std::nullopt;
      if (!terr || *terr < 0 || *terr >= territories || !status) {
        LogSkipped(items[i + 1]);
        continue;
      }
      // A repeated territory overwrites the earlier values. Towers are attached after the loop, so
      // "Tower" and "Terr" items may arrive in either order.
      engine::Json& entry = territoryInfo[size_t(*terr)];
      entry["status"] = *status;
      // The comparison is exact and in capitals, unlike the "True" used for tower flags; any other
      // spelling counts as not owned.
      entry["owned"] = f[2] == "TRUE";
      entry["owner"] = f[3];
      entry["TGVersion"] = f[4];
    }
  }

  // All labels are hidden first, so only territories that have towers in this reply show a
  // strength.
  for (const auto& label : territoryStrength)
    if (label) label->gameObject()->SetActive(false);
  for (int terr : dicTerrOrder) {
    engine::Json& entry = territoryInfo[size_t(terr)];
    entry["towers"] = dicTerrTower[terr];
    int64_t strength = 0;
    for (const engine::Json& tower : dicTerrTower[terr]) {
      // stoi cannot fail here, because towerType was written above from a valid int.
      const int64_t one = TowerStrength(std::stoi(tower["towerType"].get<std::string>()), tower["level"].get<int>());
      // Tests the remaining room before adding, so the sum stops at INT64_MAX and does not
      // overflow.
      strength = one > INT64_MAX - strength ? INT64_MAX : strength + one;
    }
    if (size_t(terr) < territoryStrength.size() && territoryStrength[size_t(terr)]) {
      territoryStrength[size_t(terr)]->text = N0(strength);
      territoryStrength[size_t(terr)]->gameObject()->SetActive(true);
    }
  }
  CheckMapStatus();
}

void FindMultiplayerEnemy::CheckMapStatus() {
  gameSessionTerritory.assign(territoryInfo.size(), 0);
  for (size_t i = 0; i < territoryInfo.size(); ++i) {
    const engine::Json& status = territoryInfo[i]["status"];
    // A status that is not a whole number counts as 0, which hides the button.
    gameSessionTerritory[i] = status.is_number_integer() ? status.get<int>() : 0;
  }
  auto image = [](const std::vector<engine::Ref<engine::Image>>& list, size_t i) {
    // The picture lists may be shorter than the button list; a missing entry is simply not drawn.
    return i < list.size() ? list[i].get() : nullptr;
  };
  for (size_t i = 0; i < gameSessionTerritory.size() && i < territoryButton.size(); ++i) {
    engine::Button* button = territoryButton[i].get();
    if (!button) continue;
    engine::Image* flag = image(territoryBtnFlagImage, i);
    engine::Image* home = image(territoryBtnHomeImage, i);
    engine::Image* picture = image(territoryImage, i);
    auto draw = [&](bool showFlag, bool showHome, const std::string& color) {
      button->gameObject()->SetActive(true);
      if (flag) flag->gameObject()->SetActive(showFlag);
      if (home) home->gameObject()->SetActive(showHome);
      if (picture) picture->color = ColorOf(color);
    };
    // 0 and 1 are hidden, 2 shows the flag and can be attacked, 3 shows the home picture and 4
    // shows neither. Any other value leaves the button as it was.
    switch (gameSessionTerritory[i]) {
      case 0:
      case 1: button->gameObject()->SetActive(false); break;
      case 2: draw(true, false, greenColor); break;
      case 3: draw(false, true, blueColor); break;
      case 4:
        draw(false, false, magentaColor);
        // Status 4 stays visible but no longer reacts to taps.
        button->onClick.RemoveAllListeners();
        break;
      default: break;
    }
  }
  if (fadeScript) fadeScript->FadeOut();
}

void FindMultiplayerEnemy::ButtonClickedWraper(int index) { StartCoroutine(ButtonClicked(index)); }

engine::Routine FindMultiplayerEnemy::ButtonClicked(int index) {
  if (sceneClicked) co_return;
  // Set before the first wait, so a second tap during the fade cannot load another scenery.
  sceneClicked = true;
  terrain = engine::Ref<engine::Terrain>();
  // Leftover grids would end CreateScene's wait at once and place towers on the previous scenery's
  // cells.
  grids.clear();
  gridsForBuilding.clear();
  pathPoints.clear();
  helpListPathPoints.clear();
  if (index < 0 || size_t(index) >= territoryButton.size()) {
    engine::LogException(engine::GameError("Ofq31qSNUz - No such territory exists!"));
    co_return;
  }
  const int status = size_t(index) < gameSessionTerritory.size() ? gameSessionTerritory[size_t(index)] : 0;
  // The home base only gets an explanation; control then falls through to the status test below,
  // which allows taps again.
  if (status == 3 && modalDialog) {
    ModalDialogUI& dialog = *modalDialog;
    dialog.ResetDialog();
    SetText(dialog.title, LanguageManager::getString("sneakTitleWarning"));
    SetText(dialog.desc, LanguageManager::getString("cannotAttackHomeBase"));
    SetText(dialog.btn1Text, LanguageManager::getString("ok"));
    if (dialog.btn2) dialog.btn2->gameObject()->SetActive(false);
    engine::Ref<ModalDialogUI> shown = modalDialog;
    auto close = [shown] {
      if (shown) shown->CloseDialog(dialog_ids::kOpponentHome);
    };
    if (dialog.btn1) dialog.btn1->onClick.AddListener(close);
    dialog.OnDismiss(close);
    dialog.ShowDialog(dialog_ids::kOpponentHome);
  }
  if (status != 2) {
    sceneClicked = false;
    co_return;
  }
  engine::Ref<FadeScript> fade = fadeScript;
  if (fade) {
    fade->FadeIn();
    // The condition also ends when the fade object is destroyed, since it could then never report
    // being done.
    co_await engine::WaitUntil([fade] { return !fade || fade->isDone; });
  }
  // Loaded additively so that this scene, with its map and opponent data, stays alive beneath the
  // scenery.
  engine::SceneManager::LoadScene(index + kSceneryOffset, engine::LoadSceneMode::Additive);
  // Must come before ShowPotentialReward, which computes from the strength and tower value that
  // CreateScene fills in ahead of its first wait.
  StartCoroutine(CreateScene(index));
  ShowPotentialReward();
  attackedTerr = index;
  if (mapHolderPanel) mapHolderPanel->SetActive(false);
  if (mapButton) mapButton->SetActive(true);
}

void FindMultiplayerEnemy::UnloadAdditive() {
  sceneClicked = false;
  // A count of 1 means no scenery is loaded. Otherwise the scene at position 1 is taken to be the
  // added one.
  if (engine::SceneManager::sceneCount() > 1)
    if (engine::Scene* scenery = engine::SceneManager::GetSceneAt(1))
      engine::SceneManager::UnloadSceneAsync(scenery->name());
  // The towers are destroyed one by one, without relying on the scenery's unloading to remove
  // them. Entries already gone are skipped.
  for (const auto& tower : towersInScene)
    if (tower) engine::Destroy(tower.get());
  towersInScene.clear();
}

}  // namespace game
