// The labels drawn in the 3D scene stay readable on a 1280 x 720 screen: a tower's information in
// battle, the timer above a building at home and the counts on the send widgets are at least
// 14 pixels tall, seen from the shipped cameras at the middle of their view and farther up it.
// The labels are the shipped templates' own, under the shipped scenes' cameras.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <optional>
#include <string>

#include "engine/object/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/scene/scene_loader.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "tests/support/engine_fixture.h"

using engine::Json;
using engine::Vector3;

namespace {

class WorldLabels : public testing_support::EngineTest {
 protected:
  // The scene's main camera as shipped (its place and its lens).
  static engine::GameObject* CameraOf(const std::string& sceneName) {
    std::optional<Json> scene = engine::SceneLoader::ReadSceneFile(sceneName);
    if (!scene) return nullptr;
    for (const Json& o : (*scene)["objects"])
      if (o.value("name", "") == "Main Camera") {
        Json camera = {{"name", "Main Camera"}, {"tag", "MainCamera"}, {"transform", o["transform"]}};
        for (const Json& c : o["components"])
          if (c.value("type", "") == "Camera") camera["components"] = Json::array({c});
        return engine::SceneLoader::BuildObject(camera, nullptr, sceneName);
      }
    return nullptr;
  }
  // Where the middle of the camera's view meets the ground, moved `along` units forward.
  static Vector3 GroundAhead(float along) {
    const engine::Transform* t = engine::Camera::main()->transform();
    Vector3 p = t->position(), f = t->forward();
    Vector3 ground = p + f * (-p.y / f.y);
    return ground + Vector3{0, 0, along};
  }
  // The drawn height in pixels of a label's letters: its font size times the pixels one canvas
  // unit of its rect covers upwards on the screen.
  static float LetterPixels(const engine::Text* text) {
    Vector3 corners[4];
    engine::RectTransform::Of(text)->GetWorldCorners(corners);
    const engine::Camera* cam = engine::Camera::main();
    Vector3 bottom = cam->WorldToScreenPoint(corners[0]), top = cam->WorldToScreenPoint(corners[1]);
    const float up = std::hypot(top.x - bottom.x, top.y - bottom.y);
    return float(text->fontSize) * up / engine::RectTransform::Of(text)->rect().height;
  }
};

TEST_F(WorldLabels, AreFourteenPixelsTallAtTheCamerasDistances) {
  struct Case {
    const char* scene;
    const char* templateName;
    const char* shown;  // the part shown, under the overlay's root
    const char* label;
  } cases[] = {
      {"EnemyScene", "buildings/Tower1", "State", "State/Health"},
      {"EnemyScene", "buildings/Tower1", "State", "State/Name"},
      {"MainScene", "buildings/Tower1", "UpgradeSlider", "UpgradeSlider/TimeLeft"},
      {"MainScene", "buildings/TitaniumMine", "UpgradeSlider", "UpgradeSlider/TimeLeft"},
      {"EnemyScene", "battle/SendWarrObj", "Buttons/SendTroop1", "Buttons/SendTroop1/Count"},
  };
  engine::Screen::SetSize(1280, 720);
  Build("Labels", R"({"objects": []})");
  for (const Case& c : cases)
    for (float along : {0.0f, 25.0f}) {
      SCOPED_TRACE(std::string(c.label) + " of " + c.templateName + " in " + c.scene + ", " + std::to_string(along) +
                   " units up the view");
      engine::GameObject* camera = CameraOf(c.scene);
      ASSERT_TRUE(camera);
      // The overlay alone: the building's own parts want the game's managers.
      const Json* whole = engine::SceneLoader::Template(c.templateName);
      ASSERT_TRUE(whole);
      Json root = {{"name", "Root"}, {"transform", {{"position", Json::array()}}}};
      const Vector3 at = GroundAhead(along);
      root["transform"]["position"] = Json::array({at.x, at.y, at.z});
      if (std::string(c.templateName).rfind("battle/", 0) == 0) {
        root["children"] = Json::array({*whole});
        root["children"][0]["components"] = Json::array();  // the widget's own script wants its manager
        for (const Json& comp : (*whole)["components"])
          if (comp.value("type", "") != "SendWarrObj") root["children"][0]["components"].push_back(comp);
      } else {
        for (const Json& child : (*whole)["children"])
          if (child.value("name", "") == "Canvas") root["children"] = Json::array({child});
      }
      engine::GameObject* built = engine::SceneLoader::BuildObject(root, nullptr, c.templateName);
      ASSERT_TRUE(built);
      const std::string base = std::string("Root/") + (root["children"][0].value("name", "") + "/");
      Get(base + c.shown)->SetActive(true);
      Frames(3);
      engine::Canvas::ForceUpdateCanvases();
      const auto* text = Get<engine::Text>(base + c.label);
      ASSERT_TRUE(text);
      EXPECT_GE(LetterPixels(text), 14.0f);
      EXPECT_LE(LetterPixels(text), 32.0f) << "no larger than a panel's title";
      engine::Destroy(built);
      engine::Destroy(camera);
      Frames(1);
    }
}

}  // namespace
