#pragma once
// The fixed labels of the home scene ("MainScene"), each filled with the text of its key whenever
// the scene starts or the player switches the language.
//
// The five captions of the map's dialogue panel (strength, crystal reward, reward title, info and
// back buttons) belong to that panel's own component, which comes with the campaign map; the panel
// hands them over through MapDialogueCaptions and they are written with the others.
#include <vector>

#include "engine/object/component.h"
#include "engine/object/fields_fwd.h"
#include "engine/ui/text.h"

namespace game {

class LanguageManager;

// What the campaign map's dialogue panel, built above this subsystem, lends to the home scene's
// labels: its five fixed captions.
class MapDialogueCaptions {
 public:
  struct Labels {
    engine::Ref<engine::Text> strengthDesc, crystalRewDesc, rewardTit, infoBtnText1, backBtnText;
  };
  virtual ~MapDialogueCaptions() = default;
  virtual Labels Captions() const = 0;
};

class LanguageUIMain : public engine::Component {
 public:
  using Label = engine::Ref<engine::Text>;
  using Labels = std::vector<engine::Ref<engine::Text>>;

  engine::Ref<LanguageManager> languageManager;
  // The map's dialogue panel (a MapDialogueCaptions); unset, its captions are skipped.
  engine::Ref<engine::Component> mapDialogueUI;

  // first-start language choice
  Label languagePanTit, languagePanEnText, languagePanCzText, languagePanSelectBtn;
  // home screen
  Label expDesc, setHomeBtn, goOnlineBtn;
  // building upgrade panel
  Label upgPanInstBtn, upgPanUpgBtn;
  // colony panel
  Label colonyPanBankText, colonyPanCollectBtn;
  // overview panel
  Label opTitle, baseInvPercTitle, baseInvTimeTitle, homeBaseInvPerc, homeBaseTime, attackGroup, groupStrategy;
  // battle history
  Label attackLogTitle, attackHisBtn, defenseHisBtn, noAttackHis, noDefenseHis;
  // quit panel
  Label quitPanTit, quitPanSettBtn, quitPanRateBtn, quitPanBugBtn, quitPanQuitBtn;
  // settings panel
  Label settTit, settWater, settShadows, settDesc, settMusic, settEffects, terrainDetails, terrainRes, settTextureQual,
      settScreenRes, settLang;
  // settings choice buttons
  Label settTerrainDetailsNoneBtn, settTerrainDetailsLowBtn, settTerrainDetailsHighBtn, settTerrainResGoodBtn,
      settTerrainResFantasBtn, settTerrainResUltraBtn, settTextureQualLowBtn, settTextureQualHighBtn,
      settScreenResHalfBtn, settScreenResOrigBtn, settLangEnBtn, settLangCzBtn;
  // troop factory
  Label tfTitle, tfSwitchFaBtn, tfSwitchPrBtn, factoryCapacBtn, loadCapacBtn;
  Labels tfUnitSize, tfPrice, tfTime, tfReady, tfQueue, tfAvailable, tfProduceBtn, tfAddBtn, tfRemoveBtn, tfTimeSlider;
  // leaderboard
  Label leaderboardPanTit, leaderboardPanCurrPosBtn, leaderboardPanTopPlayersBtn;
  // upgrade-mode notice
  Label upgModInfoPanTit, upgModInfoPanDesc, upgModInfoPanBtn;
  // placement menu
  Label placeMenuTit, setTowersRandomBtn, setTowersPresetBtn;
  // game speed
  Label gameSpeedPanTit;
  // menus
  Label achieveMenuTit, achieveMenuBtnText, buildMenuTit, troopMenuTit;
  // map region labels
  Label snowText, lavaText, desertText, grassText, eventText;
  Labels cliffText;
  // multiplayer panel
  Label mpTit, mpDesc, mpPlayerNameTit, mpPointsTit, mpPlayerStrengthTit, mpBaseCountTit, mpExpTit, findBtnText,
      attackBtnText;
  // regular supply
  Label regSupplyTit, regSupplyDesc, regSupplyCoinsBtnText, regSupplyTitBtnText, regSupplyPCBtnText;
  // registration
  Label regPanTit, regPanDesc, regPanPlaceHolder, regPanBtn;
  // save progress
  Label saveProgTit, saveProgDesc1, saveProgDesc2, saveProgBtn;
  // pub and heroes
  Label heroMenuTit, hero1UnlockText, hero2UnlockText, hero3UnlockText, heroUpgPanUpgBtn, heroUpgPanInstBtn,
      heroUpgPanPostInstBtn, abilUpgPanInstBtn, heroUpgPanPostCancelBtn;
  Labels heroSelectedLabelTexts, heroSelectedBtnTexts, heroSelectedTexts;

  static void Fields(engine::FieldList<LanguageUIMain>& f);
  static void Methods(engine::MethodList<LanguageUIMain>& m);

  // Writes every label of the table.
  void InitializeAllTexts();
  // The two tabs of the battle-history panel: its title names the list shown.
  void AttackHistoryBtnClicked();
  void DefenseHistoryBtnClicked();
};

}  // namespace game
