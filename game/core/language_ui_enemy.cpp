/*
 * One table of labels serves both halves of this component: Fields lists its rows beside
 * languageManager, and InitializeAllTexts hands the same rows to FillLabels, so a label added to
 * the table reaches both.
 */
#include "game/core/language_ui_enemy.h"

#include "game/core/language_manager.h"

namespace game {
namespace {

// The first and last strings of a row are separate names and may differ, as "titCollected" and
// "collectedTit" do, so renaming one does not rename the other.
const LabelRow<LanguageUIEnemy> kLabels[] = {
    {"attackBtnText", &LanguageUIEnemy::attackBtnText, "enemAttackUI"},
    {"gameSpeedPanTit", &LanguageUIEnemy::gameSpeedPanTit, "gameSpeedPanTit"},
    {"coinsCollected", &LanguageUIEnemy::coinsCollected, "collectedCoins"},
    {"titCollected", &LanguageUIEnemy::titCollected, "collectedTit"},
    {"partsCollected", &LanguageUIEnemy::partsCollected, "collectedParts"},
    {"selectHeroBtnText", &LanguageUIEnemy::selectHeroBtnText, "heroSelectBtn"},
    {"deselectHeroBtnText", &LanguageUIEnemy::deselectHeroBtnText, "heroDeselectBtn"},
    {"energyText", &LanguageUIEnemy::energyText, "energy"},
};

}  // namespace

void LanguageUIEnemy::Fields(engine::FieldList<LanguageUIEnemy>& f) {
  f("languageManager", &LanguageUIEnemy::languageManager);
  ListLabelFields<LanguageUIEnemy>(f, kLabels);
}

void LanguageUIEnemy::Methods(engine::MethodList<LanguageUIEnemy>& m) {
  m("InitializeAllTexts", &LanguageUIEnemy::InitializeAllTexts);
}

void LanguageUIEnemy::InitializeAllTexts() { FillLabels<LanguageUIEnemy>(*this, kLabels); }

REDOUBT_COMPONENT(LanguageUIEnemy)

}  // namespace game
