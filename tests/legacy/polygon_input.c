/* Regular polygon: asks for the number of sides and the radius, then
 * draws the polygon, its circumscribed circle and the vertex numbers. */
#include <graphics.h>
#include <conio.h>
#include <stdio.h>
#include <math.h>

/* Reads a side count and radius, computes the vertices around the screen centre, then fills,
   outlines and numbers the polygon inside its circle. */
#define PI 3.14159265

void main()
{
    int gd = DETECT, gm;
    int n, r, i, cx, cy;
    /* Room for 20 vertices plus the repeated first one; the range check on n keeps to this. */
    int pts[2 * 21];
    char label[40];

    clrscr();
    printf("Number of sides (3-20): ");
    scanf("%d", &n);
    printf("Radius (10-200): ");
    scanf("%d", &r);
    if (n < 3 || n > 20 || r < 10 || r > 200) {
        printf("Out of range\n");
        return;
    }

    initgraph(&gd, &gm, "C:\\LANG\\DRIVERS");
    cx = getmaxx() / 2;
    cy = getmaxy() / 2;

    setcolor(DARKGRAY);
    circle(cx, cy, r);
    for (i = 0; i < n; i++) {
        /* Screen y grows downward, so -PI / 2 puts vertex 1 at the top and numbering runs
           clockwise: with n = 4, vertex 2 is at the right. */
        double a = 2 * PI * i / n - PI / 2;
        pts[2 * i] = cx + (int)(r * cos(a));
        pts[2 * i + 1] = cy + (int)(r * sin(a));
    }
    pts[2 * n] = pts[0];
    pts[2 * n + 1] = pts[1];

    setfillstyle(SOLID_FILL, BLUE);
    setcolor(YELLOW);
    fillpoly(n, pts);
    setcolor(WHITE);
    /* drawpoly does not close the figure itself, hence the extra point. */
    drawpoly(n + 1, pts);

    settextjustify(CENTER_TEXT, CENTER_TEXT);
    for (i = 0; i < n; i++) {
        double a = 2 * PI * i / n - PI / 2;
        sprintf(label, "%d", i + 1);
        outtextxy(cx + (int)((r + 14) * cos(a)), cy + (int)((r + 14) * sin(a)), label);
    }
    sprintf(label, "%d sides, radius %d", n, r);
    settextjustify(LEFT_TEXT, TOP_TEXT);
    outtextxy(10, 10, label);
    outtextxy(10, getmaxy() - 20, "Press any key...");
    getch();
    closegraph();
}
