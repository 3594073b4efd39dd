/*
 * Turns command-line arguments into BootOptions and brings the engine up from them. ParseOptions
 * merely stores and checks values; ClaimDataFolder then fills in missing folders and locks the
 * data folder, and Boot, which starts with that same claim, sets paths, settings, clock and random
 * state before it loads the first scene. Functions that can fail return an error text, with
 * nullopt meaning success. The claimed folder is remembered for the life of the process, so a
 * caller may claim early and still call Boot.
 */
#include "app/common/boot.h"

#include <cstdlib>
#include <filesystem>

#include "app/common/data_folder_lock.h"
#include "engine/object/layers.h"
#include "engine/scene/scene_loader.h"
#include "engine/scene/scene_manager.h"
#include "engine/services/application.h"
#include "engine/services/clock.h"
#include "engine/services/date_time.h"
#include "engine/services/http.h"
#include "engine/services/log.h"
#include "engine/services/prefs.h"
#include "engine/services/random.h"
#include "engine/services/settings.h"

namespace fs = std::filesystem;

namespace app {
namespace {

// An empty variable counts as unset. With XDG_DATA_HOME=/d the result is /d/redoubt; without it
// and with HOME=/home/u it is /home/u/.local/share/redoubt; without HOME too, the folder lies
// under the working directory.
std::string XdgFolder(const char* variable, const char* fallback) {
  if (const char* v = std::getenv(variable); v && *v) return std::string(v) + "/redoubt";
  const char* home = std::getenv("HOME");
  return std::string(home && *home ? home : ".") + "/" + fallback + "/redoubt";
}

std::string DefaultAssets() {
#ifdef REDOUBT_SOURCE_ASSETS
  // The compiled-in path is used only where it exists at run time; otherwise the relative "assets"
  // is looked up from the working directory.
  if (fs::exists(REDOUBT_SOURCE_ASSETS)) return REDOUBT_SOURCE_ASSETS;
#endif
  return "assets";
}

// Fills empty fields only, so explicit options win and a second call changes nothing.
void FillInDefaultFolders(BootOptions& o) {
  if (o.assetsDir.empty()) o.assetsDir = DefaultAssets();
  if (o.dataDir.empty()) o.dataDir = XdgFolder("XDG_DATA_HOME", ".local/share");
  if (o.configDir.empty()) o.configDir = XdgFolder("XDG_CONFIG_HOME", ".config");
}

}  // namespace

std::string OptionsUsage() {
  return "  --assets DIR       the asset folder\n"
         "  --data-dir DIR     where saved files go\n"
         "  --config-dir DIR   where device preferences and the user's settings.json go\n"
         "  --settings FILE    settings that override the shipped ones\n"
         "  --dt S             the frame step in seconds (default 1/60)\n"
         "  --now TEXT         a fixed device clock, \"M/d/yyyy h:mm:ss AM\"\n"
         "  --seed N           the random seed\n"
         "  --frames N         run N frames, then quit\n"
         "  --script FILE      run a script of commands (\"-\": from standard input, line by line)\n"
         "  --dump FILE        write the scene tree, labels and log when done (\"-\": to standard output)\n"
         "  --scene NAME       start in this scene instead of build index 0\n"
         "Exit code 3: another game process is using the data folder.\n";
}

// Options are read left to right and a repeated one overwrites the earlier value. On an error, out
// keeps what was stored before it.
std::optional<std::string> ParseOptions(const std::vector<std::string>& args, BootOptions& out,
                                        std::vector<std::string>* extra) {
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Takes the next argument whatever it looks like and steps i past it: "--dump --seed" stores
    // "--seed" as the file name. The reference a stays on the option itself, so error texts still
    // name it.
    auto value = [&](std::string& dst) -> bool {
      if (i + 1 >= args.size()) return false;
      dst = args[++i];
      return true;
    };
    std::string v;
    if (a == "--assets") {
      if (!value(out.assetsDir)) return "--assets needs a folder";
    } else if (a == "--data-dir") {
      if (!value(out.dataDir)) return "--data-dir needs a folder";
    } else if (a == "--config-dir") {
      if (!value(out.configDir)) return "--config-dir needs a folder";
    } else if (a == "--settings") {
      if (!value(out.settingsFile)) return "--settings needs a file";
    } else if (a == "--script") {
      if (!value(out.scriptFile)) return "--script needs a file";
    } else if (a == "--dump") {
      if (!value(out.dumpFile)) return "--dump needs a file";
    } else if (a == "--scene") {
      if (!value(out.firstScene)) return "--scene needs a name";
    } else if (a == "--now") {
      if (!value(v)) return "--now needs a date";
      out.now = v;
    } else if (a == "--dt" || a == "--seed" || a == "--frames") {
      if (!value(v)) return a + " needs a number";
      char* end = nullptr;
      double d = std::strtod(v.c_str(), &end);
      // The whole text must be a number: "abc" stops strtod at its start, and "12x" leaves "x"
      // over.
      if (end == v.c_str() || *end) return a + " needs a number, not \"" + v + "\"";
      if (a == "--dt") {
        // Written as a negated range so that NaN, which strtod accepts, is refused as well.
        if (!(d > 0 && d <= 1)) return "--dt must be above 0 and at most 1";
        out.dt = float(d);
      } else if (a == "--seed") {
        out.seed = unsigned(d);
      } else {
        out.frames = int(d);
      }
    } else if (extra) {
      // An unknown option's value lands here too, as its own entry: "--window 800x600" adds two
      // strings in order, which the next parser pairs up again.
      extra->push_back(a);
    } else {
      return "unknown option " + a;
    }
  }
  return std::nullopt;
}

std::optional<std::string> ClaimDataFolder(BootOptions& o) {
  FillInDefaultFolders(o);
  // Boot claims again what its caller has claimed already; the answer stays the same.
  static std::string claimed;
  if (!claimed.empty() && claimed == o.dataDir) return std::nullopt;
  std::error_code ec;
  // The error code overload keeps a failure from throwing; the directory check below decides
  // instead.
  fs::create_directories(o.dataDir, ec);
  if (!fs::is_directory(o.dataDir)) return std::nullopt;  // Boot reports it
  std::string error;
  // Only a folder held by another process stops the start; one that cannot be locked is used with
  // a warning.
  switch (LockFolder(o.dataDir, error)) {
    case FolderLock::kHeld: break;
    case FolderLock::kInUse: return "the data folder " + o.dataDir + " is in use by another game process";
    case FolderLock::kUnavailable:
      engine::LogWarning("The data folder " + o.dataDir + " cannot be locked (" + error +
                         "); a second game process on it could overwrite this one's saved files.");
      break;
  }
  // Set after an unavailable lock as well, so the warning is not repeated when Boot claims again.
  // The early returns leave it unset, and a later call tries afresh.
  claimed = o.dataDir;
  return std::nullopt;
}

std::optional<std::string> Boot(BootOptions& o) {
  // Comes first so that no saved file or setting is touched while another process holds the
  // folder.
  if (auto inUse = ClaimDataFolder(o)) return inUse;
  if (!fs::is_directory(o.assetsDir)) return "no asset folder at " + o.assetsDir;
  std::error_code ec;
  fs::create_directories(o.configDir, ec);
  if (!fs::is_directory(o.dataDir)) return "cannot create the data folder " + o.dataDir;

  // Read-only game files (language files, enemy base files) live apart from scenes and templates.
  engine::Application::SetStreamingAssetsPath(o.assetsDir + "/streaming");
  engine::Application::SetPersistentDataPath(o.dataDir);
  engine::Prefs::SetFolder(o.configDir);
  std::string overrides = o.settingsFile;
  // A file given with --settings replaces the user's settings.json rather than adding to it.
  if (overrides.empty() && fs::exists(o.configDir + "/settings.json")) overrides = o.configDir + "/settings.json";
  engine::Settings::Load(o.assetsDir, overrides);
  // Needs the settings loaded just above, since the server address is read from them.
  engine::Http::SetBaseUrl(engine::Settings::GetString("serverUrl"));

  std::string project = o.assetsDir + "/project.json";
  engine::Layers::Load(project);
  engine::Application::LoadProjectFile(project);

  if (o.now) {
    auto when = engine::DateTime::Parse(*o.now);
    if (!when) return "--now: cannot read the date \"" + *o.now + "\"";
    engine::Clock::SetFixed(*when);
  }
  // Follows the clock setup because the seed is taken from the clock when none was given. The test
  // is for presence, so --seed 0 is a real seed.
  engine::Random::InitState(o.seed ? *o.seed : unsigned(engine::Clock::UtcNow().Ticks()));

  engine::SceneLoader::SetAssetsRoot(o.assetsDir);
  if (!engine::SceneManager::LoadBuildList(o.assetsDir)) return "no scene list in " + o.assetsDir;
  // The default name is looked up by build index, so the build list has to be loaded before this.
  std::string first = o.firstScene.empty() ? engine::SceneManager::NameOfBuildIndex(0) : o.firstScene;
  if (!engine::SceneManager::LoadSceneNow(first)) return "cannot load the scene \"" + first + "\"";
  return std::nullopt;
}

}  // namespace app
