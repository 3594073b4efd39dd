/*
 * Checks that a camera's conversions between world, screen pixels and viewport undo one another
 * and agree with its matrices, for perspective and orthographic views. A broad test sends points
 * through several poses and screen sizes and back, and a second pins exact pixels that can be
 * worked out by hand. A third covers how the main camera is chosen and how cameras are ordered for
 * drawing. The conversions depend on the global screen size, so the projection tests set it before
 * they make a camera.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/object/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "tests/support/engine_fixture.h"

using namespace engine;

namespace {

class CameraTest : public testing_support::EngineTest {
 protected:
  // Sets both the orthographic size and the field of view, so either projection starts from known
  // values; a test that needs others overwrites them on the returned camera. The camera belongs to
  // its game object, which is what gets destroyed.
  Camera* MakeCamera(Vector3 position, Vector3 euler, bool ortho) {
    GameObject* go = GameObject::Create("Cam");
    go->transform()->SetPosition(position);
    go->transform()->SetEulerAngles(euler);
    Camera* cam = go->AddComponent<Camera>();
    cam->orthographic = ortho;
    cam->orthographicSize = 7;
    cam->fieldOfView = 50;
    return cam;
  }
};

void ExpectNear(Vector3 a, Vector3 b, float tolerance, const std::string& what) {
  EXPECT_NEAR(a.x, b.x, tolerance) << what;
  EXPECT_NEAR(a.y, b.y, tolerance) << what;
  EXPECT_NEAR(a.z, b.z, tolerance) << what;
}

TEST_F(CameraTest, ScreenAndWorldConversionsAreInverseForBothProjections) {
  // Depending on the pose, some of these points lie behind the camera, where the depth is
  // negative; the conversions must still invert there.
  const Vector3 points[] = {{3, 0, 4}, {-20, 5, 60}, {0.5f, -2, 15}, {40, 10, 200}};
  struct Case {
    bool ortho;
    Vector3 position, euler;
    int width, height;
  };
  const Case cases[] = {{false, {0, 0, 0}, {0, 0, 0}, 1280, 720},     {false, {10, 30, -40}, {35, 20, 0}, 1280, 720},
                        {false, {-5, 8, 2}, {10, -70, 5}, 600, 900},  {true, {0, 0, -10}, {0, 0, 0}, 1280, 720},
                        {true, {10, 50, -40}, {60, 45, 0}, 800, 600}, {true, {3, 3, 3}, {-20, 160, 10}, 600, 900}};
  for (const Case& c : cases) {
    // The sizes include a portrait 600 by 900, so aspects above and below 1 are both tried.
    Screen::SetSize(c.width, c.height);
    Camera* cam = MakeCamera(c.position, c.euler, c.ortho);
    for (Vector3 p : points) {
      std::string what = std::string(c.ortho ? "ortho" : "perspective") + " camera at " + std::to_string(c.position.x) +
                         ", point " + std::to_string(p.x) + "," + std::to_string(p.y) + "," + std::to_string(p.z);
      Vector3 screen = cam->WorldToScreenPoint(p);
      // z is the depth along the view direction.
      EXPECT_NEAR(screen.z, Vector3::Dot(p - c.position, cam->transform()->forward()), 1e-3f) << what;
      // The ray through that pixel passes through the point, going away from the camera.
      Ray ray = cam->ScreenPointToRay(screen);
      Vector3 toPoint = p - ray.origin;
      // The distance along the ray to the spot nearest the point. Taking that stretch off leaves
      // the sideways miss, which should be zero; its tolerance grows with distance, as float error
      // does, to about 0.4 at 200 units.
      float along = Vector3::Dot(toPoint, ray.direction);
      EXPECT_NEAR((toPoint - ray.direction * along).magnitude(), 0, 2e-3f * (1 + std::fabs(along))) << what;
      // Rays start on the near plane, so a point at or before it may lie behind the origin and is
      // left out of this check.
      if (screen.z > cam->nearClipPlane) {
        EXPECT_GT(along, 0) << what;
      }
      EXPECT_NEAR(ray.direction.magnitude(), 1, 1e-5f) << what;
      // Pixel plus depth gives the point back.
      ExpectNear(cam->ScreenToWorldPoint(screen), p, 2e-3f * (1 + std::fabs(screen.z)), what);
      // The renderer's matrices agree with the conversions: clip space -1..1 is viewport 0..1.
      Vector3 ndc = (cam->projectionMatrix() * cam->worldToCameraMatrix()).MultiplyPoint(p);
      Vector3 viewport = cam->WorldToViewportPoint(p);
      EXPECT_NEAR(ndc.x * 0.5f + 0.5f, viewport.x, 1e-3f) << what;
      EXPECT_NEAR(ndc.y * 0.5f + 0.5f, viewport.y, 1e-3f) << what;
    }
    Destroy(cam->gameObject());
    Frames(1);
  }
}

TEST_F(CameraTest, KnownScreenPositionsAndCentreRay) {
  Screen::SetSize(1000, 500);
  Camera* persp = MakeCamera({0, 0, 0}, {0, 0, 0}, false);
  persp->fieldOfView = 90;  // the top edge is as high as it is far
  // At 90 degrees the half height equals the depth, here 10, so y = 10 lands on the top row, 500,
  // and x = 0 on the middle column, 500.
  ExpectNear(persp->WorldToScreenPoint({0, 10, 10}), {500, 500, 10}, 1e-3f, "top edge");
  // The half width is 10 * 2 = 20, which puts x = -20 at pixel column 0.
  ExpectNear(persp->WorldToScreenPoint({-20, 0, 10}), {0, 250, 10}, 1e-3f, "left edge (aspect 2)");
  // At depth 4 the half extents are 8 by 4. Viewport y runs upward, so (1, 0) is the bottom right
  // corner.
  ExpectNear(persp->ViewportToWorldPoint({1, 0, 4}), {8, -4, 4}, 1e-3f, "bottom right at depth 4");

  Camera* ortho = MakeCamera({0, 0, -10}, {0, 0, 0}, true);
  ortho->orthographicSize = 5;
  // The size is half the view's height: 5 up and, at aspect 2, 10 across. The depth is 0 - (-10) =
  // 10.
  ExpectNear(ortho->WorldToViewportPoint({10, 5, 0}), {1, 1, 10}, 1e-4f, "ortho corner");
  Ray down = ortho->ScreenPointToRay({0, 0, 0});
  ExpectNear(down.direction, {0, 0, 1}, 1e-5f, "ortho rays are parallel");
  ExpectNear(down.origin, {-10, -5, -10 + ortho->nearClipPlane}, 1e-4f, "ortho ray starts on the near plane");

  // The viewport centre looks straight ahead from the near plane, whatever the pose.
  Camera* tilted = MakeCamera({5, 20, -30}, {40, 30, 0}, false);
  Ray centre = tilted->ViewportPointToRay({0.5f, 0.5f, 0});
  ExpectNear(centre.direction, tilted->transform()->forward(), 1e-5f, "centre direction");
  ExpectNear(centre.origin, Vector3{5, 20, -30} + tilted->transform()->forward() * tilted->nearClipPlane, 1e-4f,
             "centre origin");
}

TEST_F(CameraTest, MainIsTheFirstEnabledCameraOnAnActiveObjectTaggedMainCamera) {
  EXPECT_EQ(Camera::main(), nullptr);
  GameObject* untagged = GameObject::Create("Plain");
  // Its depth of 5 does not make it the main camera, because it has no tag.
  untagged->AddComponent<Camera>()->depth = 5;
  GameObject* disabled = GameObject::Create("Disabled");
  disabled->SetTag("MainCamera");
  disabled->AddComponent<Camera>()->SetEnabled(false);
  GameObject* inactive = GameObject::Create("Inactive");
  inactive->SetTag("MainCamera");
  inactive->AddComponent<Camera>();
  inactive->SetActive(false);
  EXPECT_EQ(Camera::main(), nullptr);

  GameObject* real = GameObject::Create("Main Camera");
  real->SetTag("MainCamera");
  Camera* main = real->AddComponent<Camera>();
  EXPECT_EQ(Camera::main(), main);
  inactive->SetActive(true);
  // This camera was made before the other, so it comes first again once active: creation order
  // decides, not the order of activation.
  EXPECT_EQ(Camera::main(), inactive->GetComponent<Camera>());

  // Drawing order: by depth, disabled and inactive ones left out.
  inactive->SetActive(false);
  // The untagged camera is older but comes second, since its depth of 5 is above the default one;
  // tags play no part here.
  EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{main, untagged->GetComponent<Camera>()}));
}

}  // namespace
