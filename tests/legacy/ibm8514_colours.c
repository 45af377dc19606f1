/* The 256 colours of the 1024 x 768 mode: the default palette as a
 * 16 x 16 grid with the numbers of the first column, then a ramp of our
 * own from blue to green in colours 64..127. */
#include <graphics.h>
#include <conio.h>
#include <stdio.h>

void main()
{
    int gd = IBM8514, gm = IBM8514HI, i, row, col;
    char text[40];

    initgraph(&gd, &gm, "");
    if (graphresult() != grOk) {
        printf("No 1024 x 768 mode\n");
        return;
    }
    setcolor(WHITE);
    sprintf(text, "%d x %d, %d colours", getmaxx() + 1, getmaxy() + 1, getmaxcolor() + 1);
    outtextxy(20, 10, text);
    for (row = 0; row < 16; row++) {
        sprintf(text, "%3d", row * 16);
        setcolor(WHITE);
        outtextxy(20, 46 + row * 44, text);
        for (col = 0; col < 16; col++) {
            setfillstyle(SOLID_FILL, row * 16 + col);
            bar(60 + col * 58, 32 + row * 44, 60 + col * 58 + 52, 32 + row * 44 + 38);
        }
    }
    getch();

    for (i = 0; i < 64; i++)
        setrgbpalette(64 + i, 0, i * 4, 255 - i * 4);
    getch();
    closegraph();
}
