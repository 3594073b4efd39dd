/*
 * Ties the label references of the home scene to text keys through two tables, one for single
 * labels and one for lists whose members share a text. The tables serve twice: Fields registers
 * the labels under the names given there, and InitializeAllTexts writes the looked-up texts into
 * them. The map panel's captions belong to another component, so they sit outside the tables and
 * are fetched and written after the table rows. LanguageManager calls InitializeAllTexts once its
 * text table exists, and the two history handlers later rewrite a single title from that same text
 * table.
 */
#include "game/core/language/language_ui_main.h"

#include "engine/object/type_registry.h"
#include "game/core/language/language_manager.h"

namespace game {
namespace {

using Row = LabelRow<LanguageUIMain>;
using ArrayRow = LabelArrayRow<LanguageUIMain>;

// Field, label, key. Most labels share their key's name.
const Row kLabels[] = {
    {"languagePanTit", &LanguageUIMain::languagePanTit, "languagePanTit"},
    {"languagePanEnText", &LanguageUIMain::languagePanEnText, "settLangEn"},
    {"languagePanCzText", &LanguageUIMain::languagePanCzText, "settLangCz"},
    {"languagePanSelectBtn", &LanguageUIMain::languagePanSelectBtn, "select"},
    {"expDesc", &LanguageUIMain::expDesc, "expDescUI"},
    {"setHomeBtn", &LanguageUIMain::setHomeBtn, "setHomeBtnUI"},
    {"goOnlineBtn", &LanguageUIMain::goOnlineBtn, "goOnlineBtnUI"},
    {"upgPanInstBtn", &LanguageUIMain::upgPanInstBtn, "upgPanInstBtn"},
    {"upgPanUpgBtn", &LanguageUIMain::upgPanUpgBtn, "upgPanUpgBtn"},
    {"colonyPanBankText", &LanguageUIMain::colonyPanBankText, "colonyPanBankText"},
    {"colonyPanCollectBtn", &LanguageUIMain::colonyPanCollectBtn, "colonyPanCollectBtn"},
    {"opTitle", &LanguageUIMain::opTitle, "opTitleUI"},
    {"baseInvPercTitle", &LanguageUIMain::baseInvPercTitle, "baseInvPercTitle"},
    {"baseInvTimeTitle", &LanguageUIMain::baseInvTimeTitle, "baseInvTimeTitle"},
    {"homeBaseInvPerc", &LanguageUIMain::homeBaseInvPerc, "homeBaseInvPerc"},
    {"homeBaseTime", &LanguageUIMain::homeBaseTime, "homeBaseTime"},
    {"attackGroup", &LanguageUIMain::attackGroup, "attackGroup"},
    {"groupStrategy", &LanguageUIMain::groupStrategy, "groupStrategy"},
    {"attackLogTitle", &LanguageUIMain::attackLogTitle, "attackHistory"},
    {"attackHisBtn", &LanguageUIMain::attackHisBtn, "attackHistory"},
    {"defenseHisBtn", &LanguageUIMain::defenseHisBtn, "defenseHistory"},
    {"noAttackHis", &LanguageUIMain::noAttackHis, "noAttackHis"},
    {"noDefenseHis", &LanguageUIMain::noDefenseHis, "noDefenseHis"},
    {"quitPanTit", &LanguageUIMain::quitPanTit, "quitPanTit"},
    {"quitPanSettBtn", &LanguageUIMain::quitPanSettBtn, "quitPanSettBtn"},
    {"quitPanRateBtn", &LanguageUIMain::quitPanRateBtn, "quitPanRateBtn"},
    {"quitPanBugBtn", &LanguageUIMain::quitPanBugBtn, "quitPanBugBtn"},
    {"quitPanQuitBtn", &LanguageUIMain::quitPanQuitBtn, "quitPanQuitBtn"},
    {"settTit", &LanguageUIMain::settTit, "quitPanSettBtn"},
    {"settWater", &LanguageUIMain::settWater, "settNiceWat"},
    {"settShadows", &LanguageUIMain::settShadows, "settShad"},
    {"settDesc", &LanguageUIMain::settDesc, "settDesc"},
    {"settMusic", &LanguageUIMain::settMusic, "settMusic"},
    {"settEffects", &LanguageUIMain::settEffects, "settEffects"},
    {"terrainDetails", &LanguageUIMain::terrainDetails, "terrainDetails"},
    {"terrainRes", &LanguageUIMain::terrainRes, "terrainRes"},
    {"settTextureQual", &LanguageUIMain::settTextureQual, "settTextureQual"},
    {"settScreenRes", &LanguageUIMain::settScreenRes, "settScreenRes"},
    {"settLang", &LanguageUIMain::settLang, "settLang"},
    {"settTerrainDetailsNoneBtn", &LanguageUIMain::settTerrainDetailsNoneBtn, "settTerrainDetailsOff"},
    {"settTerrainDetailsLowBtn", &LanguageUIMain::settTerrainDetailsLowBtn, "settTerrainDetailsLow"},
    {"settTerrainDetailsHighBtn", &LanguageUIMain::settTerrainDetailsHighBtn, "settTerrainDetailsHigh"},
    {"settTerrainResGoodBtn", &LanguageUIMain::settTerrainResGoodBtn, "settTerrainResGood"},
    {"settTerrainResFantasBtn", &LanguageUIMain::settTerrainResFantasBtn, "settTerrainResFantas"},
    {"settTerrainResUltraBtn", &LanguageUIMain::settTerrainResUltraBtn, "settTerrainResUltra"},
    {"settTextureQualLowBtn", &LanguageUIMain::settTextureQualLowBtn, "settTextureQualHalf"},
    {"settTextureQualHighBtn", &LanguageUIMain::settTextureQualHighBtn, "settTextureQualFull"},
    {"settScreenResHalfBtn", &LanguageUIMain::settScreenResHalfBtn, "settScreenResHalf"},
    {"settScreenResOrigBtn", &LanguageUIMain::settScreenResOrigBtn, "settScreenResOrig"},
    {"settLangEnBtn", &LanguageUIMain::settLangEnBtn, "settLangEn"},
    {"settLangCzBtn", &LanguageUIMain::settLangCzBtn, "settLangCz"},
    {"tfTitle", &LanguageUIMain::tfTitle, "tfTitle"},
    {"tfSwitchFaBtn", &LanguageUIMain::tfSwitchFaBtn, "tfSwitchFaBtn"},
    {"tfSwitchPrBtn", &LanguageUIMain::tfSwitchPrBtn, "tfSwitchPrBtn"},
    {"factoryCapacBtn", &LanguageUIMain::factoryCapacBtn, "tfCapacBtn"},
    {"loadCapacBtn", &LanguageUIMain::loadCapacBtn, "tfCapacBtn"},
    {"leaderboardPanTit", &LanguageUIMain::leaderboardPanTit, "leaderboardPanTit"},
    {"leaderboardPanCurrPosBtn", &LanguageUIMain::leaderboardPanCurrPosBtn, "leaderboardPanCurrPosBtn"},
    {"leaderboardPanTopPlayersBtn", &LanguageUIMain::leaderboardPanTopPlayersBtn, "leaderboardPanTopPlayersBtn"},
    {"upgModInfoPanTit", &LanguageUIMain::upgModInfoPanTit, "upgModInfoPanTit"},
    {"upgModInfoPanDesc", &LanguageUIMain::upgModInfoPanDesc, "upgModInfoPanDesc"},
    {"upgModInfoPanBtn", &LanguageUIMain::upgModInfoPanBtn, "ok"},
    {"placeMenuTit", &LanguageUIMain::placeMenuTit, "placeMenuTit"},
    {"setTowersRandomBtn", &LanguageUIMain::setTowersRandomBtn, "setTowersRandomBtn"},
    {"setTowersPresetBtn", &LanguageUIMain::setTowersPresetBtn, "setTowersPresetBtn"},
    {"gameSpeedPanTit", &LanguageUIMain::gameSpeedPanTit, "gameSpeedPanTit"},
    {"achieveMenuTit", &LanguageUIMain::achieveMenuTit, "achieveMenuTit"},
    {"achieveMenuBtnText", &LanguageUIMain::achieveMenuBtnText, "achieveMenuBtnText"},
    {"buildMenuTit", &LanguageUIMain::buildMenuTit, "buildMenuTit"},
    {"troopMenuTit", &LanguageUIMain::troopMenuTit, "troopMenuTit"},
    {"snowText", &LanguageUIMain::snowText, "mapSnowText"},
    {"lavaText", &LanguageUIMain::lavaText, "mapLavaText"},
    {"desertText", &LanguageUIMain::desertText, "mapDesertText"},
    {"grassText", &LanguageUIMain::grassText, "mapGrassText"},
    {"eventText", &LanguageUIMain::eventText, "mapEventText"},
    {"mpTit", &LanguageUIMain::mpTit, "mpTit"},
    {"mpDesc", &LanguageUIMain::mpDesc, "mpDesc"},
    {"mpPlayerNameTit", &LanguageUIMain::mpPlayerNameTit, "mpPlayerNameTit"},
    {"mpPointsTit", &LanguageUIMain::mpPointsTit, "mpPointsTit"},
    {"mpPlayerStrengthTit", &LanguageUIMain::mpPlayerStrengthTit, "mpPlayerStrengthTit"},
    {"mpBaseCountTit", &LanguageUIMain::mpBaseCountTit, "mpBaseCountTit"},
    {"mpExpTit", &LanguageUIMain::mpExpTit, "expLong"},
    {"findBtnText", &LanguageUIMain::findBtnText, "mpFindBtnText"},
    {"attackBtnText", &LanguageUIMain::attackBtnText, "mpAttackBtnText"},
    {"regSupplyTit", &LanguageUIMain::regSupplyTit, "regSupplyTit"},
    {"regSupplyDesc", &LanguageUIMain::regSupplyDesc, "regSupplyDesc"},
    {"regSupplyCoinsBtnText", &LanguageUIMain::regSupplyCoinsBtnText, "talvornCoins"},
    {"regSupplyTitBtnText", &LanguageUIMain::regSupplyTitBtnText, "titanium"},
    {"regSupplyPCBtnText", &LanguageUIMain::regSupplyPCBtnText, "fuelCells"},
    {"regPanTit", &LanguageUIMain::regPanTit, "regPanTit"},
    {"regPanDesc", &LanguageUIMain::regPanDesc, "regPanDesc"},
    {"regPanPlaceHolder", &LanguageUIMain::regPanPlaceHolder, "regPanPlaceHolder"},
    {"regPanBtn", &LanguageUIMain::regPanBtn, "regPanCheckAvail"},
    {"saveProgTit", &LanguageUIMain::saveProgTit, "saveProgTit"},
    {"saveProgDesc1", &LanguageUIMain::saveProgDesc1, "saveProgDesc1"},
    {"saveProgDesc2", &LanguageUIMain::saveProgDesc2, "saveProgDesc2"},
    {"saveProgBtn", &LanguageUIMain::saveProgBtn, "saveProgBtn"},
    {"heroMenuTit", &LanguageUIMain::heroMenuTit, "heroMenuTit"},
    {"hero1UnlockText", &LanguageUIMain::hero1UnlockText, "hero1UnlockText"},
    {"hero2UnlockText", &LanguageUIMain::hero2UnlockText, "hero2UnlockText"},
    {"hero3UnlockText", &LanguageUIMain::hero3UnlockText, "hero3UnlockText"},
    {"heroUpgPanUpgBtn", &LanguageUIMain::heroUpgPanUpgBtn, "upgPanUpgBtn"},
    {"heroUpgPanInstBtn", &LanguageUIMain::heroUpgPanInstBtn, "upgPanInstBtn"},
    {"heroUpgPanPostInstBtn", &LanguageUIMain::heroUpgPanPostInstBtn, "upgPanInstBtn"},
    {"abilUpgPanInstBtn", &LanguageUIMain::abilUpgPanInstBtn, "upgPanInstBtn"},
    {"heroUpgPanPostCancelBtn", &LanguageUIMain::heroUpgPanPostCancelBtn, "troopsMenCancBtn"},
};

// Every label of an array gets the same text.
const ArrayRow kLabelArrays[] = {
    {"tfUnitSize", &LanguageUIMain::tfUnitSize, "tfUnitSize"},
    {"tfPrice", &LanguageUIMain::tfPrice, "tfPrice"},
    {"tfTime", &LanguageUIMain::tfTime, "tfTime"},
    {"tfReady", &LanguageUIMain::tfReady, "tfReady"},
    {"tfQueue", &LanguageUIMain::tfQueue, "tfQueue"},
    {"tfAvailable", &LanguageUIMain::tfAvailable, "tfAvailable"},
    {"tfProduceBtn", &LanguageUIMain::tfProduceBtn, "tfProduceBtn"},
    {"tfAddBtn", &LanguageUIMain::tfAddBtn, "tfAddBtn"},
    {"tfRemoveBtn", &LanguageUIMain::tfRemoveBtn, "tfRemoveBtn"},
    {"tfTimeSlider", &LanguageUIMain::tfTimeSlider, "tfTime"},
    {"cliffText", &LanguageUIMain::cliffText, "mapCliffText"},
    {"heroSelectedLabelTexts", &LanguageUIMain::heroSelectedLabelTexts, "heroSelectedLabel"},
    {"heroSelectedBtnTexts", &LanguageUIMain::heroSelectedBtnTexts, "heroPubSelectBtn"},
    {"heroSelectedTexts", &LanguageUIMain::heroSelectedTexts, "heroSelected"},
};

}  // namespace

// A label is both registered and filled through its row, so a new one needs a declaration in the
// class and a row in kLabels or kLabelArrays. Without the row it is neither registered here nor
// given a text.
void LanguageUIMain::Fields(engine::FieldList<LanguageUIMain>& f) {
  // These two references are registered by hand because the tables hold only Text labels.
  REDOUBT_FIELD(f, languageManager);
  REDOUBT_FIELD(f, mapDialogueUI);
  // The first string of a row becomes the registered name and the member pointer says where the
  // reference is stored; the compiler does not check that the two agree. The text key plays no
  // part here: the row for loadCapacBtn registers that name, although its key is "tfCapacBtn".
  ListLabelFields<LanguageUIMain>(f, kLabels, kLabelArrays);
}

void LanguageUIMain::Methods(engine::MethodList<LanguageUIMain>& m) {
  REDOUBT_METHOD(m, InitializeAllTexts);
  REDOUBT_METHOD(m, AttackHistoryBtnClicked);
  REDOUBT_METHOD(m, DefenseHistoryBtnClicked);
}

// Running this again overwrites the labels from the current table, which is how a language switch
// reaches labels that already show a text. It expects LanguageManager::Strings to be set: before
// the first load, getString would find no table, so each set label would be blanked and an
// exception logged for it.
void LanguageUIMain::InitializeAllTexts() {
  // Single rows are written first, then the lists, with one look-up per set label. If tfPrice
  // holds three labels, the key "tfPrice" is looked up three times and all three get the same
  // text; an empty list causes no look-up. Rows may share a key: "upgPanInstBtn" feeds
  // upgPanInstBtn, heroUpgPanInstBtn, heroUpgPanPostInstBtn and abilUpgPanInstBtn, so changing
  // that one text in the language file changes these four buttons together.
  FillLabels<LanguageUIMain>(*this, kLabels, kLabelArrays);
  // The reference is held as a plain Component, so the cast asks at run time whether the object
  // also implements MapDialogueCaptions. A null pointer casts to null, so an unset reference and a
  // component of another kind both skip the block, without a log line.
  if (const auto* dialogue = dynamic_cast<const MapDialogueCaptions*>(mapDialogueUI.get())) {
    // The struct is returned by value, but its references lead to the panel's own Text objects, so
    // writing through this copy changes what the panel shows. SetLabelText skips an unset
    // reference on its own, and the remaining captions are still written.
    const MapDialogueCaptions::Labels captions = dialogue->Captions();
    // Keys are matched letter for letter, so the language file must spell these five exactly as
    // they stand here. One that is missing leaves its caption empty and logs an exception.
    SetLabelText(captions.strengthDesc, "mapDialStrengthDesc");
    SetLabelText(captions.crystalRewDesc, "mapDialCrystalRewDesc");
    SetLabelText(captions.rewardTit, "mapDialRewTit");
    SetLabelText(captions.infoBtnText1, "mapDialInfoBtnText");
    SetLabelText(captions.backBtnText, "mapDialBackBtnTex");
  }
}

// This is the key kLabels gives attackLogTitle, so the title already reads this way after a fill,
// and the handler brings it back once the defense tab has been shown. Only the title is changed
// here.
void LanguageUIMain::AttackHistoryBtnClicked() { SetLabelText(attackLogTitle, "attackHistory"); }

// The key is the one the defenseHisBtn label uses, so title and tab carry the same words in either
// language. The title keeps them until AttackHistoryBtnClicked or another InitializeAllTexts run
// writes "attackHistory" again.
void LanguageUIMain::DefenseHistoryBtnClicked() { SetLabelText(attackLogTitle, "defenseHistory"); }

REDOUBT_COMPONENT(LanguageUIMain)

}  // namespace game
