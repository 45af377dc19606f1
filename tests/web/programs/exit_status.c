/* Draws a frame, waits for a key and ends with status 7 (from main, after
   the wait, so the status comes back through the page's callback). */
#include <graphics.h>
#include <conio.h>

int main(void)
{
    int driver = VGA, mode = VGAHI;
    initgraph(&driver, &mode, "");
    setcolor(YELLOW);
    rectangle(10, 10, 629, 469);
    outtextxy(20, 20, "Press a key to end with status 7");
    getch();
    closegraph();
    return 7;
}
