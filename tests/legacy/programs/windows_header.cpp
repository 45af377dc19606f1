// A C++ program that includes windows.h itself, before graphics.h, and
// waits for keys and clicks in a loop bounded by its own count.
#include <windows.h>
#include <graphics.h>
#include <iostream>

int main()
{
    int gd = DETECT, gm;
    initgraph(&gd, &gm, "");
    int polls = 0;
    while (!(GetAsyncKeyState(VK_SPACE) & 0x8000) && !ismouseclick(WM_LBUTTONDOWN) && polls < 20) {
        Sleep(50);
        ++polls;
    }
    int x = 7, y = 7;
    getmouseclick(WM_LBUTTONDOWN, x, y);
    std::cout << "polls " << polls << " click " << x << " " << y << " pointer " << mousex() << " " << mousey() << "\n";
    const WORD word = 0xFFFF;
    const BYTE byte = 0xFF;
    std::cout << "sizes " << sizeof(word) << " " << sizeof(byte) << " " << sizeof(SHORT) << " "
              << (GetAsyncKeyState('A') < 0) << "\n";
    closegraph();
    return 0;
}
