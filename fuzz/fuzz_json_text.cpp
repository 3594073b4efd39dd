// The JSON text reader every file goes through (ParseJsonText), and the writer that stores what was
// read: what is written must read back as the same values, and writing those again must give the
// same text. (The first round may change the text: -0.0 is written "-0", which reads back as the
// whole number 0, an equal value.)
#include <nlohmann/json.hpp>
#include <string>

#include "engine/services/json.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string error;
  std::optional<engine::Json> parsed = engine::ParseJsonText(fuzz_support::AsText(data, size), "fuzz input", &error);
  if (!parsed) {
    if (error.rfind("fuzz input: ", 0) != 0) fuzz_support::Fail("a refusal does not name its source: " + error);
    return 0;
  }
  if (!parsed->is_object()) fuzz_support::Fail("a text whose top is not an object was accepted");
  const std::string written = engine::DumpJson(*parsed);
  std::optional<engine::Json> reread = engine::ParseJsonText(written, "written text", &error);
  if (!reread) fuzz_support::Fail("what was written does not read back: " + error);
  if (*reread != *parsed) fuzz_support::Fail("what was written reads back as other values");
  const std::string rewritten = engine::DumpJson(*reread);
  std::optional<engine::Json> third = engine::ParseJsonText(rewritten, "rewritten text", &error);
  if (!third || engine::DumpJson(*third) != rewritten) fuzz_support::Fail("writing what was read back is not stable");
  return 0;
}
