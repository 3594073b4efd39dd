#pragma once
// Small scenes for the combat tests: paths from lists of points, and the frame step they run on.
// Frames of 1/8 s keep game time exact in binary, so leg ends fall on known frames: a leg ends on
// the first frame whose time lies strictly past its end.
#include <cmath>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/math/vector.h"
#include "engine/services/json.h"
#include "tests/support/engine_fixture.h"

namespace combat_test {

inline constexpr float kFrame = 1.0f / 8;

struct WaypointSpec {
  WaypointSpec(engine::Vector3 at_, float delay_ = -1, float randomRadius_ = -1, engine::Vector3 handle_ = {})
      : at(at_), delay(delay_), randomRadius(randomRadius_), handle(handle_) {}
  engine::Vector3 at;
  float delay;             // a DelayWaypoint when 0 or more
  float randomRadius;      // a RandomWaypoint with this radius on x and z when above 0
  engine::Vector3 handle;  // first handle, in the waypoint's local space (curved paths)
};

// Positions compared axis by axis.
inline ::testing::AssertionResult Near(engine::Vector3 actual, engine::Vector3 expected, float tolerance = 1e-4f) {
  if (std::fabs(actual.x - expected.x) <= tolerance && std::fabs(actual.y - expected.y) <= tolerance &&
      std::fabs(actual.z - expected.z) <= tolerance)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is not ("
                                       << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

// A path object named `name` at the scene root with waypoints "<name>/W1", "<name>/W2", ...
inline engine::Json PathObject(const std::string& name, const std::vector<WaypointSpec>& points, bool curved = false,
                               bool closed = false) {
  using engine::Json;
  Json children = Json::array(), refs = Json::array(), handles = Json::array();
  for (size_t i = 0; i < points.size(); ++i) {
    const WaypointSpec& w = points[i];
    const std::string wp = "W" + std::to_string(i + 1);
    Json components = Json::array();
    if (w.delay >= 0) components.push_back({{"type", "DelayWaypoint"}, {"Delay", w.delay}});
    if (w.randomRadius > 0)
      components.push_back({{"type", "RandomWaypoint"}, {"RadiusX", w.randomRadius}, {"RadiusY", w.randomRadius}});
    children.push_back(
        {{"name", wp}, {"transform", {{"position", {w.at.x, w.at.y, w.at.z}}}}, {"components", components}});
    refs.push_back({{"ref", name + "/" + wp}});
    handles.push_back({w.handle.x, w.handle.y, w.handle.z});
  }
  Json path = {{"type", "Path"}, {"Waypoints", refs}, {"IsCurved", curved}, {"IsClosed", closed}};
  if (curved) path["BezierPoints"] = handles;
  return {{"name", name}, {"components", Json::array({path})}, {"children", children}};
}

// A walker at the origin with a mover on the path `path`.
inline engine::Json MoverObject(const std::string& name, const std::string& path, float speed,
                                engine::Json extra = engine::Json::object()) {
  engine::Json mover = {
      {"type", "WaypointsMover"}, {"Path", {{"ref", path}, {"component", "Path"}}}, {"_speed", speed}};
  mover.update(extra);
  return {{"name", name}, {"components", engine::Json::array({mover})}};
}

inline std::string SceneOf(const std::vector<engine::Json>& objects) {
  return engine::Json{{"objects", objects}}.dump();
}

}  // namespace combat_test

namespace combat_test {

// A unit with nothing but health, a tag and a troop's collider: the weapons' ring and hit rules
// see it as they see a troop, and it stays where the test puts it.
inline engine::Json DummyUnit(const std::string& name, const std::string& tag = "Warrior", int health = 1000) {
  using engine::Json;
  return {{"name", name},
          {"tag", tag},
          {"components",
           Json::array({{{"type", "BaseOfUnit"}, {"healthByLevel", {health}}},
                        {{"type", "Rigidbody"}, {"isKinematic", true}, {"useGravity", false}},
                        {{"type", "CapsuleCollider"}, {"center", {0, 0.8, 0}}, {"radius", 0.5}, {"height", 1.6}}})}};
}

}  // namespace combat_test
