#pragma once
// A component with one field of every kind the scene files use.
#include "engine/object/game_object.h"
#include "engine/object/type_registry.h"

struct Row {
  int a = 0;
  std::string b;
  static void Fields(engine::FieldList<Row>& f) { f("a", &Row::a)("b", &Row::b); }
};

class Holder : public engine::Component {
 public:
  int count = 1;
  float speed = 0.5f;
  std::string label;
  engine::Color tint = engine::Color::white();
  std::vector<int> levels;
  std::vector<Row> rows;
  engine::Ref<engine::GameObject> target;
  engine::Ref<Holder> peer;
  engine::TemplateRef spawn;
  int awakeSawTarget = -1;

  static void Fields(engine::FieldList<Holder>& f) {
    f("count", &Holder::count)("speed", &Holder::speed)("label", &Holder::label)("tint", &Holder::tint);
    f("levels", &Holder::levels)("rows", &Holder::rows)("target", &Holder::target)("peer", &Holder::peer);
    f("spawn", &Holder::spawn);
  }
  void Awake() override { awakeSawTarget = target ? 1 : 0; }
};
