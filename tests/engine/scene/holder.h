/*
 * Declares the component that scene_test.cpp and scene_messages_test.cpp build from JSON; both
 * Fields functions are defined in scene_test.cpp.
 */
#pragma once
// A component with one field of every kind the scene files use.
#include <string>
#include <vector>

#include "engine/math/color.h"
#include "engine/object/component.h"
#include "engine/object/fields_fwd.h"
#include "engine/object/game_object.h"
#include "engine/object/template_ref.h"

struct Row {
  int a = 0;
  std::string b;
  static void Fields(engine::FieldList<Row>& f);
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
  // Stays -1 until Awake runs, which stores 1 if target was already resolved and 0 if it was still
  // empty.
  int awakeSawTarget = -1;

  static void Fields(engine::FieldList<Holder>& f);
  void Awake() override { awakeSawTarget = target ? 1 : 0; }
};
