/* A program with two windows for the window test of several windows:
 * opens "first" (200 x 100) and "second" (160 x 120), draws in each,
 * prints "ready", then reads one key from the second window and one from
 * the first, printing "second KEY" and "first KEY", and ends. */
#include <graphics.h>
#include <stdio.h>

int main(void)
{
    int first = initwindow(200, 100, "first", 10, 10);
    int second = initwindow(160, 120, "second", 300, 10);
    int key;
    if (first < 1 || second < 1 || first == second)
        return 2;
    setcurrentwindow(first);
    setfillstyle(SOLID_FILL, RED);
    bar(10, 10, 120, 60);
    setcurrentwindow(second);
    setcolor(YELLOW);
    circle(80, 60, 40);
    setcurrentwindow(first);
    setcolor(WHITE);
    outtextxy(4, 80, "first");
    printf("ready\n");
    fflush(stdout);
    setcurrentwindow(second);
    key = getch();
    printf("second %c\n", key);
    setcurrentwindow(first);
    key = getch();
    printf("first %c\n", key);
    fflush(stdout);
    closegraph();
    return 0;
}
