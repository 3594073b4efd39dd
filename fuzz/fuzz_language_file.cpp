// The language file reader: the input is the language file of the preferred language, read when a
// scene's LanguageManager wakes up; every key it gives must then answer, and so must the tips.
#include "engine/object/game_object.h"
#include "engine/object/world.h"
#include "engine/services/application.h"
#include "engine/services/prefs.h"
#include "fuzz/fuzz_support.h"
#include "game/core/language/language_manager.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz_support::SetUpEngine();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using game::LanguageManager;
  fuzz_support::ResetEngine();
  const auto folder = fuzz_support::DataFolder() / "streaming";
  std::filesystem::create_directories(folder);
  fuzz_support::WriteFileOrDie(folder / "LanguageEnglish.dat", fuzz_support::AsText(data, size));
  engine::Application::SetStreamingAssetsPath(folder.string());
  engine::Prefs::SetString("LanguageSettings", "English");

  // The home scene's manager also hands the language to the (absent) tutorial overlays.
  engine::World::SetActiveScene(engine::World::CreateScene("MainScene", 1));
  engine::GameObject::Create("LanguageManager")->AddComponent<LanguageManager>();
  if (!LanguageManager::Strings) fuzz_support::Fail("waking up left no language table");
  for (const auto& [key, text] : *LanguageManager::Strings)
    if (LanguageManager::getString(key) != text) fuzz_support::Fail("a key of the table answers another text");
  LanguageManager::GetRandomTip();
  return 0;
}
