/*
 * Binds the multiplayer battle labels to text keys through a table of single labels and a table of
 * label lists. Fields registers the labels from both tables and InitializeAllTexts fills them from
 * the same rows, so registration and filling cannot drift apart.
 */
#include "game/core/language/language_ui_multi.h"

#include "engine/object/type_registry.h"
#include "game/core/language/language_manager.h"

namespace game {
namespace {

const LabelRow<LanguageUIMulti> kLabels[] = {
    {"attackBtnText", &LanguageUIMulti::attackBtnText, "enemAttackUI"},
    {"gameSpeedPanTit", &LanguageUIMulti::gameSpeedPanTit, "gameSpeedPanTit"},
    {"snowText", &LanguageUIMulti::snowText, "mapSnowText"},
    {"lavaText", &LanguageUIMulti::lavaText, "mapLavaText"},
    {"desertText", &LanguageUIMulti::desertText, "mapDesertText"},
    {"grassText", &LanguageUIMulti::grassText, "mapGrassText"},
    {"eventText", &LanguageUIMulti::eventText, "mapEventText"},
    {"placeMenuTit", &LanguageUIMulti::placeMenuTit, "placeMenuTit"},
    {"setTowersRandomBtn", &LanguageUIMulti::setTowersRandomBtn, "setTowersRandomBtn"},
    {"enemyNameTit", &LanguageUIMulti::enemyNameTit, "colonyPanEnemy"},
    {"selectHeroBtnText", &LanguageUIMulti::selectHeroBtnText, "heroSelectBtn"},
    {"deselectHeroBtnText", &LanguageUIMulti::deselectHeroBtnText, "heroDeselectBtn"},
    {"energyText", &LanguageUIMulti::energyText, "energy"},
};

// Each label in the list receives the same text: with two entries in cliffText, "mapCliffText" is
// looked up twice.
const LabelArrayRow<LanguageUIMulti> kLabelArrays[] = {
    {"cliffText", &LanguageUIMulti::cliffText, "mapCliffText"},
};

}  // namespace

void LanguageUIMulti::Fields(engine::FieldList<LanguageUIMulti>& f) {
  REDOUBT_FIELD(f, languageManager);
  ListLabelFields<LanguageUIMulti>(f, kLabels, kLabelArrays);
}

void LanguageUIMulti::Methods(engine::MethodList<LanguageUIMulti>& m) { REDOUBT_METHOD(m, InitializeAllTexts); }

// LanguageManager calls this after its table is loaded; before that, set labels would be blanked
// and logged.
void LanguageUIMulti::InitializeAllTexts() { FillLabels<LanguageUIMulti>(*this, kLabels, kLabelArrays); }

REDOUBT_COMPONENT(LanguageUIMulti)

}  // namespace game
