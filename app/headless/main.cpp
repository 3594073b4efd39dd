// redoubt_headless: runs the game's scenes with no window, for tests and scripted checks.
#include <cstdio>
#include <string>
#include <vector>

#include "app/common/boot.h"
#include "app/common/data_folder_lock.h"
#include "app/headless/dump.h"
#include "app/headless/script.h"
#include "engine/frame/runtime.h"
#include "engine/input/input_feed.h"
#include "engine/input/key_code.h"
#include "engine/services/http.h"
#include "engine/services/log.h"

// Exit codes: 0 for success, 2 for bad options or a failed boot, kExitDataFolderInUse for a folder
// already claimed, otherwise the script's own code, or 1 when just the dump fails.
int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  for (const std::string& a : args)
    if (a == "--help" || a == "-h") {
      std::printf("usage: redoubt_headless [options]\n%s", app::OptionsUsage().c_str());
      return 0;
    }
  app::BootOptions options;
  if (auto error = app::ParseOptions(args, options)) {
    std::fprintf(stderr, "redoubt_headless: %s\n", error->c_str());
    return 2;
  }
  // A negative count means none was set: without a script that becomes 600 frames, with one it
  // adds no frames after it.
  if (options.scriptFile.empty() && options.frames < 0) options.frames = 600;
  if (auto inUse = app::ClaimDataFolder(options)) {
    std::fprintf(stderr, "redoubt_headless: %s\n", inUse->c_str());
    return app::kExitDataFolderInUse;
  }
  if (auto error = app::Boot(options)) {
    std::fprintf(stderr, "redoubt_headless: %s\n", error->c_str());
    return 2;
  }
  app::Script script(options.dt);
  app::UseEngineInput(script);
  int rc = 0;
  if (!options.scriptFile.empty()) rc = script.RunFile(options.scriptFile);
  if (rc == 0 && options.frames > 0 && !script.quitRequested()) script.RunFrames(options.frames);
  engine::Runtime::Quit();
  // The dump is written after a failed script too, to show the state it stopped in. The script's
  // code then wins over the dump's 1.
  if (!options.dumpFile.empty() && !app::WriteDump(options.dumpFile)) {
    std::fprintf(stderr, "redoubt_headless: cannot write %s\n", options.dumpFile.c_str());
    rc = rc ? rc : 1;
  }
  engine::Http::Shutdown();
  return rc;
}
