/* An initwindow program for the window test of RGB screens: prints the
 * desktop's size ("desktop W H"), opens a WIDTH x HEIGHT screen titled
 * "rgb probe" at (30, 40), draws in RGB and standard colours, retitles
 * the window "rgb probe drawn" and ends at the first key.
 * Usage: window_rgb_probe WIDTH HEIGHT */
#include <graphics.h>
#include <stdio.h>
#include <stdlib.h>

int main(int argc, char **argv)
{
    int width = argc > 2 ? atoi(argv[1]) : 320;
    int height = argc > 2 ? atoi(argv[2]) : 200;
    int x;
    printf("desktop %d %d\n", getmaxwidth(), getmaxheight());
    fflush(stdout);
    if (initwindow(width, height, "rgb probe", 30, 40) != 1)
        return 2;
    for (x = 0; x < width; ++x) {
        setcolor(COLOR(x * 255 / width, 255 - x * 255 / width, 96));
        line(x, 0, x, height / 2);
    }
    setbkcolor(COLOR(20, 40, 60));
    setfillstyle(HATCH_FILL, YELLOW);
    bar(0, height / 2 + 1, width - 1, height - 1);
    setcolor(WHITE);
    outtextxy(4, height - 12, "rgb probe");
    setwindowtitle("rgb probe drawn");
    printf("ready\n");
    fflush(stdout);
    getch();
    closegraph();
    return 0;
}
