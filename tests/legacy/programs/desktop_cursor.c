/* The pointer through the desktop's calls, in C: GetCursorPos in desktop
 * pixels, back to the window's by ScreenToClient, beside mousex and
 * mousey; then an initgraph window, centred on the desktop. */
#include <graphics.h>
#include <stdio.h>

void main()
{
    HWND window;
    POINT p;
    RECT r;
    int gd = VGA, gm = VGAHI;
    initwindow(200, 100, "pointer", 300, 200);
    window = GetForegroundWindow();
    delay(100);
    GetCursorPos(&p);
    printf("desktop %ld %ld", p.x, p.y);
    ScreenToClient(window, &p);
    printf(" window %ld %ld mouse %d %d\n", p.x, p.y, mousex(), mousey());
    closegraph();
    printf("closed %d\n", GetWindowRect(window, &r));
    initgraph(&gd, &gm, "");
    GetWindowRect(GetForegroundWindow(), &r);
    printf("centred %ld %ld %ld %ld\n", r.left, r.top, r.right, r.bottom);
    closegraph();
}
