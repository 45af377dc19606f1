// A property a fuzz target checks: when it fails, the finding is reported
// and the process aborts, which the fuzzer records as a crash with its
// input.
#pragma once

#include <cstdio>
#include <cstdlib>

// Marks the harness's own heavy loops (references, screen painting and
// comparisons): their coverage would only steer the fuzzer towards the
// harness and costs most of the run time.
#if defined(__clang__)
#define PLOTSHOW_HARNESS_ONLY __attribute__((no_sanitize("coverage")))
#else
#define PLOTSHOW_HARNESS_ONLY
#endif

namespace plotshow::fuzz {

inline void fuzz_check(bool holds, const char* what, const char* fault)
{
    if (holds)
        return;
    std::fprintf(stderr, "fuzz finding: %s %s\n", what, fault);
    std::abort();
}

} // namespace plotshow::fuzz
