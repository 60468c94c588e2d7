// libFuzzer program for fuzz_entries::Recording (see fuzz/entries/fuzz_entries.h).
#include "entries/fuzz_entries.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return fuzz_entries::RunOrAbort(fuzz_entries::Recording, data, size);
}
