// The map's redraw of the territory buttons: colour, price or holder, castle, flag, home and "!" by
// status.
#include <algorithm>
#include <string>

#include "engine/math/color.h"
#include "engine/object/game_object.h"
#include "engine/services/log.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/home/achievements_manager.h"
#include "game/core/home/save_load_manager.h"
#include "game/core/stores/save_load.h"
#include "game/core/ui/number_text.h"
#include "game/map/map_button_lists.h"
#include "game/map/territory_script.h"

namespace game {

using map_buttons::At;
using map_buttons::kEventBase;

namespace {

template <class T>
void Show(T* part, bool shown) {
  if (part) part->gameObject()->SetActive(shown);
}

}  // namespace

void TerritoryScript::CheckMapStatus() {
  SaveLoadManager* manager = Manager();
  // A redraw before the records were handed out (the home scene still being made) reads them first.
  if (territoryInfo.empty() && SaveLoad::CanLoadGame() && manager) manager->Loading();
  const int count = int(territoryPrice.size());
  gameSessionTerritory.assign(size_t(count), 0);
  float held = 0, other = 0;
  int protectedBases = 0;
  const int expPoints = manager ? manager->expPoints() : 0;

  for (int n = 0; n < count; ++n) {
    if (Values* record = Record(n)) {
      if (record->owner != "P" && record->Status != int(TerritoryStatus::TakenByPlayer))
        record->Status = int(TerritoryStatus::TakenByPlayer);
      gameSessionTerritory[size_t(n)] = record->Status;
      if (n == lostTerritory) {
        // The loss decided by the last check reaches its record; the button keeps its old look
        // until the loss dialog's colour change shows it.
        lostTerritory = -1;
        record->Status = int(TerritoryStatus::EnemyHeld);
        record->towers = engine::Json::array();
        gameSessionTerritory[size_t(n)] = record->Status;
        std::erase(ownedTerritories, n);
        --numberOfOwnedTer;
        // The loss may leave too few territories held for further checks.
        UpdateLossCheckEnabled();
      }
    } else {
      engine::LogException(engine::GameError("vrWH2UR4Cg - TerritoryInfo has no such value."));
    }

    engine::Text* price = At(territoryBtnPriceText, n);
    if (size_t(n) < unlockTerrExpLimit.size() && expPoints < unlockTerrExpLimit[size_t(n)]) {
      Show(price, false);
      continue;
    }
    const bool waitsForColourChange =
        n == gainTerritory ||
        std::any_of(lostTerritories.begin(), lostTerritories.end(), [n](const auto& lost) { return lost.first == n; });
    if (waitsForColourChange) continue;

    engine::Image* image = At(territoryImage, n);
    engine::Image* castle = At(territoryBtnCastleImage, n);
    engine::Image* flag = At(territoryBtnFlagImage, n);
    engine::Image* home = At(territoryBtnHomeImage, n);
    engine::Image* exclamation = At(territoryBtnExclamationImage, n);
    const std::string* colour = nullptr;
    switch (TerritoryStatus(gameSessionTerritory[size_t(n)])) {
      case TerritoryStatus::ForSale:
        if (price) price->text = N0(territoryPrice[size_t(n)]);
        Show(price, true);
        colour = &yellowColor;
        break;
      case TerritoryStatus::EnemyHeld:
        ++other;
        // The event base's button belongs to its window, drawn every frame while the map is open.
        if (n == kEventBase) {
          runEventStageMapTimer = true;
          Show(castle, false);
          Show(flag, false);
          Show(home, false);
          Show(exclamation, false);
          DrawEventWindow();
          break;
        }
        Show(price, false);
        Show(castle, true);
        Show(flag, false);
        Show(home, false);
        Show(exclamation, false);
        colour = &redColor;
        break;
      case TerritoryStatus::Conquered:
        ++held;
        Show(price, false);
        Show(castle, false);
        Show(flag, true);
        Show(home, false);
        if (ShowExclamation(n)) {
          Show(exclamation, true);
        } else {
          Show(exclamation, false);
          ++protectedBases;
        }
        colour = &greenColor;
        break;
      case TerritoryStatus::Home:
        ++held;
        Show(price, false);
        Show(castle, false);
        Show(flag, false);
        Show(home, true);
        Show(exclamation, false);
        colour = &blueColor;
        break;
      case TerritoryStatus::TakenByPlayer:
        ++other;
        if (const Values* record = Record(n); price && record) {
          price->text = record->owner;
          price->color = engine::Color::white();
        }
        Show(price, true);
        Show(castle, false);
        Show(flag, false);
        Show(home, false);
        Show(exclamation, false);
        colour = &magentaColor;
        break;
      default: break;
    }
    if (image && colour) engine::TryParseHtmlString(*colour, image->color);
  }
  // The home base counts as protected too.
  if (manager && manager->achievementsManager)
    manager->achievementsManager->OnProtectBasesCountChanged(protectedBases + 1);
  findMultiActive = held + other > 0 && held / (held + other) > 0.5f;
}

}  // namespace game
