/* Fill lab: a boundary fill and a flood fill written by hand with
 * recursion (both 4-connected, since the outlines are 8-connected lines),
 * then the library's floodfill with patterns. */
#include <graphics.h>
#include <conio.h>

void boundary_fill(int x, int y, int fill, int border)
{
    int c = getpixel(x, y);
    if (c != border && c != fill) {
        putpixel(x, y, fill);
        boundary_fill(x + 1, y, fill, border);
        boundary_fill(x - 1, y, fill, border);
        boundary_fill(x, y + 1, fill, border);
        boundary_fill(x, y - 1, fill, border);
    }
}

void flood_fill(int x, int y, int fill, int old)
{
    if (getpixel(x, y) == old) {
        putpixel(x, y, fill);
        flood_fill(x + 1, y, fill, old);
        flood_fill(x - 1, y, fill, old);
        flood_fill(x, y + 1, fill, old);
        flood_fill(x, y - 1, fill, old);
    }
}

void main()
{
    int gd = VGA, gm = VGAHI;
    int tri[] = {230, 60, 300, 150, 160, 150, 230, 60};
    int star[] = {480, 40, 500, 100, 560, 100, 510, 135, 530, 195,
                  480, 158, 430, 195, 450, 135, 400, 100, 460, 100, 480, 40};

    initgraph(&gd, &gm, "");

    setcolor(WHITE);
    outtextxy(20, 10, "boundary fill (4-connected)");
    rectangle(20, 40, 120, 110);
    boundary_fill(70, 75, LIGHTRED, WHITE);
    circle(70, 160, 30);
    boundary_fill(70, 160, LIGHTGREEN, WHITE);

    outtextxy(160, 30, "flood fill");
    setcolor(CYAN);
    drawpoly(4, tri);
    flood_fill(230, 120, BLUE, BLACK);

    setcolor(YELLOW);
    outtextxy(400, 10, "library floodfill");
    drawpoly(11, star);
    setfillstyle(HATCH_FILL, LIGHTMAGENTA);
    floodfill(480, 120, YELLOW);

    /* Nested shapes: the fill stops at the inner ring too. */
    setcolor(WHITE);
    rectangle(40, 250, 300, 450);
    circle(170, 350, 60);
    setfillstyle(SLASH_FILL, LIGHTCYAN);
    floodfill(50, 260, WHITE);
    setfillstyle(SOLID_FILL, BROWN);
    floodfill(170, 350, WHITE);

    /* A line of another colour than the border does not stop the fill. */
    setcolor(GREEN);
    rectangle(360, 250, 600, 450);
    setcolor(RED);
    line(361, 350, 599, 350);
    setfillstyle(CLOSE_DOT_FILL, WHITE);
    floodfill(480, 300, GREEN);
    getch();
    closegraph();
}
