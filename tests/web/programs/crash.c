/* Draws, then writes through a wild pointer far beyond memory: the
   program traps. */
#include <graphics.h>

int main(void)
{
    int driver = VGA, mode = VGAHI;
    volatile int *wild = (volatile int *)0xFFFFFFF0u;
    initgraph(&driver, &mode, "");
    outtextxy(10, 10, "About to crash");
    delay(50);
    *wild = 1;
    return 0;
}
