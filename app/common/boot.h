#pragma once
// What the desktop game and the headless runner share: their common command-line options and
// setting up the engine's folders, settings, clock, random seed and first scene.
#include <optional>
#include <string>
#include <vector>

namespace app {

struct BootOptions {
  std::string assetsDir;  // default: the assets folder beside the build, else ./assets
  std::string dataDir;    // default: $XDG_DATA_HOME/redoubt (~/.local/share/redoubt)
  std::string configDir;  // default: $XDG_CONFIG_HOME/redoubt (~/.config/redoubt)
  std::string settingsFile;
  float dt = 1.0f / 60.0f;
  std::optional<std::string> now;  // "M/d/yyyy h:mm:ss AM": a fixed device clock
  std::optional<unsigned> seed;
  int frames = -1;  // frames to run; -1: until quit
  std::string scriptFile;
  std::string dumpFile;
  std::string firstScene;  // default: the scene with build index 0
};

// Parses the shared options; `extra` receives what it does not know. Returns an error text.
std::optional<std::string> ParseOptions(const std::vector<std::string>& args, BootOptions& out,
                                        std::vector<std::string>* extra = nullptr);
std::string OptionsUsage();

// Fills in the default folders, creates the data folder and locks it for this process, so no
// second game process uses it at the same time (app/common/data_folder_lock.h). Returns an error
// text when another process holds the folder; the caller then exits with kExitDataFolderInUse. On
// a file system without locks it logs a warning and goes on. Boot calls it too; calling it first
// lets the desktop game refuse before its window opens.
std::optional<std::string> ClaimDataFolder(BootOptions& options);

// Sets up the engine from the options and loads the first scene. Returns an error text.
std::optional<std::string> Boot(BootOptions& options);

}  // namespace app
