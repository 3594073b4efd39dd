#pragma once
// A small base for the Inventor's tests: blocks given by their corners, help paths by their names
// and points, buildings with the parts the Inventor reads as the building templates have them (a
// Tower, a kinematic body, the raised twBase box "Base" and the box "InventorBody" on the layer
// "Inventor" from 0.6 up), and the Inventor with its path holder and the shipped settings.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/object/game_object.h"
#include "engine/object/layers.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/services/random.h"
#include "game/base/inventor/help_path.h"
#include "game/base/inventor/inventor_movement.h"
#include "game/base/inventor/polygon.h"
#include "game/base/inventor/polygon_block.h"
#include "game/combat/paths/path.h"
#include "game/combat/towers/tower.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/test_paths.h"

namespace inventor_test {

using engine::GameObject;
using engine::Vector3;

// Two squares of 20 side by side, 10 apart, joined by the help path "12" along z = 10.
inline const std::vector<std::vector<Vector3>> kTwoBlocks = {{{0, 0, 0}, {20, 0, 0}, {20, 0, 20}, {0, 0, 20}},
                                                             {{30, 0, 0}, {50, 0, 0}, {50, 0, 20}, {30, 0, 20}}};
inline const std::vector<Vector3> kWalkway12 = {{17, 0, 10}, {25, 0, 10}, {33, 0, 10}};

class InventorTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::Layers::Load((testing_support::AssetsDir() / "project.json").string());
    engine::Random::InitState(11);
  }

  game::PolygonBlock* Base(const std::vector<std::vector<Vector3>>& blocks,
                           const std::vector<std::pair<std::string, std::vector<Vector3>>>& paths) {
    GameObject* holder = GameObject::Create("PolygonBlock");
    auto* base = holder->AddComponent<game::PolygonBlock>();
    for (size_t b = 0; b < blocks.size(); ++b) {
      GameObject* block = GameObject::Create("Block" + std::to_string(b + 1), holder->transform());
      auto* outline = block->AddComponent<game::Polygon>();
      outline->polygonPoints = Points(blocks[b], block);
      base->polygonBlocks.push_back(block);
    }
    for (const auto& [name, points] : paths) {
      GameObject* object = GameObject::Create(name, holder->transform());
      object->AddComponent<game::HelpPath>()->helpPoints = Points(points, object);
      base->helpPaths.push_back(name);
      base->helpPathsObj.push_back(object);
    }
    return base;
  }

  game::InventorMovement* Inventor() {
    GameObject* holder = GameObject::Create("InventorPath");
    auto* path = holder->AddComponent<game::Path>();
    GameObject* object = GameObject::Create("Inventor");
    auto* inventor = object->AddComponent<game::InventorMovement>();
    inventor->speed = 2.2f;
    inventor->waitAtTheEnd = 2;
    inventor->minTimeToRoundTower = 3;
    inventor->maxTimeToRoundTower = 6;
    inventor->BuildCorr = 1.2f;
    inventor->roundTowerRange = 2.6f;
    inventor->numOfInitPoints = 4;
    inventor->walkRotateSpeed = 240;
    inventor->chanceToChangeBlock = 0.3f;
    inventor->path = path;
    return inventor;
  }

  // A building of that kind standing at `at`, tagged "Defense" (the Teleport "Teleport").
  GameObject* Building(game::TOWER_TYPES kind, Vector3 at, bool body = true) {
    GameObject* root = GameObject::Create(kind == game::TOWER_TYPES::TOWER8 ? "Tower 8" : "Tower 1");
    root->SetTag(kind == game::TOWER_TYPES::TELEPORT ? "Teleport" : "Defense");
    root->transform()->SetPosition(at);
    auto* tower = root->AddComponent<game::Tower>();
    tower->towerType = kind;
    if (body) root->AddComponent<engine::Rigidbody>()->isKinematic = true;
    GameObject* base = GameObject::Create("Base", root->transform());
    base->transform()->SetLocalPosition({0, 0, 0});
    auto* plate = base->AddComponent<engine::BoxCollider>();
    plate->center = {0, 0.75f, 0};
    plate->size = {3, 0.3f, 3};
    tower->twBase = base;
    GameObject* walls = GameObject::Create("InventorBody", root->transform());
    walls->SetLayer(engine::Layers::NameToLayer("Inventor"));
    walls->transform()->SetLocalPosition({0, 0, 0});
    auto* box = walls->AddComponent<engine::BoxCollider>();
    box->center = {0, 2, 0};
    box->size = {3, 2.8f, 3};
    return root;
  }

  // Puts a started Inventor at `at` in block `block`, wandering from there.
  static void Place(game::InventorMovement* inventor, int block, Vector3 at) {
    inventor->transform()->SetPosition(at);
    inventor->currentBlock = inventor->nextBlock = block;
    inventor->CreatingTooManyWayPoints();
    inventor->transform()->SetPosition(at);  // back from its first step
  }

  static std::vector<Vector3> WaypointPositions(game::InventorMovement* inventor) {
    std::vector<Vector3> out;
    for (const auto& w : inventor->Waypoints()) out.push_back(w ? w->transform()->position() : Vector3{-1, -1, -1});
    return out;
  }

 private:
  static std::vector<engine::Ref<GameObject>> Points(const std::vector<Vector3>& at, GameObject* parent) {
    std::vector<engine::Ref<GameObject>> points;
    for (Vector3 p : at) {
      GameObject* point = GameObject::Create("Point", parent->transform());
      point->transform()->SetPosition(p);
      points.emplace_back(point);
    }
    return points;
  }
};

}  // namespace inventor_test
