#include "app/headless/dump.h"

#include <cmath>
#include <cstdio>
#include <vector>

#include "engine/object/game_object.h"
#include "engine/object/type_registry.h"
#include "engine/object/world.h"
#include "engine/platform/mesh_particle_effect.h"
#include "engine/platform/tutorial_manager.h"
#include "engine/render/screen.h"
#include "engine/scene/unknown_component.h"
#include "engine/services/files.h"
#include "engine/services/log.h"
#include "engine/time/time.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_snapshot.h"
#include "game/combat/towers/tower.h"
#include "game/combat/units/hero_attack.h"
#include "game/combat/units/warrior.h"
#include "game/multiplayer/replay_hero_attack.h"
#include "game/multiplayer/replay_hero_movement.h"

namespace app {
namespace {

using engine::Json;

Json DumpObject(const engine::GameObject* go) {
  Json j = Json::object();
  j["name"] = go->name();
  j["active"] = go->activeSelf();
  if (go->activeSelf() != go->activeInHierarchy()) j["activeInHierarchy"] = go->activeInHierarchy();
  if (go->tag() != "Untagged") j["tag"] = go->tag();
  Json components = Json::array();
  for (const engine::Component* c : go->components()) {
    if (c == go->transform()) continue;
    if (auto* u = dynamic_cast<const engine::UnknownComponent*>(c)) {
      components.push_back(u->type);
      continue;
    }
    components.push_back(c->typeName());
    // A mesh effect has no window to show it here: its state stands in.
    if (auto* effect = dynamic_cast<const engine::MeshParticleEffect*>(c)) {
      const engine::GameObject* target = effect->target();
      j["meshEffect"] = {{"target", target ? Json(target->name()) : Json()},
                         {"emitting", effect->isEmitting()},
                         {"particles", effect->particleCount()}};
    }
    // The tutorial overlay's arrows have no widgets: the overlay's state stands in.
    if (auto* tutorials = dynamic_cast<const engine::TutorialManager*>(c)) j["tutorialOverlay"] = tutorials->Describe();
    // The fight's state that no label shows: the hero's energy and cooldowns, a troop's health, a
    // tower's health and frost, the replayed hero's health and death.
    if (auto* hero = dynamic_cast<const game::HeroAttack*>(c))
      j["heroAttack"] = {{"manaPoints", hero->manaPoints},
                         {"abill1CooldownTimer", hero->abill1CooldownTimer},
                         {"abill2CooldownTimer", hero->abill2CooldownTimer}};
    if (auto* replayed = dynamic_cast<const game::ReplayHeroAttack*>(c))
      j["replayHero"] = {{"health", replayed->Health()},
                         {"heroDead", replayed->replayHeroMovement && replayed->replayHeroMovement->heroDead}};
    if (auto* troop = dynamic_cast<const game::Warrior*>(c))
      j["warrior"] = {{"health", troop->Health()}, {"maxHealth", troop->MaxHealth}};
    // A switch shows its state only by its check mark's graphic.
    if (auto* toggle = dynamic_cast<const engine::Toggle*>(c)) j["isOn"] = toggle->isOn();
    if (auto* tower = dynamic_cast<const game::Tower*>(c))
      j["tower"] = {
          {"health", tower->Health()}, {"maxHealth", tower->MaxHealth}, {"isTowerFreezed", tower->isTowerFreezed}};
    // Any component with a "text" field is a label: its text goes in the dump.
    if (const engine::TypeInfo* t = c->typeInfo()) {
      const engine::TypeInfo* owner = nullptr;
      if (const engine::FieldInfo* f = t->FindField("text", &owner)) {
        engine::SaveContext ctx;
        j["text"] = f->write(owner->self(const_cast<engine::Component*>(c)), ctx);
      }
    }
  }
  if (!components.empty()) j["components"] = components;
  Json children = Json::array();
  for (const engine::Transform* t : go->transform()->children()) children.push_back(DumpObject(t->gameObject()));
  if (!children.empty()) j["children"] = children;
  return j;
}

// Whole tenths of a pixel are precise enough for a check and keep the dump short.
double Tenths(float v) { return std::round(double(v) * 10) / 10; }
Json Box(const engine::Rect& r) { return Json::array({Tenths(r.x), Tenths(r.y), Tenths(r.width), Tenths(r.height)}); }

// What the UI shows, object by object, as a tap or a look at the screen finds it.
Json DumpUi() {
  Json ui = Json::array();
  for (const engine::UiObject& o : engine::UiSnapshot()) {
    Json j = Json::object();
    j["path"] = o.path;
    if (o.hasText) j["text"] = o.text;
    if (o.takesTap) j["takesTap"] = true;
    if (o.worldSpace) j["worldSpace"] = true;
    if (o.placed) {
      j["rect"] = Box(o.visibleRect);
      j["screenRect"] = Box(o.screenRect);
    }
    ui.push_back(j);
  }
  return ui;
}

Json DumpScene(const engine::Scene* s) {
  Json objects = Json::array();
  for (const engine::Transform* root : s->rootTransforms()) objects.push_back(DumpObject(root->gameObject()));
  return Json{{"name", s->name()}, {"objects", objects}};
}

// A program driving the runner reads up to the end line, which JSON text never contains: its
// strings keep line breaks escaped.
bool WriteToStandardOutput(const std::string& text) {
  const bool written = std::fwrite(text.data(), 1, text.size(), stdout) == text.size();
  return written && std::fputs("--- end of dump\n", stdout) >= 0 && std::fflush(stdout) == 0;
}

// The frame, the clock, the active scene and the screen: what every dump starts with.
Json DumpHeader() {
  Json j = Json::object();
  j["frame"] = engine::Time::frameCount();
  j["time"] = engine::Time::timeAsDouble();
  engine::Scene* active = engine::World::activeScene();
  j["activeScene"] = active ? active->name() : "";
  j["screen"] = Json{{"width", engine::Screen::width()}, {"height", engine::Screen::height()}};
  return j;
}

// The child of that name among `level`, the last of several, as the tests' look-up picks it.
const engine::GameObject* LastNamed(const std::vector<const engine::GameObject*>& level, const std::string& name) {
  const engine::GameObject* found = nullptr;
  for (const engine::GameObject* go : level)
    if (go->name() == name) found = go;
  return found;
}

// The object at `path` in scene `s`, dumped whole inside its ancestors, each of them holding only
// that one child; an empty list when no object is there.
Json DumpPath(const engine::Scene* s, const std::string& path) {
  std::vector<const engine::GameObject*> level;
  for (const engine::Transform* root : s->rootTransforms()) level.push_back(root->gameObject());
  std::vector<const engine::GameObject*> chain;
  for (size_t start = 0; start <= path.size();) {
    const size_t slash = path.find('/', start);
    const engine::GameObject* go =
        LastNamed(level, path.substr(start, slash == std::string::npos ? std::string::npos : slash - start));
    if (!go) return Json::array();
    chain.push_back(go);
    if (slash == std::string::npos) break;
    level.clear();
    for (const engine::Transform* t : go->transform()->children()) level.push_back(t->gameObject());
    start = slash + 1;
  }
  Json object = DumpObject(chain.back());
  for (size_t i = chain.size() - 1; i-- > 0;) {
    Json ancestor = Json::object();
    ancestor["name"] = chain[i]->name();
    ancestor["active"] = chain[i]->activeSelf();
    ancestor["children"] = Json::array({std::move(object)});
    object = std::move(ancestor);
  }
  return Json::array({std::move(object)});
}

}  // namespace

Json DumpObjectAt(const std::string& path) {
  Json j = DumpHeader();
  Json scenes = Json::array();
  if (const engine::Scene* active = engine::World::activeScene())
    scenes.push_back(Json{{"name", active->name()}, {"objects", DumpPath(active, path)}});
  j["scenes"] = scenes;
  return j;
}

Json DumpWorld() {
  Json j = DumpHeader();
  Json scenes = Json::array();
  for (const engine::Scene* s : engine::World::loadedScenes()) scenes.push_back(DumpScene(s));
  j["scenes"] = scenes;
  j["keptAcrossLoads"] = DumpScene(engine::World::keptAcrossLoads())["objects"];
  j["ui"] = DumpUi();
  Json log = Json::array();
  for (const auto& e : engine::LogBook::Entries())
    log.push_back(Json{{"level", engine::LogLevelName(e.level)}, {"message", e.message}});
  j["log"] = log;
  return j;
}

// Labels may show any bytes a reply or a file brought: those that are not UTF-8 are written as
// U+FFFD, so the dump is always written and never throws.
bool WriteDump(const std::string& file, const std::string& path) {
  const Json dump = path.empty() ? DumpWorld() : DumpObjectAt(path);
  const std::string text = dump.dump(2, ' ', false, Json::error_handler_t::replace);
  if (file == "-") return WriteToStandardOutput(text + "\n");
  return engine::Files::WriteText(file, text + "\n");
}

}  // namespace app
