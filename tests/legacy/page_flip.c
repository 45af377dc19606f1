/* Page flipping: each frame is drawn on the hidden page, then shown, so
 * the ball never flickers. A page drawn but not yet shown stays unseen. */
#include <graphics.h>
#include <conio.h>
#include <dos.h>
#include <stdio.h>

void scene(int frame, int x, int y)
{
    char text[32];
    setfillstyle(SOLID_FILL, BLUE);
    bar(0, 0, getmaxx(), 20);
    setcolor(WHITE);
    sprintf(text, "frame %d on page %d", frame, getactivepage());
    outtextxy(8, 6, text);
    setcolor(LIGHTGRAY);
    rectangle(10, 30, getmaxx() - 10, getmaxy() - 10);
    setcolor(YELLOW);
    setfillstyle(SOLID_FILL, LIGHTRED);
    fillellipse(x, y, 20, 20);
}

void main()
{
    int gd = VGA, gm = VGAMED;
    int frame, page = 0, x = 60, y = 80, dx = 17, dy = 11;

    initgraph(&gd, &gm, "");
    setactivepage(0);
    setvisualpage(0);
    setcolor(WHITE);
    settextstyle(TRIPLEX_FONT, HORIZ_DIR, 4);
    outtextxy(150, 130, "Page zero");
    getch();

    /* Drawn on page 1 while page 0 is shown: the screen does not change. */
    setactivepage(1);
    cleardevice();
    setcolor(LIGHTGREEN);
    outtextxy(150, 130, "Page one");
    getch();
    setvisualpage(1);
    getch();

    settextstyle(DEFAULT_FONT, HORIZ_DIR, 1);
    for (frame = 1; frame <= 40; frame++) {
        page = 1 - page;
        setactivepage(page);
        cleardevice();
        x += dx;
        y += dy;
        if (x < 40 || x > getmaxx() - 40) { dx = -dx; x += 2 * dx; }
        if (y < 60 || y > getmaxy() - 40) { dy = -dy; y += 2 * dy; }
        scene(frame, x, y);
        setvisualpage(page);
        delay(40);
    }
    getch();
    closegraph();
}
