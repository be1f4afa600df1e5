// The libFuzzer entry of one target (chosen with BT_FUZZ_TARGET at compile time); see scripts/fuzz.
#include "fuzz/FuzzTargets.h"

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Initialize();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const fuzz::Target* target = fuzz::FindTarget(BT_FUZZ_TARGET);
    if (!target) {
        std::fprintf(stderr, "no fuzz target named '%s'\n", BT_FUZZ_TARGET);
        std::abort();
    }
    target->run(data, size);
    return 0;
}
