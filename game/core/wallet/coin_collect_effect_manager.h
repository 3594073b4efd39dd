#pragma once
// The scene's maker of resource pieces that fly to the resource bar (Res3dParticles from the
// world, UIParticles on the UI). The first one to start becomes `instance`; a second one in the
// same scene removes its own component and leaves the first in place.
//
// The static operations make `count` pieces of one kind at `position`, unturned, each told its
// counter (3D pieces also their kind, 1 coins or 2 titanium; UI pieces have theirs from the
// template). UI pieces go under `canvas`, keeping the template's local rotation and scale, and
// start at `position`. With no manager in the scene, or a template or counter not set, nothing
// flies: the wallet's wait for pieces then runs out on its own.
#include "engine/math/vector.h"
#include "engine/object/component.h"
#include "engine/object/fields_fwd.h"
#include "engine/object/template_ref.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class CoinCollectEffectManager : public engine::Component {
 public:
  // ---- scene data ----
  engine::Ref<engine::Transform> uiCoinTargetPos, uiTitTargetPos, uiPcTargetPos;  // the bar's counters
  engine::Ref<engine::GameObject> canvas;                                         // where UI pieces are put
  engine::TemplateRef coin3dParticle, tit3dParticle;                              // with Res3dParticles
  engine::TemplateRef uiCoinParticle, uiTitParticle, uiPcParticle;                // with UIParticles

  static inline engine::Ref<CoinCollectEffectManager> instance;

  static void Fields(engine::FieldList<CoinCollectEffectManager>& f);
  void Awake() override;

  static void InstantiateCoin3dParticles(int count, engine::Vector3 position);
  static void InstantiateTit3dParticles(int count, engine::Vector3 position);
  static void InstantiateUICoinParticles(int count, engine::Vector3 position);
  static void InstantiateUITitParticles(int count, engine::Vector3 position);
  static void InstantiateUIPcParticles(int count, engine::Vector3 position);

  static void ResetForTests();

 private:
  void Make3d(const engine::TemplateRef& piece, int kind, const engine::Ref<engine::Transform>& counter, int count,
              engine::Vector3 position) const;
  void MakeUi(const engine::TemplateRef& piece, const engine::Ref<engine::Transform>& counter, int count,
              engine::Vector3 position) const;
};

}  // namespace game
