/*
 * Turns taps during an attack into orders and building information. Picking events arrive through
 * listeners added in Start; a tapped building then becomes a hero order, a flare target for the
 * nearest troops, or a selection with its panel and ranges shown. The hero's order mode, kept in
 * the attack controller, takes precedence: Update switches the flare off and presses the artillery
 * button while it is on. Flare orders run in two steps, a snapshot of the troops on the tap and
 * the retargeting one frame later.
 */
#include "game/battle/pickable_in_battle.h"

#include <algorithm>
#include <string>

#include "engine/input/input.h"
#include "engine/math/mathf.h"
#include "engine/object/game_object.h"
#include "engine/object/type_registry.h"
#include "engine/physics/raycast_hit.h"
#include "engine/platform/touch_camera.h"
#include "engine/platform/touch_picking.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_loader.h"
#include "engine/time/time.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "engine/ui/text.h"
#include "game/base/jobs/building_ui.h"
#include "game/base/jobs/upgrades.h"
#include "game/base/picking/building_in_hand.h"
#include "game/battle/artillery.h"
#include "game/battle/instantiate_warrior.h"
#include "game/combat/towers/tower.h"
#include "game/combat/units/base_of_unit.h"
#include "game/combat/units/unit_tags.h"
#include "game/combat/units/warrior.h"
#include "game/core/language/language_manager.h"
#include "game/core/replay/battle_recording_links.h"
#include "game/core/ui/warning_text.h"

namespace game {

REDOUBT_COMPONENT(PickableInBattle)

namespace {

// True on the frame the left mouse button is released or any touch ends, so both mouse and touch
// input work.
bool PointerReleased() {
  if (engine::Input::GetMouseButtonUp(0)) return true;
  for (const engine::Touch& touch : engine::Input::touches())
    if (touch.phase == engine::TouchPhase::Ended) return true;
  return false;
}

// The table's entry at the level, its last entry above it; 0 without a table.
int AtLevel(const std::vector<int>& table, int level) {
  // The empty case must be handled first, since clamp needs an upper bound no lower than 0. With
  // entries 10, 20 and 30, level 5 gives 30 and a negative level gives 10.
  if (table.empty()) return 0;
  return table[size_t(std::clamp(level, 0, int(table.size()) - 1))];
}

}  // namespace

void PickableInBattle::Fields(engine::FieldList<PickableInBattle>& f) {
  REDOUBT_FIELD(f, warningText);
  REDOUBT_FIELD(f, touchCamera);
  REDOUBT_FIELD(f, touchInput);
  REDOUBT_FIELD(f, pickingController);
  REDOUBT_FIELD(f, languageManager);
  REDOUBT_FIELD(f, instantiateWarrior);
  REDOUBT_FIELD(f, artillery);
  REDOUBT_FIELD(f, attackMarker);
  REDOUBT_FIELD(f, flareBtn);
  REDOUBT_FIELD(f, disabledColor);
  REDOUBT_FIELD(f, activeColor);
}

void PickableInBattle::Methods(engine::MethodList<PickableInBattle>& m) { REDOUBT_METHOD(m, ChangeFlareState); }

// ---- start and frames ----

void PickableInBattle::Start() {
  // Runs first because the listeners below need the picking controller, which this may find on the
  // main camera.
  FindCameraParts();
  if (!instantiateWarrior) instantiateWarrior = InstantiateWarrior::InScene();
  if (!artillery) artillery = Artillery::InScene();
  // Keeps a copy of the button's colors, so painting the flare changes four of them and preserves
  // the other settings.
  if (flareBtn) cb = flareBtn->colors;
  // The engine's scene-bound calls carry no object, so the picking's events are listened to here.
  if (auto* picking = pickingController.get()) {
    // The listeners hold a checked reference, so an event raised after this component is gone does
    // nothing.
    engine::Ref<PickableInBattle> self(this);
    picking->OnPickableTransformSelected.AddListener([self](engine::GameObject* b) {
      if (self) self->OnPickableTransformSelectedEnemy(b);
    });
    picking->OnPickableTransformDeselected.AddListener([self](engine::GameObject* b) {
      if (self) self->OnPickableTransformDeselectedEnemy(b);
    });
    picking->OnPickItem.AddListener([self](engine::RaycastHit hit) {
      if (self) self->OnPickItem(hit);
    });
  }
}

// Fills only the links that are unset, so parts assigned in the scene win over those on the main
// camera.
void PickableInBattle::FindCameraParts() {
  engine::Camera* camera = engine::Camera::main();
  engine::GameObject* cameraObject = camera ? camera->gameObject() : nullptr;
  if (!cameraObject) return;
  if (!touchCamera) touchCamera = cameraObject->GetComponent<engine::MobileTouchCamera>();
  if (!touchInput) touchInput = cameraObject->GetComponent<engine::TouchInputController>();
  if (!pickingController) pickingController = cameraObject->GetComponent<engine::MobilePickingController>();
}

void PickableInBattle::Update() {
  BeforeFlare();
  if (flareActive) {
    // Flare and hero orders exclude each other. The flare is on here, so this call turns it off
    // and restores the button's color, leaving the hero's mode alone.
    if (HeroOrderMode()) {
      ChangeFlareState();
    } else {
      // PingPong swings between 0 and 0.5 and the factor 2 stretches that to 0 to 1, giving one
      // full pulse per second: time 0.25 gives 0.5, time 0.5 gives 1 and time 0.75 gives 0.5
      // again.
      lerp = 2 * engine::Mathf::PingPong(engine::Time::time(), 0.5f);
      lerpColor = engine::Color::Lerp(disabledColor, activeColor, lerp);
      PaintFlareButton(lerpColor);
      // A release over the UI or at the end of a camera drag is not a tap on the field, so it
      // brings no warning.
      if (!IsPointerOverUIObject() && PointerReleased() && !CameraDragged()) StartCoroutine(CheckToShowWarning());
    }
  }
  // ArtilleryOn is true only when artillery is set, so the call needs no further check.
  if (ArtilleryOn() && HeroOrderMode()) artillery->Button();
}

// Stored after this frame's Update, so CameraDragged reads the previous frame's state in the next
// one.
void PickableInBattle::LateUpdate() { cameraWasDragging_ = touchCamera && touchCamera->isDragging(); }

bool PickableInBattle::CameraDragged() const {
  // The camera may end its drag on the release frame before this runs, so last frame counts too.
  return cameraWasDragging_ || (touchCamera && touchCamera->isDragging());
}

engine::Routine PickableInBattle::CheckToShowWarning() {
  // The selection events of the same tap run first.
  co_await engine::WaitForNextFrame();
  // Any building still selected suppresses the warning, not only one picked by this tap.
  if (!selectedPickableTransform && warningText) warningText->ShowWarning(Text("flareWarning"), WarningText::kRed);
}

// ---- the flare ----

void PickableInBattle::ChangeFlareState() {
  flareActive = !flareActive;
  if (BattleRecording* recorder = Recorder()) recorder->FlareActive(flareActive);
  if (flareActive) {
    // Switching the flare on ends the hero's order mode; otherwise the next Update would switch
    // the flare straight off again.
    if (HeroOrderMode()) instantiateWarrior->SwitchHeroSelectedBool(false);
  } else {
    PaintFlareButton(disabledColor);
    lerp = 0;
  }
}

// Marks the tower and takes a snapshot of the live troops and the attacker limit per kind, which
// ChangeAttack uses on the next frame. Drones and the hero are left out, so they ignore the flare.
// An object without a Tower changes nothing, not even the previous order.
void PickableInBattle::OnPickableTransformForAttack(engine::GameObject* pickableTransform) {
  Tower* tower = pickableTransform ? pickableTransform->GetComponent<Tower>() : nullptr;
  if (!tower) return;
  // The old marker goes before a new one is made, so quick taps do not leave several markers
  // standing.
  if (markerInstance) engine::Destroy(markerInstance.get());
  markerInstance = nullptr;
  if (attackMarker) {
    markerInstance = engine::SceneLoader::Instantiate(attackMarker.name, pickableTransform->transform());
    if (markerInstance) engine::Destroy(markerInstance.get(), kMarkerSeconds);
  }
  towerForAttack = tower;
  maxNumAttack.clear();
  attackersOfType.clear();
  // Gives the four troop kinds an empty list; other kinds in play get theirs through the map's
  // operator[] below.
  for (TROOP_TYPES kind : {TROOP_TYPES::TROOP1, TROOP_TYPES::TROOP2, TROOP_TYPES::TROOP3, TROOP_TYPES::TROOP4})
    attackersOfType[kind] = {};
  if (instantiateWarrior) {
    for (const auto& [kind, troops] : instantiateWarrior->troopsInPlay) {
      if (kind == TROOP_TYPES::DRON || kind == TROOP_TYPES::HERO) continue;
      std::vector<engine::Ref<Warrior>>& live = attackersOfType[kind];
      int limit = 0;
      for (const auto& unit : troops)
        if (auto* warrior = dynamic_cast<Warrior*>(unit.get())) {
          live.push_back(warrior);
          // The limit comes from the last live troop of the kind, which assumes all troops of a
          // kind share it; with none alive it stays 0 and nobody is redirected.
          limit = warrior->maxNumOfAttackers;
        }
      maxNumAttack[kind] = limit;
    }
  }
  StartCoroutine(ChangeAttack());
}

// Redirects the nearest troops of each kind up to that kind's limit. With a limit of 3 and troops
// at distances 9, 2, 7, 4 and 1, those at 1, 2 and 4 turn to the tower. If the tower is gone after
// the wait, nobody is redirected.
engine::Routine PickableInBattle::ChangeAttack() {
  co_await engine::WaitForNextFrame();
  Tower* tower = towerForAttack.get();
  if (!tower) co_return;
  const engine::Vector3 at = tower->transform()->position();
  for (const auto& [kind, limit] : maxNumAttack) {
    std::vector<engine::Ref<Warrior>>& troops = attackersOfType[kind];
    // A troop marked for destruction this frame counts as lost too.
    std::erase_if(troops, [](const engine::Ref<Warrior>& w) { return !w || w->gameObject()->isDestroying(); });
    // Lost troops must be removed before this, because the comparison reads both transforms
    // without a null check. The stable sort keeps equally distant troops in their listed order.
    std::stable_sort(troops.begin(), troops.end(), [&at](const engine::Ref<Warrior>& a, const engine::Ref<Warrior>& b) {
      return engine::Vector3::Distance(a->transform()->position(), at) <
             engine::Vector3::Distance(b->transform()->position(), at);
    });
    // A negative limit is raised to 0 before the cast, which would otherwise turn it into a huge
    // count.
    const size_t count = std::min(troops.size(), size_t(std::max(limit, 0)));
    // The tower reference is tested again on each pass because the loop hands on a raw pointer.
    for (size_t i = 0; i < count && towerForAttack; ++i)
      if (troops[i]) troops[i]->ReturnNearestPointAndChangeTarget(tower);
  }
}

void PickableInBattle::PaintFlareButton(engine::Color color) {
  // All four states get the same color, so hovering over, pressing or selecting the button does
  // not interrupt the pulse.
  cb.normalColor = cb.highlightedColor = cb.pressedColor = cb.selectedColor = color;
  if (flareBtn) flareBtn->colors = cb;
}

// ---- selecting during the attack ----

void PickableInBattle::OnPickableTransformSelectedEnemy(engine::GameObject* pickableTransform) {
  if (!pickableTransform || pickableTransform->CompareTag(unit_tags::kPub)) return;
  // While the hero takes orders a tap on a building is its order too: a tower to attack or aim at.
  if (HeroOrderMode()) {
    // An empty hit is enough, because OnPickItem does not read it.
    OnPickItem(engine::RaycastHit{});
    return;
  }
  SelectDuringAttack(pickableTransform);
}

// Handles a building tap outside the hero's order mode. TOWER8 is ignored, just as GiveTargets
// never makes it a target.
void PickableInBattle::SelectDuringAttack(engine::GameObject* pickableTransform) {
  if (HeroOrderMode() || IsPointerOverUIObject()) return;
  Tower* tower = pickableTransform->GetComponent<Tower>();
  if (!tower || tower->towerType == TOWER_TYPES::TOWER8) return;
  // Stands outside the check for a new selection, so tapping the same tower again repeats the
  // flare order. While the artillery is on, neither the flare order nor the information panel
  // follows a tap.
  if (!ArtilleryOn() && flareActive) OnPickableTransformForAttack(pickableTransform);
  if (selectedPickableTransform.get() != pickableTransform) {
    TutorialStep(pickableTransform);
    if (!ArtilleryOn() && !flareActive) ShowTowerInformation(pickableTransform, *tower);
  }
  // Updated last, since the check above compares against the previous selection.
  selectedPickableTransform = pickableTransform;
}

// The level counts from 0 and is shown from 1: level 2 reads table entry 2 but appears as 3. The
// texts are written before the panel is shown.
void PickableInBattle::ShowTowerInformation(engine::GameObject* pickableTransform, const Tower& tower) {
  BuildingUI* ui = pickableTransform->GetComponent<BuildingUI>();
  if (!ui) return;
  const int level = tower.Level();
  if (ui->buildingName)
    ui->buildingName->text = TowerToName(pickableTransform->name()) + " " + Text("lvl") + std::to_string(level + 1);
  if (ui->buildingHealth)
    ui->buildingHealth->text = Text("health") + std::to_string(AtLevel(tower.HealthByLevel(), level));
  if (ui->buildingDamage)
    ui->buildingDamage->text = Text("damage") + std::to_string(AtLevel(tower.DamageByLevel(), level));
  ShowStateAndRanges(pickableTransform, true);
}

// Without a BuildingUI the ranges stay untouched too, both when showing and when hiding.
void PickableInBattle::ShowStateAndRanges(engine::GameObject* pickableTransform, bool show) {
  const BuildingUI* ui = pickableTransform->GetComponent<BuildingUI>();
  if (!ui) return;
  if (ui->buildingState) ui->buildingState->SetActive(show);
  ShowRanges(pickableTransform, show);
}

void PickableInBattle::ShowRanges(engine::GameObject* pickableTransform, bool show) {
  building_in_hand::ShowRanges(pickableTransform, show);
}

void PickableInBattle::OnPickableTransformDeselectedEnemy(engine::GameObject* pickableTransform) {
  if (!pickableTransform || pickableTransform->CompareTag(unit_tags::kPub)) return;
  ShowStateAndRanges(pickableTransform, false);
  // Clearing the selection lets a later tap on the same building count as new and show its
  // information again.
  selectedPickableTransform = nullptr;
}

// ---- ground taps ----

void PickableInBattle::OnPickItem(const engine::RaycastHit& /*hitInfo*/) {
  // The attack control casts its own ray through the pointer for the hero's order.
  if (!instantiateWarrior || !HeroOrderMode() || !HeroAlive() || IsPointerOverUIObject()) return;
  // Asked only after the mode, hero and UI checks, so a refused tap never reaches it.
  if (!HeroMayWalk()) return;
  instantiateWarrior->heroInput();
}

// Needs both a clear heroDead flag and a live reference in the hero list, so it is false before
// the hero is sent as well as after its death. Using find avoids adding an empty hero entry to the
// controller's map.
bool PickableInBattle::HeroAlive() const {
  if (!instantiateWarrior || instantiateWarrior->heroDead) return false;
  const auto heroes = instantiateWarrior->troopsInPlay.find(TROOP_TYPES::HERO);
  if (heroes == instantiateWarrior->troopsInPlay.end()) return false;
  return std::any_of(heroes->second.begin(), heroes->second.end(), [](const auto& hero) { return bool(hero); });
}

// ---- helpers ----

bool PickableInBattle::HeroOrderMode() const {
  // The mode lives in the controller, so SwitchHeroSelectedBool changes it for this class at once;
  // without a controller it counts as off.
  return instantiateWarrior && instantiateWarrior->heroSelectForFlareArti;
}

bool PickableInBattle::ArtilleryOn() const { return artillery && artillery->artilleryOn; }

std::string PickableInBattle::Text(const std::string& key) const { return LanguageManager::getString(key); }

bool PickableInBattle::IsPointerOverUIObject() { return engine::EventSystem::IsPointerOverGameObject(); }

std::string PickableInBattle::TowerToName(const std::string& towerName) { return Upgrades::TowerToName(towerName); }

}  // namespace game
