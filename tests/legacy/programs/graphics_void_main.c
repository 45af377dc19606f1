/* An old graphics program: graphics.h with conio.h and dos.h, the driver
 * path of the old machines, far memory and a main that returns nothing. */
#include <graphics.h>
#include <conio.h>
#include <dos.h>
#include <stdio.h>
#include <alloc.h>
#include <process.h>
#include <mem.h>

void main()
{
    int gd = DETECT, gm;
    int far *saved = (int far *)farmalloc(4 * sizeof(int));
    initgraph(&gd, &gm, "C:\\DRIVERS");
    setcolor(YELLOW);
    line(0, 0, 10, 0);
    setfillstyle(SOLID_FILL, random(1) + RED);
    bar(20, 20, 30, 30);
    printf("%d %d %d\n", getpixel(5, 0), getpixel(25, 25), getmaxx());
    textcolor(LIGHTGREEN);
    delay(10);
    sleep(1);
    getch();
    closegraph();
    memset(saved, 0, 4 * sizeof(int));
    farfree(saved);
    printf("closed\n");
}
