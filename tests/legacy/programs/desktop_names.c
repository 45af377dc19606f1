/* A window-dialect program that calls the desktop's functions with
 * graphics.h alone, as the desktop's own graphics.h allowed. */
#include <graphics.h>
#include <stdio.h>

void main()
{
    int gd = DETECT, gm;
    BOOL beeped;
    DWORD colour = RGB(0x12, 0x34, 0x56);
    SHORT escape;
    initgraph(&gd, &gm, "");
    Sleep(250);
    beeped = Beep(440, 100);
    escape = GetAsyncKeyState(VK_ESCAPE);
    printf("beeped %d escape %d colour %06lx\n", beeped == TRUE, escape, colour);
    printf("desktop %d x %d, other %d\n", GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN),
           GetSystemMetrics(42));
    closegraph();
}
