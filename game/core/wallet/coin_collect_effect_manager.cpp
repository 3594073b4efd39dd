/*
 * Makes the coin, titanium and power-cell pieces that fly to the resource bar. Each static
 * operation takes a template and its counter from the one registered manager and passes them to
 * Make3d or MakeUi, which instantiate the pieces one by one and hand each its counter. From then
 * on the pieces move by their own Update. Awake must have registered a manager before a request
 * comes in, since a request without one is dropped and not kept for later.
 */
#include "game/core/wallet/coin_collect_effect_manager.h"

#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/object/type_registry.h"
#include "engine/scene/scene_loader.h"
#include "engine/services/test_resets.h"
#include "game/core/wallet/res_3d_particles.h"
#include "game/core/wallet/ui_particles.h"

namespace game {

namespace {

// These values end up in FlyingPiece::resourceType, which is compared there with the bare numbers
// 1 and 2, so both places must change together.
enum Kind { kCoins = 1, kTitanium = 2 };

}  // namespace

void CoinCollectEffectManager::Fields(engine::FieldList<CoinCollectEffectManager>& f) {
  REDOUBT_FIELD(f, uiCoinTargetPos);
  REDOUBT_FIELD(f, uiTitTargetPos);
  REDOUBT_FIELD(f, uiPcTargetPos);
  REDOUBT_FIELD(f, canvas);
  REDOUBT_FIELD(f, coin3dParticle);
  REDOUBT_FIELD(f, tit3dParticle);
  REDOUBT_FIELD(f, uiCoinParticle);
  REDOUBT_FIELD(f, uiTitParticle);
  REDOUBT_FIELD(f, uiPcParticle);
}

void CoinCollectEffectManager::Awake() {
  if (instance && instance.get() != this) {
    engine::Destroy(this);
    return;
  }
  instance = engine::Ref<CoinCollectEffectManager>(this);
}

void CoinCollectEffectManager::InstantiateCoin3dParticles(int count, engine::Vector3 position) {
  if (instance) instance->Make3d(instance->coin3dParticle, kCoins, instance->uiCoinTargetPos, count, position);
}

void CoinCollectEffectManager::InstantiateTit3dParticles(int count, engine::Vector3 position) {
  if (instance) instance->Make3d(instance->tit3dParticle, kTitanium, instance->uiTitTargetPos, count, position);
}

void CoinCollectEffectManager::InstantiateUICoinParticles(int count, engine::Vector3 position) {
  if (instance) instance->MakeUi(instance->uiCoinParticle, instance->uiCoinTargetPos, count, position);
}

void CoinCollectEffectManager::InstantiateUITitParticles(int count, engine::Vector3 position) {
  if (instance) instance->MakeUi(instance->uiTitParticle, instance->uiTitTargetPos, count, position);
}

void CoinCollectEffectManager::InstantiateUIPcParticles(int count, engine::Vector3 position) {
  if (instance) instance->MakeUi(instance->uiPcParticle, instance->uiPcTargetPos, count, position);
}

void CoinCollectEffectManager::Make3d(const engine::TemplateRef& piece, int kind,
                                      const engine::Ref<engine::Transform>& counter, int count,
                                      engine::Vector3 position) const {
  if (!piece) return;
  for (int i = 0; i < count; ++i) {
    engine::GameObject* go = engine::SceneLoader::Instantiate(piece.name, position, engine::Quaternion::identity());
    Res3dParticles* flying = go ? go->GetComponent<Res3dParticles>() : nullptr;
    if (!flying) continue;
    // With the default kind 0 the piece would only log warnings near the counter and leave the
    // wait flag set; without a counter it would burst and then hover, as Target stays false.
    flying->resourceType = kind;
    flying->uiTargetPos = counter;
  }
}

void CoinCollectEffectManager::MakeUi(const engine::TemplateRef& piece, const engine::Ref<engine::Transform>& counter,
                                      int count, engine::Vector3 position) const {
  if (!piece) return;
  for (int i = 0; i < count; ++i) {
    engine::GameObject* go = engine::SceneLoader::Instantiate(piece.name, position, engine::Quaternion::identity());
    if (!go) continue;
    // The template's own rotation and scale hold under the canvas; the piece starts where asked.
    if (canvas) go->transform()->SetParent(canvas->transform(), false);
    // This has to follow SetParent: keeping the local values under a new parent can shift the
    // world position, so it is set again here.
    go->transform()->SetPosition(position);
    if (UIParticles* flying = go->GetComponent<UIParticles>()) flying->uiTargetPos = counter;
  }
}

// The static instance outlives a single test, so it is dropped to let the next test's manager
// register.
void CoinCollectEffectManager::ResetForTests() { instance.reset(); }
REDOUBT_REGISTER_TEST_RESET(CoinCollectEffectManager::ResetForTests);

REDOUBT_COMPONENT(CoinCollectEffectManager)

}  // namespace game
