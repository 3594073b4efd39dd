// The units: the five troops, the Inventor, the hero with its three models and its decoy. Troops
// are tagged "Warrior" and carry their per-level tables; the object names keep the words the
// battle code looks for ("Warrior 2" hits in melee, "Warrior 4" is the animated one).
#include "tools/content_gen/builder.h"
#include "tools/content_gen/materials.h"
#include "tools/content_gen/templates.h"
#include "tools/content_gen/ui_parts.h"

namespace content {
namespace {

// Turns the balance tables and a set of fixed numbers into the named JSON templates of the units.
// UnitTemplates drives it: it defines the materials, then calls one builder per template and
// collects the results in order. Each builder assembles an object tree from coloured primitives
// made by Part, and attaches component data as key and value pairs. The pieces are tied together
// by strings: materials by name, child objects by path such as "Canvas/HealthBar", other templates
// by their template name. A rename therefore has to be made on both sides.
void DefineUnitMaterials() {
  DefineMaterial("Troop/RobotBody", {"#B0B8C0"});
  DefineMaterial("Troop/RobotVisor", {"#40C0FF", "", "#40C0FF", 0.8});
  DefineMaterial("Troop/SpiderBody", {"#7A3A2A"});
  DefineMaterial("Troop/SpiderLegs", {"#3E1E16"});
  DefineMaterial("Troop/TankHull", {"#5A6A3A"});
  DefineMaterial("Troop/TankTracks", {"#2A2A26"});
  DefineMaterial("Troop/HeavyBody", {"#8A6A3A"});
  DefineMaterial("Troop/HeavyArmor", {"#4A3A22"});
  DefineMaterial("Troop/DronBody", {"#D0D040"});
  DefineMaterial("Troop/DronRotor", {"#303030"});
  DefineMaterial("Inventor/Overalls", {"#E07A2A"});
  DefineMaterial("Inventor/Helmet", {"#F2D03A"});
  DefineMaterial("Inventor/Tool", {"#7A7A80"});
  // HeroModel builds these three names as "Hero/" plus an entry of kHeroFiles, so a search for the
  // full string does not find that use. Keep the endings equal to the array's entries.
  DefineMaterial("Hero/VodoZod", {"#2E7D5B"});
  DefineMaterial("Hero/ZadAra", {"#7FB8E6"});
  DefineMaterial("Hero/ZuzoDadiva", {"#C98A3C"});
  DefineMaterial("Hero/Skin", {"#E0B090"});
  DefineMaterial("Hero/Gear", {"#2A2A30"});
  // Eight hex digits carry an alpha at the end: 30 hex is 48 of 255, about 19 percent opaque. The
  // range discs of the hero models share this material.
  DefineMaterial("Hero/Range", {"#FFFFFF30", "Transparent"});
  DefineMaterial("Hero/SodaCan", {"#D0202A"});
}

// Position and scale are relative to the object the part is added to. The part comes back by
// value, so callers can still chain Euler, Add or Inactive on it before handing it to Child.
Obj Part(const std::string& name, const std::string& prim, const std::string& mat, double x, double y, double z,
         double sx, double sy, double sz) {
  Obj o = Shape(name, prim, mat);
  o.At(x, y, z).Scale(sx, sy, sz);
  return o;
}

// Builds an animator controller in which each state can be entered from "Any" by a trigger of the
// same name. {"Walk", "Attack"} gives two states and two transitions, Any to Walk on "Walk" and
// Any to Attack on "Attack". Renaming a state thus renames its trigger as well. Nothing checks
// that `first` is one of the states, so the caller must pass one that is in the list.
Json Controller(std::initializer_list<const char*> states, const char* first) {
  Json list = Json::array(), transitions = Json::array();
  for (const char* s : states) {
    list.push_back({{"name", s}, {"length", 1}, {"loop", true}});
    transitions.push_back({{"from", "Any"}, {"to", s}, {"trigger", s}});
  }
  return {{"default", first}, {"states", list}, {"transitions", transitions}};
}

// The troop's looks, by TROOP_TYPES value; every model stands on the object's origin.
void TroopModel(Obj& root, int type) {
  // A value outside 0 to 4 matches no case and adds no parts, without an error, so a new troop
  // type needs a case here.
  switch (type) {
    case 0:  // Robot: a biped with a visor
      root.Child(Part("LegLeft", "Capsule", "Troop/RobotBody", -0.22, 0.4, 0, 0.25, 0.4, 0.25));
      root.Child(Part("LegRight", "Capsule", "Troop/RobotBody", 0.22, 0.4, 0, 0.25, 0.4, 0.25));
      root.Child(Part("Torso", "Cube", "Troop/RobotBody", 0, 1.05, 0, 0.8, 0.6, 0.5));
      root.Child(Part("Head", "Sphere", "Troop/RobotBody", 0, 1.55, 0, 0.45, 0.45, 0.45));
      root.Child(Part("Visor", "Cube", "Troop/RobotVisor", 0, 1.58, 0.2, 0.35, 0.1, 0.1));
      // The quarter turn about x lays the cylinder's long y axis along z, so the y scale of 0.3
      // sets the gun's length forward. The tank's barrel and the heavy's guns use the same turn.
      root.Child(Part("Gun", "Cylinder", "Troop/RobotVisor", 0.5, 1.05, 0.3, 0.1, 0.3, 0.1).Euler(90, 0, 0));
      break;
    case 1:  // Scorpspider: a low body on six legs with a curled tail
      root.Child(Part("Body", "Sphere", "Troop/SpiderBody", 0, 0.45, 0, 0.9, 0.45, 1.1));
      for (int i = 0; i < 6; ++i) {
        // Legs 0 to 2 go on the negative x side and 3 to 5 on the positive one, while i % 3
        // spreads each side over z = -0.35, 0 and 0.35. For i = 4, side is 1 and z is 0: the
        // middle leg on the positive side.
        double side = i < 3 ? -1 : 1, z = -0.35 + 0.35 * (i % 3);
        // `side` flips both the x offset and the tilt, so the two rows mirror each other: -0.6
        // with -30 degrees against 0.6 with 30 degrees. The object names count from 1, Leg1 to
        // Leg6.
        root.Child(Part("Leg" + std::to_string(i + 1), "Cube", "Troop/SpiderLegs", side * 0.6, 0.25, z, 0.7, 0.08, 0.08)
                       .Euler(0, 0, side * 30));
      }
      root.Child(Part("Tail", "Cone", "Troop/SpiderLegs", 0, 0.95, -0.5, 0.25, 0.7, 0.25).Euler(-40, 0, 0));
      break;
    case 2:  // Tank: tracks, hull, turret and barrel
      root.Child(Part("TrackLeft", "Cube", "Troop/TankTracks", -0.55, 0.25, 0, 0.35, 0.5, 1.7));
      root.Child(Part("TrackRight", "Cube", "Troop/TankTracks", 0.55, 0.25, 0, 0.35, 0.5, 1.7));
      root.Child(Part("Hull", "Cube", "Troop/TankHull", 0, 0.6, 0, 1.1, 0.4, 1.5));
      root.Child(Part("Turret", "Cylinder", "Troop/TankHull", 0, 0.95, -0.1, 0.8, 0.15, 0.8));
      root.Child(Part("Barrel", "Cylinder", "Troop/TankTracks", 0, 0.95, 0.7, 0.14, 0.5, 0.14).Euler(90, 0, 0));
      break;
    case 3:  // Heavy: a broad armoured walker with shoulder guns
      root.Child(Part("LegLeft", "Cube", "Troop/HeavyArmor", -0.35, 0.45, 0, 0.35, 0.9, 0.4));
      root.Child(Part("LegRight", "Cube", "Troop/HeavyArmor", 0.35, 0.45, 0, 0.35, 0.9, 0.4));
      root.Child(Part("Torso", "Cube", "Troop/HeavyBody", 0, 1.3, 0, 1.3, 0.8, 0.8));
      root.Child(Part("GunLeft", "Cylinder", "Troop/HeavyArmor", -0.8, 1.55, 0.3, 0.22, 0.45, 0.22).Euler(90, 0, 0));
      root.Child(Part("GunRight", "Cylinder", "Troop/HeavyArmor", 0.8, 1.55, 0.3, 0.22, 0.45, 0.22).Euler(90, 0, 0));
      break;
    case 4:  // Dron: a hovering disc with four rotors
      // The model hovers at y = 2 while its root stays at the origin. Troop repeats that height
      // for the drone's collider centre and explosion height and puts its canvas at 3, so these
      // values have to move together.
      root.Child(Part("Disc", "Cylinder", "Troop/DronBody", 0, 2, 0, 1.0, 0.1, 1.0));
      for (int i = 0; i < 4; ++i) {
        // The lowest bit of i picks the x side and i < 2 picks the z side, which gives the four
        // corners in turn: (-0.6, 0.6), (0.6, 0.6), (-0.6, -0.6), (0.6, -0.6).
        double x = (i % 2 ? 0.6 : -0.6), z = (i < 2 ? 0.6 : -0.6);
        root.Child(Part("Rotor" + std::to_string(i + 1), "Cylinder", "Troop/DronRotor", x, 2.12, z, 0.5, 0.02, 0.5)
                       .Add(Comp("RotateAroundWorldsY", {{"rotateSpeed", 720}})));
      }
      break;
  }
}

// Builds one troop from its balance row. Three separate fields steer it: the object name decides
// melee, `kind` decides drone, and troopType selects the model. They have to agree, or a drone's
// collider would surround a walker's model. `spec` is dereferenced without a check and must not be
// null.
Json Troop(const TroopTables& t) {
  const Json& s = *t.spec;
  // This is a substring search, so text around "Warrior 2" does not matter, but a name such as
  // "Warrior 20" would count as melee too.
  const bool melee = t.objectName.find("Warrior 2") != std::string::npos;
  const bool drone = t.kind == "DRON";
  // attackInterval from the spec fills both shotInterval and attackInterval, so the two are equal
  // for each troop. The references to Canvas/HealthBar and its Fill rely on the names UnitCanvas
  // gives its children, and Canvas/BoostLabel on the label added further down.
  Json warrior = Comp("Warrior", {{"troopType", t.troopType},
                                  {"healthByLevel", Whole(t.health)},
                                  {"damageByLevel", Whole(t.damage)},
                                  {"shotInterval", Number(s, "attackInterval")},
                                  {"warriorExplosion", TemplateRef("effects/WarriorExplosion")},
                                  {"warriorExplosionHeight", drone ? 2 : 0.5},
                                  {"healthSlider", Ref("Canvas/HealthBar", "Slider")},
                                  {"healthSliderFillImg", Ref("Canvas/HealthBar/Fill", "Image")},
                                  {"unitSizeByLevel", Whole(t.unitSize)},
                                  {"priceByLevel", Whole(t.price)},
                                  {"produceTimeByLevel", Whole(t.produceTime)},
                                  {"warriorAttackViewRange", Number(s, "viewRange")},
                                  {"attackRange", Number(s, "attackRange")},
                                  {"attackInterval", Number(s, "attackInterval")},
                                  {"maxNumOfAttackers", int(Number(s, "maxNumOfAttackers"))},
                                  {"attackDefensesOnly", At(s, "defensesOnly").get<bool>()},
                                  {"rotateTargetSpeed", 360},
                                  {"waypointMover", Ref(".", "WaypointsMover")},
                                  {"warrBoostAnim", Ref("Canvas/BoostLabel", "WarrBoostAnim")}});
  // Only troops that are neither melee nor drone get these two keys; for the others the keys are
  // absent rather than empty. The ShotSpawn child that the reference names is added further down
  // under the same condition, so change both conditions together.
  if (!melee && !drone) {
    warrior["projectile"] = TemplateRef("projectiles/TroopShot");
    warrior["shotSpawn"] = Ref("ShotSpawn");
  }
  Obj root(t.objectName);
  // The body is kinematic and has gravity off, so forces do not move the unit. The capsule follows
  // the model's height: for walkers, centre 0.8 and height 1.6 cover y from 0 to 1.6; for the
  // drone, centre 2 and height 1 cover 1.5 to 2.5, around the disc.
  root.Tag("Warrior")
      .Add(warrior)
      .Add(Comp("WaypointsMover", {{"_speed", Number(s, "speed")}, {"IsAlignToDirection", true}}))
      .Add(Comp("Rigidbody", {{"isKinematic", true}, {"useGravity", false}}))
      .Add(Comp("CapsuleCollider",
                {{"center", Vec(0, drone ? 2 : 0.8, 0)}, {"radius", 0.5}, {"height", drone ? 1 : 1.6}}));
  // Another substring match on the object name. Troops that fail it have no Animator at all, and
  // the one that passes starts in "Walk".
  if (t.objectName.find("Warrior 4") != std::string::npos)
    root.Add(Comp("Animator", {{"controller", Controller({"Walk", "Attack"}, "Walk")}}));
  TroopModel(root, t.troopType);
  // One fixed point serves each shooting model. It lies in front of the robot's gun, whose centre
  // is at (0.5, 1.05, 0.3), and does not follow the barrels of the other models.
  if (!melee && !drone) root.Child(Obj("ShotSpawn").At(0.5, 1.1, 0.7));
  // The canvas hangs above the model: at 2.3 for walkers, and at 3 for the drone, whose disc is
  // already at 2. UnitCanvas returns it with the health bar inside.
  Obj canvas = UnitCanvas(drone ? 3 : 2.3);
  // The label starts with empty text. Its y offset of 20 places it higher than the health bar,
  // which hangs from the same top-center anchor at -4.
  canvas.Child(
      Obj("BoostLabel")
          .Rect({{"anchor", "top-center"}, {"size", Vec2(180, 24)}, {"pos", Vec2(0, 20)}})
          .Add(Comp(
              "Text",
              {{"text", ""}, {"fontSize", 18}, {"align", "center"}, {"color", "#7CFF6A"}, {"raycastTarget", false}}))
          .Add(Comp("WarrBoostAnim", {{"fadeTime", 2}, {"hideText", true}})));
  root.Child(canvas);
  return root;
}

Json InventorTemplate() {
  Obj root("Inventor");
  // These numbers do not come from the balance, so the Inventor is tuned here. `anim` points to
  // the Animator on this same object, whose triggers are Idle, Walking and Working; the troops'
  // "Walk" does not exist in this controller.
  root.Add(Comp("InventorMovement", {{"speed", 2.2},
                                     {"waitAtTheEnd", 2},
                                     {"minTimeToRoundTower", 3},
                                     {"maxTimeToRoundTower", 6},
                                     {"BuildCorr", 1.2},
                                     {"roundTowerRange", 2.6},
                                     {"numOfInitPoints", 4},
                                     {"walkRotateSpeed", 240},
                                     {"chanceToChangeBlock", 0.3},
                                     {"anim", Ref(".", "Animator")}}))
      .Add(Comp("Animator", {{"controller", Controller({"Idle", "Walking", "Working"}, "Idle")}}))
      .Child(Part("Body", "Capsule", "Inventor/Overalls", 0, 0.6, 0, 0.55, 0.6, 0.45))
      .Child(Part("Helmet", "Sphere", "Inventor/Helmet", 0, 1.3, 0, 0.5, 0.4, 0.5))
      .Child(Part("Wrench", "Cube", "Inventor/Tool", 0.35, 0.7, 0.25, 0.08, 0.5, 0.08).Euler(20, 0, 0));
  return root;
}

// The position in this array is the hero's index. The balance's hero tables, the rows of
// abilityNames and the name, picture and model lists in HeroTemplate have to keep the same order,
// or one hero would get another's data.
const char* kHeroFiles[] = {"VodoZod", "ZadAra", "ZuzoDadiva"};

// `hero` indexes kHeroFiles unchecked and must be 0 to 2. Index 0 gives the material
// "Hero/VodoZod" and the object name "VodoZodModel". Legs, body and head are the same shapes for
// each hero; the switch below adds the gear that tells them apart.
Json HeroModel(int hero) {
  const std::string mat = std::string("Hero/") + kHeroFiles[hero];
  Obj m(std::string(kHeroFiles[hero]) + "Model");
  // The holder's reference needs the ShotSpawn child that is added at the end of this function.
  // The controller is the same for the three models, so a trigger name works whichever model is in
  // use.
  m.Add(Comp("HeroModelRefHolder", {{"shotSpawn", Ref("ShotSpawn")}}))
      .Add(Comp("Animator", {{"controller", Controller({"Idle", "Walk", "TurnLeft", "TurnRight", "Ability1", "Ability2",
                                                        "Gunplay", "Reloading", "Death"},
                                                       "Idle")}}))
      .Child(Part("Legs", "Capsule", "Hero/Gear", 0, 0.55, 0, 0.55, 0.55, 0.45))
      .Child(Part("Body", "Capsule", mat, 0, 1.35, 0, 0.75, 0.6, 0.55))
      .Child(Part("Head", "Sphere", "Hero/Skin", 0, 2.05, 0, 0.45, 0.45, 0.45));
  switch (hero) {
    case 0:  // Vodo Zod: a rifle and a wide hat
      m.Child(Part("Hat", "Cylinder", mat, 0, 2.3, 0, 0.9, 0.04, 0.9));
      m.Child(Part("Rifle", "Cylinder", "Hero/Gear", 0.35, 1.4, 0.5, 0.1, 0.6, 0.1).Euler(90, 0, 0));
      break;
    case 1:  // Zad Ara: a frost pack and twin pistols
      m.Child(Part("Pack", "Cube", mat, 0, 1.45, -0.4, 0.6, 0.7, 0.3));
      m.Child(Part("Pistol", "Cube", "Hero/Gear", 0.4, 1.3, 0.35, 0.12, 0.15, 0.4));
      // A thin disc just above the ground that starts inactive. Only this hero's model has it, so
      // code that looks it up by name cannot expect it on the other two.
      m.Child(Part("Range_FrostyNapalm", "Cylinder", "Hero/Range", 0, 0.05, 0, 12, 0.01, 12).Inactive());
      break;
    case 2:  // Zuzo Dadiva: a stout brawler with a ram shield
      m.Child(Part("Shield", "Cube", mat, 0, 1.3, 0.45, 1.0, 1.1, 0.15));
      m.Child(Part("Horns", "Cone", "Hero/Gear", 0, 2.4, 0, 0.3, 0.4, 0.3));
      break;
  }
  // Each model carries this disc, inactive at first. Its width of 18 is a constant and is not
  // derived from the attackRange values that HeroTemplate takes from the balance, so a change
  // there leaves the number here as it is.
  m.Child(Part("AttackRange", "Cylinder", "Hero/Range", 0, 0.05, 0, 18, 0.01, 18).Inactive());
  // The point fits the rifle of hero 0: same x and y, and z = 1.1 is the rifle's centre at 0.5
  // plus its y scale of 0.6. The other two models use the same point.
  m.Child(Obj("ShotSpawn").At(0.35, 1.4, 1.1));
  return m;
}

// Builds a single hero object that carries the data of all three heroes. The models are not
// children here but template references in heroModels. `b.in` must not be null and `b.heroes` must
// hold at least three entries, as both are used unchecked.
Json HeroTemplate(const Balance& b) {
  const Json& h = At(*b.in, "heroes");
  // The lists in this component run parallel, with one entry per hero. The balance has one
  // maxLevel for all, so it is repeated three times to fill heroMaxLevel.
  Json attack =
      Comp("HeroAttack",
           {{"heroNames", At(h, "names")},
            {"heroRenders", Json::array({"hero_vodo_zod", "hero_zad_ara", "hero_zuzo_dadiva"})},
            {"heroMaxLevel", Json::array({Number(h, "maxLevel"), Number(h, "maxLevel"), Number(h, "maxLevel")})},
            {"heroModels", Json::array({TemplateRef("heroes/models/VodoZod"), TemplateRef("heroes/models/ZadAra"),
                                        TemplateRef("heroes/models/ZuzoDadiva")})},
            {"heroAttackRange", At(h, "attackRange")},
            {"heroAttackInterval", At(h, "attackInterval")},
            {"heroReloadTime", At(h, "reloadTime")},
            {"heroShotsBefReload", At(h, "shotsBeforeReload")},
            {"heroAbill1Cooldown", At(h, "ability1Cooldown")},
            {"heroAbill2Cooldown", At(h, "ability2Cooldown")},
            {"towerMarkerTemplate", TemplateRef("effects/TowerMarker")},
            {"missHitAttacks", Ref(".", "MissHitAttacks")},
            {"iceAceAttacks", Ref(".", "IceAceAttacks")},
            {"sandCastleAttacks", Ref(".", "SandCastleAttacks")},
            {"warriorExplosion", TemplateRef("effects/WarriorExplosion")},
            {"healthSlider", Ref("Canvas/HealthBar", "Slider")},
            {"healthSliderFillImg", Ref("Canvas/HealthBar/Fill", "Image")}});
  // Rows are heroes in the order of kHeroFiles, columns are abilities 1 to 3. The texts are copied
  // as they stand into the AbNames lists.
  const char* abilityNames[3][3] = {{"Precise Shot", "Soda Can", "Eagle Eye"},
                                    {"Ice Dron", "Frosty Napalm", "Cold Blood"},
                                    {"Ram", "Quick Sand", "Sand In The Eye"}};
  // Adds the tables of each hero under keys made from a prefix that counts from 1: i = 1 gives
  // "hero2" and so "hero2HealthByLvl". As the keys are put together here, a search for a full key
  // does not lead to this loop.
  for (int i = 0; i < 3; ++i) {
    const HeroTables& t = b.heroes[size_t(i)];
    const std::string p = "hero" + std::to_string(i + 1);
    attack[p + "HealthByLvl"] = Whole(t.health);
    attack[p + "DamageByLvl"] = Whole(t.damage);
    attack[p + "EnergyByLvl"] = Whole(t.energy);
    attack[p + "UpgradeTimeByLvl"] = Whole(t.upgradeTime);
    attack[p + "UpgPrice"] = Whole(t.upgradePrice);
    attack[p + "InstantUpgPrice"] = Whole(t.upgradeInstant);
    // Fresh lists for each hero. The inner loop adds one entry per ability to each of them, so
    // index 0 is ability 1 throughout.
    Json names = Json::array(), imgs = Json::array(), propImgs = Json::array(), props = Json::array(),
         maxLvls = Json::array();
    for (int a = 0; a < 3; ++a) {
      // For i = 1 and a = 2 this is "hero2Abill3", which gives keys such as
      // "hero2Abill3PropValue". The pictures and language keys below use other spellings of the
      // same pair: "hero2_ability3", "hero2_ability3_value" and "hero2Ab3PropName".
      const std::string ab = p + "Abill" + std::to_string(a + 1);
      attack[ab + "PropValue"] = Whole(t.abilityValue[a]);
      attack[ab + "UpgPrice"] = Whole(t.abilityPrice[a]);
      attack[ab + "InstantUpgPrice"] = Whole(t.abilityInstant[a]);
      attack[ab + "UpgradeTimeByLvl"] = Whole(t.abilityTime[a]);
      attack[ab + "UpgradeLimitation"] = Whole(t.abilityLimit[a]);
      names.push_back(abilityNames[i][a]);
      imgs.push_back(p + "_ability" + std::to_string(a + 1));
      propImgs.push_back(p + "_ability" + std::to_string(a + 1) + "_value");
      props.push_back(p + "Ab" + std::to_string(a + 1) + "PropName");  // language keys
      // One cap from the balance serves all the abilities of all the heroes.
      maxLvls.push_back(Number(h, "abilityMaxLevel"));
    }
    // Only abilities 1 and 2 get a mana cost; no such key is written for the third, which the
    // attack components below describe by a passive radius.
    attack[p + "Abill1ManaCost"] = Whole(t.manaCost[0]);
    attack[p + "Abill2ManaCost"] = Whole(t.manaCost[1]);
    // The radiuses come as one entry per hero and are copied whole. The index is not checked, so
    // the balance has to list all three heroes.
    attack[p + "AbillRadiuses"] = At(h, "abilityRadiuses")[size_t(i)];
    attack[p + "AbNames"] = names;
    attack[p + "AbImg"] = imgs;
    attack[p + "AbPropImg"] = propImgs;
    attack[p + "AbPropName"] = props;
    attack[p + "AbillMaxLvls"] = maxLvls;
  }
  Obj root("Hero");
  // The "." references in HeroAttack and HeroMovement point to components added to this same
  // object, so WaypointsMover and all three attack components have to stay on the root, whichever
  // hero is played. The timer reference of MissHitAttacks needs the TimerText label put into the
  // canvas at the end. The collider is shared by the three heroes: centre 1.2 and height 2.4 cover
  // y from 0 to 2.4.
  root.Tag("Hero")
      .Add(attack)
      .Add(Comp("HeroMovement", {{"heroSpeed", At(h, "speed")},
                                 {"rotateSpeed", 360},
                                 {"rotateAttackSpeed", 240},
                                 {"useJoystick", true},
                                 {"BuildCorr", 1.2},
                                 {"waypointMover", Ref(".", "WaypointsMover")},
                                 {"waypointMarkerTemplate", TemplateRef("effects/GroundMarker")},
                                 {"sandCastleExplosion", TemplateRef("effects/SandCastleExplosion")},
                                 {"explosionHeight", 2}}))
      .Add(Comp("WaypointsMover", {{"_speed", 3}, {"IsAlignToDirection", true}}))
      .Add(Comp("MissHitAttacks", {{"attack1PreAttackTime", 0.4},
                                   {"attack1CountDown", 1.5},
                                   {"abill1TimeInt", 0.6},
                                   {"attack2PreAttackTime", 0.3},
                                   {"attack2SodaShotAngle", 45},
                                   {"abill2TimeInt", 0.8},
                                   {"attack3RadiusOfPassive", 9},
                                   {"sodaCanTemplate", TemplateRef("heroes/SodaCan")},
                                   {"preciseShotTemplate", TemplateRef("projectiles/PreciseShot")},
                                   {"timerText", Ref("Canvas/TimerText", "Text")},
                                   {"projectile", TemplateRef("projectiles/HeroShot")}}))
      .Add(Comp("IceAceAttacks", {{"attack1PreAttackTime", 0.4},
                                  {"iceDronShotAngle", 40},
                                  {"abill1TimeInt", 0.8},
                                  {"attack2PreAttackTime", 0.5},
                                  {"attack2TimeBetweenDamage", 0.25},
                                  {"abill2TimeInt", 1.2},
                                  {"attack3RadiusOfPassive", 7},
                                  {"iceDronTemplate", TemplateRef("heroes/IceDron")},
                                  {"napalmTemplate", TemplateRef("effects/FrostyNapalm")},
                                  {"projectile", TemplateRef("projectiles/HeroShot")}}))
      .Add(Comp("SandCastleAttacks", {{"attack1CountDown", 0.8},
                                      {"attack1Speed", 14},
                                      {"attack1TowerDamageDistance", 2.5},
                                      {"attack1TowerEndDistance", 4},
                                      {"abill1TimeInt", 1.0},
                                      {"attack2QuickSandTimeToLast", 6},
                                      {"attack2QuickSandTimeBetweenDamage", 0.5},
                                      {"attack2QuickSandTroopSpeedBoost", 20},
                                      {"abill2TimeInt", 0.8},
                                      {"attack3RadiusOfPassive", 10},
                                      {"quickSandTemplate", TemplateRef("effects/QuickSand")},
                                      {"projectile", TemplateRef("projectiles/HeroShot")}}))
      .Add(Comp("Rigidbody", {{"isKinematic", true}, {"useGravity", false}}))
      .Add(Comp("CapsuleCollider", {{"center", Vec(0, 1.2, 0)}, {"radius", 0.6}, {"height", 2.4}}))
      .Child(Obj("NapalmSpawnPoint").At(0, 1.2, 1.2))
      .Child(UnitCanvas(3).Child(Obj("TimerText")
                                     .Rect({{"anchor", "top-center"}, {"size", Vec2(180, 28)}, {"pos", Vec2(0, 22)}})
                                     .Add(Comp("Text", {{"text", ""},
                                                        {"fontSize", 22},
                                                        {"align", "center"},
                                                        {"color", "#FFE14D"},
                                                        {"raycastTarget", false}}))));
  return root;
}

// The component, tag, body and collider sit on the inner SodaCan object, while the holder is a
// bare parent. The health table has a single entry, 400, so the can has no stronger levels. The
// collider's height of 0.8 is twice the cylinder's y scale of 0.4; resize both together.
Json SodaCanTemplate() {
  // The thrown holder with the can inside; the can is the unit the towers prefer.
  return Obj("SodaCanHolder")
      .Child(Obj("SodaCan")
                 .Tag("SodaCan")
                 .Add(Comp("SodaCan", {{"healthByLevel", Json::array({400})},
                                       {"rotateVelocity", 12},
                                       {"canHeight", 0.4},
                                       {"initAngle", 45}}))
                 .Add(Comp("Rigidbody", {{"isKinematic", true}, {"useGravity", false}}))
                 .Add(Comp("CapsuleCollider", {{"radius", 0.3}, {"height", 0.8}}))
                 .Child(Part("Can", "Cylinder", "Hero/SodaCan", 0, 0, 0, 0.5, 0.4, 0.5)));
}

Json IceDronTemplate() {
  return Obj("IceDron")
      .Add(Comp("IceDron", {{"iceEffect", TemplateRef("effects/IceBlock")},
                            {"explosionEffect", TemplateRef("effects/FrostBurst")},
                            {"meshEffect", TemplateRef("effects/FrostShell")}}))
      // It falls with a gravity of its own; the physics only reports its contacts.
      .Add(Comp("Rigidbody", {{"isKinematic", true}, {"useGravity", false}}))
      .Add(Comp("SphereCollider", {{"isTrigger", true}, {"radius", 0.5}}))
      .Child(Part("Body", "Sphere", "Hero/ZadAra", 0, 0, 0, 0.7, 0.35, 0.7));
}

// The hero of "ReplayScene": the battles' hero itself, so its live components, tables, ability
// classes and health bar stay the same; the replay player puts its puppets beside them.
Json ReplayHeroTemplate() { return Json{{"template", "heroes/Hero"}, {"name", "Hero"}}; }

}  // namespace

// Returns the templates in a fixed order: the troops as the balance lists them, then eight more
// entries, so five troops give 13. An empty troop list still yields those eight.
std::vector<TemplateFile> UnitTemplates(const Balance& balance) {
  DefineUnitMaterials();
  std::vector<TemplateFile> out;
  for (const TroopTables& t : balance.troops) out.push_back({t.templateName, Troop(t)});
  out.push_back({"units/Inventor", InventorTemplate()});
  out.push_back({"heroes/Hero", HeroTemplate(balance)});
  out.push_back({"heroes/ReplayHero", ReplayHeroTemplate()});
  // These paths, like "heroes/SodaCan" and "heroes/IceDron" below, are the names HeroTemplate uses
  // in its template references. It spells the model paths out by hand, so a change to kHeroFiles
  // has to be repeated there.
  for (int i = 0; i < 3; ++i) out.push_back({std::string("heroes/models/") + kHeroFiles[i], HeroModel(i)});
  out.push_back({"heroes/SodaCan", SodaCanTemplate()});
  out.push_back({"heroes/IceDron", IceDronTemplate()});
  return out;
}

}  // namespace content
