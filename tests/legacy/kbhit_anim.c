/* A starfield and a bouncing ball that play until a key is pressed;
 * the stars come from random() with its starting seed. */
#include <graphics.h>
#include <conio.h>
#include <dos.h>
#include <stdlib.h>

void main()
{
    int gd = CGA, gm = CGAC1, i;
    int x = 40, y = 40, dx = 5, dy = 3, frames = 0;

    initgraph(&gd, &gm, "");
    for (i = 0; i < 150; i++)
        putpixel(random(320), random(200), 1 + random(3));
    setcolor(3);
    rectangle(0, 0, 319, 199);
    while (!kbhit()) {
        setcolor(0);
        setfillstyle(SOLID_FILL, 0);
        fillellipse(x, y, 8, 7);
        x += dx;
        y += dy;
        if (x < 10 || x > 309) dx = -dx;
        if (y < 10 || y > 189) dy = -dy;
        setcolor(2);
        setfillstyle(SOLID_FILL, 2);
        fillellipse(x, y, 8, 7);
        delay(20);
        if (++frames > 10000)
            break;
    }
    getch();
    setcolor(3);
    outtextxy(100, 96, "Key pressed");
    getch();
    closegraph();
}
