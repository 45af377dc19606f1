// gets, bounded by the buffer's size when the caller's compiler knows it.
#include <legacy_prelude.h>

#include "replaceable.h"

extern "C" PLOTSHOW_REPLACEABLE char* plotshow_legacy_gets(char* buffer, size_t size)
{
    if (buffer == nullptr || size == 0)
        return nullptr;
    size_t stored = 0;
    bool any = false;
    for (;;) {
        const int c = std::getchar();
        if (c == EOF)
            break;
        any = true;
        if (c == '\n')
            break;
        if (stored + 1 < size)
            buffer[stored++] = static_cast<char>(c);
    }
    if (!any)
        return nullptr;
    buffer[stored] = '\0';
    return buffer;
}
