/*
 * Holds the application-wide settings and flags in one AppState and hands web addresses to the
 * desktop's browser. Most methods just read or set a field; LoadProjectFile fills the version from
 * JSON, and OpenURL records, checks and then perhaps starts a program. Quit only raises a flag,
 * which the main loop has to poll through quitRequested.
 */
#include "engine/services/application.h"

#include <spawn.h>
#include <sys/wait.h>
#include <nlohmann/json.hpp>

#include "engine/services/json.h"
#include "engine/services/log.h"
#include "engine/services/test_resets.h"

// posix_spawnp takes the child's environment explicitly; passing this one lets xdg-open see the
// same session variables as the game.
extern char** environ;

namespace engine {
namespace {

struct AppState {
  RuntimePlatform platform = RuntimePlatform::Android;
  std::string version = "1.0.0";
  std::string dataPath = ".";
  std::string assetsPath = "assets";
  std::vector<std::string> urls;
  bool openUrls = false;
  bool quit = false;
  bool focused = true;
};

AppState& A() {
  static AppState* s = new AppState();
  return *s;
}

// The scheme must stand at the very start, in lower case. A space (0x20) or control character is
// refused; the unsigned cast keeps bytes from 0x80 up from turning negative and being refused too.
bool SafeUrl(const std::string& url) {
  // Only web pages, and nothing that a program could take for an option.
  if (url.rfind("https://", 0) != 0 && url.rfind("http://", 0) != 0) return false;
  for (char c : url)
    if (static_cast<unsigned char>(c) < 0x21) return false;
  return true;
}

}  // namespace

RuntimePlatform Application::platform() { return A().platform; }
void Application::SetPlatform(RuntimePlatform p) { A().platform = p; }
bool Application::isMobilePlatform() {
  return A().platform == RuntimePlatform::Android || A().platform == RuntimePlatform::IPhonePlayer;
}
const std::string& Application::version() { return A().version; }
void Application::SetVersion(std::string v) { A().version = std::move(v); }

bool Application::LoadProjectFile(const std::string& projectFile) {
  std::string error;
  const std::optional<Json> project = ReadJsonFile(projectFile, &error);
  if (project) {
    // A version written as a number, such as 1.2 without quotes, counts as missing. Both kinds of
    // failure meet in the one log line below, and the old version stays.
    if (auto version = project->find("version"); version != project->end() && version->is_string()) {
      A().version = version->get<std::string>();
      return true;
    }
    error = projectFile + ": no \"version\" text";
  }
  LogError("Application: keeping the version " + A().version + ": " + error);
  return false;
}
const std::string& Application::persistentDataPath() { return A().dataPath; }
void Application::SetPersistentDataPath(std::string p) { A().dataPath = std::move(p); }
const std::string& Application::streamingAssetsPath() { return A().assetsPath; }
void Application::SetStreamingAssetsPath(std::string p) { A().assetsPath = std::move(p); }

void Application::OpenURL(const std::string& url) {
  // Recorded before the checks, so the list also holds refused addresses and those asked for while
  // opening is disabled, which is the default.
  A().urls.push_back(url);
  if (!SafeUrl(url)) {
    LogWarning("Not opening a page that is not a web address");
    return;
  }
  Log("Opening " + url);
  if (!A().openUrls) return;
  pid_t pid;
  std::string program = "xdg-open";
  // The argument array needs writable char pointers and a closing null. The address is passed as
  // one argument, so no shell interprets its characters.
  char* argv[] = {program.data(), const_cast<char*>(url.c_str()), nullptr};
  // The result is an error number rather than -1, so anything but 0 means no child was started and
  // there is nothing to wait for.
  if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0) {
    LogWarning("xdg-open could not be started");
    return;
  }
  // xdg-open returns quickly once the browser is asked; reap it so no zombie stays.
  int status = 0;
  waitpid(pid, &status, 0);
}

void Application::SetOpenUrlEnabled(bool enabled) { A().openUrls = enabled; }
const std::vector<std::string>& Application::openedUrls() { return A().urls; }
void Application::Quit() { A().quit = true; }
bool Application::quitRequested() { return A().quit; }
bool Application::isFocused() { return A().focused; }
void Application::SetFocused(bool focused) { A().focused = focused; }

// Version, folders and the switch for opening pages are left as they are; a test that changes them
// must restore them itself.
void Application::ResetForTests() {
  A().urls.clear();
  A().quit = false;
  A().focused = true;
  A().platform = RuntimePlatform::Android;
}
REDOUBT_REGISTER_TEST_RESET(Application::ResetForTests);

}  // namespace engine
