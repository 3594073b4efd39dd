/*
 * Writes one small JSON file again and again and gives it to two loaders, one for the version and
 * one for the layer names. Each loader judges the file by its own part, so one can succeed where
 * the other fails.
 */
#include <gtest/gtest.h>

#include "engine/object/layers.h"
#include "engine/services/application.h"
#include "engine/services/files.h"
#include "engine/services/log.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/test_paths.h"

using namespace engine;

namespace {

class ProjectFileTest : public testing_support::EngineTest {
 protected:
  // The version is static and would outlast this test, so it is set back.
  void TearDown() override {
    Application::SetVersion("1.0.0");
    EngineTest::TearDown();
  }
  testing_support::TempDir dir;
};

// The project file gives the version and the layer names; a bad one is reported with its name and
// leaves both as they were.
TEST_F(ProjectFileTest, GivesTheVersionAndLayersAndABadOneChangesNothing) {
  const std::string file = dir.str() + "/project.json";
  ASSERT_TRUE(
      Files::WriteText(file, R"({"version": "2.3.4", "layers": ["Default", "", "", "", "", "", "", "", "Grid"]})"));
  EXPECT_TRUE(Application::LoadProjectFile(file));
  EXPECT_TRUE(Layers::Load(file));
  EXPECT_EQ(Application::version(), "2.3.4");
  // A layer's number is its place in the list counted from 0; the empty names hold places 1 to 7.
  EXPECT_EQ(Layers::NameToLayer("Grid"), 8);

  struct Case {
    const char* text;  // nullptr: no file
    bool versionRead, layersRead;
    const char* message;
  };
  const Case cases[] = {
      {nullptr, false, false, ": no such file"},
      {R"({"version": "9.9.9", "layers": )", false, false, ": syntax error"},
      {R"({"version": "2.3.4", "layers": "Grid"})", true, false, ": \"layers\" is not a list"},
      {R"({"layers": ["Default"]})", false, true, ": no \"version\" text"},  // last: it replaces the names
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text ? c.text : "(no file)");
    LogBook::Clear();
    // The first case leaves no file behind, so on the second pass Delete has to succeed with
    // nothing there.
    ASSERT_TRUE(Files::Delete(file));
    if (c.text) {
      ASSERT_TRUE(Files::WriteText(file, c.text));
    }
    EXPECT_EQ(Application::LoadProjectFile(file), c.versionRead);
    EXPECT_EQ(Layers::Load(file), c.layersRead);
    EXPECT_TRUE(LogBook::Contains(file + c.message));
    EXPECT_EQ(Application::version(), "2.3.4");
    // The last case replaces the whole list, so Grid is no longer found and gives -1.
    EXPECT_EQ(Layers::NameToLayer("Grid"), c.layersRead ? -1 : 8);
  }
}

}  // namespace
