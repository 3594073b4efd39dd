/*
 * Verifies how materials store their properties and who shares them. Renderers hold shared
 * materials until one is asked for its own; from then on that renderer's slot holds a private
 * copy, and changes to it do not reach other users. Materials named in scene data are looked up in
 * a common registry, so one definition serves several renderers. Copying an object keeps both
 * behaviours: private materials are duplicated and shared ones stay shared.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/object/fields.h"
#include "engine/object/game_object.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene_loader.h"
#include "engine/services/log.h"
#include "tests/support/engine_fixture.h"

using namespace engine;

namespace {

class MaterialTest : public testing_support::EngineTest {};

TEST_F(MaterialTest, PropertiesRoundTrip) {
  Material m("Mine");
  EXPECT_EQ(m.color(), Color::white());
  EXPECT_TRUE(m.HasProperty("_Color"));
  EXPECT_TRUE(m.HasProperty("_MainTex"));
  // A property outside the defaults does not exist until it is set; the same query succeeds
  // further down, after SetColor.
  EXPECT_FALSE(m.HasProperty("_TintColor"));

  m.SetColor(Color(1, 0, 0, 0.25f));
  m.SetColor("_TintColor", Color(0, 1, 0, 0.5f));
  m.SetColor("_EmissionColor", Color(2, 2, 0));  // HDR colours pass unclamped
  m.SetFloat("_EmissionStrength", 3.5f);
  m.SetMainTextureOffset({0.25f, -1});
  m.EnableKeyword("_EMISSION");
  // The short form without a name leaves the other colours alone, and alpha is kept with the rest.
  EXPECT_EQ(m.color(), Color(1, 0, 0, 0.25f));
  EXPECT_EQ(m.GetColor("_TintColor"), Color(0, 1, 0, 0.5f));
  EXPECT_EQ(m.GetColor("_EmissionColor"), Color(2, 2, 0));
  EXPECT_FLOAT_EQ(m.GetFloat("_EmissionStrength"), 3.5f);
  EXPECT_EQ(m.GetTextureOffset("_MainTex"), Vector2(0.25f, -1));
  EXPECT_TRUE(m.HasProperty("_TintColor"));
  EXPECT_TRUE(m.HasProperty("_EmissionStrength"));
  EXPECT_TRUE(m.IsKeywordEnabled("_EMISSION"));
  m.DisableKeyword("_EMISSION");
  EXPECT_FALSE(m.IsKeywordEnabled("_EMISSION"));
  // Reading a float that was never set gives 0 and does not fail.
  EXPECT_FLOAT_EQ(m.GetFloat("_Missing"), 0);

  // The data form carries everything.
  LoadContext ctx;
  Material copy;
  copy.Read(m.Write(), ctx);
  // Comparing the written forms covers whatever Write puts out, so a property that Read drops
  // shows up here without a check of its own.
  EXPECT_EQ(copy.Write(), m.Write());
}

TEST_F(MaterialTest, RendererInstanceLeavesTheSharedMaterialAlone) {
  auto metal = Materials::Get("Metal");
  metal->SetColor("_TintColor", Color::gray());
  MeshRenderer* a = GameObject::Create("A")->AddComponent<MeshRenderer>();
  MeshRenderer* b = GameObject::Create("B")->AddComponent<MeshRenderer>();
  // The same material fills both slots on purpose, to show later that each slot gets its own copy.
  a->SetSharedMaterials({metal, metal});
  b->SetSharedMaterial(metal);

  // The first call copies the material in the first slot and puts the copy there. Later calls
  // return that same copy, so the pointer can be kept.
  Material* mine = a->material();
  EXPECT_EQ(mine->name(), "Metal (Instance)");
  EXPECT_EQ(mine->GetColor("_TintColor"), Color::gray());  // starts as a copy
  mine->SetColor(Color(1, 1, 1, 0.1f));
  EXPECT_EQ(a->material(), mine);  // made once
  // Once the copy is made, even sharedMaterial returns it; the original is no longer in this slot.
  EXPECT_EQ(a->sharedMaterial().get(), mine);
  EXPECT_EQ(metal->color(), Color::white());
  EXPECT_EQ(b->sharedMaterial(), metal);

  // Tinting every material of one renderer.
  for (Material* m : a->materials()) m->SetColor("_TintColor", Color::red());
  EXPECT_EQ(a->materials().size(), 2u);
  // Two slots that began with one material end up with two separate copies, so they can be tinted
  // apart.
  EXPECT_NE(a->materials()[0], a->materials()[1]);
  EXPECT_EQ(metal->GetColor("_TintColor"), Color::gray());
  // This copy is made only now, from the original, and is still gray because the red went to the
  // other renderer's copies.
  EXPECT_EQ(b->material()->GetColor("_TintColor"), Color::gray());

  // A renderer without materials still gives one to change.
  MeshRenderer* bare = GameObject::Create("Bare")->AddComponent<MeshRenderer>();
  // The material handed out is a private one, so the colour must not leak into the default that
  // other bare renderers use.
  bare->material()->SetColor(Color::green());
  EXPECT_EQ(Materials::Default()->color(), Color::white());
}

TEST_F(MaterialTest, SceneDataSharesNamedMaterialsAndCopiesKeepInstances) {
  GameObject* root = SceneLoader::BuildObject(Json::parse(R"({"name": "Tower", "children": [
      {"name": "Body", "components": [{"type": "MeshRenderer", "materials": [
          {"name": "Stone", "color": [0.5, 0.5, 0.5], "floats": {"_EmissionStrength": 2}}, "Glass"]}]},
      {"name": "Plate", "components": [{"type": "SpriteRenderer", "sprite": "plate", "color": "#00FF00",
          "materials": ["Stone"], "sortingOrder": 3}]}]})"),
                                              nullptr, "test");
  auto* body = root->transform()->Find("Body")->gameObject()->GetComponent<Renderer>();
  auto* plate = root->transform()->Find("Plate")->gameObject()->GetComponent<SpriteRenderer>();
  ASSERT_TRUE(body && plate);
  // Body spells the material out and Plate gives only the name "Stone"; both must end up with the
  // same object, not two equal ones.
  EXPECT_EQ(body->sharedMaterials()[0], Materials::Find("Stone"));
  EXPECT_EQ(plate->sharedMaterial(), Materials::Find("Stone"));  // the definition is shared by name
  EXPECT_FLOAT_EQ(Materials::Find("Stone")->GetFloat("_EmissionStrength"), 2);
  EXPECT_EQ(body->sharedMaterials()[1], Materials::Find("Glass"));
  // The sprite's own colour is a field of the renderer, apart from the material: Stone stays as
  // defined while the sprite is green.
  EXPECT_EQ(plate->color, Color::green());
  EXPECT_EQ(plate->sortingOrder, 3);

  // Only the first slot becomes a private copy; Glass in the second slot is untouched and remains
  // shared.
  body->material()->SetColor(Color::red());
  GameObject* copy = Instantiate(root);
  auto* copyBody = copy->transform()->Find("Body")->gameObject()->GetComponent<Renderer>();
  EXPECT_EQ(copyBody->sharedMaterials()[0]->color(), Color::red());  // the recoloured copy came along
  // Sharing the private material between the original and the clone would let a change to one
  // recolour the other.
  EXPECT_NE(copyBody->sharedMaterials()[0].get(), body->material());
  EXPECT_EQ(copyBody->sharedMaterials()[1], Materials::Find("Glass"));  // still shared
  copyBody->material()->SetColor(Color::blue());
  // Turning the clone blue leaves the original red, which proves that the two materials are
  // independent.
  EXPECT_EQ(body->material()->color(), Color::red());
}

}  // namespace
