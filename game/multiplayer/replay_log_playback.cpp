// The home scene's battle-history menu and the launch of a replay from it or from a banner.
#include <nlohmann/json.hpp>
#include <string>

#include "engine/object/game_object.h"
#include "engine/scene/scene_manager.h"
#include "engine/services/files.h"
#include "engine/services/json.h"
#include "engine/services/log.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/base/picking/demo_controller.h"
#include "game/combat/towers/tower_model_manager.h"
#include "game/core/home/save_load_manager.h"
#include "game/core/stores/player_files.h"
#include "game/core/stores/scene_names.h"
#include "game/core/ui/fade_script.h"
#include "game/multiplayer/replay_log.h"
#include "game/online/battle_history.h"

namespace game {

namespace {

std::string HistoryPath() { return PlayerFiles::PathForCurrentPlayer(PlayerFiles::kBattleHistoryLog); }

// Without a type the row shows the name of its list, and a code with no case here is shown
// unchanged.
std::string TypeLabel(const engine::Json& line, const std::string& listName) {
  auto type = line.find("TypeOfFight");
  if (type == line.end() || !type->is_string()) return listName;
  const std::string code = type->get<std::string>();
  if (code == "BA") return "Base Attack";
  if (code == "HBA") return "Home Base Attack";
  if (code == "CA") return "Colony Attack";
  if (code == "CD") return "Colony Defense";
  if (code == "BD") return "Base Defense";
  return code;
}

// A row that lacks the child or its text component is simply left as it is.
void SetChildText(engine::GameObject* row, const char* child, const std::string& text) {
  engine::Transform* t = row->transform()->Find(child);
  if (engine::Text* label = t ? t->GetComponent<engine::Text>() : nullptr) label->text = text;
}

}  // namespace

// Hides every row and notice first, then shows what the history file holds, so it can be called
// again on a menu that is already filled. Index 0 is the defence panel and index 1 the attack
// panel in holders, notices and lists alike.
void ReplayLog::ApplyLogHistory() {
  engine::GameObject* holders[] = {defenseRows.get(), attackRows.get()};
  engine::GameObject* notices[] = {noDefenseHistory.get(), noAttackHistory.get()};
  // The defence panel's row count also limits the attack panel.
  const int rows = defenseRows ? defenseRows->transform()->childCount() : 0;
  for (engine::GameObject* holder : holders)
    if (holder)
      for (engine::Transform* row : holder->transform()->children()) row->gameObject()->SetActive(false);
  for (engine::GameObject* notice : notices)
    if (notice) notice->SetActive(false);

  const std::string path = HistoryPath();
  if (!engine::Files::Exists(path)) {
    for (engine::GameObject* notice : notices)
      if (notice) notice->SetActive(true);
    return;
  }
  const std::string lists[] = {std::string(battle_history::kDefense), std::string(battle_history::kAttack)};
  for (int panel = 0; panel < 2; ++panel) {
    // lines points into this history object, so it is valid for this pass of the loop only.
    const std::optional<engine::Json> history = engine::ReadJsonFile(path, nullptr);
    const engine::Json* lines =
        history && history->is_object() && history->contains(lists[panel]) ? &(*history)[lists[panel]] : nullptr;
    if (!lines || !lines->is_array() || lines->empty()) {
      if (notices[panel]) notices[panel]->SetActive(true);
      continue;
    }
    engine::GameObject* holder = holders[panel];
    if (!holder) continue;
    // With 12 battles, 8 defence rows and 10 attack rows, the attack panel shows 8.
    const int shown = std::min({int(lines->size()), rows, holder->transform()->childCount()});
    for (int k = 0; k < shown; ++k) {
      const engine::Json& line = (*lines)[size_t(k)];
      // Line k belongs to row k, so a malformed line leaves its row hidden and the later ones do
      // not move up.
      if (!line.is_object()) continue;
      engine::GameObject* row = holder->transform()->GetChild(k)->gameObject();
      row->SetActive(true);
      const std::optional<engine::DateTime> date = line.value("Date", engine::Json()).is_string()
                                                       ? engine::DateTime::Parse(line["Date"].get<std::string>())
                                                       : std::nullopt;
      SetChildText(row, "DateText", date ? date->ToString("dd.MM hh:mm tt") : std::string());
      SetChildText(row, "FightType", TypeLabel(line, lists[panel]));
      SetChildText(
          row, "Enemy",
          line.value("Enemy", engine::Json()).is_string() ? line["Enemy"].get<std::string>() : std::string("Enemy"));
      // Comparing with a JSON true means that a missing value, a number or a text counts as no
      // win.
      const bool attackersWon = line.value("Win", engine::Json(false)) == engine::Json(true);
      // "Win" is told from the attackers' side, so it is turned round for the defence panel: false
      // there means the player held out and gets winSprite.
      const bool playerWon = panel == 1 ? attackersWon : !attackersWon;
      if (engine::Image* image = row->GetComponent<engine::Image>()) image->sprite = playerWon ? winSprite : lossSprite;
      engine::Button* button = row->GetComponentInChildren<engine::Button>(true);
      if (!button) continue;
      // Rows are reused on every call; without this a click would also run the listeners of the
      // battle shown before.
      button->onClick.RemoveAllListeners();
      const bool playable = line.value("ReplayPossibility", engine::Json(false)) == engine::Json(true);
      // The date leads to the replay, so a line without a readable date cannot be played even if
      // it is marked as possible.
      button->interactable = playable && date;
      if (!button->interactable) continue;
      // The listeners run long after this loop, so they capture copies of the date and the list
      // name and test self at the click.
      engine::Ref<ReplayLog> self(this);
      const engine::DateTime when = *date;
      const std::string list = lists[panel];
      button->onClick.AddListener([self] {
        if (self && self->saveLoadManager) self->saveLoadManager->SaveScene();
      });
      button->onClick.AddListener([self, when, list] {
        if (self) self->StartCoroutine(self->PlayReplay(when, list));
      });
    }
  }
}

// The arguments are taken by value because the coroutine still needs them after its wait. It
// fades, stores which battle to play in the history file, saves the home scene and loads the
// replay scene.
engine::Routine ReplayLog::PlayReplay(engine::DateTime dateTime, std::string type) {
  if (type != battle_history::kAttack && type != battle_history::kDefense) {
    engine::LogException(engine::GameError("Zc8vLm2RtQ - A replay of an unknown list was asked for; none starts."));
    co_return;
  }
  if (engine::Ref<FadeScript> fade = fadeScript) {
    fade->FadeIn();
    // The !fade test ends the wait if the fade object goes away meanwhile, and keeps isDone from
    // being read through an empty reference.
    co_await engine::WaitUntil([fade] { return !fade || fade->isDone; });
  }
  const std::string path = HistoryPath();
  std::optional<engine::Json> history = engine::ReadJsonFile(path, nullptr);
  // With no usable history an empty object takes its place, so that "ToReplay" can still be
  // stored.
  if (!history || !history->is_object()) history = engine::Json::object();
  (*history)["ToReplay"] = engine::Json{{"Date", dateTime.ToString()}, {"Type", type}};
  if (!engine::Files::WriteText(path, engine::DumpJson(*history)))
    engine::LogException(
        engine::GameError("Tb4nWq7YsE - The battle history cannot be written; the replay "
                          "scene will not find the battle to play."));
  TowerModelManager* pool = TowerModelManager::i.get();
  // The picked object is deselected before the scene is saved.
  DemoController* picking = engine::GameObject::FindObjectOfType<DemoController>(true);
  if (picking && picking->isSelected) {
    picking->OnPickableTransformDeselected(picking->go.get());
    if (pool) pool->DontDestroyArrows();
  }
  // Saved before DeactivateAllTowers, while the towers have not yet been switched off.
  if (saveLoadManager) saveLoadManager->SaveScene();
  if ((pool = TowerModelManager::i.get())) pool->DeactivateAllTowers();
  engine::SceneManager::LoadScene(scene_names::kReplay);
}

}  // namespace game
