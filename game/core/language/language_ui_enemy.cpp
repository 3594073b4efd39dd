/*
 * Binds the single-player battle labels to their text keys in one table, which Fields uses to
 * register the labels and InitializeAllTexts uses to fill them. A new label therefore needs a
 * member in the class and a row here.
 */
#include "game/core/language/language_ui_enemy.h"

#include "engine/object/type_registry.h"
#include "game/core/language/language_manager.h"

namespace game {
namespace {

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
  REDOUBT_FIELD(f, languageManager);
  ListLabelFields<LanguageUIEnemy>(f, kLabels);
}

void LanguageUIEnemy::Methods(engine::MethodList<LanguageUIEnemy>& m) { REDOUBT_METHOD(m, InitializeAllTexts); }

// LanguageManager calls this once its table exists. A repeated call overwrites the labels with the
// current texts.
void LanguageUIEnemy::InitializeAllTexts() { FillLabels<LanguageUIEnemy>(*this, kLabels); }

REDOUBT_COMPONENT(LanguageUIEnemy)

}  // namespace game
