// A program of the desktop dialect that includes only graphics.h, conio.h
// and string.h, and uses what the desktop's graphics.h brought with it:
// the desktop's types and window calls, min and max as macros beside a
// variable of its own named min, the string and stream headers, bgiout,
// the colours' enumeration named colors and COLOR from doubles.
#include <graphics.h>
#include <conio.h>
#include <string.h>

int min = 99;

void paint(colors c) { setcolor(c); }

int main()
{
    initwindow(320, 200, "basics", 100, 50);
    boolean ready = TRUE;
    BYTE byte_value = 255;
    WORD word_value = 65535;
    DWORD double_word = 70000;
    std::cout << "types " << int(ready) << " " << int(byte_value) << " " << word_value << " " << double_word << "\n";

    RECT r;
    GetWindowRect(GetDesktopWindow(), &r);
    std::cout << "desktop " << r.left << " " << r.top << " " << r.right << " " << r.bottom << "\n";
    HWND window = FindWindowA(NULL, "basics");
    std::cout << "found " << (window != NULL) << " foreground " << (window == GetForegroundWindow())
              << " console " << (FindWindow("ConsoleWindowClass", NULL) == GetConsoleWindow())
              << " none " << (FindWindowA(NULL, "no such window") == NULL) << "\n";
    GetWindowRect(window, &r);
    std::cout << "window " << r.left << " " << r.top << " " << r.right << " " << r.bottom << "\n";
    GetClientRect(window, &r);
    std::cout << "client " << r.left << " " << r.top << " " << r.right << " " << r.bottom << "\n";
    POINT p;
    GetCursorPos(&p);
    std::cout << "cursor " << p.x << " " << p.y;
    ScreenToClient(window, &p);
    std::cout << " in the window " << p.x << " " << p.y << "\n";
    std::cout << "console rect " << GetWindowRect(GetConsoleWindow(), &r) << " shown " << ShowWindow(GetConsoleWindow(), SW_HIDE)
              << " allocated " << AllocConsole() << " sound "
              << PlaySound(TEXT("ding.wav"), NULL, SND_ASYNC | SND_FILENAME | SND_LOOP) << "\n";
    std::cout << "keys " << VK_LEFT << " " << GetAsyncKeyState(VK_LEFT) << "\n";

    std::string digits = "42";
    int n = std::stoi(digits) + (isdigit(digits[0]) ? 1 : 0);
    char upper = static_cast<char>(toupper('q'));
    std::cout << "string " << n << " " << upper << " " << strlen("four") << "\n";
    std::cout << "min " << min << " max " << max(3, 4.5) << " " << min(2, 9) << " " << std::max(1, 8) << " "
              << std::numeric_limits<short>::max() << "\n";

    paint(LIGHTGREEN);
    std::cout << "colour " << getcolor() << std::hex << " " << COLOR(255, 127.9, 0.4) << " " << RGB(1.5, 300.0, -1)
              << std::dec << " " << (COLOR(255, 127.9, 0.4) == COLOR(255, 127, 0)) << "\n";
    bgiout << "score " << n << "\nlives " << 3;
    outstreamxy(10, 10);
    std::cout << "stream emptied " << bgiout.str().empty() << " position " << getx() << " " << gety() << "\n";
    moveto(20, 100);
    bgiout << "next";
    outstream();
    std::cout << "moved " << getx() << " " << gety() << "\n";
    closegraph();
    return 0;
}
