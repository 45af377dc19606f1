// 2-D transformations of a house shape: translation, rotation about a
// point, scaling and reflection, with the amounts read from the keyboard.
#include <iostream.h>
#include <graphics.h>
#include <conio.h>
#include <math.h>

const int N = 6;
// The last point repeats the first because drawpoly does not close an outline; N counts it too.
int house[N][2] = {{0, 0}, {80, 0}, {80, -60}, {40, -100}, {0, -60}, {0, 0}};

void draw(double m[3][3], int ox, int oy, int colour)
{
    int pts[2 * N];
    for (int i = 0; i < N; i++) {
        double x = house[i][0], y = house[i][1];
        // Adding 0.5 before floor rounds to the nearest pixel on both sides of zero: -2.7 gives
        // -3, where a bare cast would give -2.
        pts[2 * i] = ox + (int)floor(m[0][0] * x + m[0][1] * y + m[0][2] + 0.5);
        pts[2 * i + 1] = oy + (int)floor(m[1][0] * x + m[1][1] * y + m[1][2] + 0.5);
    }
    setcolor(colour);
    drawpoly(N, pts);
}

void identity(double m[3][3])
{
    for (int i = 0; i < 3; i++)
        for (int j = 0; j < 3; j++)
            m[i][j] = i == j;
}

// Leaves a times b in a. Points are columns, so b acts on them first and the old a second.
void multiply(double a[3][3], double b[3][3])
{
    // The product needs its own array, since every row of a is still read while its elements are
    // worked out.
    double r[3][3];
    for (int i = 0; i < 3; i++)
        for (int j = 0; j < 3; j++) {
            r[i][j] = 0;
            for (int k = 0; k < 3; k++)
                r[i][j] += a[i][k] * b[k][j];
        }
    for (int i = 0; i < 3; i++)
        for (int j = 0; j < 3; j++)
            a[i][j] = r[i][j];
}

void main()
{
    int tx, ty;
    double angle, sx, sy;
    clrscr();
    cout << "Translation tx ty: ";
    cin >> tx >> ty;
    cout << "Rotation angle (degrees): ";
    cin >> angle;
    cout << "Scale sx sy: ";
    cin >> sx >> sy;

    int gd = DETECT, gm;
    initgraph(&gd, &gm, "");
    int ox = 160, oy = 240;
    setcolor(DARKGRAY);
    line(0, oy, getmaxx(), oy);
    line(ox, 0, ox, getmaxy());

    double m[3][3];
    identity(m);
    draw(m, ox, oy, WHITE);
    outtextxy(ox + 4, oy + 8, "original");

    double t[3][3];
    identity(t);
    t[0][2] = tx;
    t[1][2] = ty;
    multiply(m, t);
    draw(m, ox, oy, LIGHTGREEN);

    double a = angle * 3.14159265 / 180;
    double r[3][3];
    identity(r);
    // Screen y grows downwards, so these signs turn a positive angle anticlockwise to the eye: at
    // 90 degrees (80, 0) goes to (0, -80), straight up.
    r[0][0] = cos(a); r[0][1] = sin(a);
    r[1][0] = -sin(a); r[1][1] = cos(a);
    // Starting from identity again keeps the translation out, so each shape comes from the
    // original house.
    identity(m);
    multiply(m, r);
    draw(m, ox, oy, LIGHTCYAN);

    double s[3][3];
    identity(s);
    s[0][0] = sx;
    s[1][1] = sy;
    identity(m);
    multiply(m, s);
    draw(m, ox, oy, YELLOW);

    identity(m);
    m[1][1] = -1;
    draw(m, ox, oy, LIGHTMAGENTA);

    setcolor(LIGHTGREEN);   outtextxy(400, 20, "translated");
    setcolor(LIGHTCYAN);    outtextxy(400, 35, "rotated");
    setcolor(YELLOW);       outtextxy(400, 50, "scaled");
    setcolor(LIGHTMAGENTA); outtextxy(400, 65, "reflected in x");
    getch();
    closegraph();
    cout << "Done." << endl;
}
