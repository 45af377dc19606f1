/* A game loop that never ends by itself: each turn clears the hidden
 * page, draws a turning spoke wheel and a turn counter on it and shows it.
 * Nothing waits for a key; the run is stopped from outside. */
#include <graphics.h>
#include <stdio.h>
#include <math.h>

void main()
{
    int gd = VGA, gm = VGALO, page = 0, spoke;
    long turn = 0;
    char text[32];

    initgraph(&gd, &gm, "");
    for (;;) {
        double a = turn * 0.05;
        setactivepage(page);
        cleardevice();
        setcolor(YELLOW);
        circle(320, 100, 80);
        for (spoke = 0; spoke < 6; spoke++) {
            double s = a + spoke * 3.14159265 / 3;
            line(320, 100, 320 + (int)floor(80 * cos(s) + 0.5), 100 - (int)floor(33 * sin(s) + 0.5));
        }
        setcolor(WHITE);
        sprintf(text, "turn %ld", turn);
        outtextxy(10, 10, text);
        setvisualpage(page);
        page = 1 - page;
        turn++;
    }
}
