/* Line clipping lab: Cohen-Sutherland against a window. The whole lines
 * are drawn dotted, the clipped parts solid over them. */
#include <graphics.h>
#include <conio.h>

/* One bit for each side, so that codes can be combined: a point beyond the top left corner has 8 |
   1 = 9. */
#define INSIDE 0
#define LEFT 1
#define RIGHT 2
#define BOTTOM 4
#define TOP 8

int xmin = 200, ymin = 120, xmax = 440, ymax = 340;

/* Points on the window's edge count as inside. TOP means a smaller y, as y grows downwards. */
int code(int x, int y)
{
    int c = INSIDE;
    if (x < xmin) c |= LEFT;
    else if (x > xmax) c |= RIGHT;
    if (y < ymin) c |= TOP;
    else if (y > ymax) c |= BOTTOM;
    return c;
}

/* Returns 1 and the clipped end points when some part is inside. */
int clip(float *x1, float *y1, float *x2, float *y2)
{
    int c1 = code((int)*x1, (int)*y1), c2 = code((int)*x2, (int)*y2);
    for (;;) {
        float x, y;
        int out;
        if (!(c1 | c2))
            return 1;
        /* A shared bit puts both ends beyond the same side: (50,50) to (180,450) shares LEFT and
           is dropped. */
        if (c1 & c2)
            return 0;
        out = c1 ? c1 : c2;
        /* The divisor cannot be 0: the other end lacks this bit, so the two coordinates differ.
           From (100,100) to (540,380), the first end has code 9 and moves to about (131.4,120),
           then, now only LEFT, to (200,163.6). */
        if (out & TOP) {
            x = *x1 + (*x2 - *x1) * (ymin - *y1) / (*y2 - *y1); y = ymin;
        } else if (out & BOTTOM) {
            x = *x1 + (*x2 - *x1) * (ymax - *y1) / (*y2 - *y1); y = ymax;
        } else if (out & RIGHT) {
            y = *y1 + (*y2 - *y1) * (xmax - *x1) / (*x2 - *x1); x = xmax;
        } else {
            y = *y1 + (*y2 - *y1) * (xmin - *x1) / (*x2 - *x1); x = xmin;
        }
        if (out == c1) {
            *x1 = x; *y1 = y; c1 = code((int)x, (int)y);
        } else {
            *x2 = x; *y2 = y; c2 = code((int)x, (int)y);
        }
    }
}

int lines[][4] = {
    {100, 100, 540, 380}, {250, 60, 300, 400}, {150, 200, 600, 200},
    {220, 150, 400, 300}, {50, 50, 180, 450}, {460, 90, 100, 420},
    {300, 20, 620, 250},
};

void main()
{
    int gd = VGA, gm = VGAHI, i, n = sizeof lines / sizeof lines[0];
    initgraph(&gd, &gm, "");
    setcolor(WHITE);
    rectangle(xmin, ymin, xmax, ymax);
    outtextxy(10, 10, "Cohen-Sutherland clipping");
    setlinestyle(DOTTED_LINE, 0, NORM_WIDTH);
    setcolor(DARKGRAY);
    for (i = 0; i < n; i++)
        line(lines[i][0], lines[i][1], lines[i][2], lines[i][3]);
    getch();

    setlinestyle(SOLID_LINE, 0, THICK_WIDTH);
    setcolor(LIGHTGREEN);
    for (i = 0; i < n; i++) {
        float x1 = lines[i][0], y1 = lines[i][1], x2 = lines[i][2], y2 = lines[i][3];
        /* Adding 0.5 before the cast rounds to the nearest pixel, as clipped coordinates are
           positive. */
        if (clip(&x1, &y1, &x2, &y2))
            line((int)(x1 + 0.5), (int)(y1 + 0.5), (int)(x2 + 0.5), (int)(y2 + 0.5));
    }
    /* The library's own clipping to a viewport, for comparison. */
    setviewport(xmin, ymin, xmax, ymax, 1);
    setlinestyle(SOLID_LINE, 0, NORM_WIDTH);
    setcolor(YELLOW);
    /* Viewport coordinates start at its corner, so xmin and ymin are taken off. */
    for (i = 0; i < n; i++)
        line(lines[i][0] - xmin, lines[i][1] - ymin, lines[i][2] - xmin, lines[i][3] - ymin);
    getch();
    closegraph();
}
