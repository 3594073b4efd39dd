// The JSON file reader (ReadJsonFile): a file reads as its text does (after a leading byte-order
// mark, which editors write), and a refusal names the file.
#include <nlohmann/json.hpp>
#include <string>

#include "engine/services/json.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz_support::SetUpEngine();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes = fuzz_support::AsText(data, size);
  const auto file = fuzz_support::DataFolder() / "input.json";
  fuzz_support::WriteFileOrDie(file, bytes);

  std::string fileError, textError;
  std::optional<engine::Json> fromFile = engine::ReadJsonFile(file, &fileError);
  std::string_view text = bytes;
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  std::optional<engine::Json> fromText = engine::ParseJsonText(text, file.string(), &textError);

  if (fromFile.has_value() != fromText.has_value()) fuzz_support::Fail("the file and its text read differently");
  if (fromFile && engine::DumpJson(*fromFile) != engine::DumpJson(*fromText))
    fuzz_support::Fail("the file and its text give different values");
  if (!fromFile && fileError.rfind(file.string() + ": ", 0) != 0)
    fuzz_support::Fail("a refusal does not name the file: " + fileError);
  return 0;
}
