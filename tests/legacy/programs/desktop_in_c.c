/* A C program of the desktop dialect: VGAMAX opens a window of the
 * desktop's size, the colours' enumeration is named colors, COLOR and RGB
 * take doubles, and min and max are macros beside a variable named min. */
#include <graphics.h>
#include <stdio.h>

int min = 5;
/* Integer components still make a constant expression. */
static const int reds[] = {COLOR(255, 0, 0), COLOR(128, 0, 0)};

static int shade(enum colors c) { return c + 100; }

void main()
{
    int gd = VGA, gm = VGAMAX;
    double half = 127.5;
    boolean on = TRUE;
    initgraph(&gd, &gm, "");
    printf("screen %d x %d, %d\n", getmaxx() + 1, getmaxy() + 1, graphresult());
    printf("shade %d on %d min %d %d max %d\n", shade(YELLOW), on, min, min(3, 1), max(2, 8));
    printf("%06x %06lx %x\n", COLOR(half, 2 * half, half / 2) & 0xFFFFFF, RGB(half, 0.99, 256.0), reds[1]);
    closegraph();
}
