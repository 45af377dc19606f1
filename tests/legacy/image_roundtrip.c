/* An image round trip: a small tile with an "F" in four RGB colours is
 * written to a BMP and a PNG file, the screen is cleared, and the files
 * are read back scaled into rectangles of other sizes: the same size, twice
 * as large, stretched, shrunk, and a part of the screen written and read
 * back. The F shows any flip or colour swap at once. */
#include <graphics.h>
#include <conio.h>

static void tile(int left, int top)
{
    /* The ground, the F's stem and bars, and a corner mark. */
    setfillstyle(SOLID_FILL, COLOR(230, 230, 210));
    bar(left, top, left + 39, top + 29);
    setfillstyle(SOLID_FILL, COLOR(200, 20, 20));
    bar(left + 8, top + 4, left + 13, top + 25);
    setfillstyle(SOLID_FILL, COLOR(20, 140, 40));
    bar(left + 14, top + 4, left + 31, top + 8);
    setfillstyle(SOLID_FILL, COLOR(20, 40, 200));
    bar(left + 14, top + 13, left + 25, top + 16);
    putpixel(left + 39, top + 29, COLOR(0, 0, 0));
    putpixel(left, top, COLOR(250, 200, 0));
}

static void label(int x, int y, const char *text)
{
    setcolor(COLOR(255, 255, 255));
    outtextxy(x, y, text);
}

int main(void)
{
    initwindow(480, 320, "Images");
    setbkcolor(COLOR(40, 44, 52));
    cleardevice();
    tile(10, 10);
    writeimagefile("roundtrip_tile.bmp", 10, 10, 49, 39);
    writeimagefile("roundtrip_tile.png", 10, 10, 49, 39);
    getch();

    cleardevice();
    readimagefile("roundtrip_tile.bmp", 10, 30, 49, 59);
    label(10, 14, "1:1");
    readimagefile("roundtrip_tile.png", 70, 30, 149, 89);
    label(70, 14, "2:1");
    readimagefile("roundtrip_tile.bmp", 170, 30, 469, 89);
    label(170, 14, "stretched");
    readimagefile("roundtrip_tile.png", 10, 120, 29, 134);
    label(10, 104, "1:2");
    /* A part of the screen, four tiles, written and read back larger. */
    writeimagefile("roundtrip_part.png", 10, 30, 149, 89);
    readimagefile("roundtrip_part.png", 170, 120, 449, 239);
    label(170, 104, "part of the screen, 2:1");
    getch();
    closegraph();
    return 0;
}
