// A wire cube turned about two axes and shown in perspective, one frame
// at a time. Written as C++ in a .c file, as the old IDEs allowed.
#include <iostream.h>
#include <graphics.h>
#include <conio.h>
#include <dos.h>
#include <math.h>

// Draws a wire cube by projecting eight corners to screen points and joining them along the edge
// table, whose entries are corner numbers. The main loop erases the old cube by redrawing it in
// black before it changes the angles.
struct Point3 { double x, y, z; };

Point3 corners[8] = {
    {-1, -1, -1}, {1, -1, -1}, {1, 1, -1}, {-1, 1, -1},
    {-1, -1, 1},  {1, -1, 1},  {1, 1, 1},  {-1, 1, 1},
};
int edges[12][2] = {
    {0, 1}, {1, 2}, {2, 3}, {3, 0}, {4, 5}, {5, 6},
    {6, 7}, {7, 4}, {0, 4}, {1, 5}, {2, 6}, {3, 7},
};

void project(const Point3 &p, double ax, double ay, int &sx, int &sy)
{
    double x = p.x * cos(ay) + p.z * sin(ay);
    double z = -p.x * sin(ay) + p.z * cos(ay);
    double y = p.y * cos(ax) - z * sin(ax);
    z = p.y * sin(ax) + z * cos(ax);
    // Corners lie within 1.74 of the centre, so z + 5 stays positive. Unturned, a corner at z = -1
    // gets d = 1 and lands 150 pixels from the middle; at z = 1 it lands 100 away.
    double d = 4.0 / (z + 5.0);
    sx = getmaxx() / 2 + (int)floor(x * d * 150 + 0.5);
    sy = getmaxy() / 2 - (int)floor(y * d * 150 + 0.5);
}

void cube(double ax, double ay, int colour)
{
    int sx[8], sy[8];
    for (int i = 0; i < 8; i++)
        project(corners[i], ax, ay, sx[i], sy[i]);
    setcolor(colour);
    for (int e = 0; e < 12; e++)
        line(sx[edges[e][0]], sy[edges[e][0]], sx[edges[e][1]], sy[edges[e][1]]);
}

void main()
{
    int gd = VGA, gm = VGAHI;
    initgraph(&gd, &gm, "");
    double ax = 0.3, ay = 0.2;
    for (int frame = 0; frame < 24; frame++) {
        // Must use the angles of the previous draw, or old lines would remain.
        cube(ax, ay, BLACK);
        ax += 0.04;
        ay += 0.06;
        cube(ax, ay, LIGHTCYAN);
        delay(30);
    }
    setcolor(WHITE);
    outtextxy(10, 10, "Turned in 24 steps");
    getch();
    cube(ax, ay, BLACK);
    cube(0, 0, YELLOW);
    cube(0.6, 0.8, LIGHTMAGENTA);
    getch();
    closegraph();
    cout << "Bye" << endl;
}
