#include "tests/app/desktop/desktop_shot.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "tests/support/test_paths.h"

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

namespace desktop_shot {

namespace {
std::string Game() { return (testing_support::BinDir() / "redoubt").string(); }
}  // namespace

void RequireDesktopGame() {
  if (!std::filesystem::exists(Game())) GTEST_SKIP() << "the desktop game was not built (REDOUBT_BUILD_DESKTOP off)";
  if (!testing_support::ProgramExists("xvfb-run"))
    GTEST_SKIP() << "xvfb-run is missing (package xvfb): no X server to draw on";
  // No sound card under the virtual server: SDL's silent driver.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  // In a sanitizer build the game's leak report would list the GL driver's and D-Bus's
  // allocations kept until exit (some in libraries already unloaded, so they cannot be
  // suppressed by name); memory errors are still reported.
  const char* asan = std::getenv("ASAN_OPTIONS");
  const std::string options = asan && *asan ? std::string(asan) + ":detect_leaks=0" : "detect_leaks=0";
  setenv("ASAN_OPTIONS", options.c_str(), 1);
}

std::vector<std::string> DesktopGameCommand(const std::vector<std::string>& args, int timeoutSeconds,
                                            const std::string& screen) {
  // xvfb-run -a takes the first display number without a lock file, and two runs started at the
  // same moment can both take it (the second then meets the first's server and is refused); each
  // test process starts its search at a number of its own.
  const std::string firstDisplay = std::to_string(100 + getpid() % 20000);
  std::vector<std::string> command = {"timeout", std::to_string(timeoutSeconds), "xvfb-run", "-a", "-n", firstDisplay,
                                      "-s",      "-screen 0 " + screen + "x24",  Game()};
  command.insert(command.end(), args.begin(), args.end());
  return command;
}

testing_support::ProcessResult RunDesktopGame(const std::vector<std::string>& args, const std::string& workDir,
                                              int timeoutSeconds, const std::string& screen) {
  return testing_support::RunProgram(DesktopGameCommand(args, timeoutSeconds, screen), workDir);
}

void KeepCopy(const std::string& png, const std::string& name) {
  if (const char* keep = std::getenv("REDOUBT_KEEP_SCREENSHOTS"))
    std::filesystem::copy_file(png, std::filesystem::path(keep) / name,
                               std::filesystem::copy_options::overwrite_existing);
}

Picture::~Picture() { stbi_image_free(rgb); }

bool Picture::Load(const std::string& png) {
  stbi_image_free(rgb);
  rgb = stbi_load(png.c_str(), &width, &height, nullptr, 3);
  return rgb != nullptr;
}

}  // namespace desktop_shot
