/* A program of today that includes graphics.h alone and uses for its own
 * functions and variables the names that only the legacy build gives. */
#include <graphics.h>

static unsigned seed = 1;
static int random(int n)
{
    seed = seed * 1103515245u + 12345u;
    return (int)((seed >> 16) % (unsigned)n);
}
static int max(int a, int b) { return a > b ? a : b; }
static int min(int a, int b) { return a < b ? a : b; }
static int itoa = 3;
static int clrscr = 4;
static int far = 5;
static int Sleep = 6;
static int RGB(int r, int g, int b) { return r + g + b; }

int main(void)
{
    int driver = VGA, mode = VGAHI, ok;
    initgraph(&driver, &mode, "");
    putpixel(random(1), 0, max(RED, min(BLUE, 9)));
    ok = getpixel(0, 0) == RED && itoa + clrscr + far + Sleep == 18 && RGB(1, 2, 3) == 6;
    closegraph();
    return ok ? 0 : 1;
}
