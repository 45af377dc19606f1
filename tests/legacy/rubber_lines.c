/* Rubber-band lines: the arrow keys move the free end of a line drawn in
 * XOR mode, so drawing it again wipes it without hurting the picture
 * under it. Enter fixes the line and starts the next one from its end. */
#include <graphics.h>
#include <conio.h>

void main()
{
    int gd = VGA, gm = VGAHI, key;
    int ax = 100, ay = 300, ex = 100, ey = 300;

    initgraph(&gd, &gm, "");
    /* Something under the lines, to show XOR leaves it whole. */
    setfillstyle(INTERLEAVE_FILL, GREEN);
    bar(160, 160, 480, 400);
    setcolor(WHITE);
    outtextxy(10, 10, "Arrows move the end, Enter fixes, Esc ends");

    setwritemode(XOR_PUT);
    setcolor(YELLOW);
    line(ax, ay, ex, ey);
    for (;;) {
        key = getch();
        if (key == 27 || key == -1)
            break;
        if (key == 13) {
            /* Fix it: wipe the rubber line, draw it for good. */
            line(ax, ay, ex, ey);
            setwritemode(COPY_PUT);
            setcolor(LIGHTRED);
            line(ax, ay, ex, ey);
            setwritemode(XOR_PUT);
            setcolor(YELLOW);
            ax = ex;
            ay = ey;
            line(ax, ay, ex, ey);
            continue;
        }
        if (key != 0)
            continue;
        key = getch();
        line(ax, ay, ex, ey);
        switch (key) {
        case 72: ey -= 40; break;
        case 80: ey += 40; break;
        case 75: ex -= 40; break;
        case 77: ex += 40; break;
        }
        line(ax, ay, ex, ey);
    }
    /* A rectangle drawn twice in XOR leaves nothing. */
    rectangle(150, 150, 490, 410);
    rectangle(150, 150, 490, 410);
    setwritemode(COPY_PUT);
    setcolor(WHITE);
    outtextxy(10, 460, "done");
    getch();
    closegraph();
}
