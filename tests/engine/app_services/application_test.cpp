/*
 * Checks what the application service tells the game: a phone platform, the pages it was asked to
 * open, the focus and a request to quit.
 */
#include <gtest/gtest.h>

#include "engine/frame/runtime.h"
#include "engine/services/application.h"
#include "engine/services/log.h"
#include "tests/support/engine_fixture.h"

using namespace engine;

namespace {

class ApplicationTest : public testing_support::EngineTest {};

TEST_F(ApplicationTest, ReportsThePhonePlatformAndRecordsPagesWithoutOpeningOddOnes) {
  EXPECT_EQ(Application::platform(), RuntimePlatform::Android);
  EXPECT_TRUE(Application::isMobilePlatform());
  Application::OpenURL("https://example.org/store");
  Application::OpenURL("file:///etc/passwd");
  Application::OpenURL("-h");
  Application::OpenURL("https://example.org/a b");
  // Refused addresses are recorded too, so four calls give four entries. The file address, the one
  // shaped like an option and the one with a blank add a warning each.
  ASSERT_EQ(Application::openedUrls().size(), 4u);
  EXPECT_EQ(Application::openedUrls()[0], "https://example.org/store");
  EXPECT_EQ(LogBook::Count(LogLevel::Warning), 3u);  // only the web page would reach the browser
}

TEST_F(ApplicationTest, QuitAndFocusAreReported) {
  EXPECT_TRUE(Application::isFocused());
  Runtime::SetFocus(false);
  EXPECT_FALSE(Application::isFocused());
  Runtime::SetFocus(true);
  EXPECT_FALSE(Application::quitRequested());
  // Quit records the request and returns, so the test goes on.
  Application::Quit();
  EXPECT_TRUE(Application::quitRequested());
}

}  // namespace
