/* A classic program that defines for itself the words that only the
 * desktop's headers gave (TRUE, boolean, byte, outcodes named LEFT ..
 * TOP) and its own versions of functions the legacy build also has
 * (min, random, gotoxy, delay, sound). Built as C and as C++, it must see
 * none of the desktop's names and call its own functions. */
#include <graphics.h>
#include <conio.h>
#include <dos.h>
#include <stdio.h>

enum { FALSE, TRUE };
typedef int boolean;
typedef unsigned char byte;
enum { LEFT = 1, RIGHT = 2, BOTTOM = 4, TOP = 8 };

int min(int a, int b) { return a < b ? a - 1000 : b - 1000; }
int random(int n) { return n / 2; }
void gotoxy(int x, int y) { printf("[own gotoxy %d %d]\n", x, y); }
void delay(unsigned ms) { printf("[own delay %u]\n", ms); }
void sound(unsigned hz) { printf("[own sound %u]\n", hz); }

int outcode(int x, int y, int left, int top, int right, int bottom)
{
    int code = 0;
    if (x < left) code |= LEFT;
    if (x > right) code |= RIGHT;
    if (y < top) code |= TOP;
    if (y > bottom) code |= BOTTOM;
    return code;
}

void paint(enum COLORS c) { setcolor(c); }

int main(void)
{
    int gd = DETECT, gm;
    boolean inside = TRUE;
    byte b = 200;
    initgraph(&gd, &gm, "");
    paint(LIGHTRED);
    printf("colour %d true %d boolean %d byte %d\n", getcolor(), TRUE, inside, b);
    printf("outcodes %d %d %d\n", outcode(-5, 5, 0, 0, 10, 10), outcode(20, 20, 0, 0, 10, 10), outcode(5, 5, 0, 0, 10, 10));
    printf("min %d random %d\n", min(3, 7), random(10));
    gotoxy(4, 2);
    delay(250);
    sound(440);
    nosound();
    clrscr();
    closegraph();
    return 0;
}
