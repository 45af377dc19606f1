/* Ends through exit(5) from a function called after a key wait, with an
   exit hook that prints. */
#include <graphics.h>
#include <stdio.h>
#include <stdlib.h>
#include <conio.h>

static void goodbye(void) { printf("exit hook ran\n"); }

static void finish(void) { exit(5); }

int main(void)
{
    int driver = VGA, mode = VGAHI;
    atexit(goodbye);
    initgraph(&driver, &mode, "");
    outtextxy(20, 20, "Press a key to end through exit(5)");
    getch();
    finish();
    return 0;
}
