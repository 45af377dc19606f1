/* Palette tricks on a 16-colour screen: colour bars whose palette entries
 * are rotated with setpalette, then 16 shades of our own chosen with
 * setpalette(i, i) and setrgbpalette, then the default palette back. */
#include <graphics.h>
#include <conio.h>
#include <dos.h>
#include <stdio.h>

/* One 0..255 component of EGA colour v (bits rgbRGB): the capital bit
 * gives 0xAA, the small one 0x55. Component 2 is red, 1 green, 0 blue. */
int ega_component(int v, int component)
{
    return 0xAA * ((v >> component) & 1) + 0x55 * ((v >> (component + 3)) & 1);
}

void main()
{
    int gd = VGA, gm = VGAHI, i, step;
    struct palettetype pal;
    char text[40];

    initgraph(&gd, &gm, "");
    getpalette(&pal);
    for (i = 1; i < 16; i++) {
        setfillstyle(SOLID_FILL, i);
        bar(i * 40, 40, i * 40 + 39, 300);
    }
    setcolor(WHITE);
    sprintf(text, "%d palette entries", getpalettesize());
    outtextxy(10, 10, text);
    getch();

    /* Rotate entries 1..15 five steps: the pixels keep their numbers. */
    for (step = 1; step <= 5; step++) {
        for (i = 1; i < 16; i++)
            setpalette(i, pal.colors[(i - 1 + step) % 15 + 1]);
        delay(100);
    }
    getch();

    /* Our own ramp of reds in entries 1..15. */
    for (i = 1; i < 16; i++) {
        setpalette(i, i);
        setrgbpalette(i, i * 17, i * 4, 32);
    }
    setfillstyle(SOLID_FILL, 15);
    bar(40, 320, 639, 360);
    getch();

    /* The default palette back. Entries 1..5 and 7 show registers 1..5
     * and 7 again, so those get their first colours back too; then a blue
     * background through entry 0. */
    for (i = 1; i < 16; i++)
        setrgbpalette(i, ega_component(i, 2), ega_component(i, 1), ega_component(i, 0));
    setallpalette(getdefaultpalette());
    setbkcolor(BLUE);
    getch();
    closegraph();
}
