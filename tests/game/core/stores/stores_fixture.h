#pragma once
// A clean engine, an empty persistent data folder of its own and a known pass phrase per test.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/services/application.h"
#include "engine/services/files.h"
#include "engine/services/settings.h"
#include "game/core/loading/dont_destroy_on_load_manager.h"
#include "game/core/stores/player_data.h"
#include "game/core/stores/save_load.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/test_paths.h"

namespace core_stores_test {

// Of the shipped form (4, 4 and 6 characters joined by "-"), but not the shipped value.
inline constexpr const char* kPassPhrase = "ab12-cd34-ef5678";

class StoresTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::Settings::Set("cipherPassPhrase", kPassPhrase);
    ASSERT_TRUE(engine::Files::CreateDirectory(dataPath));
    engine::Application::SetPersistentDataPath(dataPath);
  }

  std::string PathOf(const std::string& name) const { return dataPath + "/" + name; }
  std::string Read(const std::string& name) const { return engine::Files::ReadText(PathOf(name)).value_or("<none>"); }
  bool Has(const std::string& name) const { return engine::Files::Exists(PathOf(name)); }
  void Write(const std::string& name, const std::string& text) const {
    ASSERT_TRUE(engine::Files::WriteText(PathOf(name), text));
  }
  // The plain JSON text of an enciphered file.
  std::string Deciphered(const std::string& name) const {
    return game::SaveLoad::Decrypt(Read(name)).value_or("<does not decipher>");
  }

  // The data folder sits one level down, so a path that escaped it would still land in the
  // throw-away folder, where a test can look for it.
  testing_support::TempDir root;
  const std::string dataPath = root.str() + "/data";
};

}  // namespace core_stores_test
