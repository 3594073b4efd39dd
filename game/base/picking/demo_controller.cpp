/*
 * Turns the engine's picking and drag events into selecting, moving and dropping buildings on the
 * home base. Start finds the camera's components and adds the listeners; after that a tap either
 * opens the pub's menu, collects from a producer or takes the building in hand. A building in hand
 * has its starting place in startPos, and a drop or a save on an unsuitable spot puts it back
 * there. The picking's movable flag gates the move and deselection handlers, so it must be set
 * along with the selection. Update and LateUpdate clear the selection when its building goes away.
 */
#include "game/base/picking/demo_controller.h"

#include <initializer_list>

#include "engine/object/game_object.h"
#include "engine/object/type_registry.h"
#include "engine/platform/touch_camera.h"
#include "engine/platform/touch_picking.h"
#include "engine/platform/tutorial_manager.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/services/log.h"
#include "engine/time/time.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "game/base/jobs/building_ui.h"
#include "game/base/jobs/upgrades.h"
#include "game/base/picking/build_grid_links.h"
#include "game/base/picking/building_in_hand.h"
#include "game/base/pub/pub_manager.h"
#include "game/combat/special/energy_booster_script.h"
#include "game/combat/towers/tower.h"
#include "game/combat/towers/tower_model_manager.h"
#include "game/combat/units/home_wave.h"
#include "game/combat/units/unit_tags.h"
#include "game/core/home/admin_account.h"
#include "game/core/home/save_load_manager.h"
#include "game/core/home/tutorial_overlay_links.h"
#include "game/core/producers/teleport_manager.h"
#include "game/core/producers/titanium_mine_script.h"
#include "game/core/wallet/resources_script.h"

namespace game {

REDOUBT_COMPONENT(DemoController)

namespace {

bool IsUpgrading(const engine::GameObject* building) {
  const Tower* tower = building->GetComponent<Tower>();
  return tower && tower->upgrading;
}

// Only an alpha of exactly 1 counts; an icon that is still fading, at 0.9 for example, is treated
// as not shown.
bool CollectIconShown(const engine::GameObject* building) {
  const BuildingUI* ui = building->GetComponent<BuildingUI>();
  return ui && ui->cg && ui->cg->alpha == 1;
}

}  // namespace

// The grid, arrows and desk are not listed: ShowGrid and Start look them up at run time.
void DemoController::Fields(engine::FieldList<DemoController>& f) {
  REDOUBT_FIELD(f, upgrades);
  REDOUBT_FIELD(f, baseAttacks);
  REDOUBT_FIELD(f, territoryScript);
  REDOUBT_FIELD(f, pubManager);
  REDOUBT_FIELD(f, textInfo);
  REDOUBT_FIELD(f, introTextOnScreenTime);
  REDOUBT_FIELD(f, deskValidColor);
  REDOUBT_FIELD(f, deskInvalidColor);
}

void DemoController::Methods(engine::MethodList<DemoController>& m) {
  REDOUBT_METHOD(m, OnDragStop);
  REDOUBT_METHOD(m, SetCameraModeOrtho);
  REDOUBT_METHOD(m, SetCameraModePerspective);
  REDOUBT_METHOD(m, SetCameraModePerspectiveTranslation);
  REDOUBT_METHOD(m, ResetCamPosition);
  REDOUBT_METHOD(m, SetSnapAngleStraight);
  REDOUBT_METHOD(m, SetSnapAngleDiagonal);
  REDOUBT_METHOD(m, ToggleCamAngle);
  REDOUBT_METHOD(m, SetSnappingEnabled);
  REDOUBT_METHOD(m, SetRotationEnabled);
  REDOUBT_METHOD(m, SetTiltEnabled);
  REDOUBT_METHOD(m, ToggleObjectActive);
  REDOUBT_METHOD(m, SetInputOnLockedArea);
}

// Both accessors return null before Start, and afterwards if the camera object lacks the
// component.
engine::MobilePickingController* DemoController::picking() const { return picking_.get(); }
engine::MobileTouchCamera* DemoController::touchCamera() const { return touchCamera_.get(); }

// ---- start and frames ----

void DemoController::Start() {
  // Without a main camera the components are looked for on this object instead. Each of them may
  // be missing, hence the null checks throughout.
  engine::Camera* camera = engine::Camera::main();
  engine::GameObject* cameraObject = camera ? camera->gameObject() : gameObject();
  touchCamera_ = cameraObject->GetComponent<engine::MobileTouchCamera>();
  picking_ = cameraObject->GetComponent<engine::MobilePickingController>();
  focus_ = cameraObject->GetComponent<engine::FocusCameraOnItem>();
  input_ = cameraObject->GetComponent<engine::TouchInputController>();
  if (TowerModelManager* pool = TowerModelManager::i.get()) {
    arrows = pool->arrows;
    desk = pool->desk;
  }
  // The scene-bound calls of the engine's events carry no object, so the handlers are added here.
  if (auto* p = picking_.get()) {
    // The listeners hold a Ref and test it, so an event that arrives after this controller is gone
    // does nothing.
    engine::Ref<DemoController> self(this);
    p->OnPickableTransformSelected.AddListener([self](engine::GameObject* b) {
      if (self) self->OnPickableTransformSelected(b);
    });
    p->OnPickableTransformSelectedExtended.AddListener([self](engine::PickableSelection s) {
      if (self) self->OnPickableTransformSelectedExtended(s);
    });
    p->OnPickableTransformDeselected.AddListener([self](engine::GameObject* b) {
      if (self) self->OnPickableTransformDeselected(b);
    });
    p->OnPickableTransformMoveStarted.AddListener([self](engine::GameObject* b) {
      if (self) self->OnPickableTransformMoveStarted(b);
    });
    p->OnPickableTransformMoved.AddListener([self](engine::GameObject* b) {
      if (self) self->OnPickableTransformMoved(b);
    });
  }
  if (auto* input = input_.get()) {
    engine::Ref<DemoController> self(this);
    input->OnDragStop.AddListener([self] {
      if (self) self->OnDragStop();
    });
  }
  if (SaveLoadManager* manager = Manager()) {
    engine::Ref<DemoController> self(this);
    // beforeSave is a single slot that is assigned, not a list of listeners, so this replaces any
    // handler set earlier.
    manager->beforeSave = [self] {
      if (self) self->SettleSelectedForSave();
    };
  }
  if (textInfo) ShowInfoText("Redoubt\nSwipe: Scroll\nPinch: Zoom\nTap: Pick Item", introTextOnScreenTime);
}

void DemoController::Update() {
  // The pan is repeated each frame while dragStart is set, so the camera keeps moving even when
  // the pointer rests on the edge.
  if (dragStart) building_in_hand::PanAtScreenEdge(touchCamera_.get(), building_in_hand::PointerPosition());
  // go becomes empty once its building is destroyed, and the selection ends with it.
  if (!go) isSelected = false;
}

void DemoController::LateUpdate() {
  // A selected building about to be destroyed (a cancelled first build) must not take the arrow
  // marker, which the tower pool keeps for the whole run, with it.
  if (go && go->isDestroying()) {
    // The deselection handler isn't used here, as it would test the spot, move the building and
    // perhaps call InventorStarts on an object that is going away.
    building_in_hand::ReleaseArrows(arrows.get());
    ShowGrid(false);
    go = nullptr;
    selectedPickableTransform = nullptr;
    isSelected = dragStart = false;
  }
}

// ---- selection ----

namespace {

constexpr int kSniperTutorial = 3, kVodoZodTutorial = 11;  // overlay places: main, story

// Advances the overlay's playing tutorial when it is `tutorial` at one of `stages`.
void AdvanceAt(engine::TutorialManager* overlay, int tutorial, std::initializer_list<int> stages) {
  // The stage is read once and the first match returns, so one tap advances at most one stage:
  // with {2, 5}, stage 2 moves on and stage 3 does nothing.
  if (!overlay || !overlay->IsPlaying()) return;
  const int stage = overlay->CurrentStage(tutorial);
  for (int s : stages)
    if (stage == s) return overlay->NextStage();
}

}  // namespace

// False without a picking controller, which makes the handlers that ask it do nothing.
bool DemoController::SelectionMovable() const { return picking_ && picking_->selectionMovable(); }

// The order of the tests decides what a tap means: the pub first, then a repeated tap, then an
// attack, then collecting, and only what is left is taken in hand.
void DemoController::OnPickableTransformSelected(engine::GameObject* b) {
  if (!b) return;
  if (b->CompareTag(unit_tags::kPub)) {
    startPos = b->transform()->position();
    go = b;
    isSelected = true;
    // With the flag off, the move handlers return early, so the pub is never coloured for its spot
    // or dropped like a building.
    if (picking_) picking_->SetSelectionMovable(false);
    if (pubManager) pubManager->ShowHeroesMenu();
    // The hero's story tutorial waits at this stage for the tap on the pub.
    if (const TutorialOverlays* tutorial = TutorialOverlays::InScene())
      AdvanceAt(tutorial->StoryTutorials(), kVodoZodTutorial, {6});
    selectedPickableTransform = b;
    return;
  }
  // The building already selected keeps its startPos: taking it again here would make an
  // unsuitable spot the place a drop goes back to.
  if (isSelected && selectedPickableTransform.get() == b) return;
  // During an attack buildings can be neither collected from nor picked up; the pub has already
  // been handled above.
  if (baseAttacks && baseAttacks->underAttack) return;
  if (CollectOnTap(b)) {
    // The tap was spent on collecting, so nothing is selected and startPos stays untouched.
    if (picking_) picking_->ForbidFocusForThisTap();
    return;
  }
  SelectForMoving(b);
}

// Returns true when the tap was used up by collecting. False lets the caller go on and select the
// building, which is also what happens when the icon is hidden or the wallet is full.
bool DemoController::CollectOnTap(engine::GameObject* b) {
  const bool teleport = b->name() == "Teleport", mine = b->name() == "Titanium Mine";
  if (!teleport && !mine) return false;
  const SaveLoadManager* manager = Manager();
  const ResourcesScript* wallet = manager ? manager->resourcesScript.get() : nullptr;
  if (!wallet || !CollectIconShown(b)) return false;
  // With 900 coins and a capacity of 1000 the tap collects; at 1000 it falls through and the
  // teleport is selected. The mine follows the same rule with titanium.
  if (teleport && wallet->coins < wallet->ReturnCoinsCapacity(0, 0)) {
    if (auto* producer = engine::GameObject::FindObjectOfType<TeleportManager>()) producer->CollectCoins();
    return true;
  }
  if (mine && wallet->titanium < wallet->ReturnTitaniumCapacity(0, 0)) {
    if (auto* producer = engine::GameObject::FindObjectOfType<TitaniumMineScript>()) producer->CollectTitanium();
    return true;
  }
  return false;
}

// Takes the building in hand. What is switched on here, such as the grid, arrows and ranges, is
// switched off again in OnPickableTransformDeselected.
void DemoController::SelectForMoving(engine::GameObject* b) {
  // Must be read before any move, since it is the place an unsuitable drop returns to.
  startPos = b->transform()->position();
  if (!grid) ShowGrid(false);  // finds it
  if (auto* admin = engine::GameObject::FindObjectOfType<AdminAccount>()) admin->Select(b->name());
  go = b;
  // An earlier swell is stopped first, or two routines could write a scale at the same time.
  StopCoroutine(popRoutine_);
  popRoutine_ = StartCoroutine(building_in_hand::PopForSelection(engine::Ref<engine::GameObject>(b)));
  isSelected = true;
  // Opens the gate for the move and deselection handlers; without it the building would never be
  // settled.
  if (picking_) picking_->SetSelectionMovable(true);
  ShowGrid(true);
  building_in_hand::AttachArrows(arrows.get(), b);
  if (upgrades) upgrades->Upgrade(b);
  building_in_hand::ShowRanges(b, true);
  // The Sniper's tutorial waits at these stages for the tap on it.
  if (const TutorialOverlays* tutorial = TutorialOverlays::InScene(); tutorial && b->name() == "Tower 1")
    AdvanceAt(tutorial->Tutorials(), kSniperTutorial, {2, 5});
  // Set anew for each selection, because a Mine picked before would otherwise leave snapping off
  // for the next building.
  if (picking_) picking_->snapToGrid = !building_in_hand::IsMine(b);
  selectedPickableTransform = b;
  // Colours the desk for the starting spot at once, as the next colouring comes only with a move.
  ColourDesk(b);
}

void DemoController::OnPickableTransformSelectedExtended(const engine::PickableSelection& s) {
  engine::Log(std::string("OnPickableTransformSelectedExtended() - SelectedTransform: ") +
              (s.selectedTransform ? s.selectedTransform->name() : std::string("null")) +
              ", IsLongTap: " + (s.isLongTap ? "True" : "False"));
}

// Tests with dropped false, since the building is still in hand; the drop itself is tested in the
// deselection.
void DemoController::ColourDesk(engine::GameObject* b) {
  if (desk) desk->color = building_in_hand::SpotSuits(b, false) ? deskValidColor : deskInvalidColor;
}

// ---- moving ----

void DemoController::OnPickableTransformMoveStarted(engine::GameObject* building) {
  dragStart = true;
  if (!SelectionMovable()) return;
  // Work on an upgrading building pauses while it is carried; the deselection calls InventorStarts
  // to match.
  if (building && IsUpgrading(building) && upgrades) upgrades->InventorStops(building);
  if (upgrades) upgrades->HideCommandPanel(false);
}

void DemoController::OnPickableTransformMoved(engine::GameObject* b) {
  if (!SelectionMovable()) return;
  if (isSelected) ColourDesk(b);
  // Runs for whichever building moves, not just the booster. The manager holds the booster under
  // another type, so the cast is checked and a failed one is skipped.
  if (SaveLoadManager* manager = Manager())
    if (auto* booster = dynamic_cast<EnergyBoosterScript*>(manager->energyBoosterScript.get()))
      booster->SetBoosterToTowers();
}

void DemoController::OnDragStop() {
  dragStart = false;
  // This event comes from the touch input rather than the picking, so a drag that only scrolls the
  // map arrives here too; the panel returns only for a selected building that isn't the pub.
  if (isSelected && go && !go->CompareTag(unit_tags::kPub) && upgrades) upgrades->ShowCommandPanel();
}

void DemoController::OnPickableTransformDeselected(engine::GameObject* b) {
  if (!SelectionMovable() || !b) return;
  dragStart = false;
  // The spot is settled before the upgrade resumes, so InventorStarts sees the building in its
  // final place.
  if (!building_in_hand::SpotSuits(b, true)) b->transform()->SetPosition(startPos);
  if (IsUpgrading(b) && upgrades) upgrades->InventorStarts(b);
  if (!b->CompareTag(unit_tags::kPub)) {
    ShowGrid(false);
    building_in_hand::ReleaseArrows(arrows.get());
    building_in_hand::ShowRanges(b, false);
  }
  isSelected = false;
  // Closing the gate also makes a second deselection call return at the top.
  if (picking_) picking_->SetSelectionMovable(false);
  // The swell is stopped before the scale is reset; left running, it would write its own scale
  // again on the next frame, and once stopped it can't reach its own reset.
  StopCoroutine(popRoutine_);
  b->transform()->SetLocalScale(engine::Vector3::one());
  selectedPickableTransform = nullptr;
  if (upgrades) upgrades->HideCommandPanel(true);
}

void DemoController::ReleasePickedBuilding() {
  // Does nothing when no building is selected, so it can be called at any time.
  if (!isSelected) return;
  // Through the picking, so it forgets its selection too; it calls the deselection above.
  if (picking_)
    picking_->DeSelect();
  else
    OnPickableTransformDeselected(go.get());
}

// Applies the same test as a drop, so the save doesn't record a building on a spot it can't keep.
// The selection itself stays, and the player can go on moving it.
void DemoController::SettleSelectedForSave() {
  engine::GameObject* b = selectedPickableTransform.get();
  if (!b || !isSelected || !SelectionMovable()) return;
  if (!building_in_hand::SpotSuits(b, true)) b->transform()->SetPosition(startPos);
}

// ---- scene objects ----

void DemoController::ShowGrid(bool show) {
  // The grid is kept once found. While there is none, each call searches again, so scenery loaded
  // later is still picked up.
  if (!grid)
    if (auto* holder = engine::GameObject::FindObjectOfType<SceneryBuildGrid>()) grid = holder->BuildGrid();
  if (grid) grid->SetActive(show);
}

// Searched for on each call rather than stored, and null when there is none, so callers test the
// result.
SaveLoadManager* DemoController::Manager() const { return engine::GameObject::FindObjectOfType<SaveLoadManager>(true); }

// ---- the info label ----

void DemoController::OnPickItem(engine::GameObject* picked) {
  if (picked) ShowInfoText(picked->name(), 2);
}

void DemoController::OnPickItem2D(engine::GameObject* picked) { OnPickItem(picked); }

void DemoController::ShowInfoText(const std::string& text, float seconds) {
  if (!textInfo) return;
  textInfo->text = text;
  // Cancels the earlier hide. Otherwise a 5 s text followed at 4 s by a 2 s one would vanish at 5
  // s instead of 6 s.
  StopCoroutine(hideInfoTextRoutine);
  textInfo->gameObject()->SetActive(true);
  hideInfoTextRoutine = StartCoroutine(HideInfoText(seconds));
}

engine::Routine DemoController::HideInfoText(float seconds) {
  co_await engine::WaitForSeconds(seconds);
  // The label is tested again because it may have been destroyed during the wait.
  if (textInfo) textInfo->gameObject()->SetActive(false);
}

}  // namespace game
