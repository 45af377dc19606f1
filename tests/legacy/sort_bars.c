/* A sorting visualisation: sixty bars of pseudo-random heights sorted by
 * insertion sort, the bar being placed in red and the sorted part in
 * green, with a delay after every step. The heights come from a fixed
 * linear congruential sequence, so every run sorts the same bars. */
#include <graphics.h>
#include <conio.h>
#include <dos.h>
#include <stdio.h>

#define COUNT 60
#define WIDTH 10

static int height[COUNT];
static int comparisons = 0, moves = 0;

static void draw_bar(int i, int colour)
{
    int x = 20 + i * WIDTH;
    setfillstyle(SOLID_FILL, COLOR(16, 18, 24));
    bar(x, 40, x + WIDTH - 2, 440);
    setfillstyle(SOLID_FILL, colour);
    bar(x, 440 - height[i], x + WIDTH - 2, 440);
}

static void counters(const char *what)
{
    char text[80];
    setfillstyle(SOLID_FILL, COLOR(16, 18, 24));
    bar(0, 0, getmaxx(), 30);
    sprintf(text, "%s: %d comparisons, %d moves", what, comparisons, moves);
    setcolor(COLOR(230, 230, 230));
    outtextxy(20, 12, text);
}

int main(void)
{
    unsigned long seed = 12345;
    int i, j, key;
    const int sorted = COLOR(60, 190, 90), waiting = COLOR(120, 130, 150), placing = COLOR(230, 60, 50);

    for (i = 0; i < COUNT; i++) {
        seed = (seed * 1103515245UL + 12345UL) % 2147483648UL;
        height[i] = 10 + (int)(seed / 65536 % 390);
    }
    initwindow(640, 460, "Insertion sort");
    setbkcolor(COLOR(16, 18, 24));
    cleardevice();
    for (i = 0; i < COUNT; i++)
        draw_bar(i, waiting);
    counters("unsorted");
    getch();

    draw_bar(0, sorted);
    for (i = 1; i < COUNT; i++) {
        key = height[i];
        j = i - 1;
        draw_bar(i, placing);
        delay(5);
        while (j >= 0 && (comparisons++, height[j] > key)) {
            height[j + 1] = height[j];
            moves++;
            draw_bar(j + 1, sorted);
            height[j] = key;
            draw_bar(j, placing);
            delay(5);
            j--;
        }
        height[j + 1] = key;
        draw_bar(j + 1, sorted);
        if (i == COUNT / 2) {
            counters("half way");
            getch();
        }
    }
    counters("sorted");
    getch();
    closegraph();
    return 0;
}
