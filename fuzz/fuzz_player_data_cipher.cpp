// The player's key-value store file, fuzzed as its stored Base64 cipher text.
#include "fuzz/player_data_target.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz_support::SetUpEngine();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz_support::ReadKeyValueFile(fuzz_support::AsText(data, size), fuzz_support::StoreInput::CipherText);
  return 0;
}
