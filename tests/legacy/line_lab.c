/* Computer graphics lab: lines by DDA and by Bresenham, a circle by the
 * midpoint method and an ellipse by the midpoint method, all with
 * putpixel, each beside the library's own figure for comparison. */
#include <graphics.h>
#include <conio.h>
#include <stdlib.h>
#include <math.h>

/* Draws lines, circles and ellipses pixel by pixel with incremental methods, and sets the
   library's versions beside them. The line routines walk from one end to the other; the curve
   routines compute one arc and hand each point to a plotting helper that mirrors it about the
   centre. */
void dda(int x1, int y1, int x2, int y2, int c)
{
    int dx = x2 - x1, dy = y2 - y1, steps, k;
    float xinc, yinc, x = x1, y = y1;
    /* The longer axis moves one pixel per step, so no gaps appear. For dx = 100 and dy = 40 there
       are 100 steps and y grows by 0.4 each time. */
    steps = abs(dx) > abs(dy) ? abs(dx) : abs(dy);
    xinc = dx / (float)steps;
    yinc = dy / (float)steps;
    putpixel((int)(x + 0.5), (int)(y + 0.5), c);
    for (k = 0; k < steps; k++) {
        x += xinc;
        y += yinc;
        putpixel((int)(x + 0.5), (int)(y + 0.5), c);
    }
}

void bresenham(int x1, int y1, int x2, int y2, int c)
{
    int dx = abs(x2 - x1), dy = abs(y2 - y1);
    int sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
    int err = dx - dy, e2;
    for (;;) {
        putpixel(x1, y1, c);
        if (x1 == x2 && y1 == y2)
            break;
        /* Both tests use this saved value, since the first may change err. With dx = 100, dy = 40,
           err starts at 60: the first step moves x only and leaves 20, the second moves both and
           leaves 80. */
        e2 = 2 * err;
        if (e2 > -dy) { err -= dy; x1 += sx; }
        if (e2 < dx) { err += dx; y1 += sy; }
    }
}

void plot8(int xc, int yc, int x, int y, int c)
{
    putpixel(xc + x, yc + y, c); putpixel(xc - x, yc + y, c);
    putpixel(xc + x, yc - y, c); putpixel(xc - x, yc - y, c);
    putpixel(xc + y, yc + x, c); putpixel(xc - y, yc + x, c);
    putpixel(xc + y, yc - x, c); putpixel(xc - y, yc - x, c);
}

void midpoint_circle(int xc, int yc, int r, int c)
{
    /* The sign of p tells whether the midpoint between the two candidate pixels is inside the
       circle; if so, y stays. For r = 45, p goes from -44 to -41 at x = 1. */
    int x = 0, y = r, p = 1 - r;
    plot8(xc, yc, x, y, c);
    while (x < y) {
        x++;
        if (p < 0)
            p += 2 * x + 1;
        else {
            y--;
            p += 2 * (x - y) + 1;
        }
        plot8(xc, yc, x, y, c);
    }
}

void plot4(int xc, int yc, int x, int y, int c)
{
    putpixel(xc + x, yc + y, c); putpixel(xc - x, yc + y, c);
    putpixel(xc + x, yc - y, c); putpixel(xc - x, yc - y, c);
}

void midpoint_ellipse(int xc, int yc, long rx, long ry, int c)
{
    long x = 0, y = ry;
    long rx2 = rx * rx, ry2 = ry * ry;
    /* px and py hold 2 * ry2 * x and 2 * rx2 * y. The first loop ends when they meet, where the
       curve becomes steeper than 45 degrees. Radii 140 and 80 give py = 3136000, too big for a
       16-bit int, hence long. */
    long px = 0, py = 2 * rx2 * y;
    long p = ry2 - rx2 * ry + rx2 / 4;
    plot4(xc, yc, (int)x, (int)y, c);
    while (px < py) {
        x++;
        px += 2 * ry2;
        if (p < 0)
            p += ry2 + px;
        else {
            y--;
            py -= 2 * rx2;
            p += ry2 + px - py;
        }
        plot4(xc, yc, (int)x, (int)y, c);
    }
    /* From here y moves each step, so p is evaluated anew at the midpoint x + 0.5, y - 1. */
    p = (long)(ry2 * (x + 0.5) * (x + 0.5) + rx2 * (y - 1) * (y - 1) - rx2 * ry2);
    while (y > 0) {
        y--;
        py -= 2 * rx2;
        /* A midpoint outside the ellipse means x stays; otherwise x moves outward too. */
        if (p > 0)
            p += rx2 - py;
        else {
            x++;
            px += 2 * ry2;
            p += rx2 - py + px;
        }
        plot4(xc, yc, (int)x, (int)y, c);
    }
}

void main()
{
    int gd = VGA, gm = VGAHI, i;

    initgraph(&gd, &gm, "");
    setcolor(WHITE);
    outtextxy(20, 10, "DDA");
    outtextxy(180, 10, "Bresenham");
    outtextxy(340, 10, "library line()");
    /* Fans of lines from flat to upright, ends 20 pixels apart. */
    for (i = 0; i < 8; i++) {
        int dx = 140 - i * 20, dy = i * 20;
        dda(20, 30, 20 + dx, 30 + dy, LIGHTGREEN);
        bresenham(180, 30, 180 + dx, 30 + dy, LIGHTCYAN);
        setcolor(LIGHTRED);
        line(340, 30, 340 + dx, 30 + dy);
    }

    setcolor(WHITE);
    outtextxy(20, 200, "midpoint circle");
    outtextxy(340, 200, "library circle()");
    midpoint_circle(120, 320, 90, YELLOW);
    midpoint_circle(120, 320, 45, YELLOW);
    setcolor(YELLOW);
    circle(440, 320, 90);
    circle(440, 320, 45);
    getch();

    cleardevice();
    setcolor(WHITE);
    outtextxy(20, 10, "midpoint ellipse");
    outtextxy(340, 10, "library ellipse()");
    midpoint_ellipse(160, 240, 140, 80, LIGHTMAGENTA);
    midpoint_ellipse(160, 240, 40, 160, LIGHTBLUE);
    setcolor(LIGHTMAGENTA);
    ellipse(480, 240, 0, 360, 140, 80);
    setcolor(LIGHTBLUE);
    ellipse(480, 240, 0, 360, 40, 160);
    getch();
    closegraph();
}
