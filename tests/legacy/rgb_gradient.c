/* An RGB gradient drawn pixel by pixel with COLOR and putpixel: red grows
 * to the right, green downwards, blue in the four quarters, with frames in
 * a standard colour and in RGB. Then a few pixels are read back and their
 * colours printed. */
#include <graphics.h>
#include <stdio.h>

/* A pixel drawn with a COLOR value reads back as that value. */
static void show(const char *what, int x, int y)
{
    unsigned c = getpixel(x, y);
    printf("%-22s (%3d, %3d): %s %08X  rgb %3d %3d %3d\n", what, x, y, IS_RGB_COLOR(c) ? "COLOR" : "number", c,
           RED_VALUE(c), GREEN_VALUE(c), BLUE_VALUE(c));
}

/* A pixel drawn with a colour number: its red, green and blue. */
static void show_components(const char *what, int x, int y)
{
    unsigned c = getpixel(x, y);
    printf("%-22s (%3d, %3d): rgb %3d %3d %3d\n", what, x, y, RED_VALUE(c), GREEN_VALUE(c), BLUE_VALUE(c));
}

int main(void)
{
    int x, y, blue;

    initwindow(512, 384, "Gradient");
    for (y = 0; y < 384; y++)
        for (x = 0; x < 512; x++) {
            blue = (x >= 256 ? 1 : 0) + (y >= 192 ? 2 : 0);
            putpixel(x, y, COLOR(x / 2, y * 255 / 383, blue * 85));
        }
    /* A frame in the standard colours over it, a white one in RGB inside. */
    setcolor(YELLOW);
    rectangle(0, 0, 511, 383);
    setcolor(COLOR(255, 255, 255));
    rectangle(4, 4, 507, 379);
    /* A colour number past 15 on this screen is taken modulo 16. */
    putpixel(100, 100, 20);
    putpixel(101, 100, WHITE);
    getch();

    show("top left", 10, 10);
    show("middle", 255, 191);
    show("bottom right", 500, 370);
    show("white frame in rgb", 4, 4);
    show_components("yellow frame", 0, 0);
    show_components("colour 20", 100, 100);
    show_components("white by number", 101, 100);
    printf("COLOR(1, 2, 3) = %08X\n", (unsigned)COLOR(1, 2, 3));
    closegraph();
    return 0;
}
