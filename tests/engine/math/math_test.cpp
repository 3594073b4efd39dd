/*
 * Checks scalar helpers, rotations, matrices and colours against values worked out by hand or
 * against a second way of reaching the same result. Rotations are compared largely through the
 * vectors they turn, because a quaternion and its negation stand for the same rotation with
 * opposite components. ExpectNear is the shared comparison for those vectors, and the tests keep
 * no state between them.
 */
#include <gtest/gtest.h>

#include "engine/math/color.h"
#include "engine/math/matrix4x4.h"
#include "engine/math/quaternion.h"

using namespace engine;

namespace {

void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

TEST(Mathf, RoundToIntHalvesGoToEven) {
  struct Case {
    float in;
    int out;
  } cases[] = {{12.5f, 12}, {13.5f, 14}, {-2.5f, -2}, {0.49f, 0}, {2.51f, 3}, {-0.5f, 0}};
  for (auto c : cases) EXPECT_EQ(Mathf::RoundToInt(c.in), c.out) << c.in;
}

TEST(Mathf, PingPongAndMoveTowards) {
  EXPECT_FLOAT_EQ(Mathf::PingPong(0.5f, 1.0f), 0.5f);
  EXPECT_FLOAT_EQ(Mathf::PingPong(1.5f, 1.0f), 0.5f);
  // With length 1 a round trip takes 2, so 2.25 is 0.25 into the second one, while 1.5 is halfway
  // back.
  EXPECT_FLOAT_EQ(Mathf::PingPong(2.25f, 1.0f), 0.25f);
  EXPECT_FLOAT_EQ(Mathf::MoveTowards(0, 10, 3), 3);
  EXPECT_FLOAT_EQ(Mathf::MoveTowards(9, 10, 3), 10);
  EXPECT_FLOAT_EQ(Mathf::Lerp(0, 10, 2), 10);
}

TEST(Quaternion, EulerAppliesZThenXThenY) {
  // Yaw 90 turns forward into right; pitch 90 turns forward into down.
  ExpectNear(Quaternion::Euler(0, 90, 0) * Vector3::forward(), Vector3::right());
  ExpectNear(Quaternion::Euler(90, 0, 0) * Vector3::forward(), Vector3::down());
  ExpectNear(Quaternion::Euler(0, 0, 90) * Vector3::right(), Vector3::up());
  // Combined: roll first, then pitch, then yaw.
  Quaternion q = Quaternion::Euler(30, 45, 60);
  Quaternion manual = Quaternion::AngleAxis(45, Vector3::up()) * Quaternion::AngleAxis(30, Vector3::right()) *
                      Quaternion::AngleAxis(60, Vector3::forward());
  ExpectNear(q * Vector3(1, 2, 3), manual * Vector3(1, 2, 3));
}

TEST(Quaternion, EulerAnglesRoundTrip) {
  // Pitch stays clear of straight up and straight down, where yaw and roll turn about the same
  // axis and the angles are no longer unique.
  Vector3 cases[] = {{10, 20, 30}, {350, 5, 270}, {0, 180, 0}, {80, 300, 10}, {0, 0, 0}};
  for (Vector3 e : cases) {
    Vector3 back = Quaternion::Euler(e).eulerAngles();
    ExpectNear(Quaternion::Euler(back) * Vector3(1, 2, 3), Quaternion::Euler(e) * Vector3(1, 2, 3), 1e-3f);
    ExpectNear(back, e, 2e-2f);
  }
}

TEST(Quaternion, LookRotationFromToAndRotateTowards) {
  Vector3 dir = Vector3(1, 1, 0).normalized();
  ExpectNear(Quaternion::LookRotation(dir) * Vector3::forward(), dir);
  ExpectNear(Quaternion::LookRotation(Vector3::up()) * Vector3::forward(), Vector3::up());
  ExpectNear(Quaternion::FromToRotation(Vector3::right(), Vector3::forward()) * Vector3::right(), Vector3::forward());
  // Opposite vectors have a zero cross product, which gives no axis; a half turn about any
  // perpendicular one passes.
  ExpectNear(Quaternion::FromToRotation(Vector3::right(), Vector3::left()) * Vector3::right(), Vector3::left());
  Quaternion to = Quaternion::Euler(0, 90, 0);
  EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), to), 90.0f, 1e-3f);
  Quaternion step = Quaternion::RotateTowards(Quaternion::identity(), to, 30);
  EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), step), 30.0f, 1e-2f);
  // Only 90 degrees separate the two, so a step of 120 must stop at the target.
  EXPECT_EQ(Quaternion::RotateTowards(Quaternion::identity(), to, 120), to);
}

TEST(Matrix4x4, TrsAndInverseRoundTrip) {
  Matrix4x4 m = Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(10, 70, -20), {2, 2, 2});
  Vector3 p{4, -5, 6};
  ExpectNear(m.inverse().MultiplyPoint3x4(m.MultiplyPoint3x4(p)), p);
  ExpectNear(m.MultiplyPoint3x4(Vector3::zero()), {1, 2, 3});
}

TEST(Color, HtmlParsing) {
  Color c;
  ASSERT_TRUE(TryParseHtmlString("#6dd4a2", c));
  EXPECT_NEAR(c.r, 0x6d / 255.0f, 1e-6f);
  EXPECT_NEAR(c.g, 0xd4 / 255.0f, 1e-6f);
  EXPECT_NEAR(c.b, 0xa2 / 255.0f, 1e-6f);
  EXPECT_FLOAT_EQ(c.a, 1.0f);
  EXPECT_EQ(ToHtmlStringRGB(c), "6DD4A2");
  // A failed parse must leave its output as it was, so c keeps the good colour through the bad
  // strings.
  Color before = c;
  for (const char* bad : {"", "#12", "#GGGGGG", "6dd4a2", "#1234567"}) {
    EXPECT_FALSE(TryParseHtmlString(bad, c)) << bad;
    EXPECT_EQ(c, before);
  }
  Color half = Color::Lerp(Color::black(), Color::white(), 0.5f);
  EXPECT_FLOAT_EQ(half.r, 0.5f);
  EXPECT_NEAR(Color(0.5f, 0.5f, 0.5f).linear().gamma().r, 0.5f, 1e-5f);
}

}  // namespace
