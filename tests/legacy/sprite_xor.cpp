// A sprite moved over a background with getimage and putimage: XOR puts
// it on, XOR again takes it off and leaves the background as it was.
#include <graphics.h>
#include <conio.h>
#include <dos.h>
#include <stdlib.h>
#include <iostream.h>

void background()
{
    for (int i = 0; i < 16; i++) {
        setfillstyle(i % 11 + 1, i);
        bar(i * 40, 100, i * 40 + 39, 379);
    }
    setcolor(WHITE);
    rectangle(0, 100, 639, 379);
}

void ship()
{
    int body[] = {20, 0, 40, 30, 20, 22, 0, 30, 20, 0};
    setcolor(YELLOW);
    setfillstyle(SOLID_FILL, LIGHTCYAN);
    fillpoly(5, body);
    setfillstyle(SOLID_FILL, LIGHTRED);
    bar(16, 30, 24, 38);
}

void main()
{
    int gd = VGA, gm = VGAHI;
    initgraph(&gd, &gm, "");

    // Draw the sprite once in a corner, store it, then clear the corner.
    ship();
    unsigned size = imagesize(0, 0, 40, 38);
    void *sprite = malloc(size);
    if (sprite == NULL) {
        closegraph();
        cout << "Not enough memory" << endl;
        exit(1);
    }
    getimage(0, 0, 40, 38, sprite);
    setfillstyle(SOLID_FILL, BLACK);
    bar(0, 0, 40, 38);

    background();
    setcolor(WHITE);
    outtextxy(10, 20, "XOR sprite over a background");

    // Put on and take off along a path; the last position stays on.
    int x = 10, y = 60;
    putimage(x, y, sprite, XOR_PUT);
    for (int step = 0; step < 30; step++) {
        delay(30);
        putimage(x, y, sprite, XOR_PUT);
        x += 15;
        y += (step < 20) ? 12 : -12;
        putimage(x, y, sprite, XOR_PUT);
    }
    getch();

    // Taken off: the background is whole again.
    putimage(x, y, sprite, XOR_PUT);
    getch();

    // The other operations side by side on the stripes.
    putimage(60, 400, sprite, COPY_PUT);
    putimage(160, 140, sprite, COPY_PUT);
    putimage(240, 140, sprite, OR_PUT);
    putimage(320, 140, sprite, AND_PUT);
    putimage(400, 140, sprite, NOT_PUT);
    putimage(480, 140, sprite, XOR_PUT);
    getch();
    free(sprite);
    closegraph();
}
