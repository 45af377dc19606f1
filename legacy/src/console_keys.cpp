// conio's keys: the echoing and underscore forms of the graphics
// interface's getch and kbhit, and cgets.
#include <conio.h>

#include <cstddef>

extern "C" int getche(void)
{
    const int key = getch();
    // A key without a character (0, then its scan code) and the end of
    // input echo nothing.
    if (key > 0)
        putch(key);
    return key;
}

extern "C" int _getch(void) { return getch(); }

extern "C" int _getche(void) { return getche(); }

extern "C" int _kbhit(void) { return kbhit(); }

extern "C" char* cgets(char* buffer)
{
    if (buffer == nullptr)
        return nullptr;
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
    return buffer + 2;
}
