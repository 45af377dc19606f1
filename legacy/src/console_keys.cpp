// conio's keys: the echoing and underscore forms of the graphics
// interface's getch and kbhit, and cgets.
#include <conio.h>

#include <cstddef>

#include "replaceable.h"
#include "trace.h"
using plotshow::platform::TraceLine;

extern "C" PLOTSHOW_REPLACEABLE int getche(void)
{
    TraceLine trace("getche");
    const int key = getch();
    // A key without a character (0, then its scan code) and the end of
    // input echo nothing.
    if (key > 0)
        putch(key);
    trace.result(key);
    return key;
}

// The underscore forms are traced under their own names.
namespace {

int traced(const char* name, int (*call)(void))
{
    TraceLine trace(name);
    const int v = call();
    trace.result(v);
    return v;
}

} // namespace

extern "C" PLOTSHOW_REPLACEABLE int _getch(void) { return traced("_getch", getch); }

extern "C" PLOTSHOW_REPLACEABLE int _getche(void) { return traced("_getche", getche); }

extern "C" PLOTSHOW_REPLACEABLE int _kbhit(void) { return traced("_kbhit", kbhit); }

extern "C" PLOTSHOW_REPLACEABLE char* cgets(char* buffer)
{
    TraceLine trace("cgets");
    if (buffer == nullptr) {
        trace.result_string(nullptr);
        return nullptr;
    }
    const int room = static_cast<unsigned char>(buffer[0]);
    int length = 0;
    for (;;) {
        const int key = getch();
        if (key < 0 || key == 13 || key == '\n')
            break;
        if (key == 0) {
            getch(); // the scan code of a key without a character
            continue;
        }
        if (key == 8 || key == 127) {
            if (length > 0) {
                --length;
                cputs("\b \b");
            }
            continue;
        }
        if (length < room - 1) { // the buffer holds room + 2 bytes, the last for the null
            buffer[2 + length] = static_cast<char>(key);
            ++length;
            putch(key);
        }
    }
    buffer[1] = static_cast<char>(length);
    buffer[2 + length] = '\0';
    trace.result_string(buffer + 2);
    return buffer + 2;
}
