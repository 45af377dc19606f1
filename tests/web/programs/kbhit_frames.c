/* A while (!kbhit()) animation: a bar walks across the screen with delay
   between frames until a key is pressed; the key is then read and the
   frame count printed. */
#include <graphics.h>
#include <stdio.h>
#include <conio.h>
#include <dos.h>

int main(void)
{
    int driver = VGA, mode = VGAHI;
    long frames = 0;
    int key;
    initgraph(&driver, &mode, "");
    while (!kbhit()) {
        int x = (int)(frames % 600);
        setfillstyle(SOLID_FILL, BLACK);
        bar(0, 200, 639, 240);
        setfillstyle(SOLID_FILL, 1 + (int)(frames % 15));
        bar(x, 200, x + 39, 240);
        frames++;
        delay(20);
    }
    key = getch();
    closegraph();
    printf("stopped by key %d after %ld frames\n", key, frames);
    return 0;
}
