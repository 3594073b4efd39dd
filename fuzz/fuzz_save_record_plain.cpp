// The game-state record file, fuzzed as the JSON text it deciphers to.
#include "fuzz/save_record_target.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz_support::SetUpEngine();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz_support::ReadRecordFile(fuzz_support::AsText(data, size), fuzz_support::StoreInput::PlainText);
  return 0;
}
