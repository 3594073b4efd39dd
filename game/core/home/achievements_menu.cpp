// The achievements panel: its rows, collecting a tier's reward, the badge and the game services'
// own screen.
#include <climits>
#include <string>

#include "engine/object/game_object.h"
#include "engine/platform/achievements_service.h"
#include "engine/ui/button.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/core/audio/music_player.h"
#include "game/core/home/achievement_rows.h"
#include "game/core/home/achievements_manager.h"
#include "game/core/home/save_load_manager.h"
#include "game/core/language/language_manager.h"
#include "game/core/ui/number_text.h"
#include "game/core/wallet/resources_script.h"

namespace game {

using achievement_rows::kRows;
using achievement_rows::RewardKey;
using achievement_rows::TierEntry;
namespace rows = achievement_rows;

namespace {

void SetText(const engine::Ref<engine::Text>& label, const std::string& text) {
  // A row in the scene may leave a part unset, and this check lets the callers fill the row
  // without testing each label.
  if (label) label->text = text;
}
template <class C>
void Show(const engine::Ref<C>& part, bool shown) {
  if (part) part->gameObject()->SetActive(shown);
}
// A row without a key for this half of the description gets a full stop, so the text can end right
// after the number.
std::string Part(const char* key) { return key ? LanguageManager::getString(key) : "."; }

}  // namespace

// Counts afresh from the flags instead of adjusting the old number, so it can be called after any
// change, and repeated calls do no harm.
void AchievementsManager::CheckIfToShowUncollectedRewardWarning() {
  int count = 0;
  for (int a = 0; a < kCount; ++a)
    for (int tier = 1; tier <= 3; ++tier)
      if (TierFlag(a, tier) != 0 && !RewardCollected(a, tier)) {
        ++count;
        break;  // an achievement counts once
      }
  uncollectedAchievementRewards = count;
  // At zero the old number stays in the label, which does not matter because the next line hides
  // the badge.
  if (count > 0) SetText(uncollectedRewardCountText, std::to_string(count));
  if (uncollectedRewardImg) uncollectedRewardImg->SetActive(count > 0);
}

void AchievementsManager::SetUpAchievementsMenu() {
  // FillRow adds a listener each time it offers a reward, so the old ones must go first. Otherwise
  // they would pile up with each refill, still bound to earlier tiers.
  for (const rows::Entry& entry : kRows)
    if (const Row& row = components.*entry.row; row.collectBtn) row.collectBtn->onClick.RemoveAllListeners();
  for (int a = 0; a < kCount; ++a) FillRow(a);
}

void AchievementsManager::FillRow(int a) {
  const rows::Entry& entry = kRows[a];
  const Row& row = components.*entry.row;
  const Tiers& tiers = values.*entry.tiers;
  int c = this->*entry.counter;
  // The row shows the save manager's current points when that reference is set, and the stored
  // counter otherwise.
  if (a == rows::kExp && saveLoadManager) c = saveLoadManager->expPoints();

  SetText(row.title, LanguageManager::getString(entry.title));
  SetText(row.collectBtnText, LanguageManager::getString("achieveCollect"));
  // The first tier whose threshold the counter has not reached is the one the row shows.
  int reached = 0;
  while (reached < 3 && c >= TierEntry(tiers.values, reached + 1, INT_MAX)) ++reached;
  SetText(row.progressText, std::to_string(reached) + "/3");
  // A finished row shows the last threshold on both sides: with 100 as tier 3, a counter of 130
  // reads 100/100.
  if (reached == 3) {
    const int t3 = TierEntry(tiers.values, 3, 0);
    SetText(row.countText, N0(t3) + "/" + N0(t3));
    if (row.slider) row.slider->SetValueWithoutNotify(1);
    SetText(row.pcText, N0(TierEntry(tiers.pcReward, 3, 0)));
    SetText(row.descText, "COMPLETED");
  } else {
    // With thresholds 10, 50 and 100 and a counter of 60, reached is 2, so the row aims at tier 3
    // and shows 2/3, 60/100 and a slider at 0.6.
    const int next = reached + 1;
    const int t = TierEntry(tiers.values, next, INT_MAX);
    SetText(row.countText, N0(c) + "/" + N0(t));
    if (row.slider) row.slider->SetValueWithoutNotify(t > 0 ? float(c) / float(t) : 1.0f);
    SetText(row.pcText, N0(TierEntry(tiers.pcReward, next, 0)));
    SetText(row.descText, Part(entry.desc1) + N0(t) + Part(entry.desc2));
  }

  // Decided by the flags and not by the counter, because a reached threshold may still await its
  // unlocking event. The lowest uncollected tier wins, which keeps collection in order.
  int collectable = 0;
  for (int tier = 1; tier <= 3 && !collectable; ++tier)
    if (TierFlag(a, tier) != 0 && !RewardCollected(a, tier)) collectable = tier;
  Show(row.slider, collectable == 0);
  Show(row.collectBtn, collectable != 0);
  if (collectable == 0) return;
  // Replaces the reward written above, which belonged to the tier in progress. If tier 1 is
  // uncollected while tier 3 is in progress, the button must show what tier 1 pays.
  SetText(row.pcText, N0(TierEntry(tiers.pcReward, collectable, 0)));
  if (row.collectBtn) {
    // The listener can outlive this component, so it holds a Ref and tests it on each click. The
    // tier is captured by value and stays fixed until the row is refilled.
    engine::Ref<AchievementsManager> self(this);
    row.collectBtn->onClick.AddListener([self, a, collectable] {
      if (self) self->CollectReward(a, collectable);
    });
  }
}

void AchievementsManager::CollectReward(int a, int tier) {
  // Checked before a is used as an index into kRows.
  if (a < 0 || a >= kCount || tier < 1 || tier > 3) return;
  // A tier pays once, and only once reached.
  if (TierFlag(a, tier) == 0 || RewardCollected(a, tier)) return;
  FindReferences();
  const Row& row = components.*kRows[a].row;
  // Set before Add, so the flag is already up while the cells are being added.
  ResourcesScript::waitForPC = true;
  Show(row.collectBtn, false);
  Show(row.slider, true);
  if (resourcesScript) resourcesScript->Add(0, TierEntry((values.*kRows[a].tiers).pcReward, tier, 0), 0, 0, false);
  // Must come before the badge count and the refill below, since both read this flag and would
  // otherwise offer the same reward again.
  SetFlag(RewardKey(a, tier), 1);
  if (pcParticles && row.collectBtn) pcParticles(row.collectBtn->gameObject(), 10);
  MusicPlayer::PlayPcCollectSound();
  CheckIfToShowUncollectedRewardWarning();
  // Refilling also puts the button back with the next tier if another reward is waiting.
  SetUpAchievementsMenu();
}

void AchievementsManager::ShowAchievementsUI() { engine::AchievementsService::ShowAchievementsUI(); }

}  // namespace game
