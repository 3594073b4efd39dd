// Projectiles and effects: the shots of towers, troops and the hero, the Howitzer's and the
// artillery's bombs, explosions, lightning and the laser beam, markers and the hero's ability
// objects. Every shot is tagged "Shot"; every one-off effect removes itself (`EffectDestroyer`).
#include "tools/content_gen/builder.h"
#include "tools/content_gen/materials.h"
#include "tools/content_gen/templates.h"

namespace content {
namespace {

// Registers, under fixed names, the looks that the builders below ask for through MaterialJson or
// as the material argument of Shape. EffectTemplates calls it before it builds anything, so a
// definition exists by the time a template mentions it. The string is the only link between the
// two: a material renamed here must also be renamed in the builders and in the list inside
// EffectTemplates.
void DefineEffectMaterials() {
  // Additive particles add their colour to what is behind them, so overlapping flames, sparks and
  // bolts grow brighter. Smoke and sand are alpha blended instead, because they must cover the
  // scene, which added light cannot do.
  DefineMaterial("Effect/Fire", {"#FF8A2A", "Particles/Additive"});
  // In an eight-digit colour the last two digits are the opacity: hex 80 is 128 of 255, so one
  // puff hides about half of what lies behind it and overlapping puffs thicken the cloud.
  DefineMaterial("Effect/Smoke", {"#50505080", "Particles/Alpha Blended"});
  DefineMaterial("Effect/Spark", {"#FFE08A", "Particles/Additive"});
  DefineMaterial("Effect/Frost", {"#A8E4FF", "Particles/Additive"});
  DefineMaterial("Effect/Sand", {"#D8B878", "Particles/Alpha Blended"});
  DefineMaterial("Effect/Bolt", {"#C8A8FF", "Particles/Additive"});
  DefineMaterial("Effect/Laser", {"#FF3030", "Particles/Additive"});
  // The base colour is the second colour plus an opacity of hex A0, 160 of 255 or about 63%, so
  // the ground shows through the marker. Change both colours together to keep one hue.
  DefineMaterial("Effect/Marker", {"#6DD4A2A0", "Transparent", "#6DD4A2", 0.5});
  DefineMaterial("Effect/EnemyMarker", {"#EC1854A0", "Transparent", "#EC1854", 0.5});
  DefineMaterial("Effect/Ice", {"#BFE8FFB0", "Transparent", "#BFE8FF", 0.3});
  DefineMaterial("Effect/Crater", {"#2A2A2A"});
  // Tower, troop and hero shots differ by colour so that a player can tell whose fire it is.
  // PreciseShot also uses the hero's material, although it is not flagged as a hero shot.
  DefineMaterial("Shot/Tower", {"#FFE060", "", "#FFE060", 1.5});
  DefineMaterial("Shot/Troop", {"#60C0FF", "", "#60C0FF", 1.5});
  DefineMaterial("Shot/Hero", {"#FF60C0", "", "#FF60C0", 1.5});
  // Shared by the cannon ball and the Howitzer's bomb, so a change here alters both.
  DefineMaterial("Shot/Iron", {"#2E2E2E"});
  DefineMaterial("Shot/Artillery", {"#5A3A2A"});
  DefineMaterial("Piece/Coin", {"#F2C230", "", "#F2C230", 0.6});
  DefineMaterial("Piece/Titanium", {"#B8C2CC", "", "#B8C2CC", 0.4});
}

// Describes one burst of particles. `burst` is a count, not a rate, and `radius` is the size of
// the sphere they start in. Positive `gravity` pulls them down, as for the sand castle's debris; a
// negative value makes them rise, as the fire and smoke of DefenseExplosion do with -0.2 and
// -0.05.
Json Particles(const std::string& material, double lifetime, double speed, double size, int burst, double gravity = 0,
               double radius = 0.5) {
  // The lifetime serves both as the system's duration and as the life of a particle. With no loop,
  // no steady rate and the whole burst at time 0, the last particle is gone after that one
  // lifetime: HitSpark emits 12 at once and is empty after 0.3. World simulation space leaves
  // emitted particles where they are when the emitter moves, which gives the moving front of
  // FrostyNapalm a trail.
  return Comp("ParticleSystem",
              {{"main",
                {{"duration", lifetime},
                 {"loop", false},
                 {"startLifetime", lifetime},
                 {"startSpeed", speed},
                 {"startSize", size},
                 {"gravityModifier", gravity},
                 {"simulationSpace", "World"}}},
               {"emission", {{"rateOverTime", 0}, {"bursts", Json::array({{{"time", 0}, {"count", burst}}})}}},
               {"shape", {{"shapeType", "Sphere"}, {"radius", radius}}},
               {"material", MaterialJson(material)}});
}

// Wraps a burst in an object that is destroyed after `lifetime`. This is the life of the object,
// not of its particles, and must be the longer of the two or the burst is cut off: MuzzleFlash has
// particles of 0.15 and a delay of 0.5, WarriorExplosion 0.8 and 4.
Json Effect(const std::string& name, Json particles, double lifetime) {
  return Obj(name).Add(particles).Add(Comp("EffectDestroyer", {{"destroyDelay", lifetime}}));
}

// Common build of the straight-flying shots; callers vary only the look, size, speed and hero
// flag. The two bombs are built by hand in EffectTemplates because they need a different body and
// other settings.
Json Shot(const std::string& name, const std::string& material, double size, double speed, bool heroShot) {
  // ShotScript finds its collision component through a reference to this same object, so both must
  // stay on the root. The kinematic body ignores forces and gravity, which leaves the movement to
  // the script, and the trigger collider reports touches without pushing what it hits. The
  // collider radius is scaled with the object: 0.5 on a SniperShot of scale 0.2 is 0.1 in the
  // world.
  return Shape(name, "Sphere", material)
      .Tag("Shot")
      .Scale(size)
      .Add(Comp("ShotScript", {{"onShotPsCollision", Ref(".", "OnShotPsCollision")},
                               {"destroyShotInterval", 5},
                               {"shotSpeed", speed},
                               {"isHeroShot", heroShot},
                               {"sideAngle", 25},
                               {"upAngle", 20}}))
      .Add(Comp("OnShotPsCollision", {{"hitOffset", 0.1},
                                      {"useFirePointRotation", false},
                                      {"hit", TemplateRef("effects/HitSpark")},
                                      {"flash", TemplateRef("effects/MuzzleFlash")}}))
      .Add(Comp("Rigidbody", {{"isKinematic", true}, {"useGravity", false}}))
      .Add(Comp("SphereCollider", {{"isTrigger", true}, {"radius", 0.5}}));
}

// A bolt between two points the weapon gives; it flickers, and removes itself after its life.
Json Bolt(const std::string& name, double width, const std::string& color, int segments) {
  // The two positions are only a starting line of length 1; the points are in world space, so
  // moving the object does not move the bolt. The width halves towards the far end, 0.35 to 0.175
  // for LightningBolt. A life of 0.3 with a flicker interval of 0.05 leaves room for about six
  // shapes.
  return Obj(name)
      .Add(Comp("LineRenderer", {{"positions", Json::array({Vec(0, 0, 0), Vec(0, 0, 1)})},
                                 {"startWidth", width},
                                 {"endWidth", width * 0.5},
                                 {"startColor", color},
                                 {"endColor", color},
                                 {"useWorldSpace", true},
                                 {"materials", Json::array({MaterialJson("Effect/Bolt")})}}))
      .Add(Comp("LightningBolt",
                {{"segments", segments}, {"jitter", 0.08}, {"flickerInterval", 0.05}, {"lifetime", 0.3}}));
}

// Lightning crawling over a struck unit for the life the Thunder Gun gives, with a few sparks.
Json SurfaceLightning() {
  // The line starts with no positions, so it draws nothing until the component has given it
  // points. Those are world-space points, not offsets from this object. The spark burst lasts 0.6,
  // the same as the `life` set here; keep the two in step if either changes.
  return Obj("SurfaceLightning")
      .Add(Comp("LineRenderer", {{"positions", Json::array()},
                                 {"startWidth", 0.08},
                                 {"endWidth", 0.08},
                                 {"startColor", "#E0D0FF"},
                                 {"endColor", "#C8A8FF"},
                                 {"useWorldSpace", true},
                                 {"materials", Json::array({MaterialJson("Effect/Bolt")})}}))
      .Add(Comp("SurfaceLightning",
                {{"points", 10}, {"legSegments", 3}, {"jitter", 0.15}, {"offset", 0.05}, {"life", 0.6}}))
      .Add(Particles("Effect/Bolt", 0.6, 1, 0.4, 20, 0, 0.6));
}

Json Disc(const std::string& name, const std::string& material, double diameter) {
  // The cylinder is one unit across, so the diameter goes straight into the x and z scales.
  // Callers that think in radii must double them: the QuickSand area of radius 3.5 uses a disc of
  // 7. The height stays thin whatever the diameter.
  return Shape(name, "Cylinder", material).Scale(diameter, 0.02, diameter);
}

// A coin or titanium piece flying from the world to the resource bar; the resource manager gives
// it its kind and counter. Its burst goes along its own up axis, so only the shape under it turns.
Json WorldPiece(const std::string& name, const Obj& shape) {
  // The root keeps its own scale and rotation untouched; size and turn belong on the `shape`
  // passed in, as the coin does with its 90 degree tilt.
  return Obj(name).Add(Comp("Res3dParticles")).Child(shape);
}

// A piece flying on the UI to the resource bar, its kind set here.
Json UiPiece(const std::string& name, const std::string& sprite, int kind) {
  // `resourceType` must agree with the sprite: the callers pass 1 with the coin icon, 2 with
  // titanium and 3 with power cells. The image is no raycast target, so a piece flying over a
  // button does not swallow the click.
  return Obj(name)
      .Rect({{"size", Vec2(48, 48)}})
      .Add(Comp("Image", {{"sprite", sprite}, {"raycastTarget", false}}))
      .Add(Comp("UIParticles", {{"resourceType", kind}}));
}

}  // namespace

// Builds the list of path and template pairs for this group. Nearly all numbers are fixed here;
// the balance supplies only the artillery's radius. `b.in` is dereferenced at once, so it must
// point to loaded balance data that holds the artillery entry under troops.
std::vector<TemplateFile> EffectTemplates(const Balance& b) {
  DefineEffectMaterials();
  // Read once and used twice, so the bomb's damage area and the marker on the ground cannot drift
  // apart: a radius of 3 gives the bomb 3 and ArtilleryMarker a diameter of 6.
  const Json& artillery = At(At(*b.in, "troops"), "artillery");
  // The first string of a pair is the path that TemplateRef uses elsewhere in this list, so
  // renaming HitSpark, MuzzleFlash, DefenseExplosion, FrostShell or NapalmCrater means changing
  // its users too. Ref instead names an object inside the same template, such as the Front child
  // of FrostyNapalm. HowitzerBomb has a dynamic body under gravity and a solid collider, unlike
  // the kinematic triggers made by Shot. ArtilleryBomb is tagged "Artillery", not "Shot". The
  // delay of 4 on DefenseExplosion must outlast its Smoke child, whose particles live 2.5.
  std::vector<TemplateFile> out = {
      {"projectiles/SniperShot", Shot("SniperShot", "Shot/Tower", 0.2, 40, false)},
      {"projectiles/CannonBall", Shot("CannonBall", "Shot/Iron", 0.45, 18, false)},
      {"projectiles/MachineGunBullet", Shot("MachineGunBullet", "Shot/Tower", 0.12, 35, false)},
      {"projectiles/TroopShot", Shot("TroopShot", "Shot/Troop", 0.2, 22, false)},
      {"projectiles/HeroShot", Shot("HeroShot", "Shot/Hero", 0.22, 24, true)},
      {"projectiles/PreciseShot", Shot("PreciseShot", "Shot/Hero", 0.35, 45, false)},
      {"projectiles/HowitzerBomb",
       Shape("HowitzerBomb", "Sphere", "Shot/Iron")
           .Tag("Shot")
           .Scale(0.6)
           .Add(Comp("ShotScript", {{"onShotPsCollision", Ref(".", "OnShotPsCollision")}, {"destroyShotInterval", 8}}))
           .Add(Comp("OnShotPsCollision", {{"hit", TemplateRef("effects/DefenseExplosion")}}))
           .Add(Comp("Rigidbody", {{"useGravity", true}, {"mass", 4}}))
           .Add(Comp("SphereCollider", {{"radius", 0.5}}))},
      {"projectiles/ArtilleryBomb",
       Shape("ArtilleryBomb", "Sphere", "Shot/Artillery")
           .Tag("Artillery")
           .Scale(0.8)
           .Add(Comp("ArtilleryBomb", {{"explosionPS", TemplateRef("effects/DefenseExplosion")},
                                       {"troopType", 5},
                                       {"radiusOfAreaDamage", Number(artillery, "radius")}}))
           // The bomb flies and falls by itself; the body is there for its contacts.
           .Add(Comp("Rigidbody", {{"useGravity", false}, {"mass", 5}}))
           .Add(Comp("SphereCollider", {{"radius", 0.5}}))},
      {"effects/DefenseExplosion",
       Obj("DefenseExplosion")
           .Add(Particles("Effect/Fire", 1.2, 6, 1.4, 60, -0.2, 1))
           .Add(Comp("EffectDestroyer", {{"destroyDelay", 4}}))
           .Child(Obj("Smoke").Add(Particles("Effect/Smoke", 2.5, 2, 2.2, 30, -0.05, 1.2)))},
      {"effects/WarriorExplosion", Effect("WarriorExplosion", Particles("Effect/Fire", 0.8, 4, 0.8, 35, 0, 0.4), 4)},
      {"effects/SandCastleExplosion",
       Effect("SandCastleExplosion", Particles("Effect/Sand", 1.5, 5, 1.5, 60, 0.3, 1), 4)},
      {"effects/HitSpark", Effect("HitSpark", Particles("Effect/Spark", 0.3, 5, 0.3, 12, 0, 0.1), 1)},
      {"effects/MuzzleFlash", Effect("MuzzleFlash", Particles("Effect/Spark", 0.15, 2, 0.6, 6, 0, 0.05), 0.5)},
      {"effects/LightningBolt", Bolt("LightningBolt", 0.35, "#C8A8FF", 10)},
      {"effects/ChainBolt", Bolt("ChainBolt", 0.2, "#E0D0FF", 6)},
      {"effects/SurfaceLightning", SurfaceLightning()},
      // The beam's ray passes the buildings' own bodies and the range rings; the building that
      // carries it names its Laser Gun as the listener.
      {"effects/LaserBeam",
       Obj("LaserBeam")
           .Add(Comp("LineRenderer", {{"positions", Json::array({Vec(0, 0, 0), Vec(0, 0, 20)})},
                                      {"startWidth", 0.25},
                                      {"endWidth", 0.15},
                                      {"startColor", "#FF3030"},
                                      {"endColor", "#FF8080"},
                                      {"useWorldSpace", false},
                                      {"materials", Json::array({MaterialJson("Effect/Laser")})}}))
           .Add(Comp("RaycastBeam",
                     {{"length", 20},
                      {"ignoreLayers", Json::array({"Ignore Raycast", "Tower", "Inventor", "Shield Raycast"})}}))},
      {"effects/TowerMarker", Disc("TowerMarker", "Effect/EnemyMarker", 4)},
      {"effects/GroundMarker", Obj("GroundMarker")
                                   .Child(Disc("Ring", "Effect/Marker", 1.4))
                                   .Add(Comp("EffectDestroyer", {{"destroyDelay", 1.5}}))},
      {"effects/ArtilleryMarker", Disc("ArtilleryMarker", "Effect/EnemyMarker", 2 * Number(artillery, "radius"))},
      {"effects/QuickSand", Obj("QuickSand")
                                .Add(Comp("QuickSand", {{"radius", 3.5}}))
                                .Child(Disc("Sand", "Effect/Marker", 7))
                                .Child(Obj("Dust").Add(Particles("Effect/Sand", 2, 0.5, 1.2, 25, 0, 3)))},
      {"effects/FrostyNapalm",
       Obj("FrostyNapalm")
           .Add(Comp("FrostyNapalm", {{"frontAttack", Ref("Front", "FrontAttack")},
                                      {"timeToLast", 4},
                                      {"meshEffect", TemplateRef("effects/FrostShell")}}))
           .Child(Obj("Front")
                      .Add(Comp("FrontAttack", {{"pivot", Ref(".")},
                                                {"speed", 8},
                                                {"drug", 1},
                                                {"craterTemplate", TemplateRef("effects/NapalmCrater")},
                                                {"spawnRate", 1.5},
                                                {"spawnDuration", 1.5},
                                                {"positionOffset", 0.6}}))
                      .Add(Particles("Effect/Frost", 0.8, 1, 1.2, 30, 0, 0.8)))
           .Child(Obj("CraterPoint"))},
      {"effects/NapalmCrater", Disc("NapalmCrater", "Effect/Crater", 2.5)},
      {"effects/IceBlock", Shape("IceBlock", "Cube", "Effect/Ice").Scale(3, 3.5, 3)},
      {"effects/FrostBurst", Effect("FrostBurst", Particles("Effect/Frost", 0.8, 5, 0.8, 40, 0, 0.6), 3)},
      // Re-applied to a frozen or burnt building, it emits over the building's meshes.
      {"effects/FrostShell", Obj("FrostShell")
                                 .Add(Particles("Effect/Frost", 1.2, 0.5, 0.5, 30, 0, 1.2))
                                 .Add(Comp("MeshParticleEffect"))
                                 .Add(Comp("EffectDestroyer", {{"destroyDelay", 3}}))},
      {"effects/FloatingText",
       Obj("FloatingText")
           .Add(Comp("Canvas", {{"renderMode", "WorldSpace"}}))
           .Scale(0.02)
           .Rect({{"size", Vec2(200, 60)}})
           .Add(Comp("CBTanimation", {{"CBTheight", 5}, {"timeToFadeOut", 0.2}, {"textComp", Ref("Label", "Text")}}))
           .Child(Obj("Label")
                      .Rect({{"anchor", "stretch"}})
                      .Add(Comp("Text", {{"text", "+0"},
                                         {"fontSize", 40},
                                         {"align", "center"},
                                         {"color", "#6DD4A2"},
                                         {"raycastTarget", false}})))},
      {"effects/Coin3dParticle",
       WorldPiece("Coin3dParticle", Shape("Coin", "Cylinder", "Piece/Coin").Scale(0.5, 0.04, 0.5).Euler(90, 0, 0))},
      {"effects/Tit3dParticle",
       WorldPiece("Tit3dParticle", Shape("Ingot", "Cube", "Piece/Titanium").Scale(0.35, 0.2, 0.35))},
      {"ui/UICoinParticle", UiPiece("UICoinParticle", "icon_coins_gold", 1)},
      {"ui/UITitParticle", UiPiece("UITitParticle", "icon_titanium_grey", 2)},
      {"ui/UIPcParticle", UiPiece("UIPcParticle", "icon_power_cells_blue", 3)},
      {"battle/PathStartMarker",
       Obj("PathStartMarker")
           .Child(Disc("Ring", "Effect/Marker", 3))
           .Child(Shape("Arrow", "Cone", "Effect/Marker").At(0, 2.5, 0).Scale(0.8, 1, 0.8).Euler(180, 0, 0))},
  };
  return out;
}

}  // namespace content
