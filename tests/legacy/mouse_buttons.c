/* Targets shot with the mouse through the old mouse driver (int 33h):
 * wait for the left button by polling the position and buttons, mark
 * where it went down, count the right button's presses and the left's
 * releases, then wait for the middle button, which never comes. */
#include <graphics.h>
#include <dos.h>
#include <stdio.h>

union REGS r;

void mouse(int function, int button)
{
    r.x.ax = function;
    r.x.bx = button;
    int86(0x33, &r, &r);
}

void main()
{
    int gd = VGA, gm = VGAHI, i, x, y;
    char text[80];

    initgraph(&gd, &gm, "");
    setcolor(LIGHTGRAY);
    for (i = 1; i < 8; i++)
        line(i * 80, 0, i * 80, getmaxy());
    for (i = 1; i < 6; i++)
        line(0, i * 80, getmaxx(), i * 80);
    mouse(0, 0);
    sprintf(text, "driver %s, %d buttons", r.x.ax ? "present" : "absent", r.x.bx);
    setcolor(WHITE);
    outtextxy(8, 8, text);
    mouse(1, 0);

    /* The left button, polled until it is held. */
    do {
        mouse(3, 0);
    } while (!(r.x.bx & 1));
    x = r.x.cx;
    y = r.x.dx;
    setfillstyle(SOLID_FILL, RED);
    fillellipse(x, y, 12, 12);

    /* Right presses: wait for the first, then count those that follow. */
    do {
        mouse(5, 1);
    } while (r.x.bx == 0);
    setfillstyle(SOLID_FILL, GREEN);
    bar(r.x.cx - 10, r.x.dx - 10, r.x.cx + 10, r.x.dx + 10);
    delay(1000);
    mouse(5, 1);
    sprintf(text, "right presses after the first: %d, the last at %d,%d", r.x.bx, r.x.cx, r.x.dx);
    outtextxy(8, 24, text);
    mouse(6, 0);
    sprintf(text, "left releases: %d, the last at %d,%d", r.x.bx, r.x.cx, r.x.dx);
    outtextxy(8, 40, text);
    mouse(5, 7);
    sprintf(text, "button 7: %d presses", r.x.bx);
    outtextxy(8, 56, text);

    /* The middle button is never pressed: only the time limit ends this. */
    do {
        mouse(3, 0);
    } while (!(r.x.bx & 4));
    closegraph();
}
