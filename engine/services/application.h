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
  static bool isFocused();

  static void ResetForTests();
};

}  // namespace engine
