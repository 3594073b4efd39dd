#pragma once
// Zad Ara's frosty napalm: an area that rides on its front (front_attack.h) and grows with the
// distance the front has travelled. Every frame: timeToLast falls (below 0 the napalm goes at the
// end of the frame), cTimeBetDam grows, the napalm moves to the front, radius = the front's
// positionOffset × randomTimer × 4 and its scale = radius on each axis. When cTimeBetDam reaches
// timeBetweenDamage it restarts and a tick follows: every tower of towersToDeal still there within
// radius of the napalm and within heroRange of heroPos takes damageToDeal (and a meshEffect on each
// of its meshes); every own unit in play, the hero included, within radius takes damageToDeal.
#include <vector>

#include "engine/math/vector.h"
#include "engine/object/component.h"
#include "engine/object/fields_fwd.h"
#include "engine/object/template_ref.h"
#include "game/combat/units/hero_abilities/hero_abilities.h"

namespace game {

class FrontAttack;

class FrostyNapalm : public engine::Component {
 public:
  engine::Ref<FrontAttack> frontAttack;
  engine::Vector3 endPoint;
  float timeToLast = 0;  // seconds
  int damageToDeal = 0;
  float timeBetweenDamage = 0;  // seconds
  engine::Vector3 heroPos;
  float heroRange = 0;
  std::vector<engine::Ref<Tower>> towersToDeal;
  float cTimeBetDam = 0;
  float radius = 0;
  troopsInPlayDel troopsInPlay;
  engine::TemplateRef meshEffect;

  static void Fields(engine::FieldList<FrostyNapalm>& f);

  void FindTowers(const std::vector<engine::Ref<Tower>>& towers);

  void Start() override;
  void Update() override;

 private:
  void Tick();
  bool going_ = false;
};

}  // namespace game
