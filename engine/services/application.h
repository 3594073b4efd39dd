#pragma once
// What the game asks of the application: its platform, version, folders, web pages and quitting.
// The game is the phone game played on a desktop, so the platform reported is the phone's.
#include <functional>
#include <string>
#include <vector>

namespace engine {

enum class RuntimePlatform { Android, IPhonePlayer, LinuxPlayer, WindowsPlayer, WindowsEditor, OSXEditor };

class Application {
 public:
  static RuntimePlatform platform();
  static void SetPlatform(RuntimePlatform p);
  static bool isMobilePlatform();
  static bool isEditor() { return false; }
  // The application's version text, from assets/project.json.
  static const std::string& version();
  static void SetVersion(std::string v);
  // Takes the version from the project file ({"version": "1.2.0", ...}). False, with a logged
  // error, when the file cannot be read or holds no version text; the version then stays as it is.
  static bool LoadProjectFile(const std::string& projectFile);
  // Where per-player files live, writable.
  static const std::string& persistentDataPath();
  static void SetPersistentDataPath(std::string path);
  // The read-only asset folder (language files, enemy base files).
  static const std::string& streamingAssetsPath();
  static void SetStreamingAssetsPath(std::string path);
  static const std::string& dataPath() { return streamingAssetsPath(); }

  // Opens a web page in the desktop's browser (xdg-open, started without a shell). Every page
  // asked for is also recorded, so tests and the headless runner can see it.
  static void OpenURL(const std::string& url);
  static void SetOpenUrlEnabled(bool enabled);
  static const std::vector<std::string>& openedUrls();

  static void Quit();
  static bool quitRequested();
  // Whether the game has the focus. Set by the frame driver's SetFocus, which also sends the
  // focus and pause calls; setting it here alone sends nothing.
  static bool isFocused();
  static void SetFocused(bool focused);

  static void ResetForTests();
};

}  // namespace engine
