// redoubt: the desktop game.
#include <cstdio>
#include <string>
#include <vector>

#include "app/common/boot.h"
#include "app/common/data_folder_lock.h"
#include "app/desktop/desktop_game.h"
#include "app/desktop/desktop_options.h"

int main(int argc, char** argv) {
  // Skips argv[0], the program's name.
  std::vector<std::string> args(argv + 1, argv + argc);
  for (const std::string& a : args)
    if (a == "--help" || a == "-h") {
      std::printf("usage: redoubt [options]\n%s%s", app::OptionsUsage().c_str(), app::desktop::DesktopUsage().c_str());
      return 0;
    }
  app::BootOptions boot;
  app::desktop::DesktopOptions desktop;
  std::vector<std::string> rest;
  // Arguments pass through two parsers: `rest`, filled by the first, is the second's input, and
  // the second runs only if the first reported no error. Bad options exit with 2, a failed start
  // with 1.
  auto error = app::ParseOptions(args, boot, &rest);
  if (!error) error = app::desktop::ParseDesktopOptions(rest, desktop);
  if (error) {
    std::fprintf(stderr, "redoubt: %s\n", error->c_str());
    return 2;
  }
  // Before the window opens, so a second game on the same saved files never shows one.
  if (auto inUse = app::ClaimDataFolder(boot)) {
    std::fprintf(stderr, "redoubt: %s\n", inUse->c_str());
    return app::kExitDataFolderInUse;
  }
  // `boot` is moved from here, so the folder claim above, which reads it, has to come first.
  app::desktop::DesktopGame game(std::move(boot), std::move(desktop));
  if (auto failure = game.Start()) {
    std::fprintf(stderr, "redoubt: %s\n", failure->c_str());
    return 1;
  }
  return game.Run();
}
