// The effects the weapons draw with: a bolt between two points that flickers and ends, lightning
// over a mesh for a given life, and a beam whose ray reports the first rigid body it hits to the
// component that owns it, headless.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/object/game_object.h"
#include "engine/object/layers.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/platform/lightning_bolt.h"
#include "engine/platform/raycast_beam.h"
#include "engine/platform/surface_lightning.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_filter.h"
#include "engine/scene/scene_loader.h"
#include "engine/services/json.h"
#include "engine/services/log.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/test_paths.h"

namespace {

using engine::GameObject;
using engine::LineRenderer;
using engine::Vector3;

// An eighth of a second is exact in binary, so frame times add up without rounding and lifetimes
// can be counted in frames: 0.5 s is 4 frames.
constexpr float kFrame = 1.0f / 8;

// Hears the beam; a component so the beam can name it as its owner.
class BeamListenerProbe : public engine::Component, public engine::BeamHitListener {
 public:
  // Gets one name for each report, in order; tests clear it before the frame they look at.
  std::vector<std::string> heard;
  void OnBeamHit(GameObject& hit) override { heard.push_back(hit.name()); }
};

class EffectsTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // Must come before objects are built, because their JSON names layers such as "Tower", which
    // are looked up in this table.
    engine::Layers::Load(testing_support::AssetsDir().string() + "/project.json");  // "Tower" and the like
    Build("EffectsScene", R"({ "objects": [] })");
  }
  // Goes through the scene loader, so the components read their fields from JSON just as they
  // would in a scene.
  GameObject* Make(const engine::Json& object) {
    return engine::SceneLoader::BuildObject(object, nullptr, "effects test");
  }
  // The largest distance of the point from the line through a and b.
  static float OffLine(Vector3 p, Vector3 a, Vector3 b) {
    // Takes away the part of p - a that runs along the line and measures what is left. The line
    // has no ends here, so a point beyond a or b can still be at distance 0. The points a and b
    // must differ, or there is no direction.
    const Vector3 ab = (b - a).normalized();
    return (p - a - ab * Vector3::Dot(p - a, ab)).magnitude();
  }
};

TEST_F(EffectsTest, BoltRunsFromItsStartToItsEndWithinItsJitterAndEndsAfterItsLife) {
  GameObject* go = Make({{"name", "Bolt"},
                         {"components",
                          {{{"type", "LineRenderer"}},
                           {{"type", "LightningBolt"}, {"segments", 8}, {"jitter", 0.1}, {"lifetime", 0.5}}}}});
  auto* bolt = go->GetComponent<engine::LightningBolt>();
  auto* line = go->GetComponent<LineRenderer>();
  const Vector3 a{1, 2, 3}, b{11, 2, 3};
  bolt->Trigger(a, b);
  std::vector<Vector3> first = line->positions();
  // Eight segments need nine points, both ends included.
  ASSERT_EQ(first.size(), 9u);
  EXPECT_EQ(first.front(), a);
  EXPECT_EQ(first.back(), b);
  bool strayed = false;
  for (const Vector3& p : first) {
    // Jitter is a share of the bolt's length: 0.1 * 10 = 1 on each of two axes across the line, so
    // the two together reach at most root 2. The last term leaves room for rounding.
    EXPECT_LE(OffLine(p, a, b), 0.1f * 10 * std::sqrt(2.0f) + 1e-4f);
    strayed = strayed || OffLine(p, a, b) > 1e-3f;
  }
  EXPECT_TRUE(strayed) << "a straight line is no lightning";
  EXPECT_TRUE(line->useWorldSpace);

  Frames(1, kFrame);
  EXPECT_NE(line->positions(), first) << "it flickers";
  EXPECT_EQ(line->positions().front(), a);
  // Three frames so far, 0.375 s of the 0.5.
  Frames(2, kFrame);
  EXPECT_TRUE(go->activeInHierarchy()) << "still within its life of 0.5 s";
  // A Ref turns null when its object is destroyed; the plain pointer could not be asked
  // afterwards.
  engine::Ref<GameObject> held = go;
  // Five frames in all, 0.625 s. The fourth lands exactly on 0.5 s, so the check waits one more.
  Frames(2, kFrame);
  EXPECT_FALSE(held) << "gone after its life";
}

TEST_F(EffectsTest, BoltKeptAfterItsLifeHidesAndBadPointsAreRefused) {
  GameObject* go =
      Make({{"name", "Kept"},
            {"components",
             {{{"type", "LineRenderer"}}, {{"type", "LightningBolt"}, {"lifetime", 0.2}, {"destroyOnEnd", false}}}}});
  auto* bolt = go->GetComponent<engine::LightningBolt>();
  auto* line = go->GetComponent<LineRenderer>();
  bolt->Trigger({0, 0, 0}, {0, 0, 5});
  // 0.375 s, past the life of 0.2 s. With destroyOnEnd off only the line is switched off, so the
  // pointers stay valid and the bolt can be triggered again.
  Frames(3, kFrame);
  EXPECT_FALSE(bolt->isShowing());
  EXPECT_FALSE(line->enabled());
  bolt->Trigger({0, 0, 0}, {0, 0, 5});
  EXPECT_TRUE(line->enabled()) << "shown again";

  // Cleared so that the message looked for at the end can only come from the bad points below.
  engine::LogBook::Clear();
  const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
  for (const Vector3 bad : {Vector3{nan, 0, 0}, Vector3{0, inf, 0}}) {
    // Lets the bolt triggered above run out first; otherwise isShowing could still be true from
    // that one and say nothing about the refused call.
    Frames(3, kFrame);
    const std::vector<Vector3> before = line->positions();
    bolt->Trigger({0, 0, 0}, bad);
    EXPECT_FALSE(bolt->isShowing());
    EXPECT_EQ(line->positions(), before);
  }
  EXPECT_TRUE(engine::LogBook::Contains("not finite"));
}

TEST_F(EffectsTest, SurfaceLightningCrawlsOverTheMeshForItsLifeThenGoes) {
  GameObject* unit = Make({{"name", "Unit"},
                           {"transform", {{"position", {5, 0, 5}}, {"scale", {2, 2, 2}}}},
                           {"components", {{{"type", "MeshFilter"}, {"primitive", "Cube"}}}}});
  GameObject* go =
      Make({{"name", "Surface"},
            {"components", {{{"type", "LineRenderer"}}, {{"type", "SurfaceLightning"}, {"offset", 0.05}}}}});
  // False keeps the local placement, so the object takes on the unit's position and scale instead
  // of staying where it was made.
  go->transform()->SetParent(unit->transform(), false);
  auto* surface = go->GetComponent<engine::SurfaceLightning>();
  surface->Strike(unit->GetComponent<engine::MeshFilter>(), nullptr, 0.75f);
  const std::vector<Vector3> points = go->GetComponent<LineRenderer>()->positions();
  ASSERT_GT(points.size(), 10u);
  for (const Vector3& p : points) {
    // The cube spans 4..6 on each axis; the legs between corners stray a little beyond.
    EXPECT_GT(p.x, 3.0f);
    EXPECT_LT(p.x, 7.0f);
    // The unit stands at y 0, so in height the cube spans -1..1; the bounds leave the same margin
    // of 1 as on x.
    EXPECT_GT(p.y, -2.0f);
    EXPECT_LT(p.y, 2.0f);
  }
  engine::Ref<GameObject> held = go;
  // 0.625 s of 0.75. The two frames after the check bring it to 0.875 s, past the end.
  Frames(5, kFrame);
  EXPECT_TRUE(held) << "within its life";
  Frames(2, kFrame);
  EXPECT_FALSE(held) << "gone after 0.75 s";

  GameObject* bare = Make({{"name", "Bare"}, {"components", {{{"type", "SurfaceLightning"}}}}});
  engine::Ref<GameObject> bareHeld = bare;
  // With no mesh, and no LineRenderer on the object, the asked life of 5 s does not count: one
  // frame is enough to remove it.
  bare->GetComponent<engine::SurfaceLightning>()->Strike(nullptr, nullptr, 5);
  Frames(1, kFrame);
  EXPECT_FALSE(bareHeld) << "nothing to cover: it ends at once";
}

// A beam at the origin along +z, 10 long, that ignores the "Tower" layer, with a listening owner
// on another object. Tests put boxes on its line and read both the owner's list and the drawn
// length.
class BeamTest : public EffectsTest {
 protected:
  void SetUp() override {
    EffectsTest::SetUp();
    listener = Make({{"name", "Owner"}})->AddComponent<BeamListenerProbe>();
    beam = Make({{"name", "Beam"},
                 {"components",
                  {{{"type", "LineRenderer"}, {"positions", {{0, 0, 0}, {0, 0, 10}}}, {"useWorldSpace", false}},
                   {{"type", "RaycastBeam"}, {"length", 10}, {"ignoreLayers", {"Tower"}}}}}})
               ->GetComponent<engine::RaycastBeam>();
    beam->owner = listener;
  }
  // A box on the beam's line (+z) at distance z.
  GameObject* Box(const std::string& name, float z, bool body, const std::string& layer = "Default",
                  bool trigger = false) {
    // The outer braces make an array holding one object, which lets the body be appended as a
    // second component.
    engine::Json components = {{{"type", "BoxCollider"}, {"isTrigger", trigger}}};
    // Kinematic and without gravity, so the box stays on the beam's line while frames pass.
    if (body) components.push_back({{"type", "Rigidbody"}, {"isKinematic", true}, {"useGravity", false}});
    return Make(
        {{"name", name}, {"layer", layer}, {"transform", {{"position", {0, 0, z}}}}, {"components", components}});
  }
  // The line's points are local, but the beam stands unturned at the origin, so the end point's z
  // is also the world distance.
  float Reach() const { return beam->GetComponent<LineRenderer>()->GetPosition(1).z; }

  BeamListenerProbe* listener = nullptr;
  engine::RaycastBeam* beam = nullptr;
};

TEST_F(BeamTest, TheFirstRigidBodyOnTheRayIsReportedToTheOwnerAndTheBeamEndsThere) {
  GameObject* troop = Box("Troop", 6, true);
  Frames(1, kFrame);
  EXPECT_EQ(listener->heard, std::vector<std::string>{"Troop"});
  // The box is 1 wide and centred at 6, so its near face is at 6 - 0.5 = 5.5.
  EXPECT_NEAR(Reach(), 5.5f, 1e-3f) << "cut at the box's near face";

  // What stands in front decides: a body-less wall blocks, an ignored layer and a trigger do not.
  struct Case {
    const char* what;
    bool body;
    const char* layer;
    bool trigger;
    bool heard;
  };
  const Case cases[] = {{"wall without a body", false, "Default", false, false},
                        {"a building's body", true, "Tower", false, true},
                        {"a trigger ring", true, "Default", true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameObject* front = Box("Front", 3, c.body, c.layer, c.trigger);
    listener->heard.clear();
    Frames(1, kFrame);
    // The troop stays at 6 behind each front box, so a report shows that the ray went through the
    // front one. The bare wall stops the ray but has no body to report, hence 0.
    EXPECT_EQ(listener->heard.size(), c.heard ? 1u : 0u);
    if (c.heard) {
      EXPECT_EQ(listener->heard.front(), "Troop");
    }
    engine::Destroy(front);
    // Destruction takes effect as the frame runs, so this one removes the front box before the
    // next case. Reports made meanwhile are dropped by the clear above.
    Frames(1, kFrame);
  }

  // Its near face is now at 13.5, past the beam's 10.
  troop->transform()->SetPosition({0, 0, 14});
  listener->heard.clear();
  Frames(1, kFrame);
  EXPECT_TRUE(listener->heard.empty()) << "beyond its length";
  EXPECT_FLOAT_EQ(Reach(), 10) << "full length when nothing is hit";
}

TEST_F(BeamTest, AHiddenBeamOrOneWithoutAListeningOwnerReportsNothing) {
  Box("Troop", 6, true);
  beam->gameObject()->SetActive(false);
  Frames(2, kFrame);
  EXPECT_TRUE(listener->heard.empty()) << "hidden";

  beam->gameObject()->SetActive(true);
  // Any component can be the owner; a LineRenderer does not implement the listener interface, so
  // hits have nowhere to go.
  beam->owner = Make({{"name", "Deaf"}, {"components", {{{"type", "LineRenderer"}}}}})->GetComponent<LineRenderer>();
  Frames(2, kFrame);
  EXPECT_TRUE(listener->heard.empty()) << "an owner that does not listen";

  beam->owner = listener;
  engine::Destroy(listener->gameObject());
  Frames(2, kFrame);  // the owner gone: the beam goes on without it
  // The owner is held as a reference that turns null with its object, so the beam can run these
  // frames without touching a destroyed listener.
  EXPECT_FALSE(beam->owner);

  engine::LogBook::Clear();
  GameObject* bad = Make(
      {{"name", "Bad"}, {"components", {{{"type", "RaycastBeam"}, {"length", -3}, {"ignoreLayers", {"Nowhere"}}}}}});
  EXPECT_TRUE(engine::LogBook::Contains("is refused"));
  EXPECT_TRUE(engine::LogBook::Contains("no layer \"Nowhere\""));
  // The negative length is not taken over and the field stays at 12. The component is still built,
  // and both the length and the unknown layer name are logged.
  EXPECT_FLOAT_EQ(bad->GetComponent<engine::RaycastBeam>()->length, 12);
}

}  // namespace
