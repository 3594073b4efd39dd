// The running reward of an enemy-base battle: the destroyed share of the base's defence value.
#include <algorithm>
#include <cmath>

#include "engine/ui/text.h"
#include "game/battle/enemy_finish_zone.h"
#include "game/battle/set_up_enemy_scene.h"
#include "game/core/language/language_manager.h"
#include "game/core/ui/number_text.h"

namespace game {

double SetUpEnemyScene::DestroyedShare() const {
  // With no share to destroy the base counts as destroyed, as in the multiplayer scene.
  if (!std::isfinite(totalTowersValue) || totalTowersValue <= 0) return 1;
  const double share = double(destroyedTowersValue) / double(totalTowersValue);
  return std::isfinite(share) ? std::clamp(share, 0.0, 1.0) : 0.0;
}

void SetUpEnemyScene::UpdateReward() {
  if (isEventBase) return;
  const int fullCoins = FullReward(&EnemyFinishZone::coinWinPriceByTerr);
  const int fullTitanium = FullReward(&EnemyFinishZone::titaniumWinPriceByTerr);
  const double share = DestroyedShare();
  coinReward = float(share * fullCoins);
  titReward = float(share * fullTitanium);
  if (coinRewTit) coinRewTit->text = LanguageManager::getString("coinRewTit");
  if (titRewTit) titRewTit->text = LanguageManager::getString("titRewTit");
  if (partsRewTit) partsRewTit->text = LanguageManager::getString("partsRewTit");
  if (pcRewTit) pcRewTit->text = LanguageManager::getString("pcRewTit");
  if (coinRewValueText) coinRewValueText->text = N0Real(coinReward) + "/" + N0(fullCoins);
  if (titRewValueText) titRewValueText->text = N0Real(titReward) + "/" + N0(fullTitanium);
  if (partsRewValueText) partsRewValueText->text = N0(FullReward(&EnemyFinishZone::partsWinPriceByTerr));
  if (pcRewValueText) pcRewValueText->text = N0(FullReward(&EnemyFinishZone::diamondWinPriceByTerr));
}

}  // namespace game
