// strupr and strlwr, random(n) and randomize.
#include <legacy_prelude.h>

#include <ctime>

#include "replaceable.h"

namespace {

char* change_letters(char* text, char from_first, char from_last, int shift)
{
    if (text == nullptr)
        return nullptr;
    // ASCII letters only: the old library did not know the locale.
    for (char* p = text; *p != '\0'; ++p)
        if (*p >= from_first && *p <= from_last)
            *p = static_cast<char>(*p + shift);
    return text;
}

} // namespace

extern "C" PLOTSHOW_REPLACEABLE char* strupr(char* text) { return change_letters(text, 'a', 'z', 'A' - 'a'); }

extern "C" PLOTSHOW_REPLACEABLE char* strlwr(char* text) { return change_letters(text, 'A', 'Z', 'a' - 'A'); }

// Scales rand() to 0..limit-1 as the old library did, so a program that
// seeds with srand gets the same sequence on every run.
extern "C" PLOTSHOW_REPLACEABLE int plotshow_legacy_random_below(int limit)
{
    if (limit < 1)
        return 0;
    const long long r = std::rand();
    return static_cast<int>(r * limit / (static_cast<long long>(RAND_MAX) + 1));
}

extern "C" PLOTSHOW_REPLACEABLE void randomize(void) { std::srand(static_cast<unsigned>(std::time(nullptr))); }

// random(n) of C++ programs; C programs reach plotshow_legacy_random_below
// through the prelude's macro.
PLOTSHOW_REPLACEABLE int random(int limit) { return plotshow_legacy_random_below(limit); }
